/*
 * Indexed triangle mesh: positions with optional per-vertex normals and texture coordinates in
 * parallel arrays, plus three indices per triangle. The mutable getters hand out the vectors for
 * filling. Callers must keep the attribute arrays aligned with the vertices, since nothing here
 * checks it.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/Vector.h"

namespace fw {

class TriMesh {
 public:
  std::vector<Vec3f>& getVertices() { return mVertices; }
  const std::vector<Vec3f>& getVertices() const { return mVertices; }
  std::vector<Vec3f>& getNormals() { return mNormals; }
  const std::vector<Vec3f>& getNormals() const { return mNormals; }
  std::vector<Vec2f>& getTexCoords() { return mTexCoords; }
  const std::vector<Vec2f>& getTexCoords() const { return mTexCoords; }
  std::vector<uint32_t>& getIndices() { return mIndices; }
  const std::vector<uint32_t>& getIndices() const { return mIndices; }

  size_t getNumVertices() const { return mVertices.size(); }
  // Leftover indices are ignored: 7 indices count as 2 triangles.
  size_t getNumTriangles() const { return mIndices.size() / 3; }
  // Only emptiness is tested, not whether the count matches the vertices.
  bool hasNormals() const { return !mNormals.empty(); }
  bool hasTexCoords() const { return !mTexCoords.empty(); }
  void clear();

 private:
  std::vector<Vec3f> mVertices;
  std::vector<Vec3f> mNormals;
  std::vector<Vec2f> mTexCoords;
  std::vector<uint32_t> mIndices;
};

}  // namespace fw
