#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct JpegEncoding {
  int components = 3;  // 1 (grey) or 3 (RGB)
  bool subsample420 = false;
  bool progressive = false;
  int quality = 95;
};

// Encodes an image to JPEG bytes in memory; fillRow writes row y (width * components bytes).
std::vector<uint8_t> encodeJpeg(int width, int height, const JpegEncoding& encoding,
                                const std::function<void(int y, uint8_t* row)>& fillRow);
