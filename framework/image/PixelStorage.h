#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fw {

// Zeroed storage for the pixels of a decoded image. A large one is laid out in huge pages
// where the kernel offers them: in small pages a 4096 x 3072 RGB image takes over 9,000 page
// faults, which are costly on virtual machines.
std::vector<uint8_t> makePixelStorage(size_t bytes);

}  // namespace fw
