#include <epoxy/gl.h>

#include "gl/Draw.h"

namespace fw::gl {
namespace {

constexpr int kFaces = 6;
constexpr int kVertices = kFaces * 4;

// Corners of the unit box, per face in the order +x, -x, +y, -y, +z, -z, each face listed
// bottom-left, bottom-right, top-right, top-left as seen from outside (counter-clockwise).
// Side faces are seen upright (+y up); the top face with -z up, the bottom face with +z up.
constexpr float kCorners[kVertices][3] = {
    {0.5f, -0.5f, 0.5f},   {0.5f, -0.5f, -0.5f},  {0.5f, 0.5f, -0.5f},  {0.5f, 0.5f, 0.5f},
    {-0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, 0.5f},  {-0.5f, 0.5f, 0.5f},  {-0.5f, 0.5f, -0.5f},
    {-0.5f, 0.5f, 0.5f},   {0.5f, 0.5f, 0.5f},    {0.5f, 0.5f, -0.5f},  {-0.5f, 0.5f, -0.5f},
    {-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f},  {0.5f, -0.5f, 0.5f},  {-0.5f, -0.5f, 0.5f},
    {-0.5f, -0.5f, 0.5f},  {0.5f, -0.5f, 0.5f},   {0.5f, 0.5f, 0.5f},   {-0.5f, 0.5f, 0.5f},
    {0.5f, -0.5f, -0.5f},  {-0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f},
};

// Fixed per face: mirrored boxes keep them, so a negative size turns those faces inwards.
constexpr float kNormals[kVertices][3] = {
    {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0},
    {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, -1, 0}, {0, -1, 0}, {0, -1, 0}, {0, -1, 0},
    {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1},
};

// The whole image on every face, upright: its top row (t = 0) along the face's top edge. The
// back face (-z) carries it half a turn round, so that a box mirrored top to bottom and front
// to back (the slide) shows its picture upright and unmirrored from the front.
constexpr float kTexCoords[kVertices][2] = {
    {0, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0},
    {0, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}, {1, 0}, {0, 0}, {0, 1}, {1, 1},
};

}  // namespace

void drawCube(const Vec3f& center, const Vec3f& size) {
  float positions[kVertices][3];
  for (int i = 0; i < kVertices; ++i) {
    positions[i][0] = center.x + kCorners[i][0] * size.x;
    positions[i][1] = center.y + kCorners[i][1] * size.y;
    positions[i][2] = center.z + kCorners[i][2] * size.z;
  }

  // Saves the caller's arrays, their enables and the array buffer binding in one go.
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glDisableClientState(GL_COLOR_ARRAY);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, positions);
  glEnableClientState(GL_NORMAL_ARRAY);
  glNormalPointer(GL_FLOAT, 0, kNormals);
  glClientActiveTexture(GL_TEXTURE0);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glTexCoordPointer(2, GL_FLOAT, 0, kTexCoords);
  glDrawArrays(GL_QUADS, 0, kVertices);
  glPopClientAttrib();
}

}  // namespace fw::gl
