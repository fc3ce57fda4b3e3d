/*
 * Turns render-frames' arguments into a RenderOptions. Each flag takes its value from the next
 * argument, and any other argument must read as a finite number of seconds and is kept as written.
 * A mistake prints the usage to standard error and exits with 2, while --help prints it to
 * standard output and exits with 0. After the loop it checks that an output folder and at least
 * one time were given, and with --replay it sorts the times by value.
 */
#include "RenderOptions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr char kUsage[] =
    "usage: render-frames [--size WxH] --out DIR [--levels BASS,MID,HIGH] [--lead S]\n"
    "                     [--mouse X,Y] [--replay] T1 T2 ...\n"
    "Runs the demo's own code and writes the frame at each scene time T (seconds) to\n"
    "DIR/frame-T.png, printing one JSON line per frame with the camera and the levels.\n"
    "  --size WxH      window size in pixels (default 1280x720)\n"
    "  --out DIR       folder for the PNG files, made if missing\n"
    "  --levels B,M,H  colour every frame with these levels instead of the track's\n"
    "  --lead S        with the track's levels: how many seconds the music runs ahead of the\n"
    "                  scene clock (default 1.0, about what start-up takes after the music\n"
    "                  starts); fixed, so the same command gives the same pictures\n"
    "  --mouse X,Y     a mouse move to (X, Y) reported before the first frame\n"
    "  --replay        play every frame at 1/30 s steps from the first frame after start-up up\n"
    "                  to each time, writing only the times asked for: the camera, the\n"
    "                  particles and the spectrum readings are as in a run. The times are\n"
    "                  taken in rising order.\n"
    "  --help          print this and exit\n"
    "Without --replay each time is one frame, drawn right after the previous one asked for.\n"
    "That does not reproduce what a run builds up over earlier frames: the particles take one\n"
    "step per frame drawn instead of one per 1/30 s from 15 s on, and a frame whose camera\n"
    "window differs from the previous frame's counts its local time from that earlier window's\n"
    "start (65 right after 30 shows the end of the 64 s window, not its start); and the\n"
    "track's spectrum is read only over the half second before each time.\n";

[[noreturn]] void usage(const char* why) {
  std::fprintf(stderr, "render-frames: %s\n%s", why, kUsage);
  std::exit(2);
}

// Accepts only text that strtod consumes completely and that gives a finite number, so "1.5" and
// "-2" pass while "1.5s" and "inf" fail. The empty check is needed because strtod on "" leaves end
// at the terminator, which would otherwise read as 0.
std::optional<double> parseSeconds(const std::string& text) {
  char* end = nullptr;
  const double seconds = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !std::isfinite(seconds)) return std::nullopt;
  return seconds;
}

}  // namespace

RenderOptions parseRenderOptions(int argc, char** argv) {
  RenderOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Advances i past the value it returns, so the loop resumes after it; when no argument is
    // left, it exits through usage.
    const auto value = [&] {
      if (++i >= argc) usage(("missing value for " + arg).c_str());
      return std::string(argv[i]);
    };
    if (arg == "--help") {
      std::fputs(kUsage, stdout);
      std::exit(0);
    } else if (arg == "--size") {
      // Both numbers must be read and both must be positive: "640x480" sets 640 and 480, while
      // "640" matches once and fails.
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
    } else if (arg == "--lead") {
      const std::optional<double> lead = parseSeconds(value());
      // A lead of 0 is allowed and means the track and the scene clock run together.
      if (!lead || *lead < 0) usage("--lead takes seconds, 0 or more");
      o.leadSeconds = *lead;
    } else if (arg == "--mouse") {
      fw::Vec2i m;
      if (std::sscanf(value().c_str(), "%d,%d", &m.x, &m.y) != 2) usage("--mouse takes X,Y");
      o.mouse = m;
    } else if (arg == "--replay") {
      o.replay = true;
    } else {
      // The time keeps its original text, which names the output file, so "0.10" and "0.1" give
      // different file names.
      if (!parseSeconds(arg)) usage(("not a time: " + arg).c_str());
      o.times.push_back(arg);
    }
  }
  if (o.outDir.empty()) usage("--out is required");
  if (o.times.empty()) usage("no scene times given");
  // The stable sort keeps command-line order among equal values, so "1" and "1.0" stay in the
  // order given.
  if (o.replay)
    std::stable_sort(o.times.begin(), o.times.end(),
                     [](const std::string& a, const std::string& b) {
                       return std::strtod(a.c_str(), nullptr) < std::strtod(b.c_str(), nullptr);
                     });
  return o;
}
