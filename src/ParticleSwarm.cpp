/*
 * Fills, trims, steps and draws the particle list, each particle in turn. Spawning places each
 * particle uniformly inside the current window.
 */
#include "ParticleSwarm.h"

#include "app/AppBasic.h"
#include "math/Rand.h"

using namespace fw;

void ParticleSwarm::spawnParticles(int n) {
  for (int i = 0; i < n; ++i) {
    // The window size is read for every particle; x is drawn before y.
    const float x = Rand::randFloat(static_cast<float>(app::getWindowWidth()));
    const float y = Rand::randFloat(static_cast<float>(app::getWindowHeight()));
    mParticles.push_back(Particle(Vec2f(x, y)));
  }
}

void ParticleSwarm::dropParticles(int n) {
  // Stops once the list is empty, so an n above the count removes every particle and no more.
  for (int i = 0; i < n && !mParticles.empty(); ++i) mParticles.pop_back();
}

void ParticleSwarm::update() {
  for (Particle& particle : mParticles) particle.update();
}

void ParticleSwarm::draw() {
  for (Particle& particle : mParticles) particle.draw();
}
