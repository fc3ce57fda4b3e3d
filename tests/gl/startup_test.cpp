/*
 * Checks the launched application's start-up state: texture sizes, formats and sampling, the head
 * mesh, the slide surface, the shader programs and the frame buffers, most through a shared 200 x
 * 100 harness. stateOf reads a texture's level-0 size and format and its wrap and filter
 * parameters by binding it, querying GL and unbinding. The clock and order tests instead launch
 * their own application through a Runner on a 64 x 64 window with the dummy SDL audio driver. In
 * the order test, a take observer on the image prefetch records each image resource number and
 * moves a manual clock on.
 */
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "AppHarness.h"

using namespace fw;

namespace {

struct TextureState {
  GLint width, height, internalFormat, wrapS, wrapT, minFilter, magFilter;
};

// The texture is left unbound (0) on GL_TEXTURE_2D afterwards, not restored to any earlier
// binding; a failed query leaves its field at the zero from value-initialisation.
TextureState stateOf(const gl::Texture& texture) {
  TextureState s{};
  glBindTexture(GL_TEXTURE_2D, texture.getId());
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &s.width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &s.height);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &s.internalFormat);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &s.wrapS);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &s.wrapT);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &s.minFilter);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &s.magFilter);
  glBindTexture(GL_TEXTURE_2D, 0);
  return s;
}

class StartUp : public SharedAppTest<200, 100> {};

TEST_F(StartUp, TexturesKeepTheirSamplingForTheRun) {
  struct Expected {
    const char* name;
    const gl::Texture* texture;
    TextureState state;
    bool flipped;
  };
  QuillmereApp& app = harness->app();
  // Only the storm sky samples with GL_NEAREST, and only the slide is expected flipped; the sky
  // render tests rely on the night sky being linear and the storm sky nearest.
  const Expected expected[] = {
      {"slide",
       &app.mSlideTex,
       {800, 600, GL_RGB8, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE, GL_LINEAR, GL_LINEAR},
       true},
      {"map",
       &app.mMapTex,
       {512, 512, GL_RGBA8, GL_REPEAT, GL_REPEAT, GL_LINEAR, GL_LINEAR},
       false},
      {"glow",
       &app.mBloomImageTex,
       {256, 256, GL_RGB8, GL_REPEAT, GL_REPEAT, GL_LINEAR, GL_LINEAR},
       false},
      {"night",
       &app.mSkyNightTex,
       {4096, 3072, GL_RGB8, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE, GL_LINEAR, GL_LINEAR},
       false},
      {"storm",
       &app.mSkyStormTex,
       {4096, 3072, GL_RGB8, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE, GL_NEAREST, GL_NEAREST},
       false},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.name);
    const TextureState s = stateOf(*e.texture);
    EXPECT_EQ(s.width, e.state.width);
    EXPECT_EQ(s.height, e.state.height);
    EXPECT_EQ(s.internalFormat, e.state.internalFormat);
    EXPECT_EQ(s.wrapS, e.state.wrapS);
    EXPECT_EQ(s.wrapT, e.state.wrapT);
    EXPECT_EQ(s.minFilter, e.state.minFilter);
    EXPECT_EQ(s.magFilter, e.state.magFilter);
    EXPECT_EQ(e.texture->isFlipped(), e.flipped);
  }
}

TEST_F(StartUp, HeadMeshHasPositionsAndTrianglesOnly) {
  const TriMesh& mesh = harness->app().mHeadMesh;
  EXPECT_EQ(mesh.getNumVertices(), 3714u);
  EXPECT_EQ(mesh.getNumTriangles(), 7264u);
  EXPECT_FALSE(mesh.hasNormals());
  EXPECT_FALSE(mesh.hasTexCoords());
}

TEST_F(StartUp, SlideSurfaceIsAnRgbCopyOfTheSlide) {
  const Surface8u& surface = harness->app().mSlideSurface;
  EXPECT_EQ(surface.getWidth(), 800);
  EXPECT_EQ(surface.getHeight(), 600);
  EXPECT_FALSE(surface.hasAlpha());
}

TEST_F(StartUp, EveryProgramIsBuiltAndTheMapIsSet) {
  QuillmereApp& app = harness->app();
  for (const gl::GlslProg* program :
       {&app.mBlurVShader, &app.mBlurHShader, &app.mFillFragShader, &app.mFillVertShader,
        &app.mMinimumShader, &app.mBlinnPhongShader, &app.mPhongShader, &app.mBloomShader})
    EXPECT_TRUE(*program);
  EXPECT_FALSE(app.isQuitRequested());
  EXPECT_NE(app.mDigitMap, nullptr);
  EXPECT_EQ(app.mSpectrum.size(), 0u);
}

