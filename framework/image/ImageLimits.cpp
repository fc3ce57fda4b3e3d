/*
 * Checks decoded image dimensions before the pixel storage is allocated, and returns the byte
 * count.
 */
#include "image/ImageLimits.h"

#include <string>

#include "image/ImageSource.h"

namespace fw {

size_t checkedImageBytes(uint64_t width, uint64_t height, int channels) {
  if (width == 0 || height == 0)
    throw ImageIoExceptionFailedLoad("image has no pixels (" + std::to_string(width) + " x " +
                                     std::to_string(height) + ")");
  if (width > kMaxImageSide || height > kMaxImageSide)
    throw ImageIoExceptionFailedLoad("image of " + std::to_string(width) + " x " +
                                     std::to_string(height) + " pixels exceeds the limit of " +
                                     std::to_string(kMaxImageSide) + " per side");
  // Computed in 64 bits; the largest case, 16384 × 16384 × 4 channels, is 1,073,741,824 bytes.
  return static_cast<size_t>(width * height * static_cast<uint64_t>(channels));
}

}  // namespace fw
