/*
 * start launches one std::async decode per listed resource and keeps the futures in start order.
 * take finds the first pending entry with the same path, number and type, removes it and waits on
 * it, or decodes on the spot when none is pending.
 */
#include "image/ImagePrefetch.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "resources/Resources.h"

namespace fw {

namespace {

ImageSourceRef decode(const ImageResource& resource) {
  return loadImage(loadResource(resource.path, resource.number, resource.type));
}

// Compares the string contents, not the pointers, so resources from separately built lists still
// match.
bool sameResource(const ImageResource& a, const ImageResource& b) {
  return a.number == b.number && std::strcmp(a.type, b.type) == 0 &&
         std::strcmp(a.path, b.path) == 0;
}

}  // namespace

void ImagePrefetch::start(const std::vector<ImageResource>& resources) {
  for (const ImageResource& resource : resources) {
    try {
      // A failure to start a thread throws std::system_error; that resource is then simply not
      // pending.
      mPending.push_back({resource, std::async(std::launch::async, decode, resource)});
    } catch (const std::system_error&) {
      // No thread to be had: the step decodes the image itself, as without a prefetch.
    }
  }
}

ImageSourceRef ImagePrefetch::take(const ImageResource& resource) {
  if (mTakeObserver) mTakeObserver(resource);
  const auto found = std::find_if(mPending.begin(), mPending.end(), [&](const Pending& p) {
    return sameResource(p.resource, resource);
  });
  if (found == mPending.end()) return decode(resource);
  // The entry is removed before get, so a decode error rethrown by get leaves no spent entry
  // behind.
  std::future<ImageSourceRef> image = std::move(found->image);
  mPending.erase(found);
  // Rethrows the decode's own exception.
  return image.get();
}

}  // namespace fw
