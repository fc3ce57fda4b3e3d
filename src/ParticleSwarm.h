#pragma once

#include <list>

#include "Particle.h"

// The particle sheet: particles in the order they were added, stepped and drawn front to back.
class ParticleSwarm {
 public:
  // Appends n particles at random points of the current window, each taking four draws from
  // the shared random source: x, y, its direction and its speed. n <= 0 adds none.
  void spawnParticles(int n);
  // Removes the n most recently added; n <= 0 removes none, n beyond the count removes all.
  void dropParticles(int n);
  void update();
  void draw();

  const std::list<Particle>& particles() const { return mParticles; }

 private:
  std::list<Particle> mParticles;
};
