#include "Particle.h"

#include "geometry/Color.h"
#include "gl/Draw.h"
#include "math/Rand.h"

using namespace fw;

namespace {

constexpr float kMaxSpeed = 5.0f;
constexpr float kRadius = 3.0f;

}  // namespace

Particle::Particle(Vec2f position)
    : mPosition(position),
      mDirection(Rand::randVec2f()),
      mSpeed(Rand::randFloat(kMaxSpeed)),
      mRadius(kRadius) {}

// One step per frame, however long the frame took.
void Particle::update() {
  mPosition.x += mDirection.x * mSpeed;
  mPosition.y += mDirection.y * mSpeed;
}

void Particle::draw() {
  gl::color(Color(1, 1, 1));
  // 0 segments: as many as the radius calls for, 18 at radius 3.
  gl::drawSolidCircle(mPosition, mRadius, 0);
}
