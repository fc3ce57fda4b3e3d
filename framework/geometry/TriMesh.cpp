/*
 * Empties all four arrays, leaving no vertices, attributes or triangles.
 */
#include "geometry/TriMesh.h"

namespace fw {

void TriMesh::clear() {
  mVertices.clear();
  mNormals.clear();
  mTexCoords.clear();
  mIndices.clear();
}

}  // namespace fw
