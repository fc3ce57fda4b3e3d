/*
 * Parses OBJ text with tinyobjloader and checks every face index against the file's attribute
 * lists. collectTriangles then fans each polygon into triangles, three corners apiece. load
 * decides whether normals and texture coordinates are wanted, and MeshBuilder makes the vertices
 * in one of two ways. It either maps them one to one onto the file's positions, or makes one
 * vertex per distinct corner, or per corner. The target mesh is assigned only after every step has
 * succeeded.
 */
#include "geometry/ObjLoader.h"

#include <tiny_obj_loader.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace fw {
namespace {

struct Corner {
  int position, normal, texCoord;  // indices into the file's lists; -1 for none
};

// These references point into the reader's attributes, so a FileLists must not outlive the reader
// in load; the counts are floor divisions of the flat float arrays.
struct FileLists {
  const std::vector<tinyobj::real_t>& positions;  // 3 per entry
  const std::vector<tinyobj::real_t>& normals;    // 3 per entry
  const std::vector<tinyobj::real_t>& texCoords;  // 2 per entry

  int positionCount() const { return static_cast<int>(positions.size() / 3); }
  int normalCount() const { return static_cast<int>(normals.size() / 3); }
  int texCoordCount() const { return static_cast<int>(texCoords.size() / 2); }
  Vec3f position(int i) const {
    return {positions[3 * i], positions[3 * i + 1], positions[3 * i + 2]};
  }
  Vec3f normal(int i) const { return {normals[3 * i], normals[3 * i + 1], normals[3 * i + 2]}; }
  Vec2f texCoord(int i) const { return {texCoords[2 * i], texCoords[2 * i + 1]}; }
};

void checkIndex(int index, int count, bool optional, const char* what, const std::string& group) {
  // An optional index may be -1; any other index must lie in 0..count-1, so a missing position is
  // always rejected. The message adds 1 to match OBJ's 1-based numbering: index 7 with 5 positions
  // reads "position 8, the file has 5".
  if ((optional && index == -1) || (index >= 0 && index < count)) return;
  throw ObjLoadException("OBJ face in group '" + group + "' refers to " + what + " " +
                         std::to_string(index + 1) + ", the file has " + std::to_string(count));
}

Corner checkedCorner(const tinyobj::index_t& index, const FileLists& lists,
                     const std::string& group) {
  checkIndex(index.vertex_index, lists.positionCount(), false, "position", group);
  checkIndex(index.normal_index, lists.normalCount(), true, "normal", group);
  checkIndex(index.texcoord_index, lists.texCoordCount(), true, "texture coordinate", group);
  return {index.vertex_index, index.normal_index, index.texcoord_index};
}

// Three corners per triangle, every group in file order, polygons split into fans.
std::vector<Corner> collectTriangles(const std::vector<tinyobj::shape_t>& shapes,
                                     const FileLists& lists) {
  std::vector<Corner> corners;
  for (const tinyobj::shape_t& shape : shapes) {
    const std::vector<tinyobj::index_t>& indices = shape.mesh.indices;
    size_t first = 0;
    // first is the offset of the current face's corners in the shape's flat index list.
    for (const unsigned int count : shape.mesh.num_face_vertices) {
      // The per-face count is a byte in tinyobjloader: a larger polygon breaks the sum.
      if (count < 3 || first + count > indices.size())
        throw ObjLoadException("OBJ group '" + shape.name + "' has a face of too many corners");
      const Corner pivot = checkedCorner(indices[first], lists, shape.name);
      // A fan repeats corner 0 in every triangle: a pentagon gives (0,1,2), (0,2,3) and (0,3,4).
      for (size_t k = 1; k + 1 < count; ++k) {
        corners.push_back(pivot);
        corners.push_back(checkedCorner(indices[first + k], lists, shape.name));
        corners.push_back(checkedCorner(indices[first + k + 1], lists, shape.name));
      }
      first += count;
    }
    // The face sizes must account for exactly the whole index list.
    if (first != indices.size())
      throw ObjLoadException("OBJ group '" + shape.name + "' has a face of too many corners");
  }
  return corners;
}

// The normal follows the right-hand rule for the winding a, b, c; a degenerate triangle gets the
// zero vector rather than a division by zero.
Vec3f triangleNormal(const Vec3f& a, const Vec3f& b, const Vec3f& c) {
  const Vec3f n = glm::cross(b - a, c - a);
  const float length = glm::length(n);
  return length > 0.0f ? n / length : Vec3f(0.0f);
}

struct VertexKey {
  Corner corner;
  // Including the triangle number keeps corners with computed normals from merging across
  // triangles with different facets.
  int64_t triangle;  // set only when the normal is the triangle's own, else -1
  bool operator==(const VertexKey& o) const {
    return corner.position == o.corner.position && corner.normal == o.corner.normal &&
           corner.texCoord == o.corner.texCoord && triangle == o.triangle;
  }
};

struct VertexKeyHash {
  size_t operator()(const VertexKey& k) const {
    size_t h = std::hash<int64_t>()(k.triangle);
    for (const int part : {k.corner.position, k.corner.normal, k.corner.texCoord})
      h = h * 1000003u ^ std::hash<int>()(part);
    return h;
  }
};

class MeshBuilder {
 public:
  MeshBuilder(const FileLists& lists, bool normals, bool texCoords)
      : mLists(lists), mNormals(normals), mTexCoords(texCoords) {}

