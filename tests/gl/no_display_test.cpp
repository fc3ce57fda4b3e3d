/*
 * Checks how the runner reacts when no display is reachable. The fixture clears every display
 * variable and builds a runner around a 32 by 32 app whose draw only clears to green and counts
 * calls. Launching that runner must throw one line that starts "no display" and names "offscreen".
 * With SDL_VIDEODRIVER naming offscreen, each launch instead succeeds, and one pass draws once.
 */
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AppBasic.h"
#include "app/Runner.h"

// Without a display SDL falls back to a video driver that shows nothing; the runner refuses it
// unless SDL_VIDEODRIVER names it.
namespace {

class DrawingApp : public fw::app::AppBasic {
 public:
  void draw() override {
    ++draws;
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  int draws = 0;
};

// Sets or clears environment variables for one test and puts them back afterwards.
class ScopedEnvironment {
 public:
  ~ScopedEnvironment() {
    for (const auto& [name, value] : mSaved) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }
  void set(const std::string& name, const char* value) {
    // Each call records the variable's prior value; nullopt means it was unset, so the destructor
    // unsets it rather than setting it empty.
    const char* old = std::getenv(name.c_str());
    mSaved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value)
      setenv(name.c_str(), value, 1);
    else
      unsetenv(name.c_str());
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> mSaved;
};

class NoDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
      environment.set(name, nullptr);
    auto app = std::make_unique<DrawingApp>();
    drawing = app.get();
    fw::app::RunnerOptions options;
    options.windowedSize = fw::Vec2i(32, 32);
    runner = std::make_unique<fw::app::Runner>(std::move(app), nullptr, "NoDisplay", options);
  }

  // Declared first: the runner must go while the environment is still the test's.
  ScopedEnvironment environment;
  std::unique_ptr<fw::app::Runner> runner;
  DrawingApp* drawing = nullptr;
};

TEST_F(NoDisplay, TheFallbackDriverIsRefusedWithOneLineNamingIt) {
  try {
    runner->launch();
    // Reached only if launch did not throw; reports which driver SDL picked.
    FAIL() << "launched on the \"" << SDL_GetCurrentVideoDriver() << "\" video driver";
  } catch (const std::runtime_error& e) {
    const std::string message = e.what();
    // rfind from position 0 returns 0 only when the message starts with the prefix.
    EXPECT_EQ(message.rfind("no display", 0), 0u) << message;
    EXPECT_NE(message.find("\"offscreen\""), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  }
}

TEST_F(NoDisplay, TheOffscreenDriverRunsWhenSdlVideoDriverNamesIt) {
  // A mixed-case name and a comma list must both select the driver, reported in lower case.
  for (const char* asked : {"offscreen", "OffScreen", "x11,offscreen"}) {
    SCOPED_TRACE(asked);
    environment.set("SDL_VIDEODRIVER", asked);
    auto app = std::make_unique<DrawingApp>();
    DrawingApp* probe = app.get();
    fw::app::RunnerOptions options;
    options.windowedSize = fw::Vec2i(32, 32);
    // A new runner for each value, built after the variable is set; the fixture's runner is never
    // launched here.
    fw::app::Runner offscreen(std::move(app), nullptr, "NoDisplay", options);
    ASSERT_NO_THROW(offscreen.launch());
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "offscreen");
    EXPECT_TRUE(offscreen.pass());
    EXPECT_EQ(probe->draws, 1);
  }
}

}  // namespace
