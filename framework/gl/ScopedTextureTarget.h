#pragma once

#include <epoxy/gl.h>

namespace fw::gl {

// Puts back, on destruction, the enable state and the binding that a texture target had on
// the active texture unit at construction.
class ScopedTextureTarget {
 public:
  explicit ScopedTextureTarget(GLenum target);
  ~ScopedTextureTarget();
  ScopedTextureTarget(const ScopedTextureTarget&) = delete;
  ScopedTextureTarget& operator=(const ScopedTextureTarget&) = delete;

 private:
  GLenum mTarget;
  GLboolean mWasEnabled;
  GLint mBinding = 0;
};

}  // namespace fw::gl
