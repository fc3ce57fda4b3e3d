// The eight shader programs. Only the four built under a guard can fail without ending
// start-up: a failure there is reported and the run ends before its first frame.
#include <epoxy/gl.h>

#include <exception>

#include "QuillmereApp.h"

using namespace fw;

namespace {

// Each stage whose path is null gets nullptr in place of its source, so the program is built from
// the other stage alone; the number and the "SHA" type go to loadResource together with the path.
// The third source is always nullptr.
gl::GlslProg buildProgram(int vertexNumber, const char* vertexPath, int fragmentNumber,
                          const char* fragmentPath) {
  return gl::GlslProg(vertexPath ? loadResource(vertexPath, vertexNumber, "SHA") : nullptr,
                      fragmentPath ? loadResource(fragmentPath, fragmentNumber, "SHA") : nullptr,
                      nullptr, GL_POINTS, GL_TRIANGLES, 0);
}

}  // namespace

// Both blur passes share vertex source 131 and differ only in their fragment source: vertical in
// mBlurVShader, horizontal in mBlurHShader.
void QuillmereApp::buildBlurShaders() {
  mBlurVShader = buildProgram(131, "../resources/passThru_vert.glsl", 132,
                              "../resources/gaussian_v_frag.glsl");
  mBlurHShader = buildProgram(131, "../resources/passThru_vert.glsl", 133,
                              "../resources/gaussian_h_frag.glsl");
}

// Each of these programs has one stage; the absent stage is passed as number 0 with a null path.
void QuillmereApp::buildSingleStageShaders() {
  mFillFragShader = buildProgram(0, nullptr, 135, "../resources/fillthebuffs_fragments.glsl");
  mFillVertShader = buildProgram(136, "../resources/fillthebuffs_vertex.glsl", 0, nullptr);
}

void QuillmereApp::buildGuardedShaders() {
  const auto guarded = [this](gl::GlslProg& program, int vertexNumber, const char* vertexPath,
                              int fragmentNumber, const char* fragmentPath) {
    try {
      // If the build throws, the assignment never happens and program keeps the value it had.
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
