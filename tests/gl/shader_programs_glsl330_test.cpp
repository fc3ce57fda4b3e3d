// On a driver that stops at GLSL 3.30 (Mesa's softpipe) the GLSL 4.30 program cannot be
// built: its vertex source is the first to fail, and the other programs still build.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "GlContext.h"
#include "gl/GlslProg.h"
#include "resources/Resources.h"

namespace {

using fw::gl::GlslProg;

// Returns null for a null file, which GlslProg takes as a program with no such stage; otherwise
// loads embedded resource `number` of type "SHA", named by its path relative to the build as the
// other shader tests name it.
fw::DataSourceRef sha(int number, const char* file) {
  if (!file) return nullptr;
  return fw::loadResource(std::string("../resources/") + file, number, "SHA");
}

class Glsl330DriverTest : public testing::Test {
 protected:
  // One context serves every test in the suite and is deleted once, after the last test.
  static void SetUpTestSuite() {
    // Chosen before the context exists, so this process renders with softpipe.
    setenv("GALLIUM_DRIVER", "softpipe", 1);
    context = new GlContext();
  }
  static void TearDownTestSuite() { delete context; }

  void SetUp() override {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_SHADING_LANGUAGE_VERSION));
    // strtod reads only the leading number of the version string, so "3.30 ..." gives 3.3 and the
    // tests run, while "4.50 ..." gives 4.5 and the test is skipped; a null string is skipped too.
    if (!version || std::strtod(version, nullptr) >= 4.3)
      GTEST_SKIP() << "driver compiles GLSL " << (version ? version : "?");
  }

  static GlContext* context;
};

GlContext* Glsl330DriverTest::context = nullptr;

TEST_F(Glsl330DriverTest, Glsl430ProgramFailsAtItsVertexSource) {
  // FAIL is reached only if the constructor returns normally; an exception of any other type
  // escapes the catch and gtest reports it as a failure.
  try {
    GlslProg(sha(140, "minimum_vertex_shader.glsl"), sha(141, "minimum_fragment_shader.glsl"));
    FAIL() << "no exception";
  } catch (const fw::gl::GlslProgCompileExc& e) {
    const std::string text = e.what();
    // rfind with position 0 looks for the prefix only at the start, so a result of 0 means the
    // message begins with "VERTEX: ".
    EXPECT_EQ(text.rfind("VERTEX: ", 0), 0u) << text;
    EXPECT_GT(text.size(), std::strlen("VERTEX: ")) << "the driver's log is missing";
  }
}

TEST_F(Glsl330DriverTest, OlderProgramsStillBuild) {
  struct Pair {
    int vertex;
    const char* vertexFile;
    int fragment;
    const char* fragmentFile;
  };
  // A zero number with a null file marks a missing stage, which sha turns into a null source.
  const Pair pairs[] = {
      {131, "passThru_vert.glsl", 132, "gaussian_v_frag.glsl"},
      {131, "passThru_vert.glsl", 133, "gaussian_h_frag.glsl"},
      {0, nullptr, 135, "fillthebuffs_fragments.glsl"},
      {136, "fillthebuffs_vertex.glsl", 0, nullptr},
      {142, "blinnphong.vs.glsl", 143, "blinnphong.fs.glsl"},
      {146, "phong_vert.glsl", 147, "phong_frag.glsl"},
      {148, "deferred_bloom_vert.glsl", 149, "deferred_bloom_frag.glsl"},
  };
  for (const Pair& p : pairs) {
    // Streams the pair's file names so a failure shows which program threw; a missing stage prints
    // as empty.
    EXPECT_NO_THROW(GlslProg(sha(p.vertex, p.vertexFile), sha(p.fragment, p.fragmentFile)))
        << (p.vertexFile ? p.vertexFile : "") << " " << (p.fragmentFile ? p.fragmentFile : "");
  }
}

}  // namespace
