/*
 * Keeps up to kTextTextureCapacity coloured text textures for the current GL context, found by a
 * linear search on text, font name, size and colour. textTexture forwards to one function-local
 * Cache, whose find first calls adoptCurrentContext and drops every entry when the window or
 * context has changed. A miss resolves the font file, renders coverage with rasterizeText and
 * turns it into an RGBA texture with upload. The new entry is appended, or it overwrites the least
 * recently used one, whose texture is deleted first. A clock bumped on every find orders the uses.
 */
#include "gl/TextTextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "gl/ScopedTextureTarget.h"
#include "gl/TextRaster.h"

namespace fw::gl {
namespace {

// Window data key holding the generation of the cache that last tagged the window; SDL returns
// null for an untagged window, which equals generation 0.
constexpr const char* kWindowTag = "fw.gl.textTextures";

// One cached texture with the key it was made from; lastUse holds the clock value of its latest
// find and sets the eviction order.
struct Entry {
  std::string text;
  std::string fontName;
  float fontSize = 0;
  ColorA color;
  TextTexture texture;
  uint64_t lastUse = 0;

  // Size and each colour channel are compared exactly as floats, before the strings, so most
  // non-matching entries are rejected without a string compare.
  bool matches(std::string_view t, const Font& font, const ColorA& c) const {
    return fontSize == font.getSize() && color.r == c.r && color.g == c.g && color.b == c.b &&
           color.a == c.a && text == t && fontName == font.getName();
  }
};

// Clamps to 0..1, then scales with rounding: 0.5 gives 127.5 + 0.5 = 128, and 1.2 clamps to 1 and
// gives 255.
uint8_t toByte(float channel) {
  return static_cast<uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Every texel gets the full colour and only alpha follows coverage; coverage 128 with colour alpha
// 0.5 gives 128/255 × 0.5 ≈ 0.251, which is byte 64.
TextTexture upload(const TextCoverage& coverage, const ColorA& color) {
  TextTexture texture{0, coverage.width, coverage.height, coverage.offset};
  // With no pixels no GL texture is made and the id stays 0.
  if (coverage.pixels.empty()) return texture;
  std::vector<uint8_t> rgba(coverage.pixels.size() * 4);
  for (size_t i = 0; i < coverage.pixels.size(); ++i) {
    rgba[i * 4 + 0] = toByte(color.r);
    rgba[i * 4 + 1] = toByte(color.g);
    rgba[i * 4 + 2] = toByte(color.b);
    rgba[i * 4 + 3] = toByte(coverage.pixels[i] / 255.0f * color.a);
  }
  // Held until return, so the binding changes below stay inside this function.
  const ScopedTextureTarget restoreTexture(GL_TEXTURE_2D);
  glGenTextures(1, &texture.id);
  glBindTexture(GL_TEXTURE_2D, texture.id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // The pixel-store state is saved and set for tightly packed rows, whatever the caller had, and
  // glPopClientAttrib puts it back after the upload.
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, coverage.width, coverage.height, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, rgba.data());
  glPopClientAttrib();
  return texture;
}

// Texture names mean something only in the context that made them, so the entries belong to
// one window and context; using another forgets them (a dead context took its textures along).
class Cache {
 public:
  // Size never exceeds this capacity, so the vector never reallocates and a returned reference
  // moves only when its slot is overwritten by an eviction.
  Cache() { mEntries.reserve(kTextTextureCapacity); }

  const TextTexture& find(std::string_view text, const Font& font, const ColorA& color) {
    // Runs before the search, so an entry made in another context is never returned.
    adoptCurrentContext();
    ++mClock;
    for (Entry& entry : mEntries) {
      if (entry.matches(text, font, color)) {
        entry.lastUse = mClock;
        return entry.texture;
      }
    }
    // On a miss, a throw from findFontFile or rasterizeText leaves the entries unchanged; only the
    // clock has advanced.
    const FontFile file = findFontFile(font.getName(), font.getSize());
    Entry fresh{std::string(text),
                font.getName(),
                font.getSize(),
                color,
                upload(rasterizeText(text, file, font.getSize()), color),
                mClock};
    if (mEntries.size() < kTextTextureCapacity)
      return mEntries.emplace_back(std::move(fresh)).texture;
    // When full, the smallest lastUse loses; with lastUse 3, 9 and 5 the first entry is replaced.
    // adoptCurrentContext has just confirmed that its texture belongs to the current context.
    Entry& oldest =
        *std::min_element(mEntries.begin(), mEntries.end(),
                          [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
    glDeleteTextures(1, &oldest.texture.id);
    oldest = std::move(fresh);
    return oldest.texture;
  }

 private:
  // Clears the entries when the current context differs from mContext, or when the current
  // window's tag differs from mGeneration, and then tags the window with a new generation. The
  // cleared textures are not deleted here. With no current window, only the context is compared.
  void adoptCurrentContext() {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    const SDL_GLContext context = SDL_GL_GetCurrentContext();
    const bool sameWindow =
        !window || SDL_GetWindowData(window, kWindowTag) == reinterpret_cast<void*>(mGeneration);
    if (sameWindow && context == mContext) return;
    mEntries.clear();
    mContext = context;
    ++mGeneration;
    if (window) SDL_SetWindowData(window, kWindowTag, reinterpret_cast<void*>(mGeneration));
  }

  std::vector<Entry> mEntries;
  uint64_t mClock = 0;
  uintptr_t mGeneration = 0;
  SDL_GLContext mContext = nullptr;
};

}  // namespace

const TextTexture& textTexture(std::string_view text, const Font& font, const ColorA& color) {
  // Function-local static: built on the first call, and one instance serves every window in the
  // process.
  static Cache cache;
  return cache.find(text, font, color);
}

}  // namespace fw::gl
