/*
 * Gives the scene's camera path as a chain of time windows, each with four eye and four target
 * control points that depend on the block size s. cameraWindowAt picks the window active at scene
 * time t. pathIndicesAt turns a time measured from that window's start into four point indices and
 * a blend, and catmullRomPoint interpolates between the middle two points.
 */
#include "CameraPaths.h"

#include <cmath>

using fw::Vec3f;

// Horner form of the uniform cubic. At t = 0 it gives p1; at t = 1 the bracket reduces to 2(p2 -
// p1), which is halved and added to p1, giving p2.
Vec3f catmullRomPoint(const Vec3f& p0, const Vec3f& p1, const Vec3f& p2, const Vec3f& p3, float t) {
  const Vec3f cubic = (3.0f * (p1 - p2) + p3 - p0) * t;
  const Vec3f quadratic = ((2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) + cubic) * t;
  const float halfT = 0.5f * t;
  return p1 + halfT * ((p2 - p0) + quadratic);
}

std::optional<CameraWindow> cameraWindowAt(float t, float s) {
  // t is widened to double before it is compared with bounds such as 18.1.
  const double td = t;
  const Vec3f home(0, 300, 732);
  const Vec3f homeTarget(0, 300, 0);
  // Depths 27 and 42 blocks beyond z = -1000; with s = 40 they are -2080 and -2680.
  const float cityZ = -27 * s - 1000;
  const float farRowZ = -42 * s - 1000;
  std::optional<CameraWindow> w;
  // Every window whose test holds writes in turn, so where windows overlap the later wins.
  if (td < 6.0)
    w = CameraWindow{0,
                     {Vec3f(0, 300, 736), home, home, home},
                     {homeTarget, homeTarget, homeTarget, homeTarget}};
  // The tests are strict, so at exactly 6.0 or 12.0 no window holds. At 18.05 both the 12 and 18
  // windows hold, and the 18 window wins.
  if (td > 6.0 && td < 12.0)
    w = CameraWindow{6,
                     {Vec3f(0, 300, 736), home, home, home},
                     {homeTarget, homeTarget, homeTarget, homeTarget}};
  if (td > 12.0 && td < 18.1)
    w = CameraWindow{12,
                     {home, Vec3f(200, 0, 1500), Vec3f(200, 0, 2000), home},
                     {homeTarget, Vec3f(0, 300, -1000), Vec3f(0, 300, -1000), homeTarget}};
  if (td > 18.0 && td < 24.1)
    w = CameraWindow{
        18,
        {home, Vec3f(200, 0, -1500), Vec3f(200, 0, -2000), Vec3f(200, 0, -2500)},
        {homeTarget, Vec3f(0, 300, -1000), Vec3f(0, 300, -1000), Vec3f(0, 300, -1000)}};
  if (td > 24.0 && td < 30.1)
    w = CameraWindow{24,
                     {Vec3f(200, 1100, -1100), Vec3f(2200, 2100, -2100), Vec3f(4200, 4100, -4100),
                      Vec3f(5000, 5000, -4700)},
                     {Vec3f(0, 0, -10000), Vec3f(0, 0, -6000), Vec3f(1000, 1000, -3000),
                      Vec3f(1000, 1000, -3000)}};
  if (td > 30.0 && td < 36.1)
    w = CameraWindow{
        30,
        {Vec3f(250, 0, -2500), Vec3f(250, 0, -2500), Vec3f(250, 0, -2500), Vec3f(200, 0, cityZ)},
        {Vec3f(-100, 300, -1000), Vec3f(0, 300, -1000), Vec3f(0, 300, -1000),
         Vec3f(0, 300, -1000)}};
  if (td > 36.0 && td < 42.1)
    w = CameraWindow{
        36,
        {Vec3f(200, 0, cityZ), Vec3f(200, 0, cityZ), Vec3f(200, 0, cityZ), Vec3f(200, 0, cityZ)},
        {Vec3f(0, 300, -1000), Vec3f(-2000, 300, -3500), Vec3f(-2000, 300, cityZ),
         Vec3f(-2000, 300, cityZ)}};
  if (td > 42.0 && td < 46.1)
    w = CameraWindow{42,
                     {Vec3f(200, 0, cityZ), Vec3f(10 * s + 200, 0, cityZ),
                      Vec3f(10 * s + 200, 0, cityZ), Vec3f(10 * s + 200, 0, cityZ)},
                     {Vec3f(-2000, 300, cityZ), Vec3f(-12000, 300, -3500),
                      Vec3f(-12000, 300, cityZ), Vec3f(10 * s + 200, 0, -13000)}};
  // Between 46.1 and 48, and between 60.1 and 64, no test holds, so the result there stays empty.
  if (td > 48.0 && td < 54.1)
    w = CameraWindow{48,
                     {Vec3f(10 * s + 200, 0, cityZ), Vec3f(10 * s + 200, 0, -40 * s - 1000),
                      Vec3f(10 * s + 200, 0, -41 * s - 1000), Vec3f(10 * s + 200, 0, farRowZ)},
                     {Vec3f(10 * s + 200, 0, -13000), Vec3f(10 * s + 200, 0, -13000),
                      Vec3f(10 * s + 200, 0, -13000), Vec3f(-200 - 10 * s, 0, -13000)}};
  if (td > 54.0 && td < 60.1)
    w = CameraWindow{54,
                     {Vec3f(10 * s + 200, 0, farRowZ), Vec3f(10 * s + 200, 0, farRowZ),
                      Vec3f(10 * s + 200, 0, farRowZ), Vec3f(10 * s + 200, 0, farRowZ)},
                     {Vec3f(-200 - 10 * s, 0, -13000), Vec3f(10 * s + 200, 0, -13000),
                      Vec3f(15 * s + 200, 0, -13000), Vec3f(15 * s + 200, 0, farRowZ)}};
  if (td > 64.0 && td < 70.1)
    w = CameraWindow{64,
                     {Vec3f(10 * s + 200, 0, farRowZ), Vec3f(12 * s + 200, 0, farRowZ),
                      Vec3f(14 * s + 200, 0, farRowZ), Vec3f(15 * s + 200, 0, farRowZ)},
                     {Vec3f(18 * s + 200, 0, farRowZ), Vec3f(18 * s + 200, 0, farRowZ),
                      Vec3f(18 * s + 200, 0, farRowZ), Vec3f(18 * s + 200, 0, farRowZ)}};
  // The last window counts its local time from 71, not 70.
  if (td > 70.0)
    w = CameraWindow{71,
                     {Vec3f(15 * s + 200, 0, farRowZ), home, home, home},
                     {Vec3f(18 * s + 200, 0, farRowZ), homeTarget, homeTarget, homeTarget}};
  // A NaN t fails every test and gives an empty result.
  return w;
}

// Each segment lasts 2 units of local time. With n = 4, localTime 3 gives u = 1.5, so i = 1, f =
// 0.5 and indices 0, 1, 2, 3.
PathIndices pathIndicesAt(float localTime, int n) {
  const float u = localTime / 2;
  const int i = static_cast<int>(std::floor(static_cast<double>(u)));
  const float f = u - static_cast<float>(i);
  // Indices are clamped into [0, n - 1] but the blend is not. With n = 4, localTime 7 gives i0 =
  // 2, i1 = i2 = i3 = 3 and f = 0.5; a negative time repeats point 0.
  const int i1 = i < 0 ? 0 : (i < n - 1 ? i : n - 1);
  const int i2 = i1 + 1 < n ? i1 + 1 : n - 1;
  const int i0 = i1 >= 1 ? i1 - 1 : 0;
  const int i3 = i2 + 1 < n ? i2 + 1 : n - 1;
  return {i0, i1, i2, i3, f};
}
