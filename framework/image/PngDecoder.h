#pragma once

#include <cstddef>
#include <cstdint>

#include "image/ImageSource.h"

namespace fw {

// Decodes to 8-bit RGB, or RGBA when the image has alpha (an alpha channel or a
// transparency chunk). Palette, grey and 16-bit images are expanded; gamma is left as stored.
// Raises ImageIoExceptionFailedLoad for data that does not decode.
ImageSourceRef decodePng(const uint8_t* data, size_t size);

}  // namespace fw
