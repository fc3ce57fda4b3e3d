/*
 * Decodes PNG bytes held in memory to 8-bit RGB or RGBA with libpng. decodePng drives a PngReader
 * in a fixed order: readHeader checks the signature, creates libpng's structs and sets up the
 * expansions; checkedImageBytes sizes the buffer; readPixels fills it. libpng reads through
 * readFromMemory from a ByteCursor. Its errors go to jumpToGuard, which copies the message into
 * the reader's ErrorState and longjmps back to the step's setjmp; the step returns false and
 * decodePng throws ImageIoExceptionFailedLoad with that message.
 */
#include "image/PngDecoder.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>

#include "image/ImageLimits.h"
#include "image/PixelStorage.h"

namespace fw {
namespace {

// Read position within the caller's buffer; offset stays at or below size because readFromMemory
// checks before each copy.
struct ByteCursor {
  const uint8_t* data;
  size_t size;
  size_t offset;
};

struct ErrorState {
  char message[256];
};

void readFromMemory(png_structp png, png_bytep out, size_t count) {
  auto* cursor = static_cast<ByteCursor*>(png_get_io_ptr(png));
  // The subtraction cannot wrap while offset ≤ size; a short read raises a libpng error instead of
  // copying past the end.
  if (count > cursor->size - cursor->offset) png_error(png, "unexpected end of data");
  std::memcpy(out, cursor->data + cursor->offset, count);
  cursor->offset += count;
}

// Replaces libpng's default handler, which prints to stderr before jumping.
[[noreturn]] void jumpToGuard(png_structp png, png_const_charp message) {
  auto* errors = static_cast<ErrorState*>(png_get_error_ptr(png));
  std::snprintf(errors->message, sizeof errors->message, "%s", message);
  png_longjmp(png, 1);
}

// Warnings are dropped; only errors fail a load.
void ignoreWarning(png_structp, png_const_charp) {}

// Each public step runs its libpng calls under setjmp and returns false on failure; the
// frames a longjmp skips are libpng's own and hold nothing that needs destroying.
class PngReader {
 public:
  PngReader(const uint8_t* data, size_t size) : mCursor{data, size, 0} {}
  // Also runs after an early failure in readHeader, when mPng or mInfo may still be null, which
  // png_destroy_read_struct accepts.
  ~PngReader() { png_destroy_read_struct(&mPng, &mInfo, nullptr); }
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;

  // Reads the header and sets up the expansion to 8-bit RGB(A).
  bool readHeader() {
    // The 8-byte signature is checked before libpng is set up, so non-PNG data fails with its own
    // message.
    if (mCursor.size < 8 || png_sig_cmp(mCursor.data, 0, 8) != 0) return fail("not a PNG file");
    mPng = png_create_read_struct(PNG_LIBPNG_VER_STRING, &mErrors, jumpToGuard, ignoreWarning);
    if (!mPng) return fail("cannot create the PNG reader");
    // From here on, a libpng error makes readHeader return false; the destructor frees whatever
    // was created.
    if (setjmp(png_jmpbuf(mPng))) return false;
    mInfo = png_create_info_struct(mPng);
    if (!mInfo) return fail("cannot create the PNG reader");
    png_set_read_fn(mPng, &mCursor, readFromMemory);
    // png_read_info then rejects a header wider or taller than kMaxImageSide, before any pixel
    // storage exists.
    png_set_user_limits(mPng, kMaxImageSide, kMaxImageSide);
    png_read_info(mPng, mInfo);
    // Palettes become RGB, grey below 8 bits becomes 8 bits and tRNS becomes alpha; the next lines
    // scale 16-bit channels to 8 and copy grey into R, G and B.
    png_set_expand(mPng);
    png_set_scale_16(mPng);
    if ((png_get_color_type(mPng, mInfo) & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(mPng);
    // 7 passes for an Adam7-interlaced image, 1 otherwise; readPixels sweeps every row that many
    // times.
    mPasses = png_set_interlace_handling(mPng);
    // Applies the transformations to mInfo, so the channel count, bit depth and row bytes read
    // next describe the output.
    png_read_update_info(mPng, mInfo);
    mChannels = png_get_channels(mPng, mInfo);
    // Row bytes must be exactly width × channels, which checkedImageBytes and readPixels assume;
    // width 100 RGBA must give 400.
    if (png_get_bit_depth(mPng, mInfo) != 8 || (mChannels != 3 && mChannels != 4) ||
        png_get_rowbytes(mPng, mInfo) != static_cast<size_t>(width()) * mChannels)
      return fail("unexpected pixel layout after expansion");
    return true;
  }

  png_uint_32 width() const { return png_get_image_width(mPng, mInfo); }
  png_uint_32 height() const { return png_get_image_height(mPng, mInfo); }
  int channels() const { return mChannels; }

  // pixels: width() * height() * channels() bytes, filled top row first.
  bool readPixels(uint8_t* pixels) {
    // Only valid after readHeader has succeeded, because mPng and mInfo are used directly.
    if (setjmp(png_jmpbuf(mPng))) return false;
    const size_t rowBytes = static_cast<size_t>(width()) * mChannels;
    const png_uint_32 rows = height();
    // Interlaced images take one sweep per pass; libpng merges each pass into the rows.
    for (int pass = 0; pass < mPasses; ++pass)
      for (png_uint_32 y = 0; y < rows; ++y) png_read_row(mPng, pixels + y * rowBytes, nullptr);
    return true;
  }

  const char* message() const { return mErrors.message; }

 private:
  // Records a message for failures found outside libpng, in the same buffer that jumpToGuard
  // fills.
  bool fail(const char* message) {
    std::snprintf(mErrors.message, sizeof mErrors.message, "%s", message);
    return false;
  }

  ByteCursor mCursor;
  ErrorState mErrors{};
  png_structp mPng = nullptr;
  png_infop mInfo = nullptr;
  int mPasses = 1;
  int mChannels = 0;
};

}  // namespace

ImageSourceRef decodePng(const uint8_t* data, size_t size) {
  PngReader reader(data, size);
  if (!reader.readHeader())
    throw ImageIoExceptionFailedLoad(std::string("PNG header: ") + reader.message());
  // Sized after the header, so the limits are checked before allocation; readPixels overwrites the
  // zeroed storage.
  const size_t bytes = checkedImageBytes(reader.width(), reader.height(), reader.channels());
  std::vector<uint8_t> pixels = makePixelStorage(bytes);
  if (!reader.readPixels(pixels.data()))
    throw ImageIoExceptionFailedLoad(std::string("PNG data: ") + reader.message());
  return std::make_shared<ImageSource>(static_cast<int>(reader.width()),
                                       static_cast<int>(reader.height()), reader.channels(),
                                       std::move(pixels));
}

}  // namespace fw
