#pragma once

#include <string>
#include <vector>

#include "CameraHolder.h"
#include "ParticleSwarm.h"
#include "app/AppBasic.h"
#include "audio/MonitorSpectralNode.h"
#include "audio/Voice.h"
#include "geometry/Camera.h"
#include "geometry/Color.h"
#include "geometry/Rect.h"
#include "geometry/TriMesh.h"
#include "geometry/Vector.h"
#include "gl/Fbo.h"
#include "gl/GlslProg.h"
#include "gl/Texture.h"
#include "image/ImagePrefetch.h"
#include "image/Surface.h"
#include "math/Perlin.h"

// The demo: one application whose hooks the framework calls on the main thread. The members
// are declared in the order the demo was designed with; they are released in reverse.
class QuillmereApp : public fw::app::AppBasic {
 public:
  QuillmereApp();
  ~QuillmereApp() override;

  void setup() override;
  void update() override;
  void draw() override;
  void mouseDown(fw::app::MouseEvent event) override;
  void mouseWheel(fw::app::MouseEvent event) override;
  void mouseMove(fw::app::MouseEvent event) override;
  void mouseDrag(fw::app::MouseEvent event) override;
  void keyDown(fw::app::KeyEvent event) override;
  void resize() override;
  void prepareSettings(Settings* settings) override;

  // One vertex of the terrain grid: x, height, z and a grey that follows the height.
  struct TerrainVertice {
    fw::Vec3f mPosition{0, 0, 0};
    fw::Color mColor;
  };
  // Starts decoding the images that setup takes, before the window exists; main() calls it.
  void prefetchImages();

  void drawDigitMap(const std::string& map, float a, int b, float c);
  void drawGroundGrid(float size, float step);
  void drawTerrainStrips(const std::vector<std::vector<TerrainVertice>>& grid, int rows, int cols);
  // A cube of edge size around the eye, each face a cell of the cross-shaped texture drawn
  // into rect.
  void drawSkyBox(fw::gl::Texture texture, int size, fw::Rectf rect, fw::Vec3f eye);
  void drawBlockGlyph(float x, float y, char character, double d, double e, fw::Vec4f colour);
  void drawBlockGlyphSnapped(float x, float y, char character, double d, double e,
                             fw::Vec4f colour);

  // The two kinds of frame, and the scene elements the scene pass draws.
  void drawTitleFrame();
  void drawScenePass();
  void drawSlide();
  void drawGreeting1();
  void drawGreeting2();
  void drawScroller();
  void drawCity();
  void drawSphere();
  void drawSpinningCube();
  void drawParticles();

  // Scene state is open to the test harness, which checks what each frame was drawn from.
  int mMouseX = 0;
  int mMouseY = 0;
  ParticleSwarm mParticles;
  std::vector<std::vector<TerrainVertice>> mTerrain;
  int mTerrainRows = 0;
  int mTerrainCols = 0;
  fw::Perlin mPerlin{4};
  fw::TriMesh mHeadMesh;
  float mSceneTime = 0;
  float mSceneLocalTime = 0;
  float mSceneStart = 0;
  fw::CameraPersp mCam;
  CameraHolder mCamHolder;
  std::vector<fw::Vec3f> mEyePath;
  std::vector<fw::Vec3f> mTargetPath;
  float mStartTime = 0;
  fw::gl::GlslProg mBlurVShader;
  fw::gl::GlslProg mBlurHShader;
  fw::audio::VoiceRef mVoice;
  fw::audio::NodeRef mPlayerNode;
  fw::audio::MonitorSpectralNodeRef mSpectrumNode;
  std::vector<float> mSpectrum;
  float mBass = 0;
  float mMid = 0;
  float mHigh = 0;
  fw::gl::Texture mSlideTex;
  fw::gl::Texture mSkyNightTex;
  fw::gl::Texture mSkyStormTex;
  fw::gl::Texture mMapTex;
  fw::gl::Texture mBloomImageTex;
  fw::Surface8u mSlideSurface;
  fw::gl::Fbo mSceneFbo;
  fw::gl::Fbo mAuxFbo1;
  fw::gl::Fbo mAuxFbo2;
  fw::gl::GlslProg mFillFragShader;
  fw::gl::GlslProg mFillVertShader;
  fw::gl::GlslProg mMinimumShader;
  fw::gl::GlslProg mBlinnPhongShader;
  fw::gl::GlslProg mPhongShader;
  fw::gl::GlslProg mBloomShader;
  int mSkySize = 4096;
  fw::Rectf mSkyRect;
  const char* mDigitMap = nullptr;
  float mBlockSize = 200.0f;
  // Setup takes its images from here: decoded ahead when prefetchImages ran, else on the spot.
  fw::ImagePrefetch mImagePrefetch;

 private:
  // Start-up steps, in the order setup runs them.
  void loadHeadMesh();
  void setupCamera();
  void buildBlurShaders();
  void startMusic();
  void createFrameBuffers();
  void buildSingleStageShaders();
  void buildGuardedShaders();
  void loadSlideSurface();
  void loadSlideTexture();
  void loadMapTexture();
  void loadGlowTexture();
  void loadNightSky();
  void loadStormSky();
  void buildTerrain();

  // Steps of each frame's update.
  void updateCameraWindow();
  void updateLevels();
  void updateCamera();
};
