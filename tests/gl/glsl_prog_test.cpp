// GlslProg: how failures are reported, how sources are read, who owns the GL objects, and
// where uniform values land.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GlContext.h"
#include "RawGlProgram.h"
#include "gl/GlslProg.h"

namespace {

using fw::gl::GlslProg;
using fw::gl::GlslProgCompileExc;
using fw::gl::GlslProgLinkExc;

// ftransform and gl_FragColor belong to the compatibility profile, which is what these minimal
// sources rely on.
constexpr char kGoodVertex[] = "void main() { gl_Position = ftransform(); }\n";
constexpr char kGoodFragment[] = "void main() { gl_FragColor = vec4(1.0); }\n";
// Each broken source fails to compile on its own; kBrokenFragment also lacks a semicolon.
constexpr char kBrokenVertex[] = "void main() { gl_Position = undeclaredInVertex; }\n";
constexpr char kBrokenFragment[] = "void main() { gl_FragColor = undeclaredInFragment }\n";
// The geometry stage needs #version 150, and calling EmitVertex with an argument fails to compile.
constexpr char kBrokenGeometry[] =
    "#version 150\nlayout(points) in;\nlayout(points, max_vertices = 1) out;\n"
    "void main() { EmitVertex(undeclaredInGeometry); }\n";

// Empty text maps to a null source, which the cases below use to mean the stage is absent.
fw::DataSourceRef source(const std::string& text) {
  if (text.empty()) return nullptr;
  return std::make_shared<fw::DataSource>(std::vector<uint8_t>(text.begin(), text.end()),
                                          "test.glsl");
}

// What the driver itself says about a source, to compare the exception's text with.
std::string driverCompileLog(GLenum type, const std::string& text) {
  // Compiles the same text outside GlslProg to get the driver's own log, which the exception text
  // must match exactly.
  const GLuint shader = glCreateShader(type);
  const char* data = text.c_str();
  glShaderSource(shader, 1, &data, nullptr);
  glCompileShader(shader);
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<size_t>(length), '\0');
  GLsizei written = 0;
  glGetShaderInfoLog(shader, length, &written, log.data());
  glDeleteShader(shader);
  log.resize(static_cast<size_t>(written));
  return log;
}

std::string driverLinkLog(const std::string& vertex, const std::string& fragment) {
  // Only the info log of the program built by linkRawGlProgram is read here, before the program is
  // deleted.
  const GLuint program = linkRawGlProgram(vertex, fragment);
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<size_t>(length), '\0');
  GLsizei written = 0;
  glGetProgramInfoLog(program, length, &written, log.data());
  glDeleteProgram(program);
  log.resize(static_cast<size_t>(written));
  return log;
}

// True when no program or shader name below the bound is alive: nothing leaked.
bool noLiveGlslObjects() {
  // Only names 1 to 255 are checked.
  for (GLuint name = 1; name < 256; ++name)
    if (glIsProgram(name) || glIsShader(name)) return false;
  return true;
}

class GlslProgTest : public testing::Test {
 protected:
  // Created once per suite and deleted at teardown; the geometry test reads pixels through it.
  static void SetUpTestSuite() { context = new GlContext(); }
  static void TearDownTestSuite() { delete context; }
  static GlContext* context;
};

GlContext* GlslProgTest::context = nullptr;

struct CompileFailureCase {
  const char* name;
  std::string vertex, fragment, geometry;  // empty: no such stage
  // The exception text must be exactly this prefix followed by the driver's compile log.
  const char* expectedPrefix;
  GLenum failingType;
  std::string failingSource;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const CompileFailureCase& c, std::ostream* os) {
  *os << c.name;
}

class GlslProgCompileFailureTest : public GlslProgTest,
                                   public testing::WithParamInterface<CompileFailureCase> {};

