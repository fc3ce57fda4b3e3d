/*
 * Tests the PNG path of the image loader with files written by libpng itself. PngSpec describes
 * one image, and encodePng writes it through an in-memory callback, optionally stopping after the
 * header chunks. load then hands those bytes to the loader under a path. The layout table checks
 * that every colour type and bit depth decodes to 8-bit RGB or RGBA with the expected bytes. The
 * bad-input table checks that damaged, truncated, oversized or foreign data raises the failed-load
 * exception, with the file name in its message.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "image/ImageSource.h"

namespace {

using fw::ImageIoExceptionFailedLoad;

// The defaults describe a 3 x 2 8-bit RGB image. rows must hold height rows of equal length,
// because encodePng splits it by rows.size() / height.
struct PngSpec {
  int width = 3, height = 2;
  int colorType = PNG_COLOR_TYPE_RGB;
  int bitDepth = 8;
  std::vector<uint8_t> rows;  // as stored in the file: packed, big-endian, row after row
  std::vector<png_color> palette{};
  std::vector<uint8_t> paletteAlpha{};  // tRNS for palette images
  int transparentGrey = -1;             // tRNS for grey images
  bool interlaced = false;
};

// libpng calls this for each block of output, and the io pointer is the vector that encodePng
// registers with png_set_write_fn.
void appendToVector(png_structp png, png_bytep data, size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// The output goes straight into memory, so a flush has nothing to do.
void flushNothing(png_structp) {}

// Writes with libpng; headerOnly stops after the header chunks, as a file cut there would.
std::vector<uint8_t> encodePng(const PngSpec& spec, bool headerOnly = false) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports write errors by jumping back here; the structs are freed and an empty vector is
  // returned.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    ADD_FAILURE() << "libpng could not write the test image";
    return {};
  }
  png_set_write_fn(png, &out, appendToVector, flushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(spec.width),
               static_cast<png_uint_32>(spec.height), spec.bitDepth, spec.colorType,
               spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!spec.palette.empty())
    png_set_PLTE(png, info, spec.palette.data(), static_cast<int>(spec.palette.size()));
  // Alpha entries apply to the palette's first indices in order, and any index past the list stays
  // opaque.
  if (!spec.paletteAlpha.empty())
    png_set_tRNS(png, info, spec.paletteAlpha.data(), static_cast<int>(spec.paletteAlpha.size()),
                 nullptr);
  if (spec.transparentGrey >= 0) {
    png_color_16 grey{};
    grey.gray = static_cast<png_uint_16>(spec.transparentGrey);
    // A null array together with a colour marks every pixel of that grey value as fully
    // transparent.
    png_set_tRNS(png, info, nullptr, 0, &grey);
  }
  // Writes the signature and the header chunks. With headerOnly the file ends here, with no image
  // data or end chunk.
  png_write_info(png, info);
  if (!headerOnly) {
    // For palette2, 2 bytes over 2 rows gives one padded byte per row.
    const size_t rowBytes = spec.rows.size() / spec.height;
    std::vector<png_bytep> rows;
    for (int y = 0; y < spec.height; ++y)
      rows.push_back(const_cast<png_bytep>(spec.rows.data() + y * rowBytes));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
  }
  png_destroy_write_struct(&png, &info);
  return out;
}

fw::ImageSourceRef load(std::vector<uint8_t> bytes, const std::string& path = "pic.png") {
  return fw::loadImage(std::make_shared<fw::DataSource>(std::move(bytes), path));
}

// Every case is 3 x 2 pixels: three on the top row, three on the bottom row.
struct LayoutCase {
  const char* name;
  PngSpec spec;
  int channels;
  std::vector<uint8_t> expected;
  int tolerance;  // 16-bit samples may round either way
};

const std::vector<png_color> kPalette{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 8, 7}};
// Palette indices 0 1 2 / 3 3 0 expand to these colours.
const std::vector<uint8_t> kPaletteRgb{255, 0, 0, 0, 255, 0, 0,   0, 255,
                                       9,   8, 7, 9, 8,   7, 255, 0, 0};

// From the table: in paletteWithTransparency, index 0 gets alpha 0, index 1 gets 128, and indices
// 2 and 3 stay 255. In the 16-bit cases, a tolerance of 1 accepts both scaling by 257 and taking
// the high byte: 0x12FE gives 18.9 or 18 against 19, and 0x00FF gives 0.99 or 0 against 1.
std::vector<LayoutCase> layoutCases() {
  // Alpha, whether from an alpha channel or from tRNS, gives four channels; all other cases give
  // three, with grey copied into R, G and B.
  return {
      {"rgb8",
       {.colorType = PNG_COLOR_TYPE_RGB,
        .rows = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 40, 50, 60, 70, 80, 90}},
       3,
       {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 40, 50, 60, 70, 80, 90},
       0},
      {"rgba8",
       {.colorType = PNG_COLOR_TYPE_RGB_ALPHA,
        .rows = {255, 0, 0, 0, 0, 255, 0, 128, 0, 0,  255, 255,
                 1,   2, 3, 4, 5, 6,   7, 8,   9, 10, 11,  12}},
       4,
       {255, 0, 0, 0, 0, 255, 0, 128, 0, 0, 255, 255, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
       0},
      {"palette8",
       {.colorType = PNG_COLOR_TYPE_PALETTE, .rows = {0, 1, 2, 3, 3, 0}, .palette = kPalette},
       3,
       kPaletteRgb,
       0},
      // 2-bit indices 0 1 2 / 3 3 0, packed high bits first, rows padded to a byte.
      {"palette2",
       {.colorType = PNG_COLOR_TYPE_PALETTE,
        .bitDepth = 2,
        .rows = {0b00011000, 0b11110000},
        .palette = kPalette},
       3,
       kPaletteRgb,
       0},
      {"paletteWithTransparency",
       {.colorType = PNG_COLOR_TYPE_PALETTE,
        .rows = {0, 1, 2, 3, 3, 0},
        .palette = kPalette,
        .paletteAlpha = {0, 128}},
       4,
       {255, 0, 0, 0, 0, 255, 0, 128, 0, 0, 255, 255, 9, 8, 7, 255, 9, 8, 7, 255, 255, 0, 0, 0},
       0},
      {"grey8",
       {.colorType = PNG_COLOR_TYPE_GRAY, .rows = {0, 128, 255, 1, 2, 3}},
       3,
       {0, 0, 0, 128, 128, 128, 255, 255, 255, 1, 1, 1, 2, 2, 2, 3, 3, 3},
       0},
      // 1-bit samples 1 0 1 / 0 1 1.
      {"grey1",
       {.colorType = PNG_COLOR_TYPE_GRAY, .bitDepth = 1, .rows = {0b10100000, 0b01100000}},
       3,
       {255, 255, 255, 0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255, 255},
       0},
      {"greyAlpha8",
       {.colorType = PNG_COLOR_TYPE_GRAY_ALPHA,
        .rows = {0, 255, 128, 0, 255, 64, 10, 20, 30, 40, 50, 60}},
       4,
       {0,  0,  0,  255, 128, 128, 128, 0,  255, 255, 255, 64,
        10, 10, 10, 20,  30,  30,  30,  40, 50,  50,  50,  60},
       0},
      {"greyWithTransparency",
       {.colorType = PNG_COLOR_TYPE_GRAY, .rows = {0, 128, 255, 128, 2, 3}, .transparentGrey = 128},
       4,
       {0,   0,   0,   255, 128, 128, 128, 0,   255, 255, 255, 255,
        128, 128, 128, 0,   2,   2,   2,   255, 3,   3,   3,   255},
       0},
      // 16-bit samples keep their high byte's weight: 0x12FE is about 19, not 254.
      {"rgb16",
       {.colorType = PNG_COLOR_TYPE_RGB,
        .bitDepth = 16,
        .rows = {0xFF, 0xFF, 0x00, 0x00, 0x12, 0xFE, 0x80, 0x80, 0x40, 0x00, 0x00, 0xFF,
                 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x01, 0xFE, 0x00,
                 0x10, 0x00, 0x20, 0x00, 0x30, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00}},
       3,
       {255, 0, 19, 128, 64, 1, 0, 255, 0, 191, 0, 253, 16, 32, 48, 1, 2, 3},
       1},
      {"rgba16",
       {.colorType = PNG_COLOR_TYPE_RGB_ALPHA,
        .bitDepth = 16,
        .rows = {0xFF, 0xFF, 0x00, 0x00, 0x12, 0xFE, 0x80, 0x80, 0x40, 0x00, 0x00, 0xFF,
                 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x01, 0xFE, 0x00,
                 0x10, 0x00, 0x20, 0x00, 0x30, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00,
                 0x04, 0x00, 0x05, 0x00, 0x06, 0x00, 0x07, 0x00, 0x08, 0x00, 0x09, 0x00}},
       4,
       {255, 0, 19, 128, 64, 1, 0, 255, 0, 191, 0, 253, 16, 32, 48, 1, 2, 3, 4, 5, 6, 7, 8, 9},
       1},
      {"grey16",
       {.colorType = PNG_COLOR_TYPE_GRAY,
        .bitDepth = 16,
        .rows = {0xFF, 0xFF, 0x12, 0xFE, 0x00, 0x00, 0x80, 0x80, 0x40, 0x00, 0x01, 0x00}},
       3,
       {255, 255, 255, 19, 19, 19, 0, 0, 0, 128, 128, 128, 64, 64, 64, 1, 1, 1},
       1},
  };
}

TEST(PngLoad, ExpandsEveryLayoutToEightBitRgbKeepingAlphaOnlyWhenPresent) {
  for (const LayoutCase& c : layoutCases()) {
    SCOPED_TRACE(c.name);
    const fw::ImageSourceRef image = load(encodePng(c.spec));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getWidth(), 3);
    EXPECT_EQ(image->getHeight(), 2);
    EXPECT_EQ(image->getChannels(), c.channels);
    EXPECT_EQ(image->hasAlpha(), c.channels == 4);
    const std::vector<uint8_t>& pixels = image->getPixels();
    ASSERT_EQ(pixels.size(), c.expected.size());
    // Comparing byte by byte makes a failure name the offending index.
    for (size_t i = 0; i < pixels.size(); ++i)
      EXPECT_NEAR(pixels[i], c.expected[i], c.tolerance) << "byte " << i;
  }
}

// The casts wrap any value above 255. That happens at 40 x 40 but not at 17 x 13, whose largest
// bytes are 240, 228 and 196.
std::vector<uint8_t> gradientRows(int width, int height) {
  std::vector<uint8_t> rows;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      rows.insert(rows.end(), {static_cast<uint8_t>(x * 15), static_cast<uint8_t>(y * 19),
                               static_cast<uint8_t>((x + y) * 7)});
  return rows;
}

TEST(PngLoad, InterlacedImageMatchesItsPixelsExactly) {
  // Larger than one Adam7 block so that every pass carries pixels.
  const PngSpec spec{.width = 17, .height = 13, .rows = gradientRows(17, 13), .interlaced = true};
  const fw::ImageSourceRef image = load(encodePng(spec));
  EXPECT_EQ(image->getWidth(), 17);
  EXPECT_EQ(image->getHeight(), 13);
  // 8-bit RGB comes back unchanged, so the decoded pixels must equal the rows written, which shows
  // that every interlace pass lands in place.
  EXPECT_EQ(image->getPixels(), spec.rows);
}

TEST(PngLoad, AcceptsThePngExtensionInAnyCase) {
  const std::vector<uint8_t> bytes = encodePng(
      PngSpec{.width = 2, .height = 2, .colorType = PNG_COLOR_TYPE_GRAY, .rows = {1, 2, 3, 4}});
  for (const char* path : {"a.png", "A.PNG", "../resources/b.Png"})
    EXPECT_EQ(load(bytes, path)->getWidth(), 2) << path;
}

struct BadPngCase {
  const char* name;
  std::vector<uint8_t> bytes;
};

std::vector<BadPngCase> badPngs() {
  const PngSpec large{.width = 40, .height = 40, .rows = gradientRows(40, 40)};
  const std::vector<uint8_t> good = encodePng(large);
  // The changed byte no longer matches its chunk's CRC.
  std::vector<uint8_t> badCrc = good;
  badCrc[good.size() / 2] ^= 0x55;  // inside the image data
  std::vector<uint8_t> random(300);
  // A fixed seed repeats the same bytes on every run with the same C library.
  std::srand(11);
  for (uint8_t& b : random) b = static_cast<uint8_t>(std::rand());
  // Keeps the 8-byte PNG signature with nothing after it.
  std::vector<uint8_t> signatureOnly(good.begin(), good.begin() + 8);
  // Headers of sizes above the per-side limit: nothing may be allocated for them.
  PngSpec wide = large;
  // Only the header is written for these, so the 40 x 40 rows left in the spec are never read.
  wide.width = 20000;
  PngSpec tall = large;
  tall.height = 20000;
  return {
      {"empty", {}},
      {"randomBytes", random},
      {"signatureOnly", signatureOnly},
      {"headerWithoutData", encodePng(large, true)},
      {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)},
      {"corruptData", badCrc},
      {"tooWide", encodePng(wide, true)},
      {"tooTall", encodePng(tall, true)},
      {"jpegSignature", {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0}},
  };
}

TEST(PngLoad, RaisesFailedLoadForDataThatDoesNotDecode) {
  for (const BadPngCase& c : badPngs()) {
    SCOPED_TRACE(c.name);
    try {
      // As in the JPEG test, only the failed-load type counts, and its message must contain the
      // path's file name.
      load(c.bytes, "../resources/broken.png");
      ADD_FAILURE() << "no exception";
    } catch (const ImageIoExceptionFailedLoad& e) {
      EXPECT_NE(std::string(e.what()).find("broken.png"), std::string::npos) << e.what();
    }
  }
}

TEST(PngLoad, PngBytesUnderTheJpegExtensionFail) {
  const std::vector<uint8_t> bytes = encodePng(
      PngSpec{.width = 2, .height = 2, .colorType = PNG_COLOR_TYPE_GRAY, .rows = {1, 2, 3, 4}});
  // The .jpg extension selects the JPEG decoder, so PNG bytes must fail.
  EXPECT_THROW(load(bytes, "pic.jpg"), ImageIoExceptionFailedLoad);
}

}  // namespace
