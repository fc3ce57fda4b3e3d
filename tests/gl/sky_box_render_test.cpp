// The sky as a viewer sees it: each direction shows its cell of the cross picture, the faces
// join without a seam, the two skies sample as they were loaded, and each is shown in its
// own seconds of the demo.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "AppHarness.h"
#include "image/ImageSource.h"
#include "sky_faces.h"

using namespace fw;

namespace {

constexpr int kWidth = 320, kHeight = 180;

// A rendered picture with the matrices it was rendered through.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows bottom to top, as GL reads them
  glm::mat4 projection{1}, view{1};
  Vec3f eye{0};

  glm::vec3 at(int x, int y) const {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2]};
  }
  // From the eye through the centre of pixel (x, y), counted from the bottom-left.
  Vec3f direction(int x, int y) const {
    const glm::vec3 far = glm::unProject(glm::vec3(x + 0.5f, y + 0.5f, 1.0f), view, projection,
                                         glm::vec4(0, 0, width, height));
    return far - eye;
  }
};

// Ways of reading the cross wrongly, to show that the comparison would notice them.
enum class Reading { kAsDrawn, kMirrored, kUpsideDown, kQuarterTurned, kNeighbourCell };
constexpr Reading kMisreadings[] = {Reading::kMirrored, Reading::kUpsideDown,
                                    Reading::kQuarterTurned, Reading::kNeighbourCell};
const char* nameOf(Reading r) {
  switch (r) {
    case Reading::kAsDrawn:
      return "as drawn";
    case Reading::kMirrored:
      return "mirrored";
    case Reading::kUpsideDown:
      return "upside down";
    case Reading::kQuarterTurned:
      return "quarter-turned";
    default:
      return "neighbouring cell";
  }
}

// Where a direction from the eye meets the cube: the face it meets first, s across that
// face's area from its first corner and t down from it, both 0 to 1.
struct Place {
  int face;
  float s, t;
};

std::optional<Place> placeTowards(const Vec3f& direction) {
  constexpr float h = 2048, size = 4096;
  std::optional<Place> place;
  float nearest = 1e30f;
  for (int f = 0; f < sky::kFaces; ++f) {
    const Vec3f a = sky::facePoint(f, h, size, size);
    const Vec3f u = sky::facePoint(f, h, 0, size) - a;
    const Vec3f v = sky::facePoint(f, h, size, 0) - a;
    const Vec3f normal = glm::cross(u, v);
    const float along = glm::dot(direction, normal);
    if (along == 0) continue;
    const float distance = glm::dot(a, normal) / along;
    if (distance <= 0 || distance >= nearest) continue;
    const Vec3f hit = direction * distance - a;
    const float s = glm::dot(hit, u) / glm::dot(u, u), t = glm::dot(hit, v) / glm::dot(v, v);
    if (s < -1e-3f || s > 1.001f || t < -1e-3f || t > 1.001f) continue;
    place = Place{f, s, t};
    nearest = distance;
  }
  return place;
}

// The decoded cross picture and the colour it puts in a direction from the eye.
class Cross {
 public:
  explicit Cross(ImageSourceRef image) : mImage(std::move(image)) {}

  // The nearest pixel, read as drawn or as one of the misreadings.
  glm::vec3 colourTowards(const Vec3f& direction, Reading reading) const {
    const std::optional<Place> place = placeTowards(direction);
    if (!place) return glm::vec3(-1000);
    float s = place->s, t = place->t;
    int cell = place->face;
    switch (reading) {
      case Reading::kMirrored:
        s = 1 - s;
        break;
      case Reading::kUpsideDown:
        t = 1 - t;
        break;
      case Reading::kQuarterTurned:
        std::tie(s, t) = std::pair(t, 1 - s);
        break;
      case Reading::kNeighbourCell:
        cell = (cell + 1) % sky::kFaces;
        break;
      case Reading::kAsDrawn:
        break;
    }
    const Area& area = sky::kAreas[cell];
    return pixel(
        std::clamp(static_cast<int>(area.x1 + s * area.getWidth()), area.x1, area.x2 - 1),
        std::clamp(static_cast<int>(area.y1 + t * area.getHeight()), area.y1, area.y2 - 1));
  }

