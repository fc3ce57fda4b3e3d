#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "image/ImageSource.h"

namespace fw {

struct SurfaceConstraintsDefault {};

// CPU copy of an image, 8 bits per channel.
class Surface8u {
 public:
  Surface8u() = default;
  // alpha: nullopt leaves the choice to the image.
  Surface8u(const ImageSourceRef& image, SurfaceConstraintsDefault = {},
            std::optional<bool> alpha = std::nullopt);

  explicit operator bool() const { return mWidth > 0; }
  int getWidth() const { return mWidth; }
  int getHeight() const { return mHeight; }
  bool hasAlpha() const { return mHasAlpha; }
  const std::vector<uint8_t>& getData() const { return mData; }

 private:
  int mWidth = 0, mHeight = 0;
  bool mHasAlpha = false;
  std::vector<uint8_t> mData;
};

}  // namespace fw
