// Cost of the city's cube batch: 5,865 drawCube calls a frame with a texture and a simple lit
// program bound, at 1280 x 720 on whatever GL the display offers (llvmpipe under Xvfb).
// "batch_cpu_ms" is the main thread's CPU time for issuing the calls; the benchmark's own time
// is the whole frame, up to glFinish. Also the per-call cost of a cached drawString.
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <vector>

#include "GlContext.h"
#include "geometry/Camera.h"
#include "gl/Draw.h"
#include "gl/Matrices.h"
#include "gl/Text.h"
#include "gl/Texture.h"

namespace {

using fw::Vec3f;
namespace gl = fw::gl;

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kCell = 200;
constexpr int kCubesPerLevel = 3;

// Stacks laid out like the city's map: 1,027 of one level, 293 of two and 114 of three on a
// 64 x 64 grid, 5,865 cubes in all.
struct Stack {
  int row, column, levels;
};

std::vector<Stack> cityStacks() {
  std::vector<Stack> stacks;
  int cell = 0;
  for (const auto& [count, levels] : {std::pair{1027, 1}, std::pair{293, 2}, std::pair{114, 3}})
    for (int i = 0; i < count; ++i, cell += 2)
      stacks.push_back({cell / 64 % 64, cell % 64, levels});
  return stacks;
}

double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

GLuint compile(GLenum type, const char* source) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

// Texture times a diffuse term from a light along the view direction.
GLuint litTextureProgram() {
  const GLuint program = glCreateProgram();
  glAttachShader(program, compile(GL_VERTEX_SHADER,
                                  "varying vec3 n;\n"
                                  "void main() {\n"
                                  "  n = gl_NormalMatrix * gl_Normal;\n"
                                  "  gl_TexCoord[0] = gl_MultiTexCoord0;\n"
                                  "  gl_Position = ftransform();\n"
                                  "}\n"));
  glAttachShader(program, compile(GL_FRAGMENT_SHADER,
                                  "uniform sampler2D tex0;\n"
                                  "varying vec3 n;\n"
                                  "void main() {\n"
                                  "  float d = abs(normalize(n).z);\n"
                                  "  gl_FragColor = texture2D(tex0, gl_TexCoord[0].st) * d;\n"
                                  "}\n"));
  glLinkProgram(program);
  return program;
}

gl::Texture checkerTexture() {
  constexpr int kSize = 512;
  std::vector<uint8_t> pixels(kSize * kSize * 4);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const uint8_t v = ((x / 32 + y / 32) % 2) ? 255 : 64;
      uint8_t* p = &pixels[(y * kSize + x) * 4];
      p[0] = v, p[1] = v, p[2] = 255, p[3] = 200;
    }
  return gl::Texture(std::make_shared<fw::ImageSource>(kSize, kSize, 4, std::move(pixels)));
}

void BM_CityCubeFrame(benchmark::State& state) {
  const GlContext context(kWidth, kHeight);
  const std::vector<Stack> stacks = cityStacks();
  const gl::Texture texture = checkerTexture();
  const GLuint program = litTextureProgram();
  fw::CameraPersp camera;
  camera.setPerspective(45, static_cast<float>(kWidth) / kHeight, 0.1f, 10000);
  camera.setEyePoint({2000, 2500, 3000});
  camera.setCenterOfInterestPoint({2100, 0, -6300});

  double batchCpu = 0;
  int cubes = 0;
  for (auto _ : state) {
    gl::clear(fw::ColorA(0, 0, 0, 1), true);
    gl::setMatrices(camera);
    glPushMatrix();
    glTranslatef(-4200, 0, -1000);
    gl::enableAlphaBlending();
    texture.enableAndBind();
    glUseProgram(program);
    const double start = threadCpuSeconds();
    cubes = 0;
    for (const Stack& s : stacks) {
      glPushMatrix();
      for (int k = 0; k < kCubesPerLevel * s.levels; ++k, ++cubes) {
        gl::enableDepthRead();
        gl::drawCube(Vec3f(static_cast<float>(s.row) * kCell, static_cast<float>(k) * kCell,
                           static_cast<float>(-s.column) * kCell),
                     Vec3f(kCell, -kCell, kCell));
        gl::disableDepthRead();
      }
      glPopMatrix();
    }
    batchCpu += threadCpuSeconds() - start;
    glUseProgram(0);
    texture.unbind();
    gl::disableAlphaBlending();
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
    glFinish();
  }
  state.counters["cubes"] = cubes;
  state.counters["batch_cpu_ms"] =
      benchmark::Counter(batchCpu * 1e3, benchmark::Counter::kAvgIterations);
  glDeleteProgram(program);
}
BENCHMARK(BM_CityCubeFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The title line, drawn every frame of the opening seconds: after the first call it is a
// cached texture.
void BM_DrawStringCached(benchmark::State& state) {
  const GlContext context(kWidth, kHeight);
  gl::setMatricesWindow({kWidth, kHeight});
  for (auto _ : state) gl::drawString("TRIVANTA 2014-11-29 at Brenniksgard, Zizuza", {0, 0});
  glFinish();
}
BENCHMARK(BM_DrawStringCached)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