  // The four nearest pixels blended by distance, as linear filtering samples.
  glm::vec3 blendedTowards(const Vec3f& direction) const {
    const std::optional<Place> place = placeTowards(direction);
    if (!place) return glm::vec3(-1000);
    const Area& area = sky::kAreas[place->face];
    const float x = area.x1 + place->s * area.getWidth() - 0.5f;
    const float y = area.y1 + place->t * area.getHeight() - 0.5f;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    return glm::mix(glm::mix(pixel(x0, y0), pixel(x0 + 1, y0), fx),
                    glm::mix(pixel(x0, y0 + 1), pixel(x0 + 1, y0 + 1), fx), fy);
  }

 private:
  glm::vec3 pixel(int x, int y) const {
    x = std::clamp(x, 0, mImage->getWidth() - 1);
    y = std::clamp(y, 0, mImage->getHeight() - 1);
    const uint8_t* p = &mImage->getPixels()[(static_cast<size_t>(y) * mImage->getWidth() + x) * 3];
    return {p[0], p[1], p[2]};
  }

  ImageSourceRef mImage;
};

// Mean colours of 20 x 20 pixel patches: coarse enough that filtering and minification do
// not matter, fine enough to tell one part of a face from another.
using Patches = std::vector<glm::vec3>;
constexpr int kPatch = 20;

Patches patchMeans(int width, int height, const std::function<glm::vec3(int, int)>& colourAt) {
  Patches patches;
  for (int py = 0; py + kPatch <= height; py += kPatch)
    for (int px = 0; px + kPatch <= width; px += kPatch) {
      glm::vec3 sum(0);
      for (int y = py; y < py + kPatch; ++y)
        for (int x = px; x < px + kPatch; ++x) sum += colourAt(x, y);
      patches.push_back(sum / static_cast<float>(kPatch * kPatch));
    }
  return patches;
}

// Mean absolute difference per channel, in 8-bit levels.
double distance(const Patches& a, const Patches& b) {
  double total = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    const glm::vec3 d = glm::abs(a[i] - b[i]);
    total += (d.x + d.y + d.z) / 3;
  }
  return total / static_cast<double>(a.size());
}

Patches renderedPatches(const Picture& p) {
  return patchMeans(p.width, p.height, [&](int x, int y) { return p.at(x, y); });
}

Patches expectedPatches(const Picture& p, const Cross& cross, Reading reading) {
  return patchMeans(p.width, p.height,
                    [&](int x, int y) { return cross.colourTowards(p.direction(x, y), reading); });
}

