// Start-up: from the exec of a fresh process to its first presented frame, against the floor
// that no ordering of the work can remove (loading the program, the window and its context,
// the two sky uploads, the first pass), each measured in the same run. Then the sky decode and
// upload on their own. The window covers the display, so give it an X server of the size to
// measure, and run it when the machine is quiet:
//
//   xvfb-run -s "-screen 0 1280x720x24" startup_bench [--runs=N] [Google Benchmark flags]
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "GlContext.h"
#include "Terrain.h"
#include "QuillmereApp.h"
#include "app/Runner.h"
#include "gl/Texture.h"
#include "image/ImageSource.h"
#include "resources/Resources.h"

extern char** environ;

namespace {

using SteadyClock = std::chrono::steady_clock;

// The steady clock is the system's monotonic clock, so parent and child read the same one.
double nowMs() {
  return std::chrono::duration<double, std::milli>(SteadyClock::now().time_since_epoch()).count();
}

fw::ImageSourceRef decodeNightSky() {
  return fw::loadImage(fw::loadResource("../resources/skybox_grimmnight_large.jpg", 138, "IMAGE"));
}

fw::ImageSourceRef decodeStormSky() {
  return fw::loadImage(fw::loadResource("../resources/skybox_stormydays_large.jpg", 151, "IMAGE"));
}

// ---- The measured process: the program's own start-up, reporting moments on a pipe. ----

class Reporter {
 public:
  explicit Reporter(int fd) : mFd(fd) {}
  void at(const char* name) const { report(name, nowMs()); }
  void report(const char* name, double value) const { dprintf(mFd, "%s %.3f\n", name, value); }

 private:
  int mFd;
};

// The application as the program runs it, marking where the framework hands over.
class TimedApp : public QuillmereApp {
 public:
  explicit TimedApp(const Reporter& reporter) : mReporter(reporter) {
    // The sky steps begin when they take their images.
    mImagePrefetch.setTakeObserver([this](const fw::ImageResource& resource) {
      if (resource.number == 138) mReporter.at("night_sky_step");
      if (resource.number == 151) mReporter.at("storm_sky_step");
    });
  }
  void setup() override {
    mReporter.at("setup_start");
    QuillmereApp::setup();
    mReporter.at("setup_end");
  }
  void resize() override {
    QuillmereApp::resize();
    mReporter.at("resize_end");
  }
  void update() override {
    if (!mUpdated) mReporter.at("first_pass_start");
    mUpdated = true;
    QuillmereApp::update();
  }

