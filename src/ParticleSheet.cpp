// The particle sheet in the scene: one scene unit per window pixel, shifted by the window size
// and the mouse, swinging in depth. Drawn with the depth test off, so it covers everything
// drawn before it.
#include <cmath>

#include "QuillmereApp.h"
#include "gl/Matrices.h"

using namespace fw;

void QuillmereApp::drawParticles() {
  const float z =
      static_cast<float>(std::sin(static_cast<double>(mSceneTime) * 0.8) * 7000.0 - 2000.5);
  // Integer arithmetic: odd sizes and mouse positions lose their half.
  const float y = static_cast<float>(getWindowHeight() + mMouseY / 2);
  const float x = static_cast<float>(getWindowWidth() / 2 + mMouseX);
  gl::translate(Vec3f(x, y, z));
  mParticles.draw();
}