Picture readBack(int width, int height) {
  Picture p;
  p.width = width;
  p.height = height;
  p.rgba.resize(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
  return p;
}

class SkyBoxRender : public SharedAppTest<kWidth, kHeight> {
 protected:
  static void SetUpTestSuite() {
    SharedAppTest::SetUpTestSuite();
    nightCross = new Cross(
        loadImage(loadResource("../resources/skybox_grimmnight_large.jpg", 138, "IMAGE")));
    stormCross = new Cross(
        loadImage(loadResource("../resources/skybox_stormydays_large.jpg", 151, "IMAGE")));
  }
  static void TearDownTestSuite() {
    delete nightCross;
    delete stormCross;
    SharedAppTest::TearDownTestSuite();
  }

  // The sky alone, drawn by the application into its scene frame buffer on black and read
  // back: the camera at eye looks along direction with the given up.
  static Picture renderSky(const gl::Texture& texture, const Vec3f& eye, const Vec3f& direction,
                           const Vec3f& up, float fovDegrees) {
    QuillmereApp& app = harness->app();
    const int width = app.mSceneFbo.getWidth(), height = app.mSceneFbo.getHeight();
    const glm::mat4 projection = glm::perspective(
        glm::radians(fovDegrees), static_cast<float>(width) / height, 0.1f, 10000.0f);
    const glm::mat4 view = glm::lookAt(eye, eye + direction, up);
    glPushAttrib(GL_VIEWPORT_BIT);
    app.mSceneFbo.bindFramebuffer();
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glColor4f(1, 1, 1, 1);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(&projection[0][0]);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(&view[0][0]);
    app.drawSkyBox(texture, app.mSkySize, app.mSkyRect, eye);
    Picture picture = readBack(width, height);
    gl::Fbo::unbindFramebuffer();
    glPopAttrib();
    picture.projection = projection;
    picture.view = view;
    picture.eye = eye;
    return picture;
  }

  static inline const Cross* nightCross = nullptr;
  static inline const Cross* stormCross = nullptr;
};

struct Sky {
  const char* name;
  const gl::Texture* texture;
  const Cross* cross;
};

struct AxisView {
  const char* name;
  Vec3f direction, up;
};

// Each axis shows its own face of the cross, upright and unmirrored, round an eye away from
// the origin. Where the picture itself tells a misreading apart (the night's lower face is
// one flat colour), the frame must be much nearer the right reading than the wrong one.
TEST_F(SkyBoxRender, LookingAlongEachAxisShowsItsCellOfTheCross) {
  QuillmereApp& app = harness->app();
  const Sky skies[] = {{"night", &app.mSkyNightTex, nightCross},
                       {"storm", &app.mSkyStormTex, stormCross}};
  const AxisView views[] = {
      {"+x", {1, 0, 0}, {0, 1, 0}},    {"-x", {-1, 0, 0}, {0, 1, 0}},
      {"+z", {0, 0, 1}, {0, 1, 0}},    {"-z", {0, 0, -1}, {0, 1, 0}},
      {"above", {0, 1, 0}, {0, 0, 1}}, {"below", {0, -1, 0}, {0, 0, -1}},
  };
  const Vec3f eye(321, -55, 1234);
  int misreadingsTold = 0;
  for (const Sky& sky : skies) {
    for (const AxisView& view : views) {
      SCOPED_TRACE(std::string(sky.name) + " sky, looking " + view.name);
      const Picture picture = renderSky(*sky.texture, eye, view.direction, view.up, 45);
      const Patches shown = renderedPatches(picture);
      const Patches right = expectedPatches(picture, *sky.cross, Reading::kAsDrawn);
      const double error = distance(shown, right);
      EXPECT_LT(error, 4.0);
      for (Reading wrong : kMisreadings) {
        const Patches misread = expectedPatches(picture, *sky.cross, wrong);
        if (distance(right, misread) < 4.0) continue;
        ++misreadingsTold;
        EXPECT_LT(error * 3, distance(shown, misread)) << nameOf(wrong);
      }
    }
  }
  // The storm sky tells every misreading apart on every face.
  EXPECT_GE(misreadingsTold, 6 * 4);
}

// The mean colour step between neighbouring columns x - 1 and x, over all rows.
double columnStep(const Picture& p, int x) {
  double total = 0;
  for (int y = 0; y < p.height; ++y) {
    const glm::vec3 d = glm::abs(p.at(x, y) - p.at(x - 1, y));
    total += (d.x + d.y + d.z) / 3;
  }
  return total / p.height;
}

struct Edge {
  const char* name;
  Vec3f first, second;  // the outward normals of the two faces that meet there
};

// Seen square on, an edge of the cube runs up the middle of the frame. A face cut from the
// wrong pixels, turned or shifted, shows there as a step larger than the steps beside it.
TEST_F(SkyBoxRender, FacesJoinWithoutASeam) {
  QuillmereApp& app = harness->app();
  const Sky skies[] = {{"night", &app.mSkyNightTex, nightCross},
                       {"storm", &app.mSkyStormTex, stormCross}};
  const Vec3f up(0, 1, 0), down(0, -1, 0), px(1, 0, 0), nx(-1, 0, 0), pz(0, 0, 1), nz(0, 0, -1);
  const Edge edges[] = {
      {"+x/+z", px, pz},      {"+z/-x", pz, nx},      {"-x/-z", nx, nz},
      {"-z/+x", nz, px},      {"above/+x", up, px},   {"above/-x", up, nx},
      {"above/+z", up, pz},   {"above/-z", up, nz},   {"below/+x", down, px},
      {"below/-x", down, nx}, {"below/+z", down, pz}, {"below/-z", down, nz},
  };
  for (const Sky& sky : skies) {
    for (const Edge& edge : edges) {
      SCOPED_TRACE(std::string(sky.name) + " sky, edge " + edge.name);
      const Picture picture =
          renderSky(*sky.texture, Vec3f(-700, 250, 90), edge.first + edge.second,
                    glm::cross(edge.first, edge.second), 15);
      const int middle = picture.width / 2;
      // The largest of three neighbouring steps, at the edge and at places either side of it.
      const auto largestStepAround = [&](int x) {
        return std::max(
            {columnStep(picture, x - 1), columnStep(picture, x), columnStep(picture, x + 1)});
      };
      const double across = largestStepAround(middle);
      double beside = 0;
      int places = 0;
      for (int offset = 6; offset <= 60; ++offset, places += 2)
        beside += largestStepAround(middle - offset) + largestStepAround(middle + offset);
      beside /= places;
      EXPECT_LE(across, 1.4 * beside + 0.4);
    }
  }
}

// Mean absolute difference per channel between the picture and a colour for each direction.
double pixelDistance(const Picture& p, const std::function<glm::vec3(const Vec3f&)>& colourOf) {
  double total = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const glm::vec3 d = glm::abs(p.at(x, y) - colourOf(p.direction(x, y)));
      total += (d.x + d.y + d.z) / 3;
    }
  return total / (static_cast<double>(p.width) * p.height);
}

