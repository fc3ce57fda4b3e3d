/*
 * Picks a decoder by the data source's extension, compared exactly, so "JPG" finds no decoder.
 * Decoder failures are rethrown with the file path hint added.
 */
#include <string>

#include "image/ImageSource.h"
#include "image/JpegDecoder.h"
#include "image/PngDecoder.h"

namespace fw {

ImageSourceRef loadImage(const DataSourceRef& source) {
  if (!source) throw ImageIoExceptionFailedLoad("loadImage: no data source");
  const std::string extension = source->getExtension();
  try {
    if (extension == "jpg" || extension == "jpeg")
      return decodeJpeg(source->getData(), source->getSize());
    if (extension == "png") return decodePng(source->getData(), source->getSize());
  } catch (const ImageIoExceptionFailedLoad& e) {
    throw ImageIoExceptionFailedLoad("cannot load image '" + source->getFilePathHint() +
                                     "': " + e.what());
  }
  throw ImageIoExceptionFailedLoad("cannot load image '" + source->getFilePathHint() +
                                   "': no decoder for the extension '" + extension + "'");
}

}  // namespace fw
