#pragma once

// When each part of a frame is drawn or stepped, all in one place. t is the scene time.
// Every bound is strict. Most are compared in single precision; where t is widened to
// double first (the 9.7 and 64 lower bounds) the float value nearest 9.7 falls outside.
namespace schedule {

// t exactly 3 passes neither strict test of the two kinds of frame; it draws the title, so
// no frame swaps an undrawn buffer.
inline bool isScenePass(float t) {
  return t > 3.0f;
}

inline bool showsNightSky(float t) {
  return t > 20.0f && t < 69.0f;
}
// Tested only when the night sky is not shown, so it takes over at 69 exactly.
inline bool showsStormSky(float t) {
  return t > 21.0f;
}
inline bool showsSlide(float t) {
  return t > 0.0f && t < 25.0f;
}
inline bool showsGreeting1(float t) {
  return static_cast<double>(t) > 9.7 && t < 69.0f;
}
inline bool showsGreeting2(float t) {
  return t > 15.0f && t < 68.0f;
}
inline bool showsScroller(float t) {
  return t > 71.0f;
}
// The spinning cube has no test of its own: it comes and goes with the city.
inline bool showsCity(float t) {
  return static_cast<double>(t) > 9.7 && t < 69.0f;
}
// Tested inside the city's block, so the city's 69 ends it before 73 could.
inline bool showsSphere(float t) {
  return static_cast<double>(t) > 64.0 && t < 73.0f;
}
inline bool showsParticles(float t) {
  return t > 15.0f && t < 20.0f;
}
inline bool blooms(float t) {
  return static_cast<double>(t) > 9.7 && t < 69.0f;
}

inline bool stepsParticles(float t) {
  return t > 15.0f && t < 70.0f;
}

}  // namespace schedule
