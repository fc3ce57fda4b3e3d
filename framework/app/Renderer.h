#pragma once

#include <memory>

namespace fw::app {

// OpenGL renderer settings. Anti-aliasing levels 0 to 6 stand for 0, 2, 4, 6, 8, 16 and 32
// samples per pixel; where a count is not available the next lower one is tried.
class RendererGl {
 public:
  enum AntiAliasing { AA_NONE, AA_MSAA_2, AA_MSAA_4, AA_MSAA_6, AA_MSAA_8, AA_MSAA_16, AA_MSAA_32 };

  explicit RendererGl(int antiAliasing = AA_MSAA_16) : mAntiAliasing(antiAliasing) {}
  int getAntiAliasing() const { return mAntiAliasing; }
  static int samplesForLevel(int level);

 private:
  int mAntiAliasing;
};

using RendererRef = std::shared_ptr<RendererGl>;

}  // namespace fw::app
