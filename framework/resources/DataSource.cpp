/*
 * Holds a byte range, either viewed or owned, with the path it came from, and derives a lower-case
 * extension from that path.
 */
#include "resources/DataSource.h"

#include <algorithm>
#include <cctype>

namespace fw {

DataSource::DataSource(const uint8_t* data, size_t size, std::string filePathHint)
    : mData(data), mSize(size), mFilePathHint(std::move(filePathHint)) {}

// mOwned is declared before mData, so mData points into the moved-in vector rather than the
// emptied argument.
DataSource::DataSource(std::vector<uint8_t> bytes, std::string filePathHint)
    : mOwned(std::move(bytes)),
      mData(mOwned.data()),
      mSize(mOwned.size()),
      mFilePathHint(std::move(filePathHint)) {}

std::string DataSource::getExtension() const {
  const size_t slash = mFilePathHint.find_last_of("/\\");
  const size_t dot = mFilePathHint.find_last_of('.');
  // A dot before the last slash belongs to a directory, so "a.b/c" gives an empty string and
  // "x/Img.PNG" gives "png".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = mFilePathHint.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

}  // namespace fw
