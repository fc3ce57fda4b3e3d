// The paced frame loop running the real application, timed by a clock the test moves: waiting
// for the next frame moves the clock by the time asked for instead of sleeping.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "QuillmereApp.h"
#include "app/Clock.h"
#include "app/Runner.h"

namespace {

constexpr double kPeriod = 1.0 / 30;
// Waits are asked for in whole milliseconds, so a frame lands up to one past its time.
constexpr double kSlack = 0.0011;

// One draw that takes longer than a frame: the first draw at or after `from` takes `seconds`.
struct Stall {
  double from;
  double seconds;
  bool done = false;
};

struct Timeline {
  std::vector<double> draws;     // the clock at every draw
  std::vector<int> waitsBefore;  // waits between the previous draw and this one
};

// Runs the loop from launch until the first draw at or after `until`.
Timeline runTheLoop(double until, std::vector<Stall> stalls) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto clock = std::make_shared<fw::app::ManualClock>();
  Timeline timeline;
  int waits = 0;
  fw::app::RunnerOptions options;
  options.clock = clock;
  options.windowedSize = fw::Vec2i(64, 64);
  options.waitEvent = [&](SDL_Event*, int timeoutMs) {
    ++waits;
    clock->set(clock->seconds() + timeoutMs / 1000.0);
    return false;
  };
  fw::app::Runner runner(std::make_unique<QuillmereApp>(), nullptr, "QuillmereApp", options);
  runner.setBeforeSwap([&] {
    const double now = clock->seconds();
    timeline.draws.push_back(now);
    timeline.waitsBefore.push_back(waits);
    waits = 0;
    for (Stall& stall : stalls) {
      if (!stall.done && now >= stall.from) {
        stall.done = true;
        clock->set(now + stall.seconds);
      }
    }
    if (now >= until) runner.app().quit();
  });
  runner.run();
  return timeline;
}

int drawsIn(const Timeline& timeline, double from, double to) {
  int count = 0;
  for (double t : timeline.draws) count += t >= from && t < to;
  return count;
}

// Index of the first draw at or after t.
size_t firstDrawFrom(const Timeline& timeline, double t) {
  size_t i = 0;
  while (i < timeline.draws.size() && timeline.draws[i] < t) ++i;
  return i;
}

// Drawn within the slack after a multiple of the frame period counted from launch.
bool onTheFrameGrid(double t) {
  return std::fmod(t + 1e-9, kPeriod) <= kSlack;
}

TEST(FrameLoop, PacesThirtyFramesASecondCatchesUpShortDelaysAndSkipsLongOnes) {
  // Half a second late at 1 s, a second and a half late at 3 s, off the frame grid both times.
  const Timeline run = runTheLoop(5.5, {{1.0, 0.51}, {3.0, 1.51}});
  ASSERT_GT(run.draws.size(), 100u);

  {
    SCOPED_TRACE("on time");
    EXPECT_EQ(drawsIn(run, kPeriod / 2, 1 + kPeriod / 2), 30);
    for (size_t i = 1; i < run.draws.size() && run.draws[i] < 1; ++i) {
      EXPECT_NEAR(run.draws[i] - run.draws[i - 1], kPeriod, kSlack) << "draw " << i;
      EXPECT_GE(run.waitsBefore[i], 1) << "draw " << i;
      EXPECT_TRUE(onTheFrameGrid(run.draws[i])) << run.draws[i];
    }
  }
  {
    SCOPED_TRACE("half a second behind: the missed frames follow at once");
    const size_t stalled = firstDrawFrom(run, 1.0);
    int backToBack = 0;
    for (size_t i = stalled + 1; i < run.draws.size() && run.waitsBefore[i] == 0; ++i) ++backToBack;
    // The frames due from 1 s to 1.51 s: 15, the last of them due at 1.5 s.
    EXPECT_GE(backToBack, 14);
    EXPECT_LE(backToBack, 15);
    EXPECT_EQ(drawsIn(run, 1.6 + kPeriod / 2, 2.6 + kPeriod / 2), 30);
  }
  {
    SCOPED_TRACE("more than a second behind: whole periods are skipped");
    const size_t stalled = firstDrawFrom(run, 3.0);
    int backToBack = 0;
    for (size_t i = stalled + 1; i < run.draws.size() && run.waitsBefore[i] == 0; ++i) ++backToBack;
    EXPECT_LE(backToBack, 1);
    ASSERT_LT(stalled + 1, run.draws.size());
    const double resumed = run.draws[stalled + 1];
    EXPECT_GE(resumed, 4.51);
    // The late frame, then the frames due from 4.5333 s on: 28 in the next 0.9 s.
    EXPECT_EQ(drawsIn(run, resumed, resumed + 0.9), 28);
    // After the one late frame the loop keeps its old rhythm, sleeping between frames.
    for (size_t i = stalled + 2; i < run.draws.size(); ++i) {
      EXPECT_TRUE(onTheFrameGrid(run.draws[i])) << run.draws[i];
      EXPECT_GE(run.waitsBefore[i], 1) << "draw " << i;
    }
  }
}

}  // namespace
