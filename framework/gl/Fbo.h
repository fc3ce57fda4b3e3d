#pragma once

#include <epoxy/gl.h>

#include <memory>

#include "geometry/Area.h"
#include "gl/Texture.h"

namespace fw::gl {

// A shared handle to a frame buffer with one RGBA8 colour texture and a 24-bit depth texture.
class Fbo {
 public:
  class Format {
   public:
    Format() = default;
    void setSamples(int samples) { mSamples = samples; }
    void setCoverageSamples(int samples) { mCoverageSamples = samples; }
    int getSamples() const { return mSamples; }
    int getCoverageSamples() const { return mCoverageSamples; }
    GLenum getTarget() const { return GL_TEXTURE_2D; }
    GLint getColorInternalFormat() const { return GL_RGBA8; }
    GLint getDepthInternalFormat() const { return GL_DEPTH_COMPONENT24; }

   private:
    int mSamples = 0;
    int mCoverageSamples = 0;
  };

  Fbo() = default;
  Fbo(int width, int height, const Format& format = Format());

  explicit operator bool() const { return static_cast<bool>(mObj); }
  int getWidth() const;
  int getHeight() const;
  Area getBounds() const;
  // The shared colour texture (attachment 0): flags set on a copy hold for the frame buffer.
  Texture& getTexture(int attachment = 0);
  Texture& getDepthTexture();
  void bindFramebuffer() const;
  static void unbindFramebuffer();
  void bindTexture(int textureUnit = 0, int attachment = 0);
  void unbindTexture();

 private:
  struct Obj;
  std::shared_ptr<Obj> mObj;
};

}  // namespace fw::gl
