#pragma once

#include <optional>
#include <string>
#include <vector>

#include "geometry/Vector.h"

// What render-frames was asked for on its command line.
struct RenderOptions {
  int width = 1280, height = 720;
  std::string outDir;
  std::optional<fw::Vec3f> levels;
  // How far the track runs ahead of the scene clock when its own levels colour the frames.
  double leadSeconds = 1.0;
  std::optional<fw::Vec2i> mouse;
  bool replay = false;
  // As written on the command line, which names the files; in rising order with --replay.
  std::vector<std::string> times;
};

// Parses the arguments; prints the usage and exits, 0 for --help and 2 for a mistake.
RenderOptions parseRenderOptions(int argc, char** argv);