TEST_P(GlslProgCompileFailureTest, NamesTheFirstFailingStageAndGivesItsLog) {
  const CompileFailureCase& c = GetParam();
  const std::string log = driverCompileLog(c.failingType, c.failingSource);
  // An empty log would make the equality check below meaningless, so the test stops here if the
  // log is empty.
  ASSERT_FALSE(log.empty());
  try {
    // A temporary is expected to throw; reaching FAIL means construction succeeded.
    GlslProg(source(c.vertex), source(c.fragment), source(c.geometry));
    FAIL() << "no exception";
  } catch (const GlslProgCompileExc& e) {
    EXPECT_EQ(std::string(e.what()), c.expectedPrefix + log);
  }
  // Even after a failed compile, no program or shader object may remain alive.
  EXPECT_TRUE(noLiveGlslObjects());
}

// The cases fix the reporting order: vertex before fragment, fragment before geometry, and
// fragment alone with a null vertex source.
INSTANTIATE_TEST_SUITE_P(
    Stages, GlslProgCompileFailureTest,
    testing::Values(CompileFailureCase{"Vertex", kBrokenVertex, kGoodFragment, "",
                                       "VERTEX: ", GL_VERTEX_SHADER, kBrokenVertex},
                    CompileFailureCase{"Fragment", kGoodVertex, kBrokenFragment, "",
                                       "FRAGMENT: ", GL_FRAGMENT_SHADER, kBrokenFragment},
                    CompileFailureCase{"FragmentAlone", "", kBrokenFragment, "",
                                       "FRAGMENT: ", GL_FRAGMENT_SHADER, kBrokenFragment},
                    CompileFailureCase{"VertexBeforeFragment", kBrokenVertex, kBrokenFragment, "",
                                       "VERTEX: ", GL_VERTEX_SHADER, kBrokenVertex},
                    CompileFailureCase{"Geometry", kGoodVertex, kGoodFragment, kBrokenGeometry,
                                       "GEOMETRY: ", GL_GEOMETRY_SHADER, kBrokenGeometry},
                    CompileFailureCase{"FragmentBeforeGeometry", kGoodVertex, kBrokenFragment,
                                       kBrokenGeometry, "FRAGMENT: ", GL_FRAGMENT_SHADER,
                                       kBrokenFragment}),
    [](const auto& info) { return std::string(info.param.name); });

// 400 undeclared identifiers make the driver log exceed 15000 characters; the exception keeps only
// its first 15000 after the prefix.
TEST_F(GlslProgTest, CutsALongCompileLogAt15000Characters) {
  std::string fragment = "void main() {\n  vec4 c = vec4(0.0);\n";
  for (int i = 0; i < 400; ++i) fragment += "  c += undeclaredNumber" + std::to_string(i) + ";\n";
  fragment += "  gl_FragColor = c;\n}\n";
  const std::string log = driverCompileLog(GL_FRAGMENT_SHADER, fragment);
  ASSERT_GT(log.size(), 15000u);

  try {
    // A null vertex source builds a fragment-only program.
    GlslProg(nullptr, source(fragment));
    FAIL() << "no exception";
  } catch (const GlslProgCompileExc& e) {
    EXPECT_EQ(std::string(e.what()), "FRAGMENT: " + log.substr(0, 15000));
  }
}

struct LinkFailureCase {
  const char* name;
  std::string vertex, fragment;
};

void PrintTo(const LinkFailureCase& c, std::ostream* os) {
  *os << c.name;
}

class GlslProgLinkFailureTest : public GlslProgTest,
                                public testing::WithParamInterface<LinkFailureCase> {};

// Each stage compiles but the link fails; the exception text is the link log alone, with no stage
// prefix.
TEST_P(GlslProgLinkFailureTest, RaisesWithTheLinkLog) {
  const LinkFailureCase& c = GetParam();
  // The absence of the word error in each compile log is how these sources are checked to compile.
  ASSERT_TRUE(driverCompileLog(GL_VERTEX_SHADER, c.vertex).find("error") == std::string::npos);
  ASSERT_TRUE(driverCompileLog(GL_FRAGMENT_SHADER, c.fragment).find("error") == std::string::npos);
  const std::string log = driverLinkLog(c.vertex, c.fragment);
  ASSERT_FALSE(log.empty());
  try {
    GlslProg(source(c.vertex), source(c.fragment));
    FAIL() << "no exception";
  } catch (const GlslProgLinkExc& e) {
    EXPECT_EQ(std::string(e.what()), log);
  }
  EXPECT_TRUE(noLiveGlslObjects());
}

