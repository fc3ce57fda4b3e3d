#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "geometry/TriMesh.h"
#include "resources/DataSource.h"

namespace fw {

class ObjLoadException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Wavefront OBJ text into one triangle mesh: all groups and objects of the file go into the
// same mesh. Polygons are split into fans of triangles; faces with fewer than three corners,
// lines, points, materials and unknown statements are skipped. Text that cannot be parsed
// (such as a face index of 0) or a face that refers to a position, normal or texture
// coordinate the file does not have raises ObjLoadException and leaves the target unchanged.
class ObjLoader {
 public:
  // includeTexCoords false never loads texture coordinates, whatever load is asked.
  explicit ObjLoader(const DataSourceRef& source, bool includeTexCoords = true);

  // loadNormals / loadTexCoords: nullopt takes them only when the file's faces refer to
  // them; true always gives them, a corner without a normal taking its triangle's normal
  // and one without texture coordinates (0, 0). Texture coordinates are kept as in the file.
  // optimize: corners that share their position, normal and texture coordinate indices share
  // one vertex; with positions only, vertex i is the file's position i (all positions kept,
  // in file order). Without it, every triangle corner is a vertex of its own.
  void load(TriMesh* target, std::optional<bool> loadNormals = std::nullopt,
            std::optional<bool> loadTexCoords = std::nullopt, bool optimize = true);

 private:
  DataSourceRef mSource;
  bool mIncludeTexCoords;
};

}  // namespace fw
