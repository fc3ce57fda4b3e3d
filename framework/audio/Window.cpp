/*
 * Builds a symmetric Blackman window by evaluating its cosine terms in double, with an angle step
 * of 2π/(n−1), and storing each value as float.
 */
#include "audio/Window.h"

#include <cmath>
#include <numbers>

namespace fw::audio {

std::vector<float> blackmanWindow(size_t size) {
  std::vector<float> window(size, 1.0f);
  // Sizes 0 and 1 return the all-ones vector as it is, since size - 1 would divide by zero. For
  // size 5, both ends give 0.42 - 0.5 + 0.08 = 0 and the middle, at x = π, gives 1.
  if (size < 2) return window;
  const double step = 2.0 * std::numbers::pi / static_cast<double>(size - 1);
  for (size_t i = 0; i < size; ++i) {
    const double x = step * static_cast<double>(i);
    window[i] = static_cast<float>(0.42 - 0.5 * std::cos(x) + 0.08 * std::cos(2.0 * x));
  }
  return window;
}

}  // namespace fw::audio
