#pragma once

#include "geometry/Vector.h"

// One white disc of the particle sheet: it drifts in a straight line, one step per update,
// with no bounds and no damping.
class Particle {
 public:
  // At rest at the origin: no direction and speed 0, with the radius of every other particle.
  Particle() = default;
  // Draws the direction, then the speed, from the shared random source.
  explicit Particle(fw::Vec2f position);

  void update();
  // A white disc of the particle's radius around its position, in the plane z = 0.
  void draw();

  fw::Vec2f mPosition{0, 0};
  fw::Vec2f mDirection{0, 0};
  float mSpeed = 0;
  float mRadius = 3;
};
