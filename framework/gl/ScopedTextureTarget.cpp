/*
 * Records, on construction, whether a texture target is enabled and which texture it has bound,
 * and restores both on destruction.
 */
#include "gl/ScopedTextureTarget.h"

namespace fw::gl {
namespace {

// Only GL_TEXTURE_RECTANGLE has its own binding query here; every other target is read through the
// 2D binding.
GLenum bindingQueryOf(GLenum target) {
  return target == GL_TEXTURE_RECTANGLE ? GL_TEXTURE_BINDING_RECTANGLE : GL_TEXTURE_BINDING_2D;
}

}  // namespace

ScopedTextureTarget::ScopedTextureTarget(GLenum target)
    : mTarget(target), mWasEnabled(glIsEnabled(target)) {
  glGetIntegerv(bindingQueryOf(target), &mBinding);
}

// Rebinds first, then restores the enable state.
ScopedTextureTarget::~ScopedTextureTarget() {
  glBindTexture(mTarget, static_cast<GLuint>(mBinding));
  if (mWasEnabled)
    glEnable(mTarget);
  else
    glDisable(mTarget);
}

}  // namespace fw::gl
