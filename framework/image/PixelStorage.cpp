#include "image/PixelStorage.h"

#include <sys/mman.h>

namespace fw {

namespace {

constexpr uintptr_t kHugePage = uintptr_t{2} << 20;

}  // namespace

std::vector<uint8_t> makePixelStorage(size_t bytes) {
  std::vector<uint8_t> pixels;
  pixels.reserve(bytes);
  // Only whole huge pages inside the buffer; the advice is a hint, its failure harmless.
  const uintptr_t begin = reinterpret_cast<uintptr_t>(pixels.data());
  const uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
  const uintptr_t last = (begin + bytes) & ~(kHugePage - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
  pixels.resize(bytes);
  return pixels;
}

}  // namespace fw
