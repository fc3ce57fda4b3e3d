#include "image/JpegDecoder.h"

// clang-format off
#include <cstdio>  // jpeglib.h uses FILE without including it
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <string>

#include "image/ImageLimits.h"
#include "image/PixelStorage.h"

namespace fw {
namespace {

constexpr int kChannels = 3;

struct ErrorState {
  jpeg_error_mgr manager;  // first member: libjpeg's pointer to it also points at the state
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// Replaces libjpeg's error_exit, which would end the process.
[[noreturn]] void jumpToGuard(j_common_ptr info) {
  auto* state = reinterpret_cast<ErrorState*>(info->err);
  info->err->format_message(info, state->message);
  std::longjmp(state->jump, 1);
}

bool losesImageData(int messageCode) {
  switch (messageCode) {
    case JWRN_ARITH_BAD_CODE:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_JPEG_EOF:
    case JWRN_MUST_RESYNC:
      return true;
    default:
      return false;
  }
}

// Warnings (level -1) about missing or corrupt scan data fail the load; other warnings and
// trace messages are dropped, so nothing reaches stderr.
void failOnDataLoss(j_common_ptr info, int level) {
  if (level < 0 && losesImageData(info->err->msg_code)) jumpToGuard(info);
}

// Each public step runs its libjpeg calls under setjmp and returns false on failure; the
// frames a longjmp skips are libjpeg's own and hold nothing that needs destroying.
class JpegReader {
 public:
  JpegReader() {
    mInfo.err = jpeg_std_error(&mErrors.manager);
    mErrors.manager.error_exit = jumpToGuard;
    mErrors.manager.emit_message = failOnDataLoss;
  }
  ~JpegReader() {
    if (mCreated) jpeg_destroy_decompress(&mInfo);
  }
  JpegReader(const JpegReader&) = delete;
  JpegReader& operator=(const JpegReader&) = delete;

  bool readHeader(const uint8_t* data, size_t size) {
    if (setjmp(mErrors.jump)) return false;
    jpeg_create_decompress(&mInfo);
    mCreated = true;
    jpeg_mem_src(&mInfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&mInfo, TRUE);
    return true;
  }

  JDIMENSION width() const { return mInfo.image_width; }
  JDIMENSION height() const { return mInfo.image_height; }

  // pixels: width() * height() * 3 bytes, filled top row first.
  bool readPixels(uint8_t* pixels) {
    if (setjmp(mErrors.jump)) return false;
    mInfo.out_color_space = JCS_RGB;
    // Measured on 4096 x 3072 images: the fast DCT and plain upsampling save no time with
    // libjpeg-turbo's SIMD code but change pixels (plain upsampling by up to 38 levels).
    mInfo.dct_method = JDCT_ISLOW;
    mInfo.do_fancy_upsampling = TRUE;
    jpeg_start_decompress(&mInfo);
    if (mInfo.output_width != mInfo.image_width || mInfo.output_height != mInfo.image_height ||
        mInfo.output_components != kChannels) {
      std::strcpy(mErrors.message, "unexpected output shape");
      return false;
    }
    const size_t rowBytes = static_cast<size_t>(mInfo.output_width) * kChannels;
    constexpr JDIMENSION kRowsPerCall = 16;
    JSAMPROW rows[kRowsPerCall];
    while (mInfo.output_scanline < mInfo.output_height) {
      const JDIMENSION first = mInfo.output_scanline;
      const JDIMENSION count = std::min(kRowsPerCall, mInfo.output_height - first);
      for (JDIMENSION i = 0; i < count; ++i) rows[i] = pixels + (first + i) * rowBytes;
      if (jpeg_read_scanlines(&mInfo, rows, count) == 0) {
        std::strcpy(mErrors.message, "decoder returned no rows");
        return false;
      }
    }
    jpeg_finish_decompress(&mInfo);
    return true;
  }

  const char* message() const { return mErrors.message; }

 private:
  jpeg_decompress_struct mInfo{};
  ErrorState mErrors{};
  bool mCreated = false;
};

}  // namespace

ImageSourceRef decodeJpeg(const uint8_t* data, size_t size) {
  JpegReader reader;
  if (!reader.readHeader(data, size))
    throw ImageIoExceptionFailedLoad(std::string("JPEG header: ") + reader.message());
  const size_t bytes = checkedImageBytes(reader.width(), reader.height(), kChannels);
  std::vector<uint8_t> pixels = makePixelStorage(bytes);
  if (!reader.readPixels(pixels.data()))
    throw ImageIoExceptionFailedLoad(std::string("JPEG data: ") + reader.message());
  return std::make_shared<ImageSource>(static_cast<int>(reader.width()),
                                       static_cast<int>(reader.height()), kChannels,
                                       std::move(pixels));
}

}  // namespace fw
