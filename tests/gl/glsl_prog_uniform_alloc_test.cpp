// Uniforms are set every frame: after the first use of a name, setting it must not touch
// the heap. This executable counts every operator new to show that.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "GlContext.h"
#include "gl/GlslProg.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

fw::DataSourceRef source(const std::string& text) {
  return std::make_shared<fw::DataSource>(std::vector<uint8_t>(text.begin(), text.end()),
                                          "test.glsl");
}

TEST(GlslProgUniformAllocTest, RepeatedUniformCallsDoNotAllocate) {
  const GlContext context;
  // A name longer than any small-string buffer, as the demo's bloom sampler has.
  const fw::gl::GlslProg program(
      source("void main() { gl_Position = ftransform(); }\n"),
      source("uniform sampler2D aLongSamplerNameBeyondSmallStrings;\nuniform vec4 tint;\n"
             "void main() {\n"
             "  gl_FragColor = texture2D(aLongSamplerNameBeyondSmallStrings, vec2(0.5)) * tint;\n"
             "}\n"));
  program.bind();
  program.uniform("aLongSamplerNameBeyondSmallStrings", 0);
  program.uniform("tint", fw::Vec4f(1, 1, 1, 1));

  const long before = allocations.load();
  for (int frame = 0; frame < 100; ++frame) {
    program.uniform("aLongSamplerNameBeyondSmallStrings", 0);
    program.uniform("tint", fw::Vec4f(0.5f, 0.5f, 0.5f, 1));
  }
  const long during = allocations.load() - before;
  fw::gl::GlslProg::unbind();
  EXPECT_EQ(during, 0);
}

}  // namespace
