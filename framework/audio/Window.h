#pragma once

#include <cstddef>
#include <vector>

namespace fw::audio {

// Symmetric Blackman window: w(i) = 0.42 - 0.5 cos(2 pi i / (n - 1)) + 0.08 cos(4 pi i / (n - 1)).
std::vector<float> blackmanWindow(size_t size);

}  // namespace fw::audio
