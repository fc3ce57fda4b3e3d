#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <stdexcept>

#include "geometry/Area.h"
#include "gl/Texture.h"

namespace fw::gl {

class FboException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A shared handle to a frame buffer with one RGBA8 colour texture and a 24-bit depth texture,
// both clamped to their edges and filtered linearly; no stencil, no multisampling. The GL
// objects go when the last handle (and the last copy of their textures) goes.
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
  // Raises FboException for a size outside 1 to GL_MAX_TEXTURE_SIZE, for a sample count
  // other than 0 and when GL reports the frame buffer incomplete. Leaves the frame buffer
  // and 2D texture bindings as it found them. (Two overloads rather than a default argument:
  // GCC cannot default-construct a nested class there.)
  Fbo(int width, int height);
  Fbo(int width, int height, const Format& format);

  explicit operator bool() const { return static_cast<bool>(mObj); }
  int getWidth() const;
  int getHeight() const;
  Area getBounds() const;  // (0, 0, width, height)
  // The shared colour texture (attachment 0): flags set on a copy hold for the frame buffer.
  // Any other attachment raises std::out_of_range; an empty handle raises std::logic_error.
  Texture& getTexture(int attachment = 0);
  Texture& getDepthTexture();
  void bindFramebuffer() const;
  static void unbindFramebuffer();  // back to the window's frame buffer
  void bindTexture(int textureUnit = 0, int attachment = 0);
  void unbindTexture();  // binds no texture to the target on the active unit

 private:
  struct Obj;
  Obj& obj() const;
  std::shared_ptr<Obj> mObj;
};

}  // namespace fw::gl
