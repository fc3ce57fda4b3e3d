/*
 * Checks fw::loadImage, fw::ImageSource construction and fw::makePixelStorage. loadImage raises
 * ImageIoExceptionFailedLoad for a null source or for a path whose extension it has no decoder
 * for, with text naming the path and the word "extension". ImageSource raises
 * std::invalid_argument when the buffer size differs from width × height × channels, when a
 * dimension is zero or negative, or for one or two channels even when the size matches.
 * makePixelStorage returns a zero-filled vector of exactly the size asked for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "image/ImageSource.h"
#include "image/PixelStorage.h"

namespace {

using fw::ImageIoExceptionFailedLoad;

// The same four bytes under every name, so only the path differs from call to call.
fw::DataSourceRef sourceNamed(const std::string& path) {
  return std::make_shared<fw::DataSource>(std::vector<uint8_t>{0x47, 0x49, 0x46, 0x38}, path);
}

TEST(LoadImage, RaisesFailedLoadNamingTheExtensionItHasNoDecoderFor) {
  // No extension, a dot only in a directory name, and a known extension followed by another must
  // all fail like an unknown one.
  for (const char* path :
       {"picture.gif", "picture.bmp", "picture", "dir.png/picture", "a.jpg.bak"}) {
    SCOPED_TRACE(path);
    try {
      fw::loadImage(sourceNamed(path));
      ADD_FAILURE() << "no exception";
    } catch (const ImageIoExceptionFailedLoad& e) {
      const std::string text = e.what();
      EXPECT_NE(text.find(path), std::string::npos) << text;
      EXPECT_NE(text.find("extension"), std::string::npos) << text;
    }
  }
}

TEST(LoadImage, RaisesFailedLoadWithoutASource) {
  EXPECT_THROW(fw::loadImage(nullptr), ImageIoExceptionFailedLoad);
}

TEST(ImageSource, RejectsPixelsThatDoNotMatchItsShape) {
  struct Case {
    int width, height, channels;
    size_t bytes;
  };
  // One byte short, one byte over, matching sizes with one or two channels, a zero width and a
  // negative height.
  for (const Case& c : {Case{2, 2, 3, 11}, Case{2, 2, 3, 13}, Case{2, 2, 2, 8}, Case{2, 2, 1, 4},
                        Case{0, 2, 3, 0}, Case{2, -1, 3, 0}}) {
    EXPECT_THROW(fw::ImageSource(c.width, c.height, c.channels, std::vector<uint8_t>(c.bytes)),
                 std::invalid_argument)
        << c.width << " x " << c.height << " x " << c.channels << ", " << c.bytes << " bytes";
  }
}

// Sizes around the 2 MiB pages that large buffers are advised into.
TEST(PixelStorage, IsZeroedStorageOfTheSizeAskedFor) {
  constexpr size_t kMiB = size_t{1} << 20;
  // Zero, one, just below and just above 2 MiB, and a 4096 × 3072 × 3 buffer.
  for (size_t bytes : {size_t{0}, size_t{1}, 2 * kMiB - 1, 2 * kMiB + 3, 4096 * 3072 * size_t{3}}) {
    SCOPED_TRACE(bytes);
    const std::vector<uint8_t> pixels = fw::makePixelStorage(bytes);
    EXPECT_EQ(pixels.size(), bytes);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0), static_cast<std::ptrdiff_t>(bytes));
  }
}

}  // namespace