 private:
  const Reporter& mReporter;
  bool mUpdated = false;
};

double uploadMs(const fw::ImageSourceRef& image, std::vector<fw::gl::Texture>& keep) {
  const double start = nowMs();
  keep.emplace_back(image, fw::gl::Texture::Format());
  glFinish();
  return nowMs() - start;
}

// What main() does, then the two sky uploads once more in the same process and context.
int runMeasuredProcess(int fd) {
  const Reporter reporter(fd);
  reporter.at("main");
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  {
    auto app = std::make_unique<TimedApp>(reporter);
    app->prefetchImages();
    fw::app::Runner runner(std::move(app),
                           std::make_shared<fw::app::RendererGl>(fw::app::RendererGl::AA_MSAA_16),
                           "QuillmereApp");
    runner.launch();
    runner.pass();
    glFinish();
    reporter.at("presented");
    reporter.report("width", runner.getWindowSize().x);
    reporter.report("height", runner.getWindowSize().y);

    const fw::ImageSourceRef night = decodeNightSky();
    const fw::ImageSourceRef storm = decodeStormSky();
    std::vector<fw::gl::Texture> textures;
    reporter.report("night_upload_ms", uploadMs(night, textures));
    reporter.report("storm_upload_ms", uploadMs(storm, textures));
  }
  return 0;
}

// ---- The parent: starts the measured processes and sums up. ----

using Figures = std::map<std::string, double>;

Figures measureOneStart(const char* self) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe");
  const std::string fdText = std::to_string(fds[1]);
  char* argv[] = {const_cast<char*>(self), const_cast<char*>("--measured-process"),
                  const_cast<char*>(fdText.c_str()), nullptr};
  const double exec = nowMs();
  pid_t pid = 0;
  if (posix_spawn(&pid, self, nullptr, nullptr, argv, environ) != 0)
    throw std::runtime_error("posix_spawn");
  close(fds[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("the measured process failed");

  Figures raw;
  char name[64];
  double value = 0;
  for (const char* p = text.c_str(); std::sscanf(p, "%63s %lf", name, &value) == 2;) {
    raw[name] = value;
    p = std::strchr(p, '\n');
    if (!p) break;
    ++p;
  }
  Figures f;
  f["width"] = raw.at("width");
  f["height"] = raw.at("height");
  f["exec to first presented frame"] = raw.at("presented") - exec;
  f["program load (exec to main)"] = raw.at("main") - exec;
  f["window and context"] = raw.at("setup_start") - raw.at("main");
  f["night sky upload"] = raw.at("night_upload_ms");
  f["storm sky upload"] = raw.at("storm_upload_ms");
  f["first pass"] = raw.at("presented") - raw.at("first_pass_start");
  f["setup"] = raw.at("setup_end") - raw.at("setup_start");
  f["first resize"] = raw.at("resize_end") - raw.at("setup_end");
  f["before the sky steps"] = raw.at("night_sky_step") - raw.at("setup_start");
  f["night sky step"] = raw.at("storm_sky_step") - raw.at("night_sky_step");
  f["storm sky step to the end"] = raw.at("setup_end") - raw.at("storm_sky_step");
  f["floor"] = f["program load (exec to main)"] + f["window and context"] + f["night sky upload"] +
               f["storm sky upload"] + f["first pass"];
  f["ratio"] = f["exec to first presented frame"] / f["floor"];
  return f;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void reportStartUp(const char* self, int runs) {
  std::vector<Figures> all;
  for (int i = 0; i < runs; ++i) all.push_back(measureOneStart(self));
  const auto m = [&](const std::string& key) {
    std::vector<double> values;
    for (const Figures& f : all) values.push_back(f.at(key));
    return median(values);
  };
  std::printf("Start-up at %.0fx%.0f, medians of %d runs (ms):\n", all[0].at("width"),
              all[0].at("height"), runs);
  std::printf("  exec to first presented frame  %7.0f\n", m("exec to first presented frame"));
  std::printf("  floor                          %7.0f\n", m("floor"));
  for (const char* part : {"program load (exec to main)", "window and context", "night sky upload",
                           "storm sky upload", "first pass"})
    std::printf("    %-28s %7.0f\n", part, m(part));
  std::printf("  off the floor:\n");
  std::printf("    %-28s %7.0f, of which (uploads included):\n", "setup", m("setup"));
  for (const char* part : {"before the sky steps", "night sky step", "storm sky step to the end"})
    std::printf("      %-26s %7.0f\n", part, m(part));
  std::printf("    %-28s %7.0f\n", "first resize", m("first resize"));
  const double ratio = m("ratio");
  std::printf("  ratio (median of the runs)     %7.2f  %s\n", ratio,
              ratio <= 1.3 ? "within the 1.3 target" : "ABOVE the 1.3 target");
  std::printf("  ratio per run:");
  for (const Figures& f : all) std::printf(" %.2f", f.at("ratio"));
  std::printf("\n\n");
}

// ---- The sky image on its own. ----

void BM_DecodeSkyJpeg(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(decodeNightSky());
}

void BM_UploadSkyTexture(benchmark::State& state) {
  const GlContext context(64, 64);
  const fw::ImageSourceRef image = decodeNightSky();
  for (auto _ : state) {
    const fw::gl::Texture texture(image, fw::gl::Texture::Format());
    glFinish();
  }
}

void BM_DecodeAndUploadSkyJpeg(benchmark::State& state) {
  const GlContext context(64, 64);
  for (auto _ : state) {
    const fw::gl::Texture texture(decodeNightSky(), fw::gl::Texture::Format());
    glFinish();
  }
}

// The terrain grid start-up builds: 500 x 500 noise samples with their greys.
void BM_BuildTerrainGrid(benchmark::State& state) {
  const fw::Perlin perlin(4);
  for (auto _ : state) benchmark::DoNotOptimize(makeTerrainGrid(perlin, 500, 500));
}

BENCHMARK(BM_DecodeSkyJpeg)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_UploadSkyTexture)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DecodeAndUploadSkyJpeg)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BuildTerrainGrid)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--measured-process") == 0)
    return runMeasuredProcess(std::atoi(argv[2]));

  int runs = 5;
  std::vector<char*> rest{argv[0]};
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--runs=", 7) == 0)
      runs = std::max(1, std::atoi(argv[i] + 7));
    else
      rest.push_back(argv[i]);
  }
  try {
    reportStartUp("/proc/self/exe", runs);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "start-up not measured: %s\n", e.what());
    return 1;
  }

  int restCount = static_cast<int>(rest.size());
  benchmark::Initialize(&restCount, rest.data());
  if (benchmark::ReportUnrecognizedArguments(restCount, rest.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
