/*
 * Builds the three texts once, on first call, and computes where each character goes at scene time
 * t. Each layout's constructor fixes one frame's time-derived values: the cosine factor mK,
 * between 0.9 and 1.5, and the colour channels. at(i) then places character i, and translation and
 * angle give the frame the whole text is drawn in.
 */
#include "GreetingTexts.h"

#include <cmath>

namespace greetings {
namespace {

constexpr double kPi = 3.141592653589793;

struct Piece {
  const char* text;
  int spacesAfter;
};

constexpr Piece kScrollerPieces[] = {
    {"first", 3},
    {"opengl", 4},
    {"demo", 3},
    {"by", 3},
    {"tallowin", 22},
    {"credits", 2},
    {"to:", 4},
    {"orvalen for codehelping", 8},
    {"dunmark for textures", 6},
    {nullptr, 8},  // the music's site and what it gave, spelt out below
    {"greetings to:", 2},
    {"kelvra,", 2},
    {"sorvind,", 2},
    {"and", 2},
    {"everyone", 2},
    {"else", 2},
    {"at", 2},
    {"the party", 2},
    {"and", 2},
    {"special", 2},
    {"thx", 2},
    {"to", 2},
    {"pelmora", 2},
    {"for", 2},
    {"hosting!!!", 123},
};

// d and e stretch each glyph from where it stands.
void setStretch(GlyphPlacement& p) {
  // Example: x 75 and y 10 give d about 1.2 and e about 1.51.
  p.d = 1.2 * std::sin(0.021 * p.x);
  p.e = 2.1 * std::sin(0.08 * p.y);
}

}  // namespace

const std::string& greeting1Text() {
  static const std::string text = "tovika";
  return text;
}

const std::string& greeting2Text() {
  static const std::string text =
      "mirabelk" + std::string(7, ' ') + "ivra pellow" + std::string(89, ' ');
  return text;
}

const std::string& scrollerText() {
  static const std::string text = [] {
    // The text starts with 148 spaces. A piece with null text becomes kMusicDomain plus " for
    // musix", and each piece is followed by its own count of spaces.
    std::string pieces(148, ' ');
    for (const Piece& piece : kScrollerPieces) {
      pieces += piece.text ? piece.text : std::string(kMusicDomain) + " for musix";
      pieces.append(piece.spacesAfter, ' ');
    }
    return pieces;
  }();
  return text;
}

Greeting1Layout::Greeting1Layout(float t)
    : mT(t),
      mT4(4 * t),
      mK(0.3 * std::cos(0.2 * t) + 1.2),
      mRed(static_cast<float>(std::cos(2.0 * t))),
      mGreen(static_cast<float>(std::cos(4.0 * t)) - static_cast<float>(std::cos(-2.013 * t))) {}

fw::Vec3f Greeting1Layout::translation() const {
  return fw::Vec3f(-250, 10.2f * mT + 1000, 100.2f * mT - 2500);
}

GlyphPlacement Greeting1Layout::at(int i) const {
  // Worked through at t 0 and i 0: mK is 1.5, a is 0 and wave is 0, so x is 75, y is 10 and alpha
  // is 0. Alpha swings between -0.3 and 0.3.
  const double a = i / (kPi * mK);
  GlyphPlacement p;
  const double wave = std::sin(a - 0.14 * mT4);
  p.x = static_cast<float>(35 * std::cos(0.26 * mT4 + a)) + 40;
  p.y = static_cast<float>(22 * wave) + 10;
  p.colour = fw::Vec4f(mRed, mGreen, 0, static_cast<float>(wave) * 0.3f);
  setStretch(p);
  return p;
}

Greeting2Layout::Greeting2Layout(float t) : mT5(5 * t) {}

fw::Vec3f Greeting2Layout::translation() {
  return fw::Vec3f(-90, 150, -5800);
}

float Greeting2Layout::angle() {
  return 90;
}

GlyphPlacement Greeting2Layout::at(int i) const {
  GlyphPlacement p;
  // Characters sit 12 units apart and slide toward lower x at 5 units a second: at t 0, character
  // 1 is at 20. No stretch is set, so d and e stay 0.
  p.x = static_cast<float>((8 - mT5) + 12.0 * i);
  p.y = static_cast<float>(5 * std::sin(0.3 * i + 0.45 * mT5)) + 1;
  p.colour = fw::Vec4f(1, 1, 1, 1);
  return p;
}

ScrollerLayout::ScrollerLayout(float t)
    : mT(t),
      mT4(4 * t),
      mT5(5 * t),
      mK(0.3 * std::cos(0.2 * t) + 1.2),
      mRed(static_cast<float>(std::cos(3.0 * t))),
      mGreen(static_cast<float>(std::cos(4.0 * t)) - static_cast<float>(std::cos(-2.013 * t))),
      mBlue(static_cast<float>(std::cos(3.0 * t)) - static_cast<float>(std::cos(-1.013 * t))) {}

fw::Vec3f ScrollerLayout::translation() {
  return fw::Vec3f(30, 150, -7800);
}

float ScrollerLayout::angle() {
  return 45;
}

GlyphPlacement ScrollerLayout::at(int i) const {
  const double a = i / (kPi * mK);
  GlyphPlacement p;
  // Spacing is 40 and the drift is 75 units a second: at t 72, character 0 is at -5392.
  p.x = static_cast<float>((8 - (15 * mT) * 5) + 40.0 * i);
  p.y = static_cast<float>(7 * std::sin(0.2 * i + 0.55 * mT5)) + 1;
  const float wave = static_cast<float>(std::sin(a - 0.14 * mT4));
  p.colour = fw::Vec4f(mRed, mGreen, mBlue, wave * 0.3f);
  setStretch(p);
  return p;
}

}  // namespace greetings
