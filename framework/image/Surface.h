#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "image/ImageSource.h"

namespace fw {

struct SurfaceConstraintsDefault {};

// CPU copy of an image, 8 bits per channel, rows top to bottom, tightly packed.
class Surface8u {
 public:
  Surface8u() = default;
  // alpha: nullopt leaves the choice to the image; true adds an opaque alpha channel to an
  // image without one, false drops it. When the layout already matches, the surface shares
  // the image's immutable pixels instead of copying them.
  Surface8u(const ImageSourceRef& image, SurfaceConstraintsDefault = {},
            std::optional<bool> alpha = std::nullopt);

  explicit operator bool() const { return mWidth > 0; }
  int getWidth() const { return mWidth; }
  int getHeight() const { return mHeight; }
  bool hasAlpha() const { return mHasAlpha; }
  int getChannelCount() const { return mHasAlpha ? 4 : 3; }
  const std::vector<uint8_t>& getData() const;

 private:
  int mWidth = 0, mHeight = 0;
  bool mHasAlpha = false;
  std::shared_ptr<const std::vector<uint8_t>> mData;
};

}  // namespace fw