INSTANTIATE_TEST_SUITE_P(
    Mismatches, GlslProgLinkFailureTest,
    testing::Values(
        LinkFailureCase{"VaryingNotWritten", kGoodVertex,
                        "varying vec4 tint;\nvoid main() { gl_FragColor = tint; }\n"},
        LinkFailureCase{"UniformTypesDiffer",
                        "uniform float u;\nvoid main() { gl_Position = ftransform() * u; }\n",
                        "uniform vec2 u;\nvoid main() { gl_FragColor = vec4(u, 0.0, 1.0); }\n"},
        LinkFailureCase{"NoMain", "vec4 position() { return ftransform(); }\n", kGoodFragment}),
    [](const auto& info) { return std::string(info.param.name); });

// The DataSource covers only valid.size() bytes of a longer buffer; the trailing text would not
// compile, so success shows that exactly the given length is read.
TEST_F(GlslProgTest, ReadsExactlyTheGivenBytesOfANonTerminatedSource) {
  const std::string valid = kGoodVertex;
  const std::string buffer = valid + "this trailing text would not compile";
  const auto view = std::make_shared<fw::DataSource>(
      reinterpret_cast<const uint8_t*>(buffer.data()), valid.size(), "test.glsl");
  EXPECT_NO_THROW(GlslProg(view, source(kGoodFragment)));
}

// Copies and moves share one program; the program and both shaders are deleted only when the last
// handle is destroyed.
TEST_F(GlslProgTest, DeletesProgramAndShadersWhenTheLastHandleGoes) {
  GLuint handle = 0;
  GLuint shaders[2] = {};
  {
    GlslProg first(source(kGoodVertex), source(kGoodFragment));
    handle = first.getHandle();
    GLsizei count = 0;
    // Shader names are recorded while the program is alive, so their deletion can be checked after
    // the scope ends.
    glGetAttachedShaders(handle, 2, &count, shaders);
    ASSERT_EQ(count, 2);
    {
      const GlslProg copy = first;
      EXPECT_EQ(copy.getHandle(), handle);
    }
    EXPECT_TRUE(glIsProgram(handle));
    // The moved-from first is still in scope, and the program survives through moved.
    GlslProg moved = std::move(first);
    EXPECT_TRUE(glIsProgram(handle));
  }
  EXPECT_FALSE(glIsProgram(handle));
  EXPECT_FALSE(glIsShader(shaders[0]));
  EXPECT_FALSE(glIsShader(shaders[1]));
}

TEST_F(GlslProgTest, BindMakesTheProgramCurrentAndUnbindClearsIt) {
  const GlslProg program(source(kGoodVertex), source(kGoodFragment));
  program.bind();
  GLint current = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &current);
  EXPECT_EQ(static_cast<GLuint>(current), program.getHandle());
  GlslProg::unbind();
  glGetIntegerv(GL_CURRENT_PROGRAM, &current);
  EXPECT_EQ(current, 0);
}

// A default GlslProg converts to false and has handle 0.
TEST_F(GlslProgTest, EmptyHandleHasNoProgram) {
  const GlslProg empty;
  EXPECT_FALSE(empty);
  EXPECT_EQ(empty.getHandle(), 0u);
}

// Two programs whose uniforms sit at different locations, so a location cached for one
// program and reused for the other lands in the wrong uniform.
constexpr char kUniformsA[] =
    "uniform vec4 colour;\nuniform vec4 first;\nuniform int count;\n"
    "void main() { gl_FragColor = first + colour * float(count); }\n";
constexpr char kUniformsB[] =
    "uniform int count;\nuniform vec4 colour;\n"
    "void main() { gl_FragColor = colour * float(count); }\n";

