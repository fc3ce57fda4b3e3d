#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "geometry/Vector.h"
#include "resources/DataSource.h"

namespace fw::gl {

class GlslProgCompileExc : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class GlslProgLinkExc : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A shared handle to a linked GLSL program.
class GlslProg {
 public:
  GlslProg() = default;
  // Any source may be null (no such stage).
  GlslProg(const DataSourceRef& vertexShader, const DataSourceRef& fragmentShader = nullptr,
           const DataSourceRef& geometryShader = nullptr, GLint geometryInputType = GL_POINTS,
           GLint geometryOutputType = GL_TRIANGLES, GLint geometryOutputVertices = 0);

  explicit operator bool() const { return static_cast<bool>(mObj); }
  GLuint getHandle() const;
  void bind() const;
  static void unbind();
  void uniform(const std::string& name, int value) const;
  void uniform(const std::string& name, const Vec4f& value) const;

 private:
  struct Obj;
  std::shared_ptr<Obj> mObj;
};

}  // namespace fw::gl
