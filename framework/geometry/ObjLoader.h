#pragma once

#include <optional>
#include <string>

#include "geometry/TriMesh.h"
#include "resources/DataSource.h"

namespace fw {

// Wavefront OBJ text into a triangle mesh.
class ObjLoader {
 public:
  explicit ObjLoader(const DataSourceRef& source, bool includeTexCoords = true);

  // loadNormals / loadTexCoords: nullopt takes them only when the file has them.
  void load(TriMesh* target, std::optional<bool> loadNormals = std::nullopt,
            std::optional<bool> loadTexCoords = std::nullopt, bool optimize = true);

 private:
  DataSourceRef mSource;
  bool mIncludeTexCoords;
};

}  // namespace fw
