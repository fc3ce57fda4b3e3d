#pragma once

#include <string>
#include <vector>

#include "CameraHolder.h"
#include "app/AppBasic.h"
#include "audio/MonitorSpectralNode.h"
#include "audio/Voice.h"
#include "geometry/Camera.h"
#include "geometry/Rect.h"
#include "geometry/TriMesh.h"
#include "geometry/Vector.h"
#include "gl/Fbo.h"
#include "gl/GlslProg.h"
#include "gl/Texture.h"
#include "image/Surface.h"

using namespace fw;
using fw::app::AppBasic;
using fw::app::KeyEvent;
using fw::app::MouseEvent;

class QuillmereApp : public AppBasic {
 public:
  QuillmereApp();
  ~QuillmereApp() override;

  void setup() override;
  void update() override;
  void draw() override;
  void mouseDown(MouseEvent event) override;
  void mouseWheel(MouseEvent event) override;
  void mouseMove(MouseEvent event) override;
  void mouseDrag(MouseEvent event) override;
  void keyDown(KeyEvent event) override;
  void resize() override;
  void prepareSettings(Settings* settings) override;

  void drawDigitMap(const std::string& map, float a, int b, float c);
  // The two kinds of frame and the scene elements drawn in the scene pass.
  void drawTitleFrame();
  void drawScenePass();
  void drawSlide();
  void drawCity();

  // Scene state is open to the test harness, which checks what each frame was drawn from.
  int mMouseX = 0;
  int mMouseY = 0;
  TriMesh mHeadMesh;
  float mSceneTime = 0;
  float mSceneLocalTime = 0;
  float mSceneStart = 0;
  CameraPersp mCam;
  CameraHolder mCamHolder;
  std::vector<Vec3f> mEyePath;
  std::vector<Vec3f> mTargetPath;
  float mStartTime = 0;
  gl::GlslProg mBlurVShader;
  gl::GlslProg mBlurHShader;
  audio::VoiceRef mVoice;
  audio::NodeRef mPlayerNode;
  audio::MonitorSpectralNodeRef mSpectrumNode;
  std::vector<float> mSpectrum;
  float mBass = 0;
  float mMid = 0;
  float mHigh = 0;
  gl::Texture mSlideTex;
  gl::Texture mSkyNightTex;
  gl::Texture mSkyStormTex;
  gl::Texture mMapTex;
  gl::Texture mBloomImageTex;
  Surface8u mSlideSurface;
  gl::Fbo mSceneFbo;
  gl::Fbo mAuxFbo1;
  gl::Fbo mAuxFbo2;
  gl::GlslProg mFillFragShader;
  gl::GlslProg mFillVertShader;
  gl::GlslProg mMinimumShader;
  gl::GlslProg mBlinnPhongShader;
  gl::GlslProg mPhongShader;
  gl::GlslProg mBloomShader;
  int mSkySize = 4096;
  Rectf mSkyRect;
  const char* mDigitMap = nullptr;
  float mBlockSize = 200.0f;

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

  // Per-frame steps.
  void updateCameraWindow();
  void updateLevels();
  void updateCamera();
};
