/*
 * Wraps a GL texture object in a shared Obj that deletes it when the last Texture handle goes.
 * Each constructor checks the size against GL_MAX_TEXTURE_SIZE, creates and binds the object
 * through createBound, then uploads level 0 (image pixels or no data) with an unpack alignment of
 * 1, generating mipmaps if asked. Accessors on an empty handle report zeros, while setFlipped,
 * bind, unbind and enableAndBind go through obj(), which throws. bind and unbind change the active
 * unit only for the call, through ActiveUnitScope.
 */
#include "gl/Texture.h"

#include <string>

namespace fw::gl {

// Owns one texture name; copying is deleted, so only the shared_ptr shares it and the destructor
// runs once. glDeleteTextures ignores name 0.
struct Texture::Obj {
  GLuint id = 0;
  GLenum target = GL_TEXTURE_2D;
  int width = 0, height = 0;
  GLint internalFormat = 0;
  bool flipped = false;

  Obj() = default;
  Obj(const Obj&) = delete;
  Obj& operator=(const Obj&) = delete;
  ~Obj() { glDeleteTextures(1, &id); }
};

namespace {

struct ClientLayout {
  GLenum format;
  GLenum type;
};

// Even without data, glTexImage2D wants a client format of the same kind as the storage.
ClientLayout clientLayoutFor(GLint internalFormat) {
  // Depth formats get a depth client format, and the packed depth-stencil formats get
  // GL_DEPTH_STENCIL with GL_UNSIGNED_INT_24_8; every other internal format counts as colour and
  // gets RGBA bytes.
  switch (internalFormat) {
    case GL_DEPTH_COMPONENT:
    case GL_DEPTH_COMPONENT16:
    case GL_DEPTH_COMPONENT24:
    case GL_DEPTH_COMPONENT32:
    case GL_DEPTH_COMPONENT32F:
      return {GL_DEPTH_COMPONENT, GL_UNSIGNED_INT};
    case GL_DEPTH_STENCIL:
    case GL_DEPTH24_STENCIL8:
      return {GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8};
    default:
      return {GL_RGBA, GL_UNSIGNED_BYTE};
  }
}

// Runs before any GL object exists. With a maximum of 8192, a 10000 x 10 image throws "texture
// size 10000 x 10 is outside 1 to 8192", and so does a side of 0.
void checkSize(int width, int height) {
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  if (width <= 0 || height <= 0 || width > maxSize || height > maxSize)
    throw TextureDataExc("texture size " + std::to_string(width) + " x " + std::to_string(height) +
                         " is outside 1 to " + std::to_string(maxSize));
}

// Switches the active unit for its lifetime when it differs from the current one.
class ActiveUnitScope {
 public:
  // Switches only when the requested unit differs from the current one, so the destructor restores
  // the previous unit only if it was changed.
  explicit ActiveUnitScope(GLuint unit) {
    glGetIntegerv(GL_ACTIVE_TEXTURE, &mPrevious);
    mChanged = static_cast<GLenum>(mPrevious) != GL_TEXTURE0 + unit;
    if (mChanged) glActiveTexture(GL_TEXTURE0 + unit);
  }
  ~ActiveUnitScope() {
    if (mChanged) glActiveTexture(static_cast<GLenum>(mPrevious));
  }
  ActiveUnitScope(const ActiveUnitScope&) = delete;
  ActiveUnitScope& operator=(const ActiveUnitScope&) = delete;

