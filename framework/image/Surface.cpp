/*
 * Turns a decoded image into an 8-bit surface. It shares the image's pixels when the requested
 * alpha matches the image, and converts them between three and four channels otherwise.
 */
#include "image/Surface.h"

#include <stdexcept>

namespace fw {
namespace {

std::vector<uint8_t> convertChannels(const std::vector<uint8_t>& source, int fromChannels,
                                     int toChannels) {
  const size_t pixelCount = source.size() / fromChannels;
  std::vector<uint8_t> result(pixelCount * toChannels, 255);  // 255: opaque when adding alpha
  // Only channels 0 to 2 are copied, so 4 to 3 drops alpha and 3 to 4 keeps the 255 fill.
  for (size_t i = 0; i < pixelCount; ++i)
    for (int c = 0; c < 3; ++c) result[i * toChannels + c] = source[i * fromChannels + c];
  return result;
}

}  // namespace

Surface8u::Surface8u(const ImageSourceRef& image, SurfaceConstraintsDefault,
                     std::optional<bool> alpha) {
  if (!image) throw std::invalid_argument("Surface8u: no image");
  mWidth = image->getWidth();
  mHeight = image->getHeight();
  mHasAlpha = alpha.value_or(image->hasAlpha());
  // Shares ownership of the image while pointing at its pixel vector, so the pixels live as long
  // as the surface does.
  if (mHasAlpha == image->hasAlpha())
    mData = std::shared_ptr<const std::vector<uint8_t>>(image, &image->getPixels());
  else
    mData = std::make_shared<const std::vector<uint8_t>>(
        convertChannels(image->getPixels(), image->getChannels(), getChannelCount()));
}

const std::vector<uint8_t>& Surface8u::getData() const {
  static const std::vector<uint8_t> kNoPixels;
  return mData ? *mData : kNoPixels;
}

}  // namespace fw
