/*
 * Round-trips pictures through the JPEG encoder and the image loader. A picture of four flat
 * quadrants is encoded in several variants and decoded back to 8-bit RGB, and its corner pixels
 * are compared with the colours drawn. Broken, truncated and forged inputs must raise the
 * failed-load exception, whose message names the file. The loader receives the bytes through a
 * data source that carries a path, and the tests expect it to choose the decoder from that path's
 * extension.
 */
#include <gtest/gtest.h>

// clang-format off
// clang-format on

#include <cstdlib>
#include <string>
#include <vector>

#include "JpegEncoder.h"
#include "image/ImageSource.h"

namespace {

using fw::ImageIoException;
using fw::ImageIoExceptionFailedLoad;

struct Rgb {
  int r, g, b;
};

// Four flat quadrants, each a whole number of 8 x 8 blocks where the size allows, so JPEG
// keeps their colours: the order of rows and of channels shows in the decoded picture.
constexpr Rgb kTopLeft{220, 30, 30}, kTopRight{30, 200, 40}, kBottomLeft{40, 40, 210},
    kBottomRight{250, 250, 250};

// Splits at width / 2 and height / 2 rounded down. For 13 x 7, columns 6 to 12 count as right and
// rows 3 to 6 as bottom, and a 1 x 1 picture is entirely bottom right.
Rgb quadrantColor(int x, int y, int width, int height) {
  const bool right = x >= width / 2, bottom = y >= height / 2;
  if (bottom) return right ? kBottomRight : kBottomLeft;
  return right ? kTopRight : kTopLeft;
}

int greyOf(const Rgb& c) {
  // The integer weights sum to 1000; the top-left colour 220, 30, 30 gives 86810 / 1000 = 86.
  return (c.r * 299 + c.g * 587 + c.b * 114) / 1000;
}

std::vector<uint8_t> encodeQuadrants(int width, int height, const JpegEncoding& encoding) {
  // The callback fills row y with one byte per pixel for one component, and with interleaved R, G,
  // B bytes otherwise.
  return encodeJpeg(width, height, encoding, [&](int y, uint8_t* row) {
    for (int x = 0; x < width; ++x) {
      const Rgb c = quadrantColor(x, y, width, height);
      if (encoding.components == 1) {
        row[x] = static_cast<uint8_t>(greyOf(c));
      } else {
        row[3 * x] = static_cast<uint8_t>(c.r);
        row[3 * x + 1] = static_cast<uint8_t>(c.g);
        row[3 * x + 2] = static_cast<uint8_t>(c.b);
      }
    }
  });
}

fw::ImageSourceRef load(std::vector<uint8_t> bytes, const std::string& path = "pic.jpg") {
  return fw::loadImage(std::make_shared<fw::DataSource>(std::move(bytes), path));
}

void expectPixelNear(const fw::ImageSource& image, int x, int y, const Rgb& expected,
                     int tolerance) {
  // Assumes three bytes per pixel in rows of getWidth() pixels, top row first, which the decode
  // test checks before it samples.
  const uint8_t* p = image.getPixels().data() + (static_cast<size_t>(y) * image.getWidth() + x) * 3;
  EXPECT_NEAR(p[0], expected.r, tolerance) << "red at " << x << "," << y;
  EXPECT_NEAR(p[1], expected.g, tolerance) << "green at " << x << "," << y;
  EXPECT_NEAR(p[2], expected.b, tolerance) << "blue at " << x << "," << y;
}

struct DecodeCase {
  const char* name;
  int width, height;
  JpegEncoding options;
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
  *os << c.width << "x" << c.height << (c.options.components == 1 ? " grey" : " RGB")
      << (c.options.subsample420 ? " 4:2:0" : "") << (c.options.progressive ? " progressive" : "")
      << " quality " << c.options.quality;
}

class JpegDecode : public testing::TestWithParam<DecodeCase> {};

// A tolerance of 6 per channel covers JPEG rounding of the flat colours. For one component the
// expected value is that colour's grey, repeated in all three channels.
TEST_P(JpegDecode, GivesRgbRowsTopFirstWithTheEncodedColours) {
  const DecodeCase& c = GetParam();
  const fw::ImageSourceRef image = load(encodeQuadrants(c.width, c.height, c.options));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->getWidth(), c.width);
  EXPECT_EQ(image->getHeight(), c.height);
  EXPECT_EQ(image->getChannels(), 3);
  EXPECT_FALSE(image->hasAlpha());
  ASSERT_EQ(image->getPixels().size(), static_cast<size_t>(c.width) * c.height * 3);
  // Sample each quadrant's inner corner pixel, away from the edges that JPEG blurs.
  const int w = c.width, h = c.height;
  for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) {
    Rgb expected = quadrantColor(x, y, w, h);
    if (c.options.components == 1)
      expected = {greyOf(expected), greyOf(expected), greyOf(expected)};
    expectPixelNear(*image, x, y, expected, 6);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Variants, JpegDecode,
    testing::Values(DecodeCase{"baseline444", 32, 16, {}},
                    DecodeCase{"subsampled420", 32, 32, {3, true, false, 95}},
                    DecodeCase{"progressive", 32, 16, {3, false, true, 95}},
                    DecodeCase{"greyscale", 16, 16, {1, false, false, 95}},
                    // Sizes that are not whole blocks, odd row lengths in bytes.
                    DecodeCase{"oddSize", 13, 7, {3, false, false, 100}},
                    DecodeCase{"onePixel", 1, 1, {3, false, false, 100}}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

TEST(JpegLoad, AcceptsTheJpegExtensionInAnyCase) {
  const std::vector<uint8_t> bytes = encodeQuadrants(16, 16, {});
  // A dot in a directory name must not be taken for the extension.
  for (const char* path : {"a.jpg", "a.jpeg", "dir.x/A.JPG", "../resources/b.Jpeg"}) {
    const fw::ImageSourceRef image = load(bytes, path);
    EXPECT_EQ(image->getWidth(), 16) << path;
  }
}

// Bytes of a valid JPEG with the frame header's height and width replaced.
std::vector<uint8_t> withFrameSize(std::vector<uint8_t> bytes, int width, int height) {
  for (size_t i = 0; i + 8 < bytes.size(); ++i) {
    // 0xFFC0 and 0xFFC2 start baseline and progressive frame headers. The marker is followed by a
    // two-byte length and a precision byte, then by height and width as big-endian 16-bit values
    // at offsets 5 to 8. The loop bound keeps all four writes inside the buffer.
    if (bytes[i] == 0xFF && (bytes[i + 1] == 0xC0 || bytes[i + 1] == 0xC2)) {
      bytes[i + 5] = static_cast<uint8_t>(height >> 8);
      bytes[i + 6] = static_cast<uint8_t>(height & 0xFF);
      bytes[i + 7] = static_cast<uint8_t>(width >> 8);
      bytes[i + 8] = static_cast<uint8_t>(width & 0xFF);
      return bytes;
    }
  }
  ADD_FAILURE() << "no frame header found";
  return bytes;
}

// Bytes of a valid JPEG cut halfway between the start of its scan and its end.
std::vector<uint8_t> cutInsideScan(const std::vector<uint8_t>& bytes) {
  // 0xFFDA starts the scan. The cut keeps everything up to the midpoint between it and the end, so
  // a marker at 600 in 1000 bytes leaves 800 bytes.
  for (size_t i = 0; i + 1 < bytes.size(); ++i)
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xDA)
      return std::vector<uint8_t>(bytes.begin(), bytes.begin() + (i + bytes.size()) / 2);
  ADD_FAILURE() << "no scan found";
  return bytes;
}

struct BadJpegCase {
  const char* name;
  std::vector<uint8_t> bytes;
};

std::vector<BadJpegCase> badJpegs() {
  const std::vector<uint8_t> good = encodeQuadrants(64, 64, {});
  std::vector<uint8_t> random(500);
  // A fixed seed gives the same bytes on every run with the same C library.
  std::srand(7);
  for (uint8_t& b : random) b = static_cast<uint8_t>(std::rand());
  // withoutEndMarker drops the final two-byte end-of-image marker. zeroHeight keeps a valid file
  // but declares an empty picture.
  return {
      {"empty", {}},
      {"randomBytes", random},
      {"pngSignature", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13}},
      {"headerOnly", std::vector<uint8_t>(good.begin(), good.begin() + 40)},
      {"truncatedTables", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 4)},
      {"truncatedScan", cutInsideScan(good)},
      {"withoutEndMarker", std::vector<uint8_t>(good.begin(), good.end() - 2)},
      // A header that would ask for 12 GB must fail before any allocation.
      {"hugeFrame", withFrameSize(good, 65000, 65000)},
      {"zeroHeight", withFrameSize(good, 64, 0)},
  };
}

TEST(JpegLoad, RaisesFailedLoadForDataThatDoesNotDecode) {
  for (const BadJpegCase& c : badJpegs()) {
    SCOPED_TRACE(c.name);
    try {
      // Only the failed-load type is caught: any other exception escapes and fails the test, and a
      // normal return reaches ADD_FAILURE.
      load(c.bytes, "../resources/broken.jpg");
      ADD_FAILURE() << "no exception";
    } catch (const ImageIoExceptionFailedLoad& e) {
      EXPECT_NE(std::string(e.what()).find("broken.jpg"), std::string::npos) << e.what();
    }
  }
}

TEST(JpegLoad, FailedLoadBelongsToTheImageIoFamily) {
  // Three bytes under the default .jpg path fail, and the error is caught through its
  // ImageIoException base.
  EXPECT_THROW(load({1, 2, 3}), ImageIoException);
}

TEST(JpegLoad, JpegBytesUnderThePngExtensionFail) {
  // The .png extension selects the PNG decoder, so valid JPEG bytes must be rejected.
  EXPECT_THROW(load(encodeQuadrants(8, 8, {}), "pic.png"), ImageIoExceptionFailedLoad);
}

}  // namespace
