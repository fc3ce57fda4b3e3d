#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <stdexcept>

#include "image/ImageSource.h"

namespace fw::gl {

class TextureDataExc : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A shared handle to a GL texture object; copies refer to the same texture and flag. The GL
// texture is deleted when the last handle goes, so that must happen with its context current.
//
// Row order: an image's rows are uploaded as stored, top row first, so texture coordinate
// t = 0 is the image's top edge and t = 1 its bottom edge. Drawn into window coordinates
// (origin top-left, y down) with t running from 0 at the top to 1 at the bottom, an
// unflipped texture shows upright. Frame buffer textures hold GL's rendering, bottom row at
// t = 0, and are set flipped to show upright the same way: a flipped texture is drawn with
// its vertical texture coordinates swapped.
class Texture {
 public:
  struct Format {
    GLenum target = GL_TEXTURE_2D;
    GLenum wrapS = GL_CLAMP_TO_EDGE;
    GLenum wrapT = GL_CLAMP_TO_EDGE;
    GLenum minFilter = GL_LINEAR;
    GLenum magFilter = GL_LINEAR;
    bool mipmapping = false;
    GLint internalFormat = 0;  // 0: chosen from the image (GL_RGB8 or GL_RGBA8)
  };

  Texture() = default;
  // Uploads the image; the new texture stays bound to its target on the active unit.
  // Raises TextureDataExc when the image is larger than GL_MAX_TEXTURE_SIZE. (Two overloads
  // rather than a default argument: GCC cannot default-construct a nested class there.)
  Texture(const ImageSourceRef& image);
  Texture(const ImageSourceRef& image, const Format& format);
  // An empty texture of the given size and internal format (frame buffer attachments; 0
  // means GL_RGBA8); it also stays bound.
  Texture(int width, int height, const Format& format);

  explicit operator bool() const { return static_cast<bool>(mObj); }
  // An empty handle reports zeros and not flipped.
  GLuint getId() const;
  GLenum getTarget() const;
  int getWidth() const;
  int getHeight() const;
  GLint getInternalFormat() const;
  // A flipped texture is drawn with its vertical texture coordinates swapped.
  void setFlipped(bool flipped = true);
  bool isFlipped() const;

  // On an empty handle these and setFlipped raise std::logic_error. bind and unbind leave
  // the active unit as they found it.
  void bind(GLuint textureUnit = 0) const;
  void unbind(GLuint textureUnit = 0) const;  // binds none; the target stays enabled
  void enableAndBind() const;                 // on the active unit

 private:
  struct Obj;
  // A new texture object with the format's sampling, bound to its target on the active unit.
  void createBound(int width, int height, GLint internalFormat, const Format& format);
  Obj& obj() const;
  std::shared_ptr<Obj> mObj;
};

}  // namespace fw::gl
