// The sky cube as GL receives it, read back through feedback mode: where each face lies,
// which texels it carries on which corner, and the drawing state it leaves for the next
// element.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "AppHarness.h"
#include "draw_test_frame.h"
#include "gl_feedback.h"
#include "sky_faces.h"

using namespace fw;

namespace {

struct FedVertex {
  Vec3f position;
  Vec2f texel;  // texture coordinates times the texture's size
};

// Every vertex a drawing call sends, in scene units with identity matrices around the call.
template <typename Draw>
std::vector<FedVertex> verticesFedBackBy(Draw&& draw, int textureWidth, int textureHeight) {
  constexpr float kRange = 8192;
  constexpr int kFloatsPerVertex = 3 + 4 + 4;  // position, colour, texture coordinates
  std::vector<GLfloat> buffer(1 << 16);
  const GLint used = feedbackPass(draw, buffer, GL_3D_COLOR_TEXTURE, kRange);

  std::vector<FedVertex> vertices;
  for (GLint i = 0; i < used;) {
    if (static_cast<GLint>(buffer[i++]) != GL_POLYGON_TOKEN) break;
    const int count = static_cast<int>(buffer[i++]);
    for (int v = 0; v < count; ++v, i += kFloatsPerVertex) {
      const GLfloat* f = &buffer[i];
      vertices.push_back(
          {feedbackToScene(f, kRange), Vec2f(f[7] * textureWidth, f[8] * textureHeight)});
    }
  }
  return vertices;
}

class SkyBoxGeometry : public SharedAppTest<160, 90> {};

struct GeometryCase {
  const char* name;
  int size;
  Vec3f eye;
  float h;  // the half edge the size should give
};

// Faces come in order 0 to 5, each with its four corners and nothing else; each corner carries
// the area's corner that the rectangle's corner of the same place names: (x1, y1) on (x1, y1)
// and so on round.
TEST_F(SkyBoxGeometry, EveryFaceLiesOnItsPlaneWithItsAreaOnItsCorners) {
  const GeometryCase cases[] = {
      {"size 4096 round the origin", 4096, Vec3f(0, 0, 0), 2048},
      {"size 4096 round an eye elsewhere", 4096, Vec3f(123.5f, -45, 678), 2048},
      {"odd size 4095 drops the remainder of its half", 4095, Vec3f(0, 0, 0), 2047},
  };
  QuillmereApp& app = harness->app();
  const gl::Texture& texture = app.mSkyStormTex;
  const Rectf rect(4096, 4096, 0, 0);
  for (const GeometryCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<FedVertex> vertices =
        verticesFedBackBy([&] { app.drawSkyBox(texture, c.size, rect, c.eye); }, texture.getWidth(),
                          texture.getHeight());
    ASSERT_FALSE(vertices.empty());

    std::vector<int> faceOf;
    std::vector<std::array<bool, 4>> cornerSeen(sky::kFaces, {false, false, false, false});
    for (const FedVertex& v : vertices) {
      int match = -1;
      for (int f = 0; f < sky::kFaces && match < 0; ++f) {
        const Area& a = sky::kAreas[f];
        const std::array<std::pair<Vec2f, Vec2f>, 4> corners = {{
            {{rect.x1, rect.y1}, {a.x1, a.y1}},
            {{rect.x2, rect.y1}, {a.x2, a.y1}},
            {{rect.x2, rect.y2}, {a.x2, a.y2}},
            {{rect.x1, rect.y2}, {a.x1, a.y2}},
        }};
        for (int k = 0; k < 4; ++k) {
          const Vec3f at = c.eye + sky::facePoint(f, c.h, corners[k].first.x, corners[k].first.y);
          if (glm::distance(at, v.position) < 0.02f &&
              glm::distance(corners[k].second, v.texel) < 0.01f) {
            match = f;
            cornerSeen[f][k] = true;
          }
        }
      }
      EXPECT_GE(match, 0) << "stray vertex (" << v.position.x << ", " << v.position.y << ", "
                          << v.position.z << ") texel (" << v.texel.x << ", " << v.texel.y << ")";
      faceOf.push_back(match);
    }
    EXPECT_TRUE(std::is_sorted(faceOf.begin(), faceOf.end())) << "faces out of order";
    for (int f = 0; f < sky::kFaces; ++f)
      EXPECT_EQ(cornerSeen[f], (std::array<bool, 4>{true, true, true, true})) << "face " << f;
  }
}

// With the application's own size and rectangle, as the frame draws it.
TEST_F(SkyBoxGeometry, TheFaceAheadAndTheFaceAboveSpanTheCubeRoundTheOrigin) {
  QuillmereApp& app = harness->app();
  ASSERT_EQ(app.mSkySize, 4096);
  ASSERT_EQ(app.mSkyRect, Rectf(4096, 4096, 0, 0));
  const gl::Texture& texture = app.mSkyNightTex;
  const std::vector<FedVertex> vertices =
      verticesFedBackBy([&] { app.drawSkyBox(texture, app.mSkySize, app.mSkyRect, Vec3f(0)); },
                        texture.getWidth(), texture.getHeight());
  ASSERT_EQ(vertices.size() % sky::kFaces, 0u);
  const size_t perFace = vertices.size() / sky::kFaces;
  const auto span = [&](int face) {
    std::pair<Vec3f, Vec3f> minMax{Vec3f(1e9f), Vec3f(-1e9f)};
    for (size_t v = face * perFace; v < (face + 1) * perFace; ++v) {
      minMax.first = glm::min(minMax.first, vertices[v].position);
      minMax.second = glm::max(minMax.second, vertices[v].position);
    }
    return minMax;
  };
  const auto expectNear = [](Vec3f actual, Vec3f expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.02f);
    EXPECT_NEAR(actual.y, expected.y, 0.02f);
    EXPECT_NEAR(actual.z, expected.z, 0.02f);
  };
  expectNear(span(4).first, Vec3f(-2048, -2048, 2047));
  expectNear(span(4).second, Vec3f(2048, 2048, 2047));
  expectNear(span(0).first, Vec3f(-2048, 2048, -2048));
  expectNear(span(0).second, Vec3f(2048, 2048, 2048));
}

