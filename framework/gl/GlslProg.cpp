/*
 * Compiles GLSL stages from data sources, links them into a program held by a shared handle, and
 * caches uniform locations per program. Each stage is compiled, attached and then marked for
 * deletion. A failing stage throws with its driver log prefixed by the stage name, and a failing
 * link throws with the program log; both logs are capped. The program object is created with the
 * shared Obj before any stage, so a throw part-way deletes it through Obj's destructor. Uniform
 * setters look up locations in Obj's list and ask GL only for names not seen before.
 */
#include "gl/GlslProg.h"

#include <string>
#include <utility>
#include <vector>

namespace fw::gl {

namespace {

// Keeps the message readable when a driver repeats one error for every line.
constexpr size_t kMaxLogLength = 15000;

// A 20000-byte log keeps its first 15000 bytes; shorter logs pass unchanged.
std::string capped(std::string log) {
  if (log.size() > kMaxLogLength) log.resize(kMaxLogLength);
  return log;
}

// GL_INFO_LOG_LENGTH counts the terminating null, so 0 or 1 means no log. The written count
// excludes the null, so resizing to it drops the trailing '\0'.
std::string shaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  if (length <= 1) return {};
  std::string log(static_cast<size_t>(length), '\0');
  GLsizei written = 0;
  glGetShaderInfoLog(shader, length, &written, log.data());
  log.resize(static_cast<size_t>(written));
  return log;
}

// Same steps as shaderLog, for the program's link log.
std::string programLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  if (length <= 1) return {};
  std::string log(static_cast<size_t>(length), '\0');
  GLsizei written = 0;
  glGetProgramInfoLog(program, length, &written, log.data());
  log.resize(static_cast<size_t>(written));
  return log;
}

// Any type other than vertex or fragment is labelled geometry.
const char* stageName(GLenum type) {
  switch (type) {
    case GL_VERTEX_SHADER:
      return "VERTEX: ";
    case GL_FRAGMENT_SHADER:
      return "FRAGMENT: ";
    default:
      return "GEOMETRY: ";
  }
}

// The bytes are not null-terminated, so the length goes with them.
void compileAndAttach(GLuint program, GLenum type, const DataSource& source) {
  // On a failed compile the shader is deleted before throwing, so it does not outlive the
  // exception.
  const GLuint shader = glCreateShader(type);
  const auto* text = reinterpret_cast<const GLchar*>(source.getData());
  const auto length = static_cast<GLint>(source.getSize());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled != GL_TRUE) {
    std::string message = stageName(type) + capped(shaderLog(shader));
    glDeleteShader(shader);
    throw GlslProgCompileExc(message);
  }
  glAttachShader(program, shader);
  // Attached, the shader lives on until the program is deleted.
  glDeleteShader(shader);
}

// Prefers the ARB entry points and falls back to EXT; with neither extension nothing is set.
// Called before glLinkProgram, because these parameters apply when the program links.
void setGeometryParameters(GLuint program, GLint inputType, GLint outputType,
                           GLint outputVertices) {
  if (epoxy_has_gl_extension("GL_ARB_geometry_shader4")) {
    glProgramParameteriARB(program, GL_GEOMETRY_INPUT_TYPE_ARB, inputType);
    glProgramParameteriARB(program, GL_GEOMETRY_OUTPUT_TYPE_ARB, outputType);
    glProgramParameteriARB(program, GL_GEOMETRY_VERTICES_OUT_ARB, outputVertices);
  } else if (epoxy_has_gl_extension("GL_EXT_geometry_shader4")) {
    glProgramParameteriEXT(program, GL_GEOMETRY_INPUT_TYPE_EXT, inputType);
    glProgramParameteriEXT(program, GL_GEOMETRY_OUTPUT_TYPE_EXT, outputType);
    glProgramParameteriEXT(program, GL_GEOMETRY_VERTICES_OUT_EXT, outputVertices);
  }
}

}  // namespace

struct GlslProg::Obj {
  // Created when Obj is constructed, so constructing a GlslProg with sources needs a current
  // context; a default-constructed GlslProg makes no GL call.
  GLuint handle = glCreateProgram();
  // Few uniforms per program: a short list beats hashing, and lookups never allocate.
  std::vector<std::pair<std::string, GLint>> uniformLocations;

  Obj() = default;
  Obj(const Obj&) = delete;
  Obj& operator=(const Obj&) = delete;
  ~Obj() { glDeleteProgram(handle); }
};

GlslProg::GlslProg(const DataSourceRef& vertexShader, const DataSourceRef& fragmentShader,
                   const DataSourceRef& geometryShader, GLint geometryInputType,
                   GLint geometryOutputType, GLint geometryOutputVertices)
    : mObj(std::make_shared<Obj>()) {
  const GLuint program = mObj->handle;
  if (vertexShader) compileAndAttach(program, GL_VERTEX_SHADER, *vertexShader);
  if (fragmentShader) compileAndAttach(program, GL_FRAGMENT_SHADER, *fragmentShader);
  if (geometryShader) {
    compileAndAttach(program, GL_GEOMETRY_SHADER, *geometryShader);
    setGeometryParameters(program, geometryInputType, geometryOutputType, geometryOutputVertices);
  }
  glLinkProgram(program);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  // Raised rather than left to fail silently at draw time.
  if (linked != GL_TRUE) throw GlslProgLinkExc(capped(programLog(program)));
}

// 0 for an empty handle, so bind() on an empty handle selects no program.
GLuint GlslProg::getHandle() const {
  return mObj ? mObj->handle : 0;
}

void GlslProg::bind() const {
  glUseProgram(getHandle());
}

void GlslProg::unbind() {
  glUseProgram(0);
}

// Linear search of the shared list. The first lookup of a name queries GL and stores the result
// even when it is -1, so an unknown name is queried once and afterwards set at -1, which glUniform
// ignores. The cache lives in Obj, so const handles and copies share it.
GLint GlslProg::uniformLocation(std::string_view name) const {
  for (const auto& [cachedName, location] : mObj->uniformLocations)
    if (cachedName == name) return location;
  std::string key(name);
  const GLint location = glGetUniformLocation(mObj->handle, key.c_str());
  mObj->uniformLocations.emplace_back(std::move(key), location);
  return location;
}

// Uses the location from uniformLocation, so the first call for a name also fills the cache.
void GlslProg::uniform(std::string_view name, int value) const {
  glUniform1i(uniformLocation(name), value);
}

void GlslProg::uniform(std::string_view name, const Vec4f& value) const {
  glUniform4f(uniformLocation(name), value.x, value.y, value.z, value.w);
}

}  // namespace fw::gl
