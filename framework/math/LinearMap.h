#pragma once

namespace fw {

// Maps value from [inMin, inMax] onto [outMin, outMax] along the same line, without clamping:
// values outside the input range land outside the output range. An empty input range (inMin ==
// inMax) gives outMin rather than a division by zero.
template <typename T>
constexpr T lmap(T value, T inMin, T inMax, T outMin, T outMax) {
  if (inMax == inMin) return outMin;
  return outMin + (outMax - outMin) * ((value - inMin) / (inMax - inMin));
}

}  // namespace fw
