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

// The whole texture, or a source area of it in pixels from its top-left, as one quad in the
// plane z = 0: the area's corner (x1, y1) onto the rectangle's (x1, y1), corners as given, so
// reversed corners mirror. Honours the texture's flipped flag; restores the binding and enable
// state of its target on the active unit as found. An empty texture draws nothing.
void draw(const Texture& texture, const Rectf& destination);
void draw(const Texture& texture, const Area& source, const Rectf& destination);

// Box from centre - size/2 to centre + size/2 in the current colour, faces +x, -x, +y, -y,
// +z, -z, each with its fixed normal and the whole texture on it, upright as seen from outside
// (t = 0 along the top edge, s = 0 on the left; sides with +y up, the top face with -z up, the
// bottom face with +z up), except the -z face, which carries it half a turn round so that a
// box mirrored in y and z shows it upright from the front. Negative sizes mirror the positions
// (and so the texture) but keep the normals, which then point into the box. Leaves the
// caller's vertex arrays as found.
void drawCube(const Vec3f& center, const Vec3f& size);
// Lit and textured: outward normals; s runs once around (0 and 1 behind, at -z; 0.5 in front,
// at +z), t from the north pole (0) to the south pole (1). max(segments, 3) slices and
// max(segments / 2, 2) stacks; segments <= 0 draws nothing.
void drawSphere(const Vec3f& center, float radius, int segments = 12);
// A triangle fan in z = 0. numSegments <= 0 picks floor(radius * 2 pi); never fewer than 2.
void drawSolidCircle(const Vec2f& center, float radius, int numSegments = 0);
void drawLine(const Vec3f& start, const Vec3f& end);

}  // namespace fw::gl