// Reads values straight from GL by program handle and location, independent of GlslProg's own
// uniform calls.
std::vector<float> uniformFloats(const GlslProg& program, const char* name) {
  std::vector<float> values(4);
  glGetUniformfv(program.getHandle(), glGetUniformLocation(program.getHandle(), name),
                 values.data());
  return values;
}

GLint uniformInt(const GlslProg& program, const char* name) {
  GLint value = 0;
  glGetUniformiv(program.getHandle(), glGetUniformLocation(program.getHandle(), name), &value);
  return value;
}

// The ASSERT_NE guarantees the two programs place these uniforms at different locations, so a
// value sent to the wrong program would show.
TEST_F(GlslProgTest, UniformsLandInTheBoundProgramUnderTheirName) {
  const GlslProg a(source(kGoodVertex), source(kUniformsA));
  const GlslProg b(source(kGoodVertex), source(kUniformsB));
  for (const char* name : {"colour", "count"})
    ASSERT_NE(glGetUniformLocation(a.getHandle(), name), glGetUniformLocation(b.getHandle(), name));

  // Binds a, then b, then a again, so the final count of 4 must overwrite 3 in a and leave b's 9
  // alone.
  a.bind();
  a.uniform("colour", fw::Vec4f(0.1f, 0.2f, 0.3f, 0.4f));
  a.uniform("count", 3);
  a.uniform("first", fw::Vec4f(1, 2, 3, 4));
  b.bind();
  b.uniform("colour", fw::Vec4f(5, 6, 7, 8));
  b.uniform("count", 9);
  a.bind();
  a.uniform("count", 4);
  GlslProg::unbind();

  EXPECT_EQ(uniformFloats(a, "colour"), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(uniformFloats(a, "first"), (std::vector<float>{1, 2, 3, 4}));
  EXPECT_EQ(uniformInt(a, "count"), 4);
  EXPECT_EQ(uniformFloats(b, "colour"), (std::vector<float>{5, 6, 7, 8}));
  EXPECT_EQ(uniformInt(b, "count"), 9);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Setting an unknown uniform name, as an int or a vector, raises no GL error.
TEST_F(GlslProgTest, UnknownUniformNameIsIgnored) {
  const GlslProg program(source(kGoodVertex), source(kUniformsB));
  program.bind();
  program.uniform("noSuchUniform", 7);
  program.uniform("noSuchUniform", fw::Vec4f(1, 2, 3, 4));
  GlslProg::unbind();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlslProgTest, GeometryStageTakesPartInDrawing) {
  // One point in, a quad over the whole view out: only the geometry stage can fill a corner.
  const std::string vertex =
      "#version 150 compatibility\nvoid main() { gl_Position = gl_Vertex; }\n";
  const std::string geometry =
      "#version 150\nlayout(points) in;\nlayout(triangle_strip, max_vertices = 4) out;\n"
      "void main() {\n"
      "  gl_Position = vec4(-1.0, -1.0, 0.0, 1.0); EmitVertex();\n"
      "  gl_Position = vec4(1.0, -1.0, 0.0, 1.0); EmitVertex();\n"
      "  gl_Position = vec4(-1.0, 1.0, 0.0, 1.0); EmitVertex();\n"
      "  gl_Position = vec4(1.0, 1.0, 0.0, 1.0); EmitVertex();\n"
      "}\n";
  const std::string fragment =
      "#version 150 compatibility\nvoid main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }\n";
  // Points go in and a triangle strip of up to 4 vertices comes out, matching the layout declared
  // in the geometry source.
  const GlslProg program(source(vertex), source(fragment), source(geometry), GL_POINTS,
                         GL_TRIANGLE_STRIP, 4);

  // Clearing to black means green can come only from the quad that the geometry stage emits.
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  program.bind();
  glBegin(GL_POINTS);
  glVertex2f(0, 0);
  glEnd();
  GlslProg::unbind();

  // The first three bytes are taken as one pixel's red, green and blue.
  const std::vector<uint8_t> pixels = context->readPixels();
  EXPECT_EQ(pixels[0], 0);
  EXPECT_EQ(pixels[1], 255);
  EXPECT_EQ(pixels[2], 0);
}

}  // namespace