struct FoundTextureState {
  const char* name;
  bool enabled;
  bool otherBound;
};

// The sky starts like every element, depth test off and white, and must leave them so; the
// texture target's enable and binding are put back as found, whatever they were (the slide
// leaves GL_TEXTURE_2D enabled from the frame before), and so are both matrices.
TEST_F(SkyBoxGeometry, LeavesTheStateTheNextElementExpects) {
  const FoundTextureState states[] = {
      {"2D texturing off, nothing bound", false, false},
      {"2D texturing left on, nothing bound", true, false},
      {"2D texturing on, another texture bound", true, true},
  };
  QuillmereApp& app = harness->app();
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_TEXTURE_BIT);
  const GLuint other = makeQuadrantTexture();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  for (const FoundTextureState& s : states) {
    SCOPED_TRACE(s.name);
    glDisable(GL_DEPTH_TEST);
    glColor4f(1, 1, 1, 1);
    glBindTexture(GL_TEXTURE_2D, s.otherBound ? other : 0);
    if (s.enabled)
      glEnable(GL_TEXTURE_2D);
    else
      glDisable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1, 1, -1, 1, 1, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(3, 4, 5);
    GLfloat projectionBefore[16], modelViewBefore[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projectionBefore);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelViewBefore);

    app.drawSkyBox(app.mSkyNightTex, app.mSkySize, app.mSkyRect, Vec3f(10, 20, 30));

    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(std::vector<GLfloat>(colour, colour + 4), std::vector<GLfloat>({1, 1, 1, 1}));
    EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D), s.enabled);
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), s.otherBound ? other : 0u);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    GLfloat projectionAfter[16], modelViewAfter[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projectionAfter);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelViewAfter);
    EXPECT_TRUE(std::equal(projectionBefore, projectionBefore + 16, projectionAfter));
    EXPECT_TRUE(std::equal(modelViewBefore, modelViewBefore + 16, modelViewAfter));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glPopAttrib();
  glDeleteTextures(1, &other);
}

}  // namespace
