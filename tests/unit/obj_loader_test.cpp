/*
 * Checks ObjLoader, which reads OBJ text from a DataSource into a TriMesh. load takes optional
 * switches for normals and texture coordinates, where empty follows the file, and an optimise flag
 * that merges corners sharing the same attributes; a constructor flag can exclude texture
 * coordinates altogether. Polygons are split into fans from their first corner, negative indices
 * count back from the last vertex read, and lines that are not faces of three or more corners are
 * skipped. Bad references raise ObjLoadException and leave the target mesh unchanged. A
 * three-group CRLF fixture file covers the ordinary path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/ObjLoader.h"

namespace {

using fw::ObjLoader;
using fw::ObjLoadException;
using fw::TriMesh;
using fw::Vec2f;
using fw::Vec3f;

// Wraps text as an in-memory source named mesh.obj.
fw::DataSourceRef textSource(const std::string& text) {
  return std::make_shared<fw::DataSource>(std::vector<uint8_t>(text.begin(), text.end()),
                                          "mesh.obj");
}

// Reads the fixture in binary mode so its CRLF endings reach the loader unchanged.
fw::DataSourceRef fixtureSource() {
  const auto path =
      std::filesystem::path(QUILLMERE_SOURCE_DIR) / "tests/data/obj/three_groups_crlf.obj";
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << path;
  return std::make_shared<fw::DataSource>(
      std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {}), path.string());
}

// Defaults leave normals and texture coordinates to the file, optimise, and include texture
// coordinates.
TriMesh load(const fw::DataSourceRef& source, std::optional<bool> normals = std::nullopt,
             std::optional<bool> texCoords = std::nullopt, bool optimize = true,
             bool includeTexCoords = true) {
  TriMesh mesh;
  ObjLoader(source, includeTexCoords).load(&mesh, normals, texCoords, optimize);
  return mesh;
}

void expectVec(const Vec3f& actual, const Vec3f& expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.z, expected.z);
}

// The fixture's positions in file order: Quad (1-4), Tri (5-7), Pyramid (8-11).
const std::vector<Vec3f> kFixturePositions{{0, 0, 0},     {1, 0, 0},     {1, 1, 0},     {0, 1, 0},
                                           {2, 0, -1.5f}, {3, 0, -1.5f}, {2, 1, -1.5f}, {0, 5, 0},
                                           {-1, 4, -1},   {1, 4, -1},    {0, 4, 1.25f}};
// Its faces, zero-based, each group's indices counted over the whole file.
const std::vector<uint32_t> kFixtureIndices{0, 1, 2, 0,  2, 3,  4, 5, 6,  7, 8,
                                            9, 7, 9, 10, 7, 10, 8, 8, 10, 9};

// Guards the fixture itself: every LF must follow a CR, so the other tests really parse CRLF
// input.
TEST(ObjLoaderFixture, IsWrittenWithCrlfLineEnds) {
  const fw::DataSourceRef source = fixtureSource();
  const std::string text(reinterpret_cast<const char*>(source->getData()), source->getSize());
  ASSERT_NE(text.find('\n'), std::string::npos);
  for (size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 1))
    ASSERT_EQ(text[i - 1], '\r') << "at byte " << i;
}

TEST(ObjLoader, PutsThePositionsAndTrianglesOfAllGroupsIntoOneMesh) {
  const TriMesh mesh = load(fixtureSource());
  // With optimisation and no attributes, the 11 positions come out as 11 vertices in file order,
  // each used by index.
  ASSERT_EQ(mesh.getNumVertices(), kFixturePositions.size());
  for (size_t i = 0; i < kFixturePositions.size(); ++i) {
    SCOPED_TRACE(i);
    expectVec(mesh.getVertices()[i], kFixturePositions[i]);
  }
  // Two triangles from the Quad, one from the Tri and four from the Pyramid.
  EXPECT_EQ(mesh.getNumTriangles(), 7u);
  EXPECT_EQ(mesh.getIndices(), kFixtureIndices);
  // Left open, normals and texture coordinates follow the file, which has none.
  EXPECT_FALSE(mesh.hasNormals());
  EXPECT_FALSE(mesh.hasTexCoords());
}

TEST(ObjLoader, WithoutOptimisationEveryCornerIsItsOwnVertex) {
  const TriMesh mesh = load(fixtureSource(), std::nullopt, std::nullopt, false);
  // Without optimisation there is one vertex per index: 21 vertices for 7 triangles, indexed 0 to
  // 20 in order, each at the position its face named.
  ASSERT_EQ(mesh.getNumVertices(), kFixtureIndices.size());
  for (size_t i = 0; i < kFixtureIndices.size(); ++i) {
    EXPECT_EQ(mesh.getIndices()[i], i);
    expectVec(mesh.getVertices()[i], kFixturePositions[kFixtureIndices[i]]);
  }
}

// Normals asked of a file without them are computed per triangle, and texture coordinates asked of
// it are all (0, 0).
TEST(ObjLoader, NormalsAndTexCoordsAskedOfAFileWithoutThemComeFromTheTriangles) {
  const TriMesh mesh = load(fixtureSource(), true, true);
  ASSERT_EQ(mesh.getNumTriangles(), 7u);
  ASSERT_EQ(mesh.getNormals().size(), mesh.getNumVertices());
  ASSERT_EQ(mesh.getTexCoords().size(), mesh.getNumVertices());
  // A corner takes the normal of its own triangle, so no corner is shared across triangles.
  EXPECT_EQ(mesh.getNumVertices(), 21u);
  for (size_t corner = 0; corner < 9; ++corner)  // the flat Quad and Tri face +z
    expectVec(mesh.getNormals()[mesh.getIndices()[corner]], {0, 0, 1});
  for (size_t i = 0; i < mesh.getNumVertices(); ++i) {
    // Every computed normal is of unit length within 1e-5.
    EXPECT_NEAR(glm::length(mesh.getNormals()[i]), 1.0f, 1e-5f);
    EXPECT_EQ(mesh.getTexCoords()[i], Vec2f(0, 0));
  }
}

// A square facing +z from two triangles that share two corners, and a third triangle over
// the same positions facing -z.
const char* const kSquareWithAttributes =
    "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
    "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
    "vn 0 0 1\nvn 0 0 -1\n"
    "f 1/1/1 2/2/1 3/3/1\nf 1/1/1 3/3/1 4/4/1\nf 1/1/2 3/3/2 2/2/2\n";

// Constructor flag, the two load switches, and the vertex count and attributes expected of the
// result.
struct AttributeCase {
  const char* name;
  bool includeTexCoords;
  std::optional<bool> normals, texCoords;
  size_t vertices;
  bool hasNormals, hasTexCoords;
};

TEST(ObjLoader, MergesCornersThatShareTheAttributesTheMeshTakes) {
  // With normals, the first two triangles share corners 1/1/1 and 3/3/1, giving 4 distinct
  // corners, and the third adds 3 more with normal 2, so 7. Without normals each position always
  // has the same texture coordinate, so 4. A constructor without texture coordinates wins over
  // asking for them.
  const std::vector<AttributeCase> cases{
      {"leftOpen", true, std::nullopt, std::nullopt, 7, true, true},
      {"asked", true, true, true, 7, true, true},
      {"constructedWithoutTexCoords", false, std::nullopt, true, 7, true, false},
      {"texCoordsOnly", true, false, std::nullopt, 4, false, true},
      {"normalsOnly", true, std::nullopt, false, 7, true, false},
      {"positionsOnly", true, false, false, 4, false, false},
  };
  for (const AttributeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TriMesh mesh =
        load(textSource(kSquareWithAttributes), c.normals, c.texCoords, true, c.includeTexCoords);
    EXPECT_EQ(mesh.getNumTriangles(), 3u);
    EXPECT_EQ(mesh.getNumVertices(), c.vertices);
    EXPECT_EQ(mesh.hasNormals(), c.hasNormals);
    EXPECT_EQ(mesh.hasTexCoords(), c.hasTexCoords);
    if (c.hasNormals) {
      EXPECT_EQ(mesh.getNormals().size(), mesh.getNumVertices());
    }
    if (c.hasTexCoords) {
      EXPECT_EQ(mesh.getTexCoords().size(), mesh.getNumVertices());
    }
  }
}

TEST(ObjLoader, EachCornerCarriesTheAttributesItsFaceNames) {
  // Everything left open and merged; indices must still lead each corner to the position, texture
  // coordinate and normal its face named.
  const TriMesh mesh = load(textSource(kSquareWithAttributes));
  const std::vector<uint32_t>& indices = mesh.getIndices();
  ASSERT_EQ(indices.size(), 9u);
  const std::vector<Vec3f> positions{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}, {1, 1, 0},
                                     {0, 1, 0}, {0, 0, 0}, {1, 1, 0}, {1, 0, 0}};
  const std::vector<Vec2f> texCoords{{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1},
                                     {0, 1}, {0, 0}, {1, 1}, {1, 0}};
  for (size_t corner = 0; corner < indices.size(); ++corner) {
    SCOPED_TRACE(corner);
    expectVec(mesh.getVertices()[indices[corner]], positions[corner]);
    EXPECT_EQ(mesh.getTexCoords()[indices[corner]], texCoords[corner]);
    // The first six corners belong to the two +z triangles and the last three to the -z one.
    expectVec(mesh.getNormals()[indices[corner]], {0, 0, corner < 6 ? 1.0f : -1.0f});
  }
}

// f 1 2 3 4 fans into (1 2 3) and (1 3 4); the five-corner face adds (1 4 5); with five vertices
// read, f -3 -2 -1 means f 3 4 5, zero-based 2 3 4.
TEST(ObjLoader, SplitsPolygonsIntoFansAndResolvesRelativeIndices) {
  const TriMesh mesh =
      load(textSource("v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv -1 1 0\n"
                      "f 1 2 3 4\nf 1 2 3 4 5\nf -3 -2 -1\n"));
  EXPECT_EQ(mesh.getIndices(),
            (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 0, 1, 2, 0, 2, 3, 0, 3, 4, 2, 3, 4}));
}

// Empty text and prose give nothing; a two-corner face adds no triangle, though its vertices still
// count; mtllib, usemtl, l and s lines are passed over and the face after them loads.
TEST(ObjLoader, SkipsWhatIsNotAFaceOfThreeOrMoreCorners) {
  struct Case {
    const char* name;
    const char* text;
    size_t vertices, triangles;
  };
  for (const Case& c : {
           Case{"empty", "", 0, 0},
           Case{"prose", "this is not a mesh\nnor is this\n", 0, 0},
           Case{"twoCornerFace", "v 0 0 0\nv 1 0 0\nf 1 2\n", 2, 0},
           Case{"linesAndMaterials",
                "mtllib none.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl x\nl 1 2\ns 1\nf 1 2 3\n", 3,
                1},
       }) {
    SCOPED_TRACE(c.name);
    const TriMesh mesh = load(textSource(c.text));
    EXPECT_EQ(mesh.getNumVertices(), c.vertices);
    EXPECT_EQ(mesh.getNumTriangles(), c.triangles);
  }
}

// One vertex per corner along the x axis, then a single face naming them all in order.
std::string bigPolygon(int corners) {
  std::ostringstream text;
  for (int i = 0; i < corners; ++i) text << "v " << i << " 0 0\n";
  text << "f";
  for (int i = 1; i <= corners; ++i) text << ' ' << i;
  text << '\n';
  return text.str();
}

TEST(ObjLoader, RaisesForFacesThatReferToWhatIsNotThereAndKeepsTheTarget) {
  const std::string triangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nvt 0 0\n";
  struct Case {
    const char* name;
    std::string text;
  };
  // Index 0, a position past the three vertices, -4 with three vertices, normal 2 and texture
  // coordinate 2 where only one of each exists, and a 300-corner polygon must all raise.
  for (const Case& c : {
           Case{"zeroIndex", triangle + "f 0 1 2\n"},
           Case{"positionPastTheEnd", triangle + "f 1 2 4\n"},
           Case{"relativePastTheStart", triangle + "f -4 1 2\n"},
           Case{"normalPastTheEnd", triangle + "f 1//1 2//2 3//1\n"},
           Case{"texCoordPastTheEnd", triangle + "f 1/1 2/1 3/2\n"},
           Case{"polygonOf300Corners", bigPolygon(300)},
       }) {
    SCOPED_TRACE(c.name);
    TriMesh mesh;
    // A marker vertex placed before loading must be the only vertex afterwards, so a failed load
    // leaves the target as it was.
    mesh.getVertices().push_back({7, 7, 7});
    ObjLoader loader(textSource(c.text), true);
    EXPECT_THROW(loader.load(&mesh, std::nullopt, std::nullopt, true), ObjLoadException);
    ASSERT_EQ(mesh.getNumVertices(), 1u);
    expectVec(mesh.getVertices()[0], {7, 7, 7});
  }
}

TEST(ObjLoader, RaisesWithoutASourceOrATarget) {
  // A null source fails at construction, and a null mesh at load.
  EXPECT_THROW(ObjLoader(nullptr), ObjLoadException);
  ObjLoader loader(textSource("v 0 0 0\n"));
  EXPECT_THROW(loader.load(nullptr), ObjLoadException);
}

}  // namespace
