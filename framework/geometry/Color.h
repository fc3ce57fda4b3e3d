/*
 * Plain float RGB and RGBA colours with constexpr constructors and named constants; nothing clamps
 * the components to 0..1.
 */
#pragma once

namespace fw {

struct Color {
  float r = 0, g = 0, b = 0;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue) : r(red), g(green), b(blue) {}
  static constexpr Color white() { return {1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0}; }
};

struct ColorA {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr ColorA() = default;
  constexpr ColorA(float red, float green, float blue, float alpha = 1)
      : r(red), g(green), b(blue), a(alpha) {}
  // This constructor is not explicit, so a Color converts implicitly wherever a ColorA is
  // expected, keeping its rgb and taking alpha 1 unless one is given.
  constexpr ColorA(const Color& c, float alpha = 1) : r(c.r), g(c.g), b(c.b), a(alpha) {}
  static constexpr ColorA white() { return {1, 1, 1, 1}; }
};

}  // namespace fw
