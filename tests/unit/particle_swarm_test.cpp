// Particles and their container without a window: what each particle draws from the random
// source and in which order, how it steps, and how the container adds and removes.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "Particle.h"
#include "ParticleSwarm.h"
#include "math/Rand.h"

namespace {

using fw::Rand;
using fw::Vec2f;

constexpr double kTwoPi = 6.2831855;
// A float made from one draw lies within float rounding of the draw's fraction of 2^32.
constexpr double kDrawTolerance = 1e-6;

double fraction(uint32_t draw) {
  return draw / 4294967296.0;
}

// What a particle's direction and speed should be, from its two draws.
void expectDrawnMotion(const Particle& p, uint32_t angleDraw, uint32_t speedDraw) {
  const double angle = fraction(angleDraw) * kTwoPi;
  EXPECT_NEAR(p.mDirection.x, std::cos(angle), kDrawTolerance * 8);
  EXPECT_NEAR(p.mDirection.y, std::sin(angle), kDrawTolerance * 8);
  EXPECT_NEAR(p.mSpeed, fraction(speedDraw) * 5, kDrawTolerance * 5);
}

TEST(Particle, DrawsItsDirectionThenItsSpeed) {
  Rand::randSeed(310);
  std::mt19937 reference(310);
  const Particle p(Vec2f(7.5f, -2));
  const uint32_t angleDraw = reference();
  const uint32_t speedDraw = reference();
  EXPECT_EQ(p.mPosition, Vec2f(7.5f, -2));
  expectDrawnMotion(p, angleDraw, speedDraw);
  EXPECT_EQ(p.mRadius, 3.0f);
}

TEST(Particle, DefaultOneRestsAtTheOrigin) {
  Particle p;
  EXPECT_EQ(p.mPosition, Vec2f(0, 0));
  EXPECT_EQ(p.mDirection, Vec2f(0, 0));
  EXPECT_EQ(p.mSpeed, 0.0f);
  EXPECT_EQ(p.mRadius, 3.0f);
  p.update();
  EXPECT_EQ(p.mPosition, Vec2f(0, 0));
}

struct StepCase {
  const char* name;
  Vec2f direction;
  float speed;
  int steps;
  Vec2f expected;  // from (10, 20)
};

TEST(Particle, StepsAlongItsDirectionBySpeedEachUpdate) {
  const StepCase cases[] = {
      {"one step", {0.6f, 0.8f}, 2.5f, 1, {11.5f, 22}},
      {"three steps", {0.6f, 0.8f}, 2.5f, 3, {14.5f, 26}},
      {"backwards", {-1, 0}, 4, 2, {2, 20}},
      {"speed 0 never moves", {0.6f, 0.8f}, 0, 100, {10, 20}},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    Particle p;
    p.mPosition = Vec2f(10, 20);
    p.mDirection = c.direction;
    p.mSpeed = c.speed;
    for (int i = 0; i < c.steps; ++i) p.update();
    EXPECT_FLOAT_EQ(p.mPosition.x, c.expected.x);
    EXPECT_FLOAT_EQ(p.mPosition.y, c.expected.y);
  }
}

// Without a window the spawn rectangle is empty, but x and y are still drawn.
TEST(ParticleSwarm, EachParticleTakesFourDrawsXYAngleSpeed) {
  Rand::randSeed(310);
  std::mt19937 reference(310);
  ParticleSwarm swarm;
  swarm.spawnParticles(3);
  for (const Particle& p : swarm.particles()) {
    reference();
    reference();
    const uint32_t angleDraw = reference();
    const uint32_t speedDraw = reference();
    expectDrawnMotion(p, angleDraw, speedDraw);
  }
  EXPECT_NEAR(Rand::randFloat(), fraction(reference()), kDrawTolerance) << "draw 13";
}

TEST(ParticleSwarm, TheSameSeedSpawnsTheSameField) {
  const auto spawn = [] {
    Rand::randSeed(310);
    ParticleSwarm swarm;
    swarm.spawnParticles(850);
    return swarm;
  };
  const ParticleSwarm first = spawn();
  const ParticleSwarm second = spawn();
  ASSERT_EQ(first.particles().size(), 850u);
  auto a = first.particles().begin();
  for (const Particle& b : second.particles()) {
    EXPECT_EQ(a->mDirection, b.mDirection);
    EXPECT_EQ(a->mSpeed, b.mSpeed);
    ++a;
  }
}

TEST(ParticleSwarm, DirectionsAreUnitAndSpeedsBelowFive) {
  Rand::randSeed(310);
  ParticleSwarm swarm;
  swarm.spawnParticles(850);
  for (const Particle& p : swarm.particles()) {
    EXPECT_NEAR(std::hypot(p.mDirection.x, p.mDirection.y), 1.0, 1e-6);
    EXPECT_GE(p.mSpeed, 0.0f);
    EXPECT_LT(p.mSpeed, 5.0f);
  }
}

TEST(ParticleSwarm, UpdateStepsEveryParticleOnce) {
  Rand::randSeed(310);
  ParticleSwarm swarm;
  swarm.spawnParticles(20);
  swarm.update();
  for (const Particle& p : swarm.particles()) {
    EXPECT_FLOAT_EQ(p.mPosition.x, p.mDirection.x * p.mSpeed);
    EXPECT_FLOAT_EQ(p.mPosition.y, p.mDirection.y * p.mSpeed);
  }
}

// Particles are told apart by their speeds, which the seed fixes.
std::vector<float> speeds(const ParticleSwarm& swarm) {
  std::vector<float> s;
  for (const Particle& p : swarm.particles()) s.push_back(p.mSpeed);
  return s;
}

struct CountCase {
  const char* name;
  bool spawn;  // else drop
  int n;
  size_t kept;   // of the five there were, the first ones
  size_t added;  // new ones after them
};

TEST(ParticleSwarm, SpawnAppendsAndDropRemovesTheNewest) {
  const CountCase cases[] = {
      {"spawn 0", true, 0, 5, 0},
      {"spawn -3", true, -3, 5, 0},
      {"spawn 3 onto 5", true, 3, 5, 3},
      {"drop 0", false, 0, 5, 0},
      {"drop -2", false, -2, 5, 0},
      {"drop 2", false, 2, 3, 0},
      {"drop all 5", false, 5, 0, 0},
      {"drop 9 of 5", false, 9, 0, 0},
      {"drop a huge count", false, 1 << 30, 0, 0},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rand::randSeed(310);
    ParticleSwarm swarm;
    swarm.spawnParticles(5);
    const std::vector<float> before = speeds(swarm);
    if (c.spawn)
      swarm.spawnParticles(c.n);
    else
      swarm.dropParticles(c.n);
    const std::vector<float> after = speeds(swarm);
    ASSERT_EQ(after.size(), c.kept + c.added);
    for (size_t i = 0; i < c.kept; ++i) EXPECT_EQ(after[i], before[i]) << "particle " << i;
    // The new ones continue the sequence: the first of them is what a sixth particle would be.
    if (c.added > 0) {
      Rand::randSeed(310);
      ParticleSwarm six;
      six.spawnParticles(6);
      EXPECT_EQ(after[5], speeds(six)[5]);
    }
  }
}

}  // namespace
