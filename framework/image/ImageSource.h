#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "resources/DataSource.h"

namespace fw {

class ImageIoException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class ImageIoExceptionFailedLoad : public ImageIoException {
 public:
  using ImageIoException::ImageIoException;
};

// A decoded image: 8 bits per channel, rows top to bottom, tightly packed.
class ImageSource {
 public:
  ImageSource(int width, int height, int channels, std::vector<uint8_t> pixels);

  int getWidth() const { return mWidth; }
  int getHeight() const { return mHeight; }
  int getChannels() const { return mChannels; }  // 3 (RGB) or 4 (RGBA)
  bool hasAlpha() const { return mChannels == 4; }
  const std::vector<uint8_t>& getPixels() const { return mPixels; }

 private:
  int mWidth, mHeight, mChannels;
  std::vector<uint8_t> mPixels;
};

using ImageSourceRef = std::shared_ptr<ImageSource>;

// Decodes by the extension of the source's path hint: "jpg"/"jpeg" or "png".
ImageSourceRef loadImage(const DataSourceRef& source);

}  // namespace fw
