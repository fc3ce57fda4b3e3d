// The program's own resources are found by number and type name together.
#include "resources/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Reads a file from the source tree's resources directory as raw bytes; a file that cannot be
// opened gives an empty vector, which the first test rejects before comparing.
std::vector<uint8_t> fileBytes(const std::string& name) {
  std::ifstream in(std::filesystem::path(QUILLMERE_SOURCE_DIR) / "resources" / name,
                   std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One carried resource: its number, the type name it is carried under, and the file on disk whose
// bytes it must match.
struct Carried {
  int number;
  const char* type;
  const char* file;
};

// One resource of each type name, asked for under its own type and under another.
const Carried kCarried[] = {
    {129, "MP3", "wikistep2.mp3"},
    {130, "OBJ", "head.obj"},
    {134, "IMAGE", "powerpoint800_600.jpg"},
    {146, "SHA", "phong_vert.glsl"},
};

TEST(Resources, AreFoundUnderTheirOwnTypeNameWithThePathTheyWereAskedWith) {
  for (const Carried& r : kCarried) {
    SCOPED_TRACE(r.number);
    // The path is passed only as a hint, and the test expects it back unchanged from
    // getFilePathHint.
    const std::string path = std::string("../resources/") + r.file;
    const fw::DataSourceRef source = fw::loadResource(path, r.number, r.type);
    const std::vector<uint8_t> expected = fileBytes(r.file);
    ASSERT_FALSE(expected.empty());
    // Sizes are asserted equal first, so std::equal never reads past the end of the source's data.
    ASSERT_EQ(source->getSize(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), source->getData()));
    EXPECT_EQ(source->getFilePathHint(), path);
  }
}

TEST(Resources, AskedForUnderAnotherTypeNameFailWithTheNumberAndTheTypeAsked) {
  for (const Carried& r : kCarried) {
    for (const char* type : {"IMAGE", "MP3", "OBJ", "SHA"}) {
      // Skipping the resource's own type leaves three wrong type names per resource, twelve cases
      // in all.
      if (std::string(type) == r.type) continue;
      SCOPED_TRACE(::testing::Message() << r.number << " as " << type);
      try {
        fw::loadResource(std::string("../resources/") + r.file, r.number, type);
        ADD_FAILURE() << "found under the wrong type name";
      } catch (const fw::ResourceLoadExc& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Failed to load resource: #" + std::to_string(r.number) + " type: " + type);
      }
    }
  }
}

TEST(Resources, ANumberNotCarriedFails) {
  // 127 and 152 lie just below and just above the carried numbers 129 to 146.
  for (int number : {127, 152}) {
    EXPECT_THROW(fw::loadResource("../resources/none", number, "IMAGE"), fw::ResourceLoadExc)
        << number;
  }
}

}  // namespace
