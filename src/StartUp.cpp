// setup: every asset the demo holds for the run, in one fixed order. The music starts early
// and is never re-synchronised, so every step after it delays the scenes against the track.
// The images are decoded ahead, from before the window exists; each step still takes its
// image, and fails on it, in its own place.
#include <epoxy/gl.h>

#include "DigitMap.h"
#include "QuillmereApp.h"
#include "geometry/ObjLoader.h"

using namespace fw;

namespace {

constexpr int kParticleCount = 850;
// The images of the steps, in the order the steps take them.
constexpr ImageResource kSlide{"../resources/powerpoint800_600.jpg", 134, "IMAGE"};
constexpr ImageResource kMap{"../resources/10101_texture_1e.png", 139, "IMAGE"};
constexpr ImageResource kGlow{"../resources/bloom2.png", 150, "IMAGE"};
constexpr ImageResource kNightSky{"../resources/skybox_grimmnight_large.jpg", 138, "IMAGE"};
constexpr ImageResource kStormSky{"../resources/skybox_stormydays_large.jpg", 151, "IMAGE"};

// Texture parameters act on whatever texture is bound: the one just made.
void setBoundTextureWrapAndFilter(GLint wrap, GLint filter) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

}  // namespace

void QuillmereApp::setup() {
  // First of all, while nothing else has drawn from the random source: the same field each run.
  mParticles.spawnParticles(kParticleCount);
  loadHeadMesh();
  setupCamera();
  buildBlurShaders();
  startMusic();
  createFrameBuffers();
  buildSingleStageShaders();
  buildGuardedShaders();
  loadSlideSurface();
  loadSlideTexture();
  loadMapTexture();
  loadGlowTexture();
  loadNightSky();
  loadStormSky();
  buildTerrain();
  mDigitMap = kDigitMap;
  mStartTime = static_cast<float>(getElapsedSeconds());
}

// The slide twice: its surface and its texture each decode it.
void QuillmereApp::prefetchImages() {
  mImagePrefetch.start({kSlide, kSlide, kMap, kGlow, kNightSky, kStormSky});
}

void QuillmereApp::loadHeadMesh() {
  ObjLoader loader(loadResource("../resources/head.obj", 130, "OBJ"), true);
  loader.load(&mHeadMesh, std::nullopt, std::nullopt, true);
}

void QuillmereApp::setupCamera() {
  mCam.setPerspective(45.0f, getWindowAspectRatio(), 0.1f, 10000.0f);
  mCamHolder.setCamera(mCam);
}

void QuillmereApp::createFrameBuffers() {
  gl::Fbo::Format format;
  format.setSamples(0);
  mAuxFbo1 = gl::Fbo(getWindowWidth(), getWindowHeight(), format);
  mAuxFbo2 = gl::Fbo(getWindowWidth(), getWindowHeight(), format);
  format.setSamples(0);
  mSceneFbo = gl::Fbo(getWindowWidth(), getWindowHeight(), format);
}

void QuillmereApp::loadSlideSurface() {
  mSlideSurface = Surface8u(mImagePrefetch.take(kSlide), SurfaceConstraintsDefault(), std::nullopt);
}

void QuillmereApp::loadSlideTexture() {
  mSlideTex = gl::Texture(mImagePrefetch.take(kSlide), gl::Texture::Format());
  mSlideTex.setFlipped(true);
}

void QuillmereApp::loadMapTexture() {
  mMapTex = gl::Texture(mImagePrefetch.take(kMap), gl::Texture::Format());
  setBoundTextureWrapAndFilter(GL_REPEAT, GL_LINEAR);
}

void QuillmereApp::loadGlowTexture() {
  mBloomImageTex = gl::Texture(mImagePrefetch.take(kGlow), gl::Texture::Format());
  setBoundTextureWrapAndFilter(GL_REPEAT, GL_LINEAR);
}

void QuillmereApp::loadNightSky() {
  mSkyNightTex = gl::Texture(mImagePrefetch.take(kNightSky), gl::Texture::Format());
}

// The storm sky shows its texels hard-edged when magnified.
void QuillmereApp::loadStormSky() {
  mSkyStormTex = gl::Texture(mImagePrefetch.take(kStormSky), gl::Texture::Format());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}
