/*
 * Builds a JPEG in memory with libjpeg. The compressor writes into a buffer that libjpeg allocates
 * and grows, and the encoding options are applied after the library defaults so that they take
 * effect. Each scanline is pulled from the caller's callback into one reused row. At the end the
 * bytes are copied into a vector and libjpeg's buffer is released with free.
 */
#include "JpegEncoder.h"

// clang-format off
#include <cstdio>  // jpeglib.h uses FILE without including it
#include <jpeglib.h>
// clang-format on

#include <cstdlib>

std::vector<uint8_t> encodeJpeg(int width, int height, const JpegEncoding& encoding,
                                const std::function<void(int y, uint8_t* row)>& fillRow) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // jpeg_mem_dest allocates the buffer itself and sets buffer and size when compression finishes,
  // which is why both are read only after jpeg_finish_compress.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = encoding.components;
  info.in_color_space = encoding.components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  // jpeg_set_defaults reads in_color_space, so the colour space must be set first. Quality and
  // sampling factors must be set after it, or the defaults would overwrite them.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, encoding.quality, TRUE);
  if (encoding.components == 3) {
    const int luma = encoding.subsample420 ? 2 : 1;
    // Chroma keeps factor 1, so a luma factor of 2 in both directions gives 4:2:0, and 1 gives no
    // subsampling.
    info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = luma;
  }
  if (encoding.progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  // One row of width × components bytes is reused for every scanline; for example 64 × 3 gives 192
  // bytes.
  std::vector<uint8_t> row(static_cast<size_t>(width) * encoding.components);
  for (int y = 0; y < height; ++y) {
    fillRow(y, row.data());
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<uint8_t> bytes(buffer, buffer + size);
  std::free(buffer);
  return bytes;
}
