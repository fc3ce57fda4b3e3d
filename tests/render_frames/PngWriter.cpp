/*
 * Encodes a top-down RGBA buffer as an 8-bit RGB PNG with libpng, writing one row at a time. The
 * file handle is closed by its unique_ptr whether the function returns or throws.
 */
#include "PngWriter.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

void writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) throw std::runtime_error("cannot write " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  // The info struct is only created when the write struct exists, so a null info covers either
  // failure.
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("cannot start a PNG encoder");
  }
  // libpng reports errors by jumping back here, so the structs are freed before the failure leaves
  // as an exception.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("cannot encode " + path);
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Each row keeps its four bytes a pixel; the encoder skips the fourth.
  png_set_filler(png, 0, PNG_FILLER_AFTER);
  // Row y starts at byte y * width * 4; for example, with width 1280, row 2 starts at byte 10240.
  for (int y = 0; y < height; ++y) png_write_row(png, &rgba[static_cast<size_t>(y) * width * 4]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
}
