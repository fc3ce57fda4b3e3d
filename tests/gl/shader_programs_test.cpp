// Every shader program the demo builds, and the carried sources, compile and link on the
// legacy context, whether read from the embedded resources or from the resource files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "GlContext.h"
#include "gl/GlslProg.h"
#include "resources/Resources.h"

namespace {

// `number` picks the embedded resource and `file` the same source under the resources directory,
// so both origins read one shader.
struct Stage {
  int number;
  const char* file;  // null: the program has no such stage
};

struct ProgramCase {
  const char* name;
  Stage vertex;
  Stage fragment;
  std::vector<const char*> uniforms;    // must be active after linking
  std::vector<const char*> attributes;  // generic inputs that must be active
};

// Each case runs twice, once per Origin. Uniform and attribute names are checked only if the
// linker keeps them active, so cases list only names the program really uses.
const ProgramCase kPrograms[] = {
    {"BlurVertical",
     {131, "passThru_vert.glsl"},
     {132, "gaussian_v_frag.glsl"},
     {"sceneTex", "rt_h", "vx_offset"},
     {}},
    {"BlurHorizontal",
     {131, "passThru_vert.glsl"},
     {133, "gaussian_h_frag.glsl"},
     {"sceneTex", "rt_w", "vx_offset"},
     {}},
    {"FillFragmentOnly", {0, nullptr}, {135, "fillthebuffs_fragments.glsl"}, {}, {}},
    // Its outputs feed no fragment stage, so "near" and "far" are optimised away.
    {"FillVertexOnly", {136, "fillthebuffs_vertex.glsl"}, {0, nullptr}, {}, {}},
    {"Minimum",
     {140, "minimum_vertex_shader.glsl"},
     {141, "minimum_fragment_shader.glsl"},
     {"projection", "modelview", "tex"},
     {"position", "texcoord"}},
    {"BlinnPhong",
     {142, "blinnphong.vs.glsl"},
     {143, "blinnphong.fs.glsl"},
     {"u_modelMatrix", "u_projMatrix", "u_lightPos", "u_camPos", "u_color"},
     {"vs_position", "vs_normal"}},
    {"Phong",
     {146, "phong_vert.glsl"},
     {147, "phong_frag.glsl"},
     {"numLights", "tex0", "tranparency"},
     {}},
    {"Bloom",
     {148, "deferred_bloom_vert.glsl"},
     {149, "deferred_bloom_frag.glsl"},
     {"bgl_RenderedTexture"},
     {}},
    // Carried but never built by the demo; shipping them broken would still be a fault.
    {"CarriedRadialBlur",
     {0, nullptr},
     {137, "radial_blur_frag.glsl"},
     {"resolution", "time", "tex0"},
     {}},
    {"CarriedReflection",
     {144, "reflection_vert.glsl"},
     {145, "reflection_frag.glsl"},
     {"LightPos", "BaseColor", "MixRatio", "EnvMap"},
     {}},
};

// gtest calls this to print a parameter in test output, giving the case's name instead of its raw
// bytes.
void PrintTo(const ProgramCase& program, std::ostream* os) {
  *os << program.name;
}

enum class Origin { Embedded, File };

void PrintTo(Origin origin, std::ostream* os) {
  *os << (origin == Origin::Embedded ? "Embedded" : "File");
}

// Joins "resources" onto the QUILLMERE_SOURCE_DIR macro, so File cases read the sources in the
// source tree, not the embedded copies.
std::filesystem::path resourcesDir() {
  return std::filesystem::path(QUILLMERE_SOURCE_DIR) / "resources";
}

// Reads the whole file in binary. A file that cannot be opened throws runtime_error, which the
// test's ASSERT_NO_THROW reports as a failure. The name matches the one loadResource is given, so
// both origins label a source the same way.
fw::DataSourceRef fileSource(const char* file) {
  std::ifstream in(resourcesDir() / file, std::ios::binary);
  if (!in) throw std::runtime_error(std::string("cannot open ") + file);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  return std::make_shared<fw::DataSource>(std::move(bytes), std::string("../resources/") + file);
}

// A null file gives a null source whatever the origin, so a missing stage is never looked up.
fw::DataSourceRef sourceOf(const Stage& stage, Origin origin) {
  if (!stage.file) return nullptr;
  if (origin == Origin::File) return fileSource(stage.file);
  return fw::loadResource(std::string("../resources/") + stage.file, stage.number, "SHA");
}

class ShaderProgramsTest : public testing::TestWithParam<std::tuple<ProgramCase, Origin>> {
 protected:
  static void SetUpTestSuite() { context = new GlContext(); }
  static void TearDownTestSuite() { delete context; }
  static GlContext* context;
};

GlContext* ShaderProgramsTest::context = nullptr;

TEST_P(ShaderProgramsTest, CompilesAndLinksWithItsNamedInputs) {
  const auto& [program, origin] = GetParam();
  // Declared outside the assertion so the program outlives the macro's scope and its handle can be
  // queried below.
  fw::gl::GlslProg prog;
  ASSERT_NO_THROW(prog = fw::gl::GlslProg(sourceOf(program.vertex, origin),
                                          sourceOf(program.fragment, origin), nullptr, GL_POINTS,
                                          GL_TRIANGLES, 0));
  const GLuint handle = prog.getHandle();
  ASSERT_TRUE(glIsProgram(handle));

  GLint linked = GL_FALSE;
  glGetProgramiv(handle, GL_LINK_STATUS, &linked);
  EXPECT_EQ(linked, GL_TRUE);

  GLint attached = 0;
  glGetProgramiv(handle, GL_ATTACHED_SHADERS, &attached);
  // One shader per stage given: FillVertexOnly expects 1 + 0 = 1, Minimum 1 + 1 = 2.
  EXPECT_EQ(attached, (program.vertex.file ? 1 : 0) + (program.fragment.file ? 1 : 0));

  // A location of -1 means the name is not active in the linked program, either missing or
  // optimised away.
  for (const char* name : program.uniforms)
    EXPECT_NE(glGetUniformLocation(handle, name), -1) << "uniform " << name;
  for (const char* name : program.attributes)
    EXPECT_NE(glGetAttribLocation(handle, name), -1) << "attribute " << name;
  // Catches any GL error raised by the compile, link or queries above.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Combine pairs each of the 10 cases with both origins, giving 20 tests.
INSTANTIATE_TEST_SUITE_P(AllPrograms, ShaderProgramsTest,
                         testing::Combine(testing::ValuesIn(kPrograms),
                                          testing::Values(Origin::Embedded, Origin::File)),
                         [](const auto& info) {
                           // Names tests such as "Phong_File"; gtest needs them unique and made
                           // only of letters, digits and underscores, which case names without
                           // spaces ensure.
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == Origin::Embedded ? "_Embedded"
                                                                               : "_File");
                         });

}  // namespace
