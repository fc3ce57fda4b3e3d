// Renders representative seconds of the demo with the real application and reports the time
// per frame against the 33.3 ms budget of 30 frames per second, the city block's and the
// particle sheet's own time, and how long start-up takes before the first frame (the music's lead
// over the scenes).
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "AppHarness.h"
#include "gl/Matrices.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Scene {
  const char* name;
  double t;
};

// The heaviest city second is the overview from above at 30 s: the whole map in view.
constexpr Scene kScenes[] = {
    {"title", 1.0},           {"slide", 5.0},
    {"particles", 16.0},      {"city overview (heaviest)", 30.0},
    {"street level", 40.0},   {"sphere", 66.0},
    {"after the city", 75.0}, {"night sky", 45.0},
    {"storm sky", 70.5},      {"greetings", 40.0},
    {"scroller", 100.0},
};

// The sky alone into the scene frame buffer through the camera of the sky-only window, each
// draw finished before the next.
void benchmarkSkyAlone(AppHarness& harness, int frames) {
  QuillmereApp& app = harness.app();
  harness.frameAt(70.5);
  const fw::Area viewport = fw::gl::getViewport();
  fw::gl::setViewport(app.mSceneFbo.getBounds());
  app.mSceneFbo.bindFramebuffer();
  fw::gl::setMatrices(app.mCamHolder.getCamera());
  const fw::Vec3f eye = app.mCamHolder.getCamera().getEyePoint();
  std::printf("  sky alone (drawn, median):");
  for (const fw::gl::Texture* sky : {&app.mSkyNightTex, &app.mSkyStormTex}) {
    std::vector<double> times;
    for (int i = 0; i < frames; ++i) {
      const Clock::time_point start = Clock::now();
      app.drawSkyBox(*sky, app.mSkySize, app.mSkyRect, eye);
      glFinish();
      times.push_back(millisecondsSince(start));
    }
    std::sort(times.begin(), times.end());
    std::printf(" %s %.1f ms", sky == &app.mSkyNightTex ? "night" : "storm", times[frames / 2]);
  }
  std::printf("\n");
  fw::gl::Fbo::unbindFramebuffer();
  fw::gl::setViewport(viewport);
}

// The texts' own CPU time per frame: laying out every character and submitting its cubes.
void benchmarkTexts(QuillmereApp& app) {
  constexpr int kFrames = 15;
  const auto median = [&](float t, auto&& drawTexts) {
    app.mSceneTime = t;
    std::vector<double> submit;
    for (int i = 0; i < kFrames; ++i) {
      const Clock::time_point start = Clock::now();
      drawTexts();
      submit.push_back(millisecondsSince(start));
      glFinish();
    }
    std::sort(submit.begin(), submit.end());
    return submit[kFrames / 2];
  };
  const double greetings = median(40, [&] {
    app.drawGreeting1();
    app.drawGreeting2();
  });
  const double scroller = median(100, [&] { app.drawScroller(); });
  std::printf("  texts alone: greetings at 40 s %.2f ms, scroller at 100 s %.2f ms (medians)\n",
              greetings, scroller);
}

void benchmarkSize(int width, int height) {
  const Clock::time_point launchStart = Clock::now();
  AppHarness harness(width, height);
  harness.launch();
  const double launchMs = millisecondsSince(launchStart);
  harness.forceLevels(0.3f, 0.2f, 0.4f);
  std::printf("%dx%d: start-up before the first frame %.0f ms\n", width, height, launchMs);

  constexpr int kFrames = 15;
  for (const Scene& scene : kScenes) {
    harness.frameAt(scene.t);  // settles the camera window
    std::vector<double> times;
    for (int i = 0; i < kFrames; ++i) {
      const Clock::time_point start = Clock::now();
      harness.frameAt(scene.t + i / 30.0);
      glFinish();
      times.push_back(millisecondsSince(start));
    }
    std::sort(times.begin(), times.end());
    std::printf("  %-26s median %6.1f ms  worst %6.1f ms  %s\n", scene.name, times[kFrames / 2],
                times.back(), times[kFrames / 2] <= 1000.0 / 30 ? "within budget" : "OVER BUDGET");
  }

  QuillmereApp& app = harness.app();
  app.mSceneTime = 30;
  std::vector<double> submit, finished;
  for (int i = 0; i < kFrames; ++i) {
    const Clock::time_point start = Clock::now();
    app.drawCity();
    submit.push_back(millisecondsSince(start));
    glFinish();
    finished.push_back(millisecondsSince(start));
  }
  std::sort(submit.begin(), submit.end());
  std::sort(finished.begin(), finished.end());
  std::printf("  city block alone: building and submitting %.1f ms, drawn %.1f ms (medians)\n",
              submit[kFrames / 2], finished[kFrames / 2]);
  benchmarkSkyAlone(harness, kFrames);

  app.mSceneTime = 16;
  std::vector<double> particles;
  for (int i = 0; i < kFrames; ++i) {
    const Clock::time_point start = Clock::now();
    glPushMatrix();
    app.drawParticles();
    glPopMatrix();
    glFinish();
    particles.push_back(millisecondsSince(start));
  }
  std::sort(particles.begin(), particles.end());
  std::printf("  particle sheet alone (850 discs): drawn %.1f ms (median)\n",
              particles[kFrames / 2]);
  benchmarkTexts(app);
}

}  // namespace

int main() {
  benchmarkSize(1280, 720);
  benchmarkSize(1920, 1080);
  return 0;
}