// Magnified some twenty times around the moon, where neighbouring pixels of the cross differ,
// each frame is held against the cross sampled both ways: the night sky blends from pixel to
// pixel, the storm sky shows each as a flat block.
TEST_F(SkyBoxRender, MagnifiedTheNightSkyBlendsAndTheStormSkyShowsItsTexels) {
  QuillmereApp& app = harness->app();
  const Vec3f towardsTheMoon(0.291f, 0.201f, 1);
  const Sky skies[] = {{"night", &app.mSkyNightTex, nightCross},
                       {"storm", &app.mSkyStormTex, stormCross}};
  for (const Sky& sky : skies) {
    SCOPED_TRACE(std::string(sky.name) + " sky");
    const Picture picture =
        renderSky(*sky.texture, Vec3f(10, 20, 30), towardsTheMoon, Vec3f(0, 1, 0), 1);
    const double toBlended =
        pixelDistance(picture, [&](const Vec3f& d) { return sky.cross->blendedTowards(d); });
    const double toNearest = pixelDistance(
        picture, [&](const Vec3f& d) { return sky.cross->colourTowards(d, Reading::kAsDrawn); });
    if (sky.texture == &app.mSkyNightTex) {
      EXPECT_LT(toBlended * 3, toNearest);
    } else {
      EXPECT_LT(toNearest * 3, toBlended);
    }
  }
}

// The scene frame buffer as the last frame left it, with the camera it was drawn through.
Picture sceneOfLastFrame(QuillmereApp& app) {
  gl::Texture& texture = app.mSceneFbo.getTexture(0);
  Picture p;
  p.width = texture.getWidth();
  p.height = texture.getHeight();
  p.rgba.resize(static_cast<size_t>(p.width) * p.height * 4);
  glBindTexture(GL_TEXTURE_2D, texture.getId());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  const CameraPersp& camera = app.mCamHolder.getCamera();
  p.projection = camera.getProjectionMatrix();
  p.view = camera.getModelViewMatrix();
  p.eye = camera.getEyePoint();
  return p;
}

enum Shown { kNothing, kNight, kStorm };

struct WindowCase {
  float t;
  Shown shown;
};

// Real frames, with the camera turned after each update to look up from high above the city,
// where nothing but the sky can be: the scene frame buffer shows the clear colour, the night
// cross or the storm cross round the camera's eye.
TEST_F(SkyBoxRender, TheNightSkyFromJustAboveTwentyAndTheStormSkyFromSixtyNine) {
  QuillmereApp& app = harness->app();
  const Vec3f eye(1000, 6000, -3000);
  harness->forceLevels(0.5f, 0, -0.5f);
  CameraPersp camera = app.mCamHolder.getCamera();
  camera.setEyePoint(eye);
  camera.setCenterOfInterestPoint(eye + Vec3f(0.3f, 1, 0.5f));
  harness->forceCamera(camera);
  const glm::vec3 clearColour(128, 128, 0);
  const WindowCase cases[] = {
      {20.0f, kNothing}, {std::nextafter(20.0f, 21.0f), kNight},
      {45.0f, kNight},   {std::nextafter(69.0f, 0.0f), kNight},
      {69.0f, kStorm},   {70.5f, kStorm},
      {75.0f, kStorm},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE("t = " + std::to_string(c.t));
    ASSERT_TRUE(harness->frameAt(c.t));
    const Picture scene = sceneOfLastFrame(app);
    ASSERT_EQ(scene.eye, eye);
    const Patches shown = renderedPatches(scene);
    const double to[] = {
        distance(shown,
                 patchMeans(scene.width, scene.height, [&](int, int) { return clearColour; })),
        distance(shown, expectedPatches(scene, *nightCross, Reading::kAsDrawn)),
        distance(shown, expectedPatches(scene, *stormCross, Reading::kAsDrawn)),
    };
    EXPECT_LT(to[c.shown], 2.0);
    for (Shown other : {kNothing, kNight, kStorm}) {
      if (other == c.shown) continue;
      EXPECT_GT(to[other], 10 * to[c.shown] + 5) << "as " << other;
    }
  }
}

}  // namespace
