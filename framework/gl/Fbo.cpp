/*
 * Creates an off-screen frame buffer with a colour texture and a depth texture, and hands it out
 * through a shared handle. The constructor checks the request, makes both textures, attaches them
 * to a new frame buffer and checks completeness, all under a scope that restores the previous
 * frame buffer and 2D texture bindings. Only a complete frame buffer is stored in mObj, so a throw
 * leaves the handle empty. Accessors that need the object go through obj(), which throws on an
 * empty handle, while the size getters report 0 instead.
 */
#include "gl/Fbo.h"

#include <string>

namespace fw::gl {

// Owns only the frame buffer name; destroying it deletes the frame buffer first and then destroys
// the depth and colour Texture members.
struct Fbo::Obj {
  GLuint id = 0;
  int width = 0, height = 0;
  Texture color, depth;

  Obj() = default;
  Obj(const Obj&) = delete;
  Obj& operator=(const Obj&) = delete;
  // GL ignores name 0 here, so an Obj destroyed before glGenFramebuffers ran deletes nothing.
  ~Obj() { glDeleteFramebuffers(1, &id); }
};

namespace {

// Restores the frame buffer and 2D texture bindings that the construction changes.
class BindingScope {
 public:
  // Draw and read bindings are saved separately because binding GL_FRAMEBUFFER in the constructor
  // replaces both.
  BindingScope() {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &mDraw);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &mRead);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &mTexture);
  }
  ~BindingScope() {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(mDraw));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(mRead));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(mTexture));
  }
  BindingScope(const BindingScope&) = delete;
  BindingScope& operator=(const BindingScope&) = delete;

 private:
  GLint mDraw = 0, mRead = 0, mTexture = 0;
};

// Turns a glCheckFramebufferStatus result into words for the exception; codes not listed fall back
// to their number.
std::string statusName(GLenum status) {
  switch (status) {
    case GL_FRAMEBUFFER_UNDEFINED:
      return "undefined";
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT:
      return "incomplete attachment";
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT:
      return "missing attachment";
    case GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER:
      return "incomplete draw buffer";
    case GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER:
      return "incomplete read buffer";
    case GL_FRAMEBUFFER_UNSUPPORTED:
      return "unsupported";
    case GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE:
      return "incomplete multisample";
    default:
      return "status " + std::to_string(status);
  }
}

// Rejects the request before any GL object exists: with a GL_MAX_TEXTURE_SIZE of 16384, both 0 x
// 100 and 20000 x 100 throw. Any nonzero sample count also throws, since only single-sample
// textures are attached.
void checkRequest(int width, int height, const Fbo::Format& format) {
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  if (width <= 0 || height <= 0 || width > maxSize || height > maxSize)
    throw FboException("frame buffer size " + std::to_string(width) + " x " +
                       std::to_string(height) + " is outside 1 to " + std::to_string(maxSize));
  if (format.getSamples() != 0 || format.getCoverageSamples() != 0)
    throw FboException("multisampled frame buffers are not supported");
}

// Only the target and internal format are set; every other Texture::Format field keeps its
// default.
Texture attachmentTexture(int width, int height, GLenum target, GLint internalFormat) {
  Texture::Format format;
  format.target = target;
  format.internalFormat = internalFormat;
  return Texture(width, height, format);
}

}  // namespace

Fbo::Fbo(int width, int height) : Fbo(width, height, Format()) {}

Fbo::Fbo(int width, int height, const Format& format) {
  checkRequest(width, height, format);
  // Declared before anything is bound, so bindings come back both on return and when a later step
  // throws.
  const BindingScope restoreBindings;
  auto fbo = std::make_shared<Obj>();
  fbo->width = width;
  fbo->height = height;
  fbo->color =
      attachmentTexture(width, height, format.getTarget(), format.getColorInternalFormat());
  fbo->depth =
      attachmentTexture(width, height, format.getTarget(), format.getDepthInternalFormat());
  glGenFramebuffers(1, &fbo->id);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo->id);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, format.getTarget(),
                         fbo->color.getId(), 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, format.getTarget(),
                         fbo->depth.getId(), 0);
  // Checked while the new frame buffer is still bound to GL_FRAMEBUFFER.
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE)
    throw FboException("frame buffer incomplete: " + statusName(status));
  // Moved in only after the status check; on any earlier throw the local Obj is destroyed with its
  // frame buffer and textures.
  mObj = std::move(fbo);
}

Fbo::Obj& Fbo::obj() const {
  if (!mObj) throw std::logic_error("empty gl::Fbo used");
  return *mObj;
}

int Fbo::getWidth() const {
  return mObj ? mObj->width : 0;
}
int Fbo::getHeight() const {
  return mObj ? mObj->height : 0;
}
Area Fbo::getBounds() const {
  return Area(0, 0, getWidth(), getHeight());
}

// Returns a reference into the shared Obj, so every copy of this handle sees the same Texture.
Texture& Fbo::getTexture(int attachment) {
  if (attachment != 0)
    throw std::out_of_range("frame buffer has no colour attachment " + std::to_string(attachment));
  return obj().color;
}

Texture& Fbo::getDepthTexture() {
  return obj().depth;
}

void Fbo::bindFramebuffer() const {
  glBindFramebuffer(GL_FRAMEBUFFER, obj().id);
}

// Binds 0 to both the draw and read targets.
void Fbo::unbindFramebuffer() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Fbo::bindTexture(int textureUnit, int attachment) {
  getTexture(attachment).bind(static_cast<GLuint>(textureUnit));
}

// Acts on whichever texture unit is active, using the colour texture's target.
void Fbo::unbindTexture() {
  glBindTexture(obj().color.getTarget(), 0);
}

}  // namespace fw::gl