 private:
  GLint mPrevious = GL_TEXTURE0;
  bool mChanged = false;
};

// Acts on whatever is bound to format.target on the active unit, which createBound has just bound.
void applySampling(const Texture::Format& format) {
  glTexParameteri(format.target, GL_TEXTURE_WRAP_S, static_cast<GLint>(format.wrapS));
  glTexParameteri(format.target, GL_TEXTURE_WRAP_T, static_cast<GLint>(format.wrapT));
  glTexParameteri(format.target, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(format.minFilter));
  glTexParameteri(format.target, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(format.magFilter));
}

// Level 0 from tightly packed rows: RGB rows need not be 4-byte aligned, so the unpack
// alignment is 1 during the upload and restored afterwards.
void uploadLevelZero(const Texture::Format& format, GLint internalFormat, int width, int height,
                     ClientLayout layout, const void* pixels) {
  GLint previousAlignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(format.target, 0, internalFormat, width, height, 0, layout.format, layout.type,
               pixels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
  // glGenerateMipmap derives the lower levels from level 0, so it has to follow the upload.
  if (format.mipmapping) glGenerateMipmap(format.target);
}

}  // namespace

// Default Format: clamp to edge, linear filters, no mipmaps, internal format chosen from the
// image.
Texture::Texture(const ImageSourceRef& image) : Texture(image, Format()) {}

Texture::Texture(const ImageSourceRef& image, const Format& format) {
  if (!image) throw TextureDataExc("texture: no image");
  checkSize(image->getWidth(), image->getHeight());
  // An explicit internal format wins; otherwise 4 channels give GL_RGBA8 and 3 give GL_RGB8.
  const GLint internalFormat =
      format.internalFormat != 0 ? format.internalFormat : (image->hasAlpha() ? GL_RGBA8 : GL_RGB8);
  createBound(image->getWidth(), image->getHeight(), internalFormat, format);
  // The client layout follows the image's channel count whatever internal format was chosen,
  // because the bytes are the image's own.
  const ClientLayout layout{static_cast<GLenum>(image->hasAlpha() ? GL_RGBA : GL_RGB),
                            GL_UNSIGNED_BYTE};
  uploadLevelZero(format, internalFormat, mObj->width, mObj->height, layout,
                  image->getPixels().data());
}

// A null pixel pointer makes glTexImage2D allocate storage only; the client layout still has to
// match the storage kind.
Texture::Texture(int width, int height, const Format& format) {
  checkSize(width, height);
  const GLint internalFormat = format.internalFormat != 0 ? format.internalFormat : GL_RGBA8;
  createBound(width, height, internalFormat, format);
  uploadLevelZero(format, internalFormat, width, height, clientLayoutFor(internalFormat), nullptr);
}

void Texture::createBound(int width, int height, GLint internalFormat, const Format& format) {
  // Each constructor calls this on a still-empty handle, and the GL name is generated straight
  // into the new Obj, so its destructor owns it.
  mObj = std::make_shared<Obj>();
  glGenTextures(1, &mObj->id);
  mObj->target = format.target;
  mObj->width = width;
  mObj->height = height;
  mObj->internalFormat = internalFormat;
  glBindTexture(format.target, mObj->id);
  applySampling(format);
}

// Central check for the operations that need a texture; the accessors test mObj themselves so they
// can report zeros instead.
Texture::Obj& Texture::obj() const {
  if (!mObj) throw std::logic_error("empty gl::Texture used");
  return *mObj;
}

GLuint Texture::getId() const {
  return mObj ? mObj->id : 0;
}
GLenum Texture::getTarget() const {
  return mObj ? mObj->target : 0;
}
int Texture::getWidth() const {
  return mObj ? mObj->width : 0;
}
int Texture::getHeight() const {
  return mObj ? mObj->height : 0;
}
GLint Texture::getInternalFormat() const {
  return mObj ? mObj->internalFormat : 0;
}
void Texture::setFlipped(bool flipped) {
  obj().flipped = flipped;
}
bool Texture::isFlipped() const {
  return mObj && mObj->flipped;
}

// The binding made on the given unit persists; only the active-unit selection is put back.
void Texture::bind(GLuint textureUnit) const {
  const Obj& texture = obj();
  ActiveUnitScope unit(textureUnit);
  glBindTexture(texture.target, texture.id);
}

void Texture::unbind(GLuint textureUnit) const {
  const Obj& texture = obj();
  ActiveUnitScope unit(textureUnit);
  glBindTexture(texture.target, 0);
}

// Uses whatever unit is active and enables the target for fixed-function texturing, with no unit
// switch.
void Texture::enableAndBind() const {
  const Obj& texture = obj();
  glEnable(texture.target);
  glBindTexture(texture.target, texture.id);
}

}  // namespace fw::gl
