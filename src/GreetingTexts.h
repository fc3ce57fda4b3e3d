#pragma once

#include <string>

#include "geometry/Vector.h"

// The three texts written in the block font, and where and how each of their characters is
// drawn at scene time t. Positions are in glyph cells.
namespace greetings {

// The web site named for the music: ours, so a reserved name.
constexpr char kMusicDomain[] = "quillmere.example";

// Built once; every frame draws every character of its text.
const std::string& greeting1Text();
const std::string& greeting2Text();
const std::string& scrollerText();

struct GlyphPlacement {
  float x = 0;
  float y = 0;
  fw::Vec4f colour;
  double d = 0;
  double e = 0;
};

// One handle swinging along Lissajous curves, climbing toward the camera.
class Greeting1Layout {
 public:
  explicit Greeting1Layout(float t);
  fw::Vec3f translation() const;
  GlyphPlacement at(int i) const;

 private:
  float mT, mT4;
  double mK;
  float mRed, mGreen;
};

// Two names riding a sine wave along their line, plain and white.
class Greeting2Layout {
 public:
  explicit Greeting2Layout(float t);
  static fw::Vec3f translation();
  static float angle();
  GlyphPlacement at(int i) const;

 private:
  float mT5;
};

// The credits running past fast on a sine wave in cycling colours.
class ScrollerLayout {
 public:
  explicit ScrollerLayout(float t);
  static fw::Vec3f translation();
  static float angle();
  GlyphPlacement at(int i) const;

 private:
  float mT, mT4, mT5;
  double mK;
  float mRed, mGreen, mBlue;
};

}  // namespace greetings
