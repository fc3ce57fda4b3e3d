#pragma once

#include "geometry/Area.h"
#include "geometry/Color.h"
#include "geometry/Rect.h"
#include "geometry/Vector.h"
#include "gl/Texture.h"

namespace fw::gl {

void color(const Color& c);  // alpha 1
void color(const ColorA& c);
// Clear colour passed unclamped; with clearDepth, depth writes are enabled and depth cleared too.
void clear(const ColorA& c, bool clearDepth = true);

void enableDepthRead(bool enable = true);
void disableDepthRead();
void enableAlphaBlending(bool premultiplied = false);
void disableAlphaBlending();

// The whole texture, or a source area of it in pixels from its top-left, into a rectangle
// (corners as given). Honours the texture's flipped flag; restores the binding and enable
// state of its target as found.
void draw(const Texture& texture, const Rectf& destination);
void draw(const Texture& texture, const Area& source, const Rectf& destination);

// Box from centre - size/2 to centre + size/2 with fixed per-face normals and texture
// coordinates; negative sizes mirror the box.
void drawCube(const Vec3f& center, const Vec3f& size);
void drawSphere(const Vec3f& center, float radius, int segments = 12);
// numSegments 0 picks floor(radius * 2 pi), at least 2.
void drawSolidCircle(const Vec2f& center, float radius, int numSegments = 0);
void drawLine(const Vec3f& start, const Vec3f& end);

}  // namespace fw::gl
