/*
 * Asks fontconfig for the font file that best matches a family at a pixel size, and returns its
 * path, face index and actual family. The request pattern gets the configuration's substitutions
 * and then fontconfig's defaults before matching. Both patterns are freed through unique_ptr on
 * every path, including the throw.
 */
#include "gl/FontFile.h"

#include <memory>

namespace fw {
namespace {

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// Reads only the first value of the object; a missing value or a type mismatch yields an empty
// string.
std::string stringOf(const FcPattern* pattern, const char* object) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch) return {};
  return reinterpret_cast<const char*>(value);
}

}  // namespace

FontFile findFontFile(const std::string& family, float pixelSize, FcConfig* config) {
  PatternPtr request(FcPatternCreate());
  FcPatternAddString(request.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddDouble(request.get(), FC_PIXEL_SIZE, pixelSize);
  // Substitution must come before FcDefaultSubstitute and FcFontMatch, so the configuration's
  // aliases shape the pattern that is matched.
  FcConfigSubstitute(config, request.get(), FcMatchPattern);
  FcDefaultSubstitute(request.get());

  FcResult result = FcResultNoMatch;
  PatternPtr match(FcFontMatch(config, request.get(), &result));
  FontFile file;
  if (match) file.path = stringOf(match.get(), FC_FILE);
  // A null match and a match without a file both end here.
  if (file.path.empty())
    throw FontNotFoundExc("no font file found by fontconfig for the family \"" + family + "\"");
  // If the match has no index, faceIndex keeps its default of 0.
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &file.faceIndex);
  file.family = stringOf(match.get(), FC_FAMILY);
  return file;
}

}  // namespace fw
