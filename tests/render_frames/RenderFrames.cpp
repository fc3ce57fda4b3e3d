// Renders the real application at chosen scene times to PNG files, for render tests and for
// looking at any second of the demo:
//   render-frames --size WxH --out DIR [--levels BASS,MID,HIGH] T1 T2 ...
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "AppHarness.h"
#include "PngWriter.h"
#include "TrackLevels.h"

namespace {

struct Options {
  int width = 1280, height = 720;
  std::string outDir;
  std::optional<fw::Vec3f> levels;
  std::vector<std::string> times;
};

[[noreturn]] void usage(const char* why) {
  std::fprintf(stderr,
               "render-frames: %s\nusage: render-frames --size WxH --out DIR "
               "[--levels BASS,MID,HIGH] T1 T2 ...\n",
               why);
  std::exit(2);
}

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto value = [&] {
      if (++i >= argc) usage(("missing value for " + arg).c_str());
      return std::string(argv[i]);
    };
    if (arg == "--size") {
      if (std::sscanf(value().c_str(), "%dx%d", &o.width, &o.height) != 2 || o.width <= 0 ||
          o.height <= 0)
        usage("--size takes WxH");
    } else if (arg == "--out") {
      o.outDir = value();
    } else if (arg == "--levels") {
      fw::Vec3f l;
      if (std::sscanf(value().c_str(), "%f,%f,%f", &l.x, &l.y, &l.z) != 3)
        usage("--levels takes BASS,MID,HIGH");
      o.levels = l;
    } else {
      char* end = nullptr;
      std::strtod(arg.c_str(), &end);
      if (arg.empty() || *end != '\0') usage(("not a time: " + arg).c_str());
      o.times.push_back(arg);
    }
  }
  if (o.outDir.empty()) usage("--out is required");
  if (o.times.empty()) usage("no scene times given");
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parse(argc, argv);
  std::filesystem::create_directories(options.outDir);
  AppHarness harness(options.width, options.height);
  const auto before = std::chrono::steady_clock::now();
  harness.launch();
  // The music starts during setup: it runs ahead of the scenes by about this much.
  const double lead =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();

  std::optional<TrackLevels> track;
  if (options.levels) {
    harness.forceLevels(options.levels->x, options.levels->y, options.levels->z);
  } else {
    track.emplace();
    harness.app().mSpectrumNode = track->monitor();
  }
  for (const std::string& time : options.times) {
    const double t = std::strtod(time.c_str(), nullptr);
    if (track) track->advanceTo(t + lead);
    if (!harness.frameAt(t)) usage("the application quit");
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
  return 0;
}
