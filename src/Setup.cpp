/*
 * Loads everything the demo needs in one fixed order, then starts the clock. setup calls each
 * loader in turn: the head mesh, the camera, shader programs that buildProgram makes from resource
 * files, the music with a spectrum monitor, the frame buffers, and then the images as textures and
 * a surface. Texture filter and wrap calls act on the texture bound at the time, so each one
 * follows the construction it is meant for.
 */
#include <epoxy/gl.h>

#include <exception>

#include "DigitMap.h"
#include "QuillmereApp.h"
#include "audio/Context.h"
#include "geometry/ObjLoader.h"

namespace {

// Cinder-style texture parameters act on whatever texture is bound: the one just made.
void setBoundTextureWrapAndFilter(GLint wrap, GLint filter) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

gl::GlslProg buildProgram(int vertexNumber, const char* vertexPath, int fragmentNumber,
                          const char* fragmentPath) {
  // A null path gives that stage nullptr, so a program can have a single stage; that stage's
  // number is then unused.
  return gl::GlslProg(vertexPath ? loadResource(vertexPath, vertexNumber, "SHA") : nullptr,
                      fragmentPath ? loadResource(fragmentPath, fragmentNumber, "SHA") : nullptr,
                      nullptr, GL_POINTS, GL_TRIANGLES, 0);
}

}  // namespace

void QuillmereApp::setup() {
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
  mDigitMap = kDigitMap;
  // This is taken last, so loading time is left out of scene time: update subtracts it from the
  // elapsed seconds.
  mStartTime = static_cast<float>(getElapsedSeconds());
}

void QuillmereApp::loadHeadMesh() {
  ObjLoader loader(loadResource("../resources/head.obj", 130, "OBJ"), true);
  loader.load(&mHeadMesh, std::nullopt, std::nullopt, true);
}

void QuillmereApp::setupCamera() {
  // The field of view is 45 degrees, and anything nearer than 0.1 or farther than 10000 from the
  // eye is clipped.
  mCam.setPerspective(45.0f, getWindowAspectRatio(), 0.1f, 10000.0f);
  mCamHolder.setCamera(mCam);
}

void QuillmereApp::buildBlurShaders() {
  mBlurVShader = buildProgram(131, "../resources/passThru_vert.glsl", 132,
                              "../resources/gaussian_v_frag.glsl");
  mBlurHShader = buildProgram(131, "../resources/passThru_vert.glsl", 133,
                              "../resources/gaussian_h_frag.glsl");
}

void QuillmereApp::startMusic() {
  audio::SourceFileRef sourceFile =
      audio::load(loadResource("../resources/wikistep2.mp3", 129, "MP3"), 0);
  mVoice = audio::Voice::create(sourceFile, audio::Voice::Options());
  mVoice->start();
  mVoice->setVolume(0.9f);
  audio::Context* context = audio::master();
  mPlayerNode = mVoice->getInputNode();
  mSpectrumNode =
      context->makeNode(new audio::MonitorSpectralNode(audio::MonitorSpectralNode::Format()));
  // The monitor hangs off the voice's input node, and updateLevels reads its spectrum each frame.
  mPlayerNode >> mSpectrumNode;
}

void QuillmereApp::createFrameBuffers() {
  gl::Fbo::Format format;
  format.setSamples(0);
  // All three buffers take the window's size at setup, and resize builds them again at the new
  // size.
  mAuxFbo1 = gl::Fbo(getWindowWidth(), getWindowHeight(), format);
  mAuxFbo2 = gl::Fbo(getWindowWidth(), getWindowHeight(), format);
  format.setSamples(0);
  mSceneFbo = gl::Fbo(getWindowWidth(), getWindowHeight(), format);
}

void QuillmereApp::buildSingleStageShaders() {
  mFillFragShader = buildProgram(0, nullptr, 135, "../resources/fillthebuffs_fragments.glsl");
  mFillVertShader = buildProgram(136, "../resources/fillthebuffs_vertex.glsl", 0, nullptr);
}

void QuillmereApp::buildGuardedShaders() {
  // A failure here is reported and ends the run before its first frame; setup goes on.
  const auto guarded = [this](gl::GlslProg& program, int vertexNumber, const char* vertexPath,
                              int fragmentNumber, const char* fragmentPath) {
    try {
      // If the build throws, the assignment never happens, so the member keeps its previous value
      // and the next program is still tried.
      program = buildProgram(vertexNumber, vertexPath, fragmentNumber, fragmentPath);
    } catch (const std::exception& e) {
      app::console() << "Could not load & compile shader: " << e.what() << std::endl;
      quit();
    }
  };
  guarded(mMinimumShader, 140, "../resources/minimum_vertex_shader.glsl", 141,
          "../resources/minimum_fragment_shader.glsl");
  guarded(mBlinnPhongShader, 142, "../resources/blinnphong.vs.glsl", 143,
          "../resources/blinnphong.fs.glsl");
  guarded(mPhongShader, 146, "../resources/phong_vert.glsl", 147, "../resources/phong_frag.glsl");
  guarded(mBloomShader, 148, "../resources/deferred_bloom_vert.glsl", 149,
          "../resources/deferred_bloom_frag.glsl");
}

void QuillmereApp::loadSlideSurface() {
  mSlideSurface =
      Surface8u(loadImage(loadResource("../resources/powerpoint800_600.jpg", 134, "IMAGE")),
                SurfaceConstraintsDefault(), std::nullopt);
}

void QuillmereApp::loadSlideTexture() {
  mSlideTex =
      gl::Texture(loadImage(loadResource("../resources/powerpoint800_600.jpg", 134, "IMAGE")),
                  gl::Texture::Format());
  mSlideTex.setFlipped(true);
}

void QuillmereApp::loadMapTexture() {
  mMapTex = gl::Texture(loadImage(loadResource("../resources/10101_texture_1e.png", 139, "IMAGE")),
                        gl::Texture::Format());
  // Repeat wrap tiles the image for texture coordinates outside 0 to 1, and linear filtering
  // smooths it.
  setBoundTextureWrapAndFilter(GL_REPEAT, GL_LINEAR);
}

void QuillmereApp::loadGlowTexture() {
  mBloomImageTex = gl::Texture(loadImage(loadResource("../resources/bloom2.png", 150, "IMAGE")),
                               gl::Texture::Format());
  setBoundTextureWrapAndFilter(GL_REPEAT, GL_LINEAR);
}

void QuillmereApp::loadNightSky() {
  mSkyNightTex =
      gl::Texture(loadImage(loadResource("../resources/skybox_grimmnight_large.jpg", 138, "IMAGE")),
                  gl::Texture::Format());
}

void QuillmereApp::loadStormSky() {
  mSkyStormTex =
      gl::Texture(loadImage(loadResource("../resources/skybox_stormydays_large.jpg", 151, "IMAGE")),
                  gl::Texture::Format());
  // Nearest filtering is set only on the storm sky; the night sky keeps what its format set.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}
