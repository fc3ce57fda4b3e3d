// Finding font files through fontconfig and rendering a line of text into coverage.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "gl/FontFile.h"
#include "gl/TextRaster.h"

namespace {

using fw::findFontFile;
using fw::FontFile;
using fw::rasterizeText;

TEST(FontFileTest, ArialResolvesToArialOrItsMetricCompatibleStandIn) {
  const FontFile file = findFontFile("Arial", 12);
  EXPECT_TRUE(file.family == "Arial" || file.family == "Liberation Sans") << file.family;
  EXPECT_TRUE(std::filesystem::is_regular_file(file.path)) << file.path;
  EXPECT_GE(file.faceIndex, 0);
}

TEST(FontFileTest, AnInstalledFamilyIsTakenAsAsked) {
  const FontFile file = findFontFile("Liberation Serif", 12);
  EXPECT_EQ(file.family, "Liberation Serif");
  EXPECT_NE(file.path, findFontFile("Liberation Sans", 12).path);
}

TEST(FontFileTest, AConfigurationWithoutFontsRaisesFontNotFound) {
  FcConfig* empty = FcConfigCreate();
  try {
    findFontFile("Arial", 12, empty);
    ADD_FAILURE() << "no exception";
  } catch (const fw::FontNotFoundExc& e) {
    EXPECT_NE(std::string(e.what()).find("Arial"), std::string::npos) << e.what();
  }
  FcConfigDestroy(empty);
}

class TextRasterTest : public testing::Test {
 protected:
  static fw::TextCoverage render(const std::string& text, float size = 12) {
    return rasterizeText(text, findFontFile("Arial", size), size);
  }
  static int rowsWithInk(const fw::TextCoverage& c) {
    int rows = 0;
    for (int y = 0; y < c.height; ++y)
      rows += std::any_of(c.pixels.begin() + y * c.width, c.pixels.begin() + (y + 1) * c.width,
                          [](uint8_t v) { return v > 0; });
    return rows;
  }
};

TEST_F(TextRasterTest, EmptyTextHasNoPixels) {
  const fw::TextCoverage c = render("");
  EXPECT_EQ(c.width, 0);
  EXPECT_EQ(c.height, 0);
  EXPECT_TRUE(c.pixels.empty());
}

// At 12 pixels the line is about 14 rows (ascent 11, descent 3) with the pen starting at the
// image's left edge; capitals sit a couple of rows below the top.
TEST_F(TextRasterTest, OneLineAtThePixelSize) {
  const fw::TextCoverage c = render("Hg");
  EXPECT_EQ(c.offset, fw::Vec2i(0, 0));
  EXPECT_GE(c.height, 13);
  EXPECT_LE(c.height, 15);
  EXPECT_EQ(c.pixels.size(), static_cast<size_t>(c.width) * c.height);
  EXPECT_GE(rowsWithInk(c), 11);  // from the top of H to the bottom of g
  EXPECT_GT(render("Hg", 24).height, 2 * c.height - 3);
}

TEST_F(TextRasterTest, CoverageIsAntiAliased) {
  const fw::TextCoverage c = render("Sample, text.");
  const auto partial =
      std::count_if(c.pixels.begin(), c.pixels.end(), [](uint8_t v) { return v > 16 && v < 240; });
  EXPECT_GT(partial, 10);
  EXPECT_EQ(*std::max_element(c.pixels.begin(), c.pixels.end()), 255);
}

// A two-byte UTF-8 letter is one glyph: as wide as its unaccented letter, not two
// replacement glyphs.
TEST_F(TextRasterTest, DecodesUtf8) {
  EXPECT_EQ(render("\xC3\xA9").width, render("e").width);
  EXPECT_EQ(render("a\xC3\xA9z").width, render("aez").width);
  EXPECT_GT(render("\xC3").width, 0);  // a cut sequence still shows a replacement
}

// Kerning pairs whose glyphs stay within their advances close up by a pixel at this size.
TEST_F(TextRasterTest, AppliesKerning) {
  EXPECT_LT(render("P.").width, render("P").width + render(".").width);
  EXPECT_LT(render("Yo").width, render("Y").width + render("o").width);
}

struct OverlapCase {
  const char* first;
  const char* pair;
};

// A glyph's bitmap can reach over its advance into the next glyph's cell (f's hook over j's
// blank top-left at this size); setting the next glyph must not erase the first one's ink.
TEST_F(TextRasterTest, OverlappingGlyphsKeepEachOthersInk) {
  const OverlapCase cases[] = {{"f", "fj"}, {"W", "WT"}, {"r", "rj"}};
  for (const OverlapCase& c : cases) {
    SCOPED_TRACE(c.pair);
    const fw::TextCoverage alone = render(c.first);
    const fw::TextCoverage followed = render(c.pair);
    ASSERT_EQ(alone.offset.y, followed.offset.y);
    ASSERT_EQ(alone.offset.x, followed.offset.x);
    int erased = 0;
    for (int y = 0; y < std::min(alone.height, followed.height); ++y)
      for (int x = 0; x < alone.width; ++x)
        erased += followed.pixels[static_cast<size_t>(y) * followed.width + x] <
                  alone.pixels[static_cast<size_t>(y) * alone.width + x];
    EXPECT_EQ(erased, 0);
  }
}

}  // namespace
