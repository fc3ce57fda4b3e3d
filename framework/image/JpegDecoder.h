#pragma once

#include <cstddef>
#include <cstdint>

#include "image/ImageSource.h"

namespace fw {

// Decodes to 8-bit RGB. Raises ImageIoExceptionFailedLoad for data that does not decode,
// including truncated or corrupt scans that libjpeg would otherwise patch with grey.
ImageSourceRef decodeJpeg(const uint8_t* data, size_t size);

}  // namespace fw
