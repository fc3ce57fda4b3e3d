#pragma once

#include <chrono>

namespace fw::app {

// Seconds since the application's launch; tests substitute a clock they set by hand.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double seconds() const = 0;
};

class SteadyClock : public Clock {
 public:
  double seconds() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - mStart).count();
  }

 private:
  std::chrono::steady_clock::time_point mStart = std::chrono::steady_clock::now();
};

class ManualClock : public Clock {
 public:
  double seconds() const override { return mSeconds; }
  void set(double seconds) { mSeconds = seconds; }

 private:
  double mSeconds = 0;
};

}  // namespace fw::app
