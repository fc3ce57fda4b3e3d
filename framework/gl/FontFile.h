#pragma once

#include <fontconfig/fontconfig.h>

#include <stdexcept>
#include <string>

namespace fw {

class FontNotFoundExc : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A font file and the face inside it, as fontconfig chose them for a request.
struct FontFile {
  std::string path;
  int faceIndex = 0;
  std::string family;  // the family of the chosen face, which may stand in for the one asked
};

// Asks fontconfig (the given configuration, or the current one when null) for the best face
// of a family at a pixel size; its substitution rules let a metric-compatible face such as
// Liberation Sans serve for Arial. Throws FontNotFoundExc when fontconfig offers no font.
FontFile findFontFile(const std::string& family, float pixelSize, FcConfig* config = nullptr);

}  // namespace fw
