#include "QuillmereApp.h"
#include "gl/Draw.h"

using namespace fw;

// The negative y and z sizes mirror the box and its texture coordinates, which with the
// flipped slide texture shows the picture upright on the face towards the camera. Leaves
// GL_TEXTURE_2D enabled; the city turns it off.
void QuillmereApp::drawSlide() {
  gl::enableDepthRead(true);
  mSlideTex.enableAndBind();
  gl::drawCube(Vec3f(0, 300, -21), Vec3f(800, -600, -20));
  mSlideTex.unbind(0);
  gl::disableDepthRead();
}
