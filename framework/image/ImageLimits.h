#pragma once

#include <cstddef>
#include <cstdint>

namespace fw {

// Larger than any texture GL implementations accept, small enough that a hostile header
// cannot make the decoder reserve more than 1 GiB.
inline constexpr uint32_t kMaxImageSide = 16384;

// Bytes of a tightly packed 8-bit image; raises ImageIoExceptionFailedLoad for an empty
// image or one larger than kMaxImageSide on either side.
size_t checkedImageBytes(uint64_t width, uint64_t height, int channels);

}  // namespace fw
