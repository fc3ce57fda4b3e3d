#pragma once

#include <epoxy/gl.h>

#include <memory>

#include "image/ImageSource.h"

namespace fw::gl {

// A shared handle to a GL texture object; copies refer to the same texture and flag.
class Texture {
 public:
  struct Format {
    GLenum target = GL_TEXTURE_2D;
    GLenum wrapS = GL_CLAMP_TO_EDGE;
    GLenum wrapT = GL_CLAMP_TO_EDGE;
    GLenum minFilter = GL_LINEAR;
    GLenum magFilter = GL_LINEAR;
    bool mipmapping = false;
    GLint internalFormat = 0;  // 0: chosen from the image
  };

  Texture() = default;
  // Uploads the image; the new texture stays bound to its target on the active unit.
  Texture(const ImageSourceRef& image, const Format& format = Format());
  // An empty texture of the given size and internal format (frame buffer attachments).
  Texture(int width, int height, const Format& format);

  explicit operator bool() const { return static_cast<bool>(mObj); }
  GLuint getId() const;
  GLenum getTarget() const;
  int getWidth() const;
  int getHeight() const;
  GLint getInternalFormat() const;
  // A flipped texture is drawn with its vertical texture coordinates swapped.
  void setFlipped(bool flipped = true);
  bool isFlipped() const;

  void bind(GLuint textureUnit = 0) const;
  void unbind(GLuint textureUnit = 0) const;  // binds none; the target stays enabled
  void enableAndBind() const;

 private:
  struct Obj;
  std::shared_ptr<Obj> mObj;
};

}  // namespace fw::gl
