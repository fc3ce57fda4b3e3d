/*
 * Opens a hidden SDL window with a double-buffered OpenGL context that has 8-bit RGBA and a 16-bit
 * depth buffer. The context is made current on construction and torn down in reverse order on
 * destruction. readPixels returns the current framebuffer with its bottom row first.
 */
#include "GlContext.h"

#include <stdexcept>
#include <string>

GlContext::GlContext(int width, int height) : mWidth(width), mHeight(height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
  // Resetting first keeps attributes set for an earlier context from carrying over to this one.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  mWindow = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!mWindow) throw std::runtime_error(std::string("SDL window: ") + SDL_GetError());
  mContext = SDL_GL_CreateContext(mWindow);
  if (!mContext) throw std::runtime_error(std::string("GL context: ") + SDL_GetError());
  SDL_GL_MakeCurrent(mWindow, mContext);
  glViewport(0, 0, width, height);
}

GlContext::~GlContext() {
  SDL_GL_DeleteContext(mContext);
  SDL_DestroyWindow(mWindow);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::vector<uint8_t> GlContext::readPixels() const {
  std::vector<uint8_t> pixels(static_cast<size_t>(mWidth) * mHeight * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Rows come bottom up here, unlike the top-to-bottom rows of AppHarness::frame.
  glReadPixels(0, 0, mWidth, mHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}
