#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <stdexcept>
#include <string_view>

#include "geometry/Vector.h"
#include "resources/DataSource.h"

namespace fw::gl {

// "VERTEX: ", "FRAGMENT: " or "GEOMETRY: " followed by the driver's compile log.
class GlslProgCompileExc : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// A program whose stages compiled but do not link together.
class GlslProgLinkExc : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A shared handle to a linked GLSL program.
class GlslProg {
 public:
  GlslProg() = default;
  // Any source may be null (no such stage). Compiles vertex, fragment, then geometry, and
  // links; throws GlslProgCompileExc or GlslProgLinkExc. The geometry parameters reach
  // drivers with ARB/EXT_geometry_shader4; elsewhere the source's layout decides.
  GlslProg(const DataSourceRef& vertexShader, const DataSourceRef& fragmentShader = nullptr,
           const DataSourceRef& geometryShader = nullptr, GLint geometryInputType = GL_POINTS,
           GLint geometryOutputType = GL_TRIANGLES, GLint geometryOutputVertices = 0);

  explicit operator bool() const { return static_cast<bool>(mObj); }
  GLuint getHandle() const;
  void bind() const;
  static void unbind();
  // Set on the currently bound program, which must be this one; unknown names are ignored.
  void uniform(std::string_view name, int value) const;
  void uniform(std::string_view name, const Vec4f& value) const;

 private:
  struct Obj;
  GLint uniformLocation(std::string_view name) const;

  std::shared_ptr<Obj> mObj;
};

}  // namespace fw::gl
