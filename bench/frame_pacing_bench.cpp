// Runs the real frame loop for a few seconds with an application that draws almost nothing,
// and reports how evenly the passes come and how much CPU the loop takes between them.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numeric>
#include <vector>

#include "app/Runner.h"
#include "gl/Draw.h"

namespace {

// Records one steady-clock stamp per draw, after the clear is issued; main measures pacing from
// the gaps between stamps. It quits once elapsed time passes mSeconds, so a 10 s run at 30 frames
// per second gives roughly 300 stamps.
class ClearingApp : public fw::app::AppBasic {
 public:
  explicit ClearingApp(double seconds) : mSeconds(seconds) {}
  void prepareSettings(Settings* settings) override { settings->setFrameRate(30.0f); }
  void draw() override {
    fw::gl::clear(fw::ColorA(0.1f, 0.2f, 0.3f, 1));
    mStamps.push_back(std::chrono::steady_clock::now());
    if (getElapsedSeconds() > mSeconds) quit();
  }
  std::vector<std::chrono::steady_clock::time_point> mStamps;

 private:
  double mSeconds;
};

// User plus system CPU time of the whole process, all threads, in seconds. main takes the
// difference around run().
double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main() {
  constexpr double kSeconds = 10.0;
  auto app = std::make_unique<ClearingApp>(kSeconds);
  // Keeps access to the stamps after the app moves into runner. They are read only while runner is
  // still in scope.
  ClearingApp* raw = app.get();
  fw::app::RunnerOptions options;
  options.windowedSize = fw::Vec2i(640, 360);
  fw::app::Runner runner(std::move(app), nullptr, "frame pacing", options);
  const double cpuBefore = cpuSeconds();
  const auto wallBefore = std::chrono::steady_clock::now();
  runner.run();
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
  const double cpu = cpuSeconds() - cpuBefore;

  std::vector<double> intervals;
  for (size_t i = 1; i < raw->mStamps.size(); ++i)
    intervals.push_back(
        std::chrono::duration<double, std::milli>(raw->mStamps[i] - raw->mStamps[i - 1]).count());
  // Sorting lets percentile index directly and makes back() the longest interval.
  std::sort(intervals.begin(), intervals.end());
  const double mean = std::accumulate(intervals.begin(), intervals.end(), 0.0) / intervals.size();
  double variance = 0;
  for (double v : intervals) variance += (v - mean) * (v - mean);
  // Nearest rank rounded down: with 300 intervals, p99 reads index 0.99 × 299 = 296.
  const auto percentile = [&](double p) {
    return intervals[static_cast<size_t>(p * (intervals.size() - 1))];
  };
  std::printf("frames: %zu in %.2f s\n", raw->mStamps.size(), wall);
  // The sd divides by the interval count, not count - 1.
  std::printf(
      "interval ms: mean %.2f (target 33.33), sd %.2f, p1 %.2f, p50 %.2f, p99 %.2f, max %.2f\n",
      mean, std::sqrt(variance / intervals.size()), percentile(0.01), percentile(0.5),
      percentile(0.99), intervals.back());
  std::printf("cpu: %.2f s over %.2f s wall (%.1f%% of one core)\n", cpu, wall, 100 * cpu / wall);
  return 0;
}
