// The sky: six faces cut from a cube-cross picture, drawn as the inside of a cube around the
// eye so that it travels with the camera.
#include <epoxy/gl.h>

#include <array>

#include "QuillmereApp.h"
#include "gl/Draw.h"
#include "gl/Matrices.h"

using namespace fw;

namespace {

struct SkyFace {
  Area area;  // in picture pixels from the top-left of the cross
  glm::ivec3 offset;
  float angle;  // degrees; 0 leaves the face unrotated
  Vec3f axis;
};

// The demo's rectangle (4096, 4096, 0, 0) puts each area's first corner at local
// (4096, 4096); each rotation then turns its face towards the eye, upright and unmirrored.
// The face above sits on the cube's surface, the other five one unit inside it. Three edges
// lie at 3064 rather than 3072; the cross pictures are painted to join there.
std::array<SkyFace, 6> skyFaces(int h) {
  return {{
      {Area(1024, 0, 2048, 1024), {-h, h, h}, 270, {1, 0, 0}},           // above
      {Area(1024, 2048, 2048, 3064), {-h, -h + 1, -h}, 90, {1, 0, 0}},   // below
      {Area(0, 1024, 1024, 2048), {h - 1, -h, h}, 90, {0, 1, 0}},        // +x
      {Area(2048, 1024, 3064, 2048), {-h + 1, -h, -h}, 270, {0, 1, 0}},  // -x
      {Area(1024, 1024, 2048, 2048), {-h, -h, h - 1}, 0, {0, 0, 1}},     // +z
      {Area(3064, 1024, 4096, 2048), {h, -h, -h + 1}, 180, {0, 1, 0}},   // -z
  }};
}

}  // namespace

void QuillmereApp::drawSkyBox(gl::Texture texture, int size, Rectf rect, Vec3f eye) {
  const int h = size / 2;
  Area source;
  for (const SkyFace& face : skyFaces(h)) {
    source.set(face.area.x1, face.area.y1, face.area.x2, face.area.y2);
    gl::pushMatrices();
    gl::translate(Vec3f(face.offset));
    gl::translate(eye);
    if (face.angle != 0) glRotatef(face.angle, face.axis.x, face.axis.y, face.axis.z);
    gl::draw(texture, source, rect);
    gl::popMatrices();
  }
}
