// Renders the real application at chosen scene times to PNG files, for render tests and for
// looking at any second of the demo; `render-frames --help` tells how.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "AppHarness.h"
#include "PngWriter.h"
#include "RenderOptions.h"
#include "TrackLevels.h"

namespace {

// Frame k of a run comes at k / 30 s, divided rather than summed so that a time asked for,
// such as 0.1, meets the frame at that time exactly.
constexpr double kFramesPerSecond = 30;

[[noreturn]] void fail(const char* why) {
  std::fprintf(stderr, "render-frames: %s\n", why);
  std::exit(1);
}

void writeFrame(const AppHarness& harness, const RenderOptions& options, const std::string& time) {
  writePng(options.outDir + "/frame-" + time + ".png", harness.width(), harness.height(),
           harness.frame());
  const QuillmereApp& app = harness.app();
  const fw::Vec3f eye = app.mCamHolder.getCamera().getEyePoint();
  const fw::Vec3f target = app.mCamHolder.getCamera().getCenterOfInterestPoint();
  std::printf(
      "{\"t\": %s, \"eye\": [%g, %g, %g], \"target\": [%g, %g, %g], \"bass\": %g, \"mid\": %g, "
      "\"high\": %g}\n",
      time.c_str(), eye.x, eye.y, eye.z, target.x, target.y, target.z, app.mBass, app.mMid,
      app.mHigh);
  std::fflush(stdout);
}

// Each time as one frame of its own.
void renderJumps(AppHarness& harness, const RenderOptions& options, TrackLevels* track) {
  for (const std::string& time : options.times) {
    const double t = std::strtod(time.c_str(), nullptr);
    if (track) track->advanceTo(t + options.leadSeconds);
    if (!harness.frameAt(t)) fail("the application quit");
    writeFrame(harness, options, time);
  }
}

// Every frame of a run at 1/30 s steps, read back only at the times asked for. The music
// plays on between frames unread, as the live track does.
void renderReplay(AppHarness& harness, const RenderOptions& options, TrackLevels* track) {
  long frame = 1;
  const auto pass = [&](double t, bool keepPixels) {
    if (track) track->playTo(t + options.leadSeconds);
    if (!harness.frameAt(t, keepPixels)) fail("the application quit");
  };
  for (const std::string& time : options.times) {
    const double t = std::strtod(time.c_str(), nullptr);
    for (; frame / kFramesPerSecond < t; ++frame) pass(frame / kFramesPerSecond, false);
    pass(t, true);
    // The next frame of the run comes 1/30 s after this one on the same grid.
    if (frame / kFramesPerSecond == t) ++frame;
    writeFrame(harness, options, time);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const RenderOptions options = parseRenderOptions(argc, argv);
  std::filesystem::create_directories(options.outDir);
  AppHarness harness(options.width, options.height);
  harness.launch();
  if (options.mouse) harness.sendMouseMotion(options.mouse->x, options.mouse->y);

  std::optional<TrackLevels> track;
  if (options.levels) {
    harness.forceLevels(options.levels->x, options.levels->y, options.levels->z);
  } else {
    track.emplace();
    harness.app().mSpectrumNode = track->monitor();
  }
  TrackLevels* levels = track ? &*track : nullptr;
  if (options.replay)
    renderReplay(harness, options, levels);
  else
    renderJumps(harness, options, levels);
  return 0;
}
