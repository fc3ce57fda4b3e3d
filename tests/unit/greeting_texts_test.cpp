/*
 * Checks the greeting and scroller texts and the layouts that place their letters over scene time.
 * Each layout is built for one time and gives the placement of letter i. A placement holds x and
 * y, a colour, and two values d and e that follow from x and y through fixed sine curves. The text
 * tests pin exact strings, lengths and padding. They also check that the block font has a glyph
 * for every character the texts use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "BlockFont.h"
#include "GreetingTexts.h"

namespace {

std::string spaces(int n) {
  return std::string(n, ' ');
}

TEST(GreetingTexts, GreetingsSpellTheirNames) {
  EXPECT_EQ(greetings::greeting1Text(), "tovika");
  // 8 letters, 7 spaces, 11 characters and 89 trailing spaces make up the 115 characters that the
  // second layout test walks through.
  EXPECT_EQ(greetings::greeting2Text(), "mirabelk" + spaces(7) + "ivra pellow" + spaces(89));
  EXPECT_EQ(greetings::greeting2Text().size(), 115u);
}

TEST(GreetingTexts, TheScrollerRunsTheCreditsAfterALeadOfSpaces) {
  const std::string domain = greetings::kMusicDomain;
  const std::string expected =
      spaces(148) + "first" + spaces(3) + "opengl" + spaces(4) + "demo" + spaces(3) + "by" +
      spaces(3) + "tallowin" + spaces(22) + "credits" + spaces(2) + "to:" + spaces(4) +
      "orvalen for codehelping" + spaces(8) + "dunmark for textures" + spaces(6) + domain +
      " for musix" + spaces(8) + "greetings to:" + spaces(2) + "kelvra," + spaces(2) + "sorvind," +
      spaces(2) + "and" + spaces(2) + "everyone" + spaces(2) + "else" + spaces(2) + "at" +
      spaces(2) + "the party" + spaces(2) + "and" + spaces(2) + "special" + spaces(2) + "thx" +
      spaces(2) + "to" + spaces(2) + "pelmora" + spaces(2) + "for" + spaces(2) + "hosting!!!" +
      spaces(123);
  EXPECT_EQ(greetings::scrollerText(), expected);
  // Everything except the domain adds up to 539 characters, 148 of them leading spaces and 123
  // trailing.
  EXPECT_EQ(greetings::scrollerText().size(), 539 + domain.size());
}

TEST(GreetingTexts, TheMusicSiteIsAReservedNameTheFontCanDraw) {
  const std::string domain = greetings::kMusicDomain;
  const std::string reserved = ".example";
  ASSERT_GT(domain.size(), reserved.size());
  EXPECT_EQ(domain.substr(domain.size() - reserved.size()), reserved);
  for (char c : domain)
    EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-') << c;
}

TEST(GreetingTexts, EveryCharacterHasAGlyph) {
  for (const std::string& text :
       {greetings::greeting1Text(), greetings::greeting2Text(), greetings::scrollerText()})
    for (char c : text) EXPECT_NE(blockGlyphRow(c), kNoBlockGlyph) << "'" << c << "'";
}

TEST(GreetingTexts, TheLastLetterOfTheScrollerIsFollowedBySpacesOnly) {
  const std::string text = greetings::scrollerText();
  // With 123 trailing spaces, the final '!' sits 124 places from the end.
  const size_t last = text.size() - 124;
  EXPECT_EQ(text[last], '!');
  EXPECT_EQ(text.find_first_not_of(' ', last + 1), std::string::npos);
  EXPECT_EQ(text.find_first_not_of(' '), 148u);
}

// Scene times across each element's window.
std::vector<float> timesBetween(float from, float to) {
  std::vector<float> times;
  // The 0.37 s steps add up in float, so the last sample lands somewhere in the final 0.37 s
  // before the end.
  for (float t = from; t < to; t += 0.37f) times.push_back(t);
  return times;
}

TEST(Greeting1Layout, LettersSwingWithinTheirBoxInRedAndGreenOnly) {
  for (float t : timesBetween(9.71f, 69)) {
    const greetings::Greeting1Layout layout(t);
    for (int i = 0; i < 6; ++i) {
      const greetings::GlyphPlacement p = layout.at(i);
      EXPECT_GE(p.x, 5);
      EXPECT_LE(p.x, 75);
      EXPECT_GE(p.y, -12);
      EXPECT_LE(p.y, 32);
      EXPECT_EQ(p.colour.b, 0);
      EXPECT_LE(std::abs(p.colour.a), 0.3f);
      // d and e come from the placed x and y, so these hold wherever the swing puts the letter.
      EXPECT_NEAR(p.d, 1.2 * std::sin(0.021 * p.x), 1e-12);
      EXPECT_NEAR(p.e, 2.1 * std::sin(0.08 * p.y), 1e-12);
    }
  }
}

TEST(Greeting1Layout, TheGroupClimbsAndAdvancesEverySecond) {
  // One second raises y by 10.2 and z by 100.2, so at 21 the group is near y 1214.2 and z -395.8.
  const fw::Vec3f at20 = greetings::Greeting1Layout(20).translation();
  const fw::Vec3f at21 = greetings::Greeting1Layout(21).translation();
  EXPECT_FLOAT_EQ(at20.x, -250);
  EXPECT_NEAR(at21.y - at20.y, 10.2, 1e-3);
  EXPECT_NEAR(at21.z - at20.z, 100.2, 1e-3);
  EXPECT_NEAR(at20.y, 1204, 1e-3);
  EXPECT_NEAR(at20.z, -496, 1e-3);
}

TEST(Greeting2Layout, PlainWhiteLettersTwelveCellsApartMovingFiveCellsASecond) {
  for (float t : timesBetween(15.1f, 68)) {
    const greetings::Greeting2Layout now(t), later(t + 1);
    for (int i = 0; i < 115; ++i) {
      const greetings::GlyphPlacement p = now.at(i);
      // Letters sit 12 cells apart and all move left 5 cells a second: letter 0 at t = 15.1 is at
      // 8 - 75.5 = -67.5.
      EXPECT_NEAR(p.x, 8 - 5 * t + 12 * i, 1e-3);
      EXPECT_NEAR(later.at(i).x - p.x, -5, 1e-3);
      EXPECT_GE(p.y, -4);
      EXPECT_LE(p.y, 6);
      EXPECT_EQ(p.colour, fw::Vec4f(1, 1, 1, 1));
      EXPECT_EQ(p.d, 0);
      EXPECT_EQ(p.e, 0);
    }
  }
}

TEST(ScrollerLayout, LettersFortyCellsApartRunPastAtSeventyFiveCellsASecond) {
  for (float t : timesBetween(71.1f, 240)) {
    const greetings::ScrollerLayout layout(t);
    for (int i = 0; i < 560; i += 7) {
      const greetings::GlyphPlacement p = layout.at(i);
      // The bound grows with 75 t, since the float rounding of x grows with the size of the time
      // term.
      EXPECT_NEAR(p.x, 8 - 75.0 * t + 40 * i, 2e-3 * (75 * t));
      EXPECT_GE(p.y, -6);
      EXPECT_LE(p.y, 8);
      EXPECT_LE(std::abs(p.colour.a), 0.3f);
      EXPECT_NEAR(p.d, 1.2 * std::sin(0.021 * p.x), 1e-12);
      EXPECT_NEAR(p.e, 2.1 * std::sin(0.08 * p.y), 1e-12);
    }
  }
}

TEST(ScrollerLayout, TheFirstLetterPassesCellZeroEightSecondsAfterTheStart) {
  // Letter 148 is the first non-space character. It reaches x = 0 when 75 t = 8 + 40 x 148 = 5928,
  // that is at about 79.04 s, about eight seconds after 71 s. At 71.01 it sits at 8 - 5325.75 +
  // 5920 = 602.25.
  const double passing = (8 + 40 * 148) / 75.0;
  EXPECT_NEAR(greetings::ScrollerLayout(71.01f).at(148).x, 603, 1);
  EXPECT_GT(greetings::ScrollerLayout(static_cast<float>(passing - 0.01)).at(148).x, 0);
  EXPECT_LT(greetings::ScrollerLayout(static_cast<float>(passing + 0.01)).at(148).x, 0);
}

}  // namespace
