// Renders named seconds of the demo with the real application and reports the time per frame
// (update, draw and swap, finished by the driver, nothing read back) against the 33.3 ms
// budget of 30 frames per second, and each heavy element's own cost inside the scene pass.
// Start-up is startup_bench's business. Needs a display.
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "AppHarness.h"
#include "gl/Draw.h"
#include "gl/Matrices.h"

using namespace fw;

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct NamedSecond {
  const char* name;
  double t;
};

// One row per picture, at a scene time inside the picture's own camera window.
constexpr NamedSecond kSeconds[] = {
    {"title", 1.0},
    {"slide", 5.0},
    {"particles", 16.0},
    {"city overview from above", 29.5},
    {"street level (heaviest)", 38.0},
    {"greetings over the city", 40.0},
    {"night sky over the city", 45.0},
    {"sphere", 66.0},
    {"storm sky alone", 70.5},
    {"after the city", 75.0},
    {"scroller", 100.0},
};

struct NamedElement {
  const char* name;
  double t;
  void (*draw)(QuillmereApp&);
};

// Elements timed on their own, each at a second where it is on screen.
const NamedElement kElements[] = {
    {"city block", 38.0, [](QuillmereApp& app) { app.drawCity(); }},
    {"night sky", 45.0,
     [](QuillmereApp& app) {
       app.drawSkyBox(app.mSkyNightTex, app.mSkySize, app.mSkyRect,
                      app.mCamHolder.getCamera().getEyePoint());
     }},
    {"storm sky", 70.5,
     [](QuillmereApp& app) {
       app.drawSkyBox(app.mSkyStormTex, app.mSkySize, app.mSkyRect,
                      app.mCamHolder.getCamera().getEyePoint());
     }},
    {"particle sheet", 16.0, [](QuillmereApp& app) { app.drawParticles(); }},
    {"greetings", 40.0,
     [](QuillmereApp& app) {
       app.drawGreeting1();
       app.drawGreeting2();
     }},
    {"scroller", 100.0, [](QuillmereApp& app) { app.drawScroller(); }},
};

constexpr int kTimedFrames = 15;

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// A continuous run reaches t from the frame before it, which decides the camera's window and
// local time: the second before t is run at 30 frames per second first.
void warmUpTo(AppHarness& harness, double t) {
  constexpr int kFramesPerSecond = 30;
  for (int i = kFramesPerSecond; i > 0; --i)
    harness.frameAt(t - static_cast<double>(i) / 30, false);
}

double frameMs(AppHarness& harness, double t) {
  glFinish();
  const Clock::time_point start = Clock::now();
  harness.frameAt(t, false);
  glFinish();
  return millisecondsSince(start);
}

struct ElementCost {
  double submitMs;
  double drawnMs;
};

// As the scene pass draws an element: into the scene frame buffer, through the camera, with
// depth; the warmed-up camera and scene time of the last frame.
ElementCost inTheScenePass(QuillmereApp& app, void (*draw)(QuillmereApp&)) {
  gl::pushModelView();
  const Area savedViewport = gl::getViewport();
  gl::setViewport(app.mSceneFbo.getBounds());
  app.mSceneFbo.bindFramebuffer();
  gl::clear(ColorA(0, 0, 0, 1), true);
  glPushMatrix();
  gl::setMatrices(app.mCamHolder.getCamera());
  glFinish();
  const Clock::time_point start = Clock::now();
  draw(app);
  const double submitMs = millisecondsSince(start);
  glFinish();
  const double drawnMs = millisecondsSince(start);
  glPopMatrix();
  gl::Fbo::unbindFramebuffer();
  gl::setViewport(savedViewport);
  gl::popModelView();
  return {submitMs, drawnMs};
}

void benchmarkSize(int width, int height) {
  AppHarness harness(width, height);
  harness.launch();
  harness.forceLevels(0.3f, 0.2f, 0.4f);
  std::printf("%dx%d, per frame (medians of %d):\n", width, height, kTimedFrames);

  for (const NamedSecond& second : kSeconds) {
    warmUpTo(harness, second.t);
    std::vector<double> times;
    for (int i = 0; i < kTimedFrames; ++i) times.push_back(frameMs(harness, second.t));
    const double m = median(times);
    std::printf("  %-28s t = %5.1f  median %6.1f ms  worst %6.1f ms  %s\n", second.name, second.t,
                m, *std::max_element(times.begin(), times.end()),
                m <= 1000.0 / 30 ? "within budget" : "OVER BUDGET");
  }

  std::printf("  alone in the scene pass:\n");
  for (const NamedElement& element : kElements) {
    warmUpTo(harness, element.t);
    harness.frameAt(element.t, false);
    std::vector<double> submit, drawn;
    for (int i = 0; i < kTimedFrames; ++i) {
      const ElementCost cost = inTheScenePass(harness.app(), element.draw);
      submit.push_back(cost.submitMs);
      drawn.push_back(cost.drawnMs);
    }
    std::printf("    %-16s t = %5.1f  submitted %6.2f ms, drawn %6.2f ms\n", element.name,
                element.t, median(submit), median(drawn));
  }
}

}  // namespace

int main() {
  benchmarkSize(1280, 720);
  benchmarkSize(1920, 1080);
  return 0;
}
