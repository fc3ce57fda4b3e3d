// The digit-map city with its slab, breathing with the bass, and the sphere and spinning
// cube drawn with it.
#include <epoxy/gl.h>

#include "DigitMapReader.h"
#include "QuillmereApp.h"
#include "gl/Draw.h"

using namespace fw;

void QuillmereApp::drawDigitMap(const std::string& map, float a, int b, float c) {
  readDigitMap(map, [&](int i, int j, int d) {
    // A height of 0 draws nothing; non-digit cells arrive as 0 too.
    if (d <= 0) return;
    glPushMatrix();
    // A column of b * d cubes, each a * c above the last; with b = 3, a height digit of 4 stacks
    // 12 cubes.
    for (int k = 0; k < b * d; ++k) {
      gl::enableDepthRead();
      // Map columns run along x and map rows into negative z, a apart.
      gl::drawCube(Vec3f(static_cast<float>(i) * a, static_cast<float>(k) * a * c,
                         static_cast<float>(-j) * a),
                   Vec3f(a, -a, a));
      gl::disableDepthRead();
    }
    glPopMatrix();
  });
}

void QuillmereApp::drawCity() {
  glPushMatrix();
  glTranslatef(-4200, 0, -1000);
  glEnable(GL_TEXTURE_2D);
  gl::enableAlphaBlending(false);
  mMapTex.enableAndBind();
  mPhongShader.bind();
  mPhongShader.uniform("numLights", 1);
  mPhongShader.uniform("tex0", 0);
  // The uniform's name is spelt as the shader source spells it.
  mPhongShader.uniform(
      "tranparency", Vec4f(0.2f + mBass - mHigh, 0.1f + mBass + mHigh, 0.5f + mMid, 0.3f + mBass));
  // Cells grow with the bass. mBass 0.5 and mBlockSize 40 give cells of 40.55, stacked 1.3 cells
  // apart by the spacing below.
  const float cellSize = 1.1f * mBass + mBlockSize;
  const float spacing = static_cast<float>(static_cast<double>(0.6f * mBass) + 1.0);
  drawDigitMap(std::string(mDigitMap), cellSize, 3, spacing);
  gl::GlslProg::unbind();
  mMapTex.unbind(0);

  // A thin translucent slab under the city, drawn inside the same translation as the map.
  gl::color(ColorA(0.1f, 0.1f, 0.2f, 0.2f));
  gl::enableDepthRead();
  gl::drawCube(Vec3f(4000, -180, -5000), Vec3f(8000, 30, 8000));
  gl::disableDepthRead();

  gl::color(ColorA(1, 1, 1, 1));
  gl::disableAlphaBlending();
  glDisable(GL_TEXTURE_2D);
  glPopMatrix();
}

void QuillmereApp::drawSphere() {
  glPushMatrix();
  // The point (15 s + 200, 0, -42 s - 1000) that the last camera windows use, with s = mBlockSize.
  glTranslatef(15 * mBlockSize + 200, 0, -42 * mBlockSize - 1000);
  gl::drawSphere(Vec3f(0, 0, 0), 50, 50);
  glPopMatrix();
}

void QuillmereApp::drawSpinningCube() {
  glPushMatrix();
  glTranslatef(0, 0, -8000);
  // glRotatef takes degrees, so the cube turns 100 degrees per unit of mSceneTime about (1,1,1),
  // then y, then z.
  const float angle = 100 * mSceneTime;
  glRotatef(angle, 1, 1, 1);
  glRotatef(angle, 0, 1, 0);
  glRotatef(angle, 0, 0, 1);
  gl::enableDepthRead();
  gl::drawCube(Vec3f(0, 0, 0), Vec3f(400, 400, 400));
  gl::disableDepthRead();
  glPopMatrix();
}