TEST_F(StartUp, FrameBuffersHaveTheWindowSizeAndFormatAndFollowResizes) {
  QuillmereApp& app = harness->app();
  // Each of the scene and both auxiliary frame buffers must have the given size, an RGBA8 colour
  // texture and a 24-bit depth texture.
  const auto check = [&](int w, int h) {
    for (gl::Fbo* fbo : {&app.mSceneFbo, &app.mAuxFbo1, &app.mAuxFbo2}) {
      EXPECT_EQ(fbo->getWidth(), w);
      EXPECT_EQ(fbo->getHeight(), h);
      EXPECT_EQ(stateOf(fbo->getTexture(0)).internalFormat, GL_RGBA8);
      GLint depthBits = 0;
      glBindTexture(GL_TEXTURE_2D, fbo->getDepthTexture().getId());
      glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_DEPTH_SIZE, &depthBits);
      glBindTexture(GL_TEXTURE_2D, 0);
      EXPECT_EQ(depthBits, 24);
    }
  };
  check(200, 100);
  // The colour texture's id is kept so that, after the resize, a different id shows that the
  // texture was replaced rather than kept at its old size.
  const GLuint before = app.mSceneFbo.getTexture(0).getId();
  ASSERT_TRUE(harness->resizeWindow(120, 90));
  check(120, 90);
  EXPECT_NE(app.mSceneFbo.getTexture(0).getId(), before);
}

TEST(StartUpClock, TheSceneClockStartsAtTheEndOfSetup) {
  // Real time: the image decodes take a while, so a clock started any earlier would show.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto app = std::make_unique<QuillmereApp>();
  QuillmereApp* raw = app.get();
  fw::app::RunnerOptions options;
  options.windowedSize = fw::Vec2i(64, 64);
  fw::app::Runner runner(std::move(app), nullptr, "QuillmereApp", options);
  runner.launch();
  ASSERT_TRUE(runner.pass());
  // The scene clock must read a little above zero, below 0.1 s, and less than the start time
  // recorded during setup.
  EXPECT_GT(raw->mStartTime, 0.0f);
  EXPECT_GT(raw->mSceneTime, 0.0f);
  EXPECT_LT(raw->mSceneTime, 0.1f);
  EXPECT_LT(raw->mSceneTime, raw->mStartTime);
}

// The music runs ahead of the scenes by whatever setup does after starting it: it must play
// before the slide surface is taken, and the scene clock may start only after the last image.
// Each take moves the manual clock on by a second, so the start time tells when it was read.
class StartUpOrder : public ::testing::TestWithParam<bool> {};

TEST_P(StartUpOrder, TheMusicPlaysBeforeTheImagesAndTheClockStartsAfterThem) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto clock = std::make_shared<fw::app::ManualClock>();
  auto owned = std::make_unique<QuillmereApp>();
  QuillmereApp& app = *owned;
  // With true, the images are decoded ahead of launch; both ways must give the same take order.
  if (GetParam()) app.prefetchImages();
  std::vector<int> taken;
  bool playingWhenTheSlideSurfaceIsTaken = false;
  // Whether the voice plays is recorded only at the first take, the slide surface; each take then
  // sets the clock to the number taken so far, so after six takes it reads 6.
  app.mImagePrefetch.setTakeObserver([&](const ImageResource& resource) {
    if (taken.empty()) playingWhenTheSlideSurfaceIsTaken = app.mVoice && app.mVoice->isPlaying();
    taken.push_back(resource.number);
    clock->set(static_cast<double>(taken.size()));
  });
  fw::app::RunnerOptions options;
  options.clock = clock;
  options.windowedSize = fw::Vec2i(64, 64);
  fw::app::Runner runner(std::move(owned), nullptr, "QuillmereApp", options);
  runner.launch();

  // Slide surface, slide texture, map, glow, night sky, storm sky.
  EXPECT_EQ(taken, (std::vector<int>{134, 134, 139, 150, 138, 151}));
  EXPECT_TRUE(playingWhenTheSlideSurfaceIsTaken);
  // A start time of 6 means the clock was read after the sixth and last take; reading it any
  // earlier would give a smaller value.
  EXPECT_EQ(app.mStartTime, 6.0f);
}

// The empty prefix and the name generator give the two instances readable names.
INSTANTIATE_TEST_SUITE_P(, StartUpOrder, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "ImagesDecodedAhead" : "ImagesDecodedInTheSteps";
                         });

}  // namespace
