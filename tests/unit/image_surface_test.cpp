/*
 * Checks how Surface8u takes its pixels from an ImageSource. An empty alpha argument keeps the
 * image's layout, true keeps alpha or adds it as 255 after each RGB triple, and false keeps RGB or
 * strips alpha. When no conversion is needed the surface holds the image's own pixel vector, which
 * outlives the caller's reference to the image. A default surface is empty and tests false, and a
 * null image raises std::invalid_argument.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "image/Surface.h"

namespace {

using fw::ImageSource;
using fw::Surface8u;
using fw::SurfaceConstraintsDefault;

const std::vector<uint8_t> kRgb{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
// The alpha bytes 40 to 70 differ from every colour byte, so whether alpha was kept or dropped
// shows in the data.
const std::vector<uint8_t> kRgba{1, 2, 3, 40, 4, 5, 6, 50, 7, 8, 9, 60, 10, 11, 12, 70};

fw::ImageSourceRef rgbImage() {
  return std::make_shared<ImageSource>(2, 2, 3, kRgb);
}
fw::ImageSourceRef rgbaImage() {
  return std::make_shared<ImageSource>(2, 2, 4, kRgba);
}

struct AlphaCase {
  const char* name;
  bool imageHasAlpha;
  std::optional<bool> alpha;
  std::vector<uint8_t> expected;
};

TEST(Surface8u, TakesTheImagesPixelsWithTheAlphaChannelAskedFor) {
  const std::vector<AlphaCase> cases{
      {"rgbLeftToImage", false, std::nullopt, kRgb},
      {"rgbaLeftToImage", true, std::nullopt, kRgba},
      {"rgbWithoutAlpha", false, false, kRgb},
      {"rgbaWithAlpha", true, true, kRgba},
      {"rgbGivenOpaqueAlpha",
       false,
       true,
       {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 10, 11, 12, 255}},
      {"rgbaAlphaDropped", true, false, kRgb},
  };
  for (const AlphaCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Surface8u surface(c.imageHasAlpha ? rgbaImage() : rgbImage(), SurfaceConstraintsDefault(),
                            c.alpha);
    EXPECT_TRUE(surface);
    EXPECT_EQ(surface.getWidth(), 2);
    EXPECT_EQ(surface.getHeight(), 2);
    // Only a four-channel 2 × 2 result has 16 bytes, so the expected data alone decides whether
    // alpha is expected.
    const bool alpha = c.expected.size() == 16;
    EXPECT_EQ(surface.hasAlpha(), alpha);
    EXPECT_EQ(surface.getChannelCount(), alpha ? 4 : 3);
    EXPECT_EQ(surface.getData(), c.expected);
  }
}

TEST(Surface8u, SharesTheImagesPixelsWhenTheLayoutMatches) {
  const fw::ImageSourceRef image = rgbImage();
  const Surface8u surface(image, SurfaceConstraintsDefault(), std::nullopt);
  // Same address, not just equal contents: with matching layout the surface's data is the image's
  // vector itself.
  EXPECT_EQ(&surface.getData(), &image->getPixels());
}

TEST(Surface8u, KeepsItsPixelsAfterTheImageIsReleased) {
  fw::ImageSourceRef image = rgbImage();
  const Surface8u surface(image);
  // Dropping the caller's only reference must leave the surface's pixels intact.
  image.reset();
  EXPECT_EQ(surface.getData(), kRgb);
}

TEST(Surface8u, DefaultSurfaceIsEmpty) {
  const Surface8u surface;
  EXPECT_FALSE(surface);
  EXPECT_EQ(surface.getWidth(), 0);
  EXPECT_TRUE(surface.getData().empty());
}

TEST(Surface8u, RejectsAMissingImage) {
  EXPECT_THROW(Surface8u(nullptr), std::invalid_argument);
}

}  // namespace
