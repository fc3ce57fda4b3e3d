// Built without the sources "SHA" 141 and 146: the guarded builds of the minimum and the Phong
// programs fail. Each failure writes its own console line, in build order; the other guarded
// builds and every later step of start-up still run, and the loop draws no frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "QuillmereApp.h"
#include "app/Clock.h"
#include "app/Runner.h"

namespace {

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(GuardedShaderFailure, ReportsEachInBuildOrderFinishesStartUpAndDrawsNoFrame) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto clock = std::make_shared<fw::app::ManualClock>();
  clock->set(2.5);
  fw::app::RunnerOptions options;
  options.clock = clock;
  options.windowedSize = fw::Vec2i(64, 64);
  auto owned = std::make_unique<QuillmereApp>();
  QuillmereApp& app = *owned;
  fw::app::Runner runner(std::move(owned), nullptr, "QuillmereApp", options);
  // Should a frame come, the run ends after it rather than waiting on a clock that stands.
  int framesDrawn = 0;
  runner.setBeforeSwap([&] {
    ++framesDrawn;
    app.quit();
  });

  // The application console is standard error.
  std::ostringstream console;
  std::streambuf* const standardError = std::cerr.rdbuf(console.rdbuf());
  runner.run();
  std::cerr.rdbuf(standardError);

  EXPECT_EQ(linesOf(console.str()),
            (std::vector<std::string>{
                "Could not load & compile shader: Failed to load resource: #141 type: SHA",
                "Could not load & compile shader: Failed to load resource: #146 type: SHA"}));
  EXPECT_FALSE(app.mMinimumShader);
  EXPECT_FALSE(app.mPhongShader);
  for (const fw::gl::GlslProg* built :
       {&app.mBlurVShader, &app.mBlurHShader, &app.mFillFragShader, &app.mFillVertShader,
        &app.mBlinnPhongShader, &app.mBloomShader})
    EXPECT_TRUE(*built);

  // The steps after the guarded builds, to the start of the scene clock.
  EXPECT_EQ(app.mSlideSurface.getWidth(), 800);
  for (const fw::gl::Texture* texture :
       {&app.mSlideTex, &app.mMapTex, &app.mBloomImageTex, &app.mSkyNightTex, &app.mSkyStormTex})
    EXPECT_TRUE(*texture);
  EXPECT_NE(app.mDigitMap, nullptr);
  EXPECT_EQ(app.mStartTime, 2.5f);

  // The loop ended at once: no update, no frame.
  EXPECT_TRUE(app.isQuitRequested());
  EXPECT_EQ(framesDrawn, 0);
  EXPECT_EQ(app.mSceneTime, 0.0f);
  EXPECT_TRUE(app.mEyePath.empty());
}

}  // namespace
