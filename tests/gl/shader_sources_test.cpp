// Each carried GLSL source declares the language version it is written for, in the place
// the compilers look for it; the sources meant as GLSL 1.10 declare none.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "resources/Resources.h"

namespace {

struct SourceCase {
  int number;
  const char* file;
  // Compared with the whole line, so spaces at its end also count.
  const char* versionLine;  // null: the source has no version line
  size_t versionLineIndex;  // zero-based line that holds it
};

// Only deferred_bloom_vert.glsl keeps its version on line index 1, so it may have one comment line
// above.
const SourceCase kSources[] = {
    {131, "passThru_vert.glsl", nullptr, 0},
    {132, "gaussian_v_frag.glsl", "#version 120", 0},
    {133, "gaussian_h_frag.glsl", "#version 120", 0},
    {135, "fillthebuffs_fragments.glsl", nullptr, 0},
    {136, "fillthebuffs_vertex.glsl", nullptr, 0},
    {137, "radial_blur_frag.glsl", nullptr, 0},
    {140, "minimum_vertex_shader.glsl", "#version 430 core", 0},
    {141, "minimum_fragment_shader.glsl", "#version 430 core", 0},
    {142, "blinnphong.vs.glsl", "#version 130", 0},
    {143, "blinnphong.fs.glsl", "#version 130", 0},
    {144, "reflection_vert.glsl", "#version 120", 0},
    {145, "reflection_frag.glsl", "#version 120", 0},
    {146, "phong_vert.glsl", "#version 110", 0},
    {147, "phong_frag.glsl", "#version 110", 0},
    {148, "deferred_bloom_vert.glsl", "#version 110", 1},
    {149, "deferred_bloom_frag.glsl", "#version 110", 0},
};

void PrintTo(const SourceCase& source, std::ostream* os) {
  *os << source.file;
}

// getline splits at '\n' and drops it, so a final newline adds no empty line; a '\r' before it
// stays in the line and would fail the exact comparison.
std::vector<std::string> embeddedLines(const SourceCase& source) {
  const fw::DataSourceRef data =
      fw::loadResource(std::string("../resources/") + source.file, source.number, "SHA");
  std::istringstream text(
      std::string(reinterpret_cast<const char*>(data->getData()), data->getSize()));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

class ShaderSourcesTest : public testing::TestWithParam<SourceCase> {};

TEST_P(ShaderSourcesTest, DeclaresItsVersionWhereExpected) {
  const SourceCase& source = GetParam();
  const std::vector<std::string> lines = embeddedLines(source);
  ASSERT_FALSE(lines.empty());

  // Every line that contains "#version" anywhere counts, including one inside a comment, so a
  // commented-out version line also fails the checks below.
  std::vector<size_t> versionLines;
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find("#version") != std::string::npos) versionLines.push_back(i);

  if (!source.versionLine) {
    // gtest evaluates the streamed message only on failure, so front() is called only when the
    // vector is not empty.
    EXPECT_TRUE(versionLines.empty()) << "line " << versionLines.front() + 1;
    return;
  }
  // Requires exactly one version line, at the expected index, before the text is compared.
  ASSERT_EQ(versionLines, std::vector<size_t>{source.versionLineIndex});
  EXPECT_EQ(lines[source.versionLineIndex], source.versionLine);
  // Only comments may come before the version line.
  for (size_t i = 0; i < source.versionLineIndex; ++i)
    EXPECT_EQ(lines[i].rfind("//", 0), 0u) << "line " << i + 1 << ": " << lines[i];
}

// Names each test by its resource number, such as "148"; the numbers in kSources are distinct, so
// the names are too.
INSTANTIATE_TEST_SUITE_P(AllSources, ShaderSourcesTest, testing::ValuesIn(kSources),
                         [](const auto& info) { return std::to_string(info.param.number); });

}  // namespace
