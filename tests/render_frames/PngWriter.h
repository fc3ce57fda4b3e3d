#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes 8-bit RGBA pixels, rows top to bottom, as an opaque RGB PNG file; throws on failure.
// The alpha is dropped: the screen ignores the window's alpha, so a frame shows none either.
void writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