  // One vertex per position index, in file order.
  TriMesh byPosition(const std::vector<Corner>& corners) {
    for (int i = 0; i < mLists.positionCount(); ++i)
      mMesh.getVertices().push_back(mLists.position(i));
    for (const Corner& corner : corners)
      mMesh.getIndices().push_back(static_cast<uint32_t>(corner.position));
    // Moving the mesh out leaves the builder spent, so each builder serves a single build.
    return std::move(mMesh);
  }

  // known maps each key to its vertex number. With computed normals, a quad fanned into two
  // triangles gives 6 vertices even though only 4 positions are shared, because the triangle
  // number differs.
  TriMesh byCorner(const std::vector<Corner>& corners, bool mergeShared) {
    std::unordered_map<VertexKey, uint32_t, VertexKeyHash> known;
    for (size_t i = 0; i < corners.size(); ++i) {
      const size_t triangle = i / 3;
      Corner corner = corners[i];
      // Clearing unwanted indices keeps them from splitting vertices and from being read in
      // addVertex.
      if (!mNormals) corner.normal = -1;
      if (!mTexCoords) corner.texCoord = -1;
      const bool ownNormal = mNormals && corner.normal < 0;
      const VertexKey key{corner, ownNormal ? static_cast<int64_t>(triangle) : -1};
      if (mergeShared) {
        const auto [entry, added] =
            known.try_emplace(key, static_cast<uint32_t>(mMesh.getNumVertices()));
        // The pointer to the triangle's first corner at 3 * triangle lets addVertex compute a
        // facet normal from its three positions.
        if (added) addVertex(corner, corners.data() + 3 * triangle);
        mMesh.getIndices().push_back(entry->second);
      } else {
        // Without merging, the new index is simply the number of the vertex about to be appended.
        mMesh.getIndices().push_back(static_cast<uint32_t>(mMesh.getNumVertices()));
        addVertex(corner, corners.data() + 3 * triangle);
      }
    }
    return std::move(mMesh);
  }

 private:
  // Vertices, normals and texture coordinates are appended together, so the three arrays stay the
  // same length.
  void addVertex(const Corner& corner, const Corner* triangle) {
    mMesh.getVertices().push_back(mLists.position(corner.position));
    if (mNormals)
      mMesh.getNormals().push_back(corner.normal >= 0
                                       ? mLists.normal(corner.normal)
                                       : triangleNormal(mLists.position(triangle[0].position),
                                                        mLists.position(triangle[1].position),
                                                        mLists.position(triangle[2].position)));
    if (mTexCoords)
      mMesh.getTexCoords().push_back(corner.texCoord >= 0 ? mLists.texCoord(corner.texCoord)
                                                          : Vec2f(0.0f));
  }

  const FileLists& mLists;
  bool mNormals, mTexCoords;
  TriMesh mMesh;
};

}  // namespace

ObjLoader::ObjLoader(const DataSourceRef& source, bool includeTexCoords)
    : mSource(source), mIncludeTexCoords(includeTexCoords) {
  // A null source is refused here, so load can always read mSource.
  if (!mSource) throw ObjLoadException("ObjLoader: no data source");
}

void ObjLoader::load(TriMesh* target, std::optional<bool> loadNormals,
                     std::optional<bool> loadTexCoords, bool optimize) {
  if (!target) throw ObjLoadException("ObjLoader::load: no target mesh");
  tinyobj::ObjReaderConfig config;
  config.triangulate = false;  // fanned here, after the indices are checked
  config.vertex_color = false;
  tinyobj::ObjReader reader;
  // The bytes are copied into a string for the parser, and no material text is passed to it.
  const std::string text(reinterpret_cast<const char*>(mSource->getData()), mSource->getSize());
  if (!reader.ParseFromString(text, std::string(), config))
    throw ObjLoadException("OBJ '" + mSource->getFilePathHint() + "': " + reader.Error());

  const tinyobj::attrib_t& attrib = reader.GetAttrib();
  const FileLists lists{attrib.vertices, attrib.normals, attrib.texcoords};
  const std::vector<Corner> corners = collectTriangles(reader.GetShapes(), lists);
  // A pointer to member selects which index column to test; the result is true if any corner
  // refers to an entry of that kind.
  const auto anyCorner = [&corners](int Corner::*member) {
    return std::any_of(corners.begin(), corners.end(),
                       [member](const Corner& c) { return c.*member >= 0; });
  };
  // nullopt falls back to the file: normals are loaded only when some face refers to one.
  const bool normals = loadNormals.value_or(anyCorner(&Corner::normal));
  // mIncludeTexCoords false overrides even an explicit request.
  const bool texCoords = mIncludeTexCoords && loadTexCoords.value_or(anyCorner(&Corner::texCoord));

  MeshBuilder builder(lists, normals, texCoords);
  *target = optimize && !normals && !texCoords ? builder.byPosition(corners)
                                               : builder.byCorner(corners, optimize);
}

}  // namespace fw
