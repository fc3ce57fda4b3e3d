#pragma once

#include <functional>
#include <future>
#include <vector>

#include "image/ImageSource.h"

namespace fw {

// An image resource as loadResource finds it.
struct ImageResource {
  const char* path;
  int number;
  const char* type;
};

// Decodes image resources on threads of their own, ahead of the steps that use them. A step
// takes its image with take(), which waits for that decode; a failure of the decode (a missing
// resource, data that does not decode) is raised there, at the step, as if the step had
// decoded the image itself. Start and take on one thread.
class ImagePrefetch {
 public:
  ImagePrefetch() = default;
  // Waits for the decodes that were never taken.
  ~ImagePrefetch() = default;
  ImagePrefetch(const ImagePrefetch&) = delete;
  ImagePrefetch& operator=(const ImagePrefetch&) = delete;

  // One decode per entry: a resource listed twice is decoded twice.
  void start(const std::vector<ImageResource>& resources);
  // The oldest decode of this resource not yet taken; without one, decodes it here and now.
  ImageSourceRef take(const ImageResource& resource);
  // Called on every take, before it waits or decodes.
  void setTakeObserver(std::function<void(const ImageResource&)> observer) {
    mTakeObserver = std::move(observer);
  }

 private:
  struct Pending {
    ImageResource resource;
    std::future<ImageSourceRef> image;
  };
  std::vector<Pending> mPending;
  std::function<void(const ImageResource&)> mTakeObserver;
};

}  // namespace fw
