#pragma once

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

// A hidden window with a legacy OpenGL context, for tests of GL code (Mesa under Xvfb).
class GlContext {
 public:
  GlContext(int width = 64, int height = 64);
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  int width() const { return mWidth; }
  int height() const { return mHeight; }
  // RGBA of the currently bound read buffer, rows bottom to top as GL stores them.
  std::vector<uint8_t> readPixels() const;

 private:
  SDL_Window* mWindow = nullptr;
  SDL_GLContext mContext = nullptr;
  int mWidth, mHeight;
};
