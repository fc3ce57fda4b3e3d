/*
 * Checks in the constructor that an image's shape and its byte count agree, so every ImageSource
 * holds exactly width × height × channels bytes, with 3 or 4 channels.
 */
#include "image/ImageSource.h"

#include <stdexcept>
#include <string>

namespace fw {

ImageSource::ImageSource(int width, int height, int channels, std::vector<uint8_t> pixels)
    : mWidth(width), mHeight(height), mChannels(channels), mPixels(std::move(pixels)) {
  if (width <= 0 || height <= 0 || (channels != 3 && channels != 4))
    throw std::invalid_argument("ImageSource: bad shape " + std::to_string(width) + " x " +
                                std::to_string(height) + " x " + std::to_string(channels));
  // For example, a 2 x 3 RGB image needs 18 bytes; a vector of 17 or 19 bytes throws.
  if (mPixels.size() != static_cast<size_t>(width) * height * channels)
    throw std::invalid_argument("ImageSource: " + std::to_string(mPixels.size()) +
                                " bytes do not match the shape");
}

}  // namespace fw
