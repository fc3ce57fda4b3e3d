// The whole demo in real time, as the program runs it (images decoded ahead, full screen on
// the display, the paced frame loop), until scene time 80 s: the frames per second achieved in
// each phase, how long the music played before the first frame, and the blocks the track's
// decoder could not fill with its lowest lead from the start on. Run it with bench/whole_run.sh,
// which gives it an X server of each size in turn.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "QuillmereApp.h"
#include "SceneSchedule.h"
#include "app/Runner.h"
#include "audio/Context.h"
#include "audio/FilePlayerNode.h"

namespace {

constexpr float kRunSeconds = 80.0f;

struct Frame {
  float sceneTime;
  double wallMs;
};

// The application as the program runs it, noting the scene time and moment of every pass.
class RecordingApp : public QuillmereApp {
 public:
  void update() override {
    if (mFrames.empty()) mMusicBeforeFirstFrame = musicPlayedSeconds();
    QuillmereApp::update();
    mFrames.push_back({mSceneTime, std::chrono::duration<double, std::milli>(
                                       std::chrono::steady_clock::now().time_since_epoch())
                                       .count()});
    if (mSceneTime >= kRunSeconds) quit();
  }
  const std::vector<Frame>& frames() const { return mFrames; }
  // The part of start-up that the decoder's lead has to cover.
  double musicBeforeFirstFrame() const { return mMusicBeforeFirstFrame; }

 private:
  double musicPlayedSeconds() const {
    const auto* player = dynamic_cast<const fw::audio::SamplePlayerNode*>(mPlayerNode.get());
    return static_cast<double>(player->getReadPosition()) /
           static_cast<double>(mPlayerNode->getContext()->getSampleRate());
  }

  std::vector<Frame> mFrames;
  double mMusicBeforeFirstFrame = 0;
};

struct Phase {
  const char* name;
  float from, to;  // scene time
  bool (*holds)(float t);
};

// The phases in the order they come, by what each frame draws.
const Phase kPhases[] = {
    {"title", 0, 3, [](float t) { return !schedule::isScenePass(t); }},
    {"slide", 3, 9.7f,
     [](float t) { return schedule::isScenePass(t) && t < 25 && !schedule::showsCity(t); }},
    {"city", 9.7f, 69, [](float t) { return schedule::showsCity(t); }},
    {"storm sky and scroller", 69, kRunSeconds, [](float t) { return t >= 69; }},
};

void report(const RecordingApp& app, const fw::Vec2i& size) {
  std::printf("%dx%d, audio driver %s\n", size.x, size.y, SDL_GetCurrentAudioDriver());
  std::printf("  %-24s %-12s %7s %7s %14s\n", "phase", "scene time", "frames", "fps",
              "longest gap");
  for (const Phase& phase : kPhases) {
    int count = 0;
    double longest = 0;
    const Frame* previous = nullptr;
    for (const Frame& frame : app.frames()) {
      if (frame.sceneTime <= 0 || !phase.holds(frame.sceneTime)) {
        previous = nullptr;
        continue;
      }
      ++count;
      if (previous) longest = std::max(longest, frame.wallMs - previous->wallMs);
      previous = &frame;
    }
    std::printf("  %-24s %5.1f-%-5.1f %8d %7.1f %11.1f ms\n", phase.name, phase.from, phase.to,
                count, count / (phase.to - phase.from), longest);
  }
  std::printf("  music played before the first frame: %.2f s\n", app.musicBeforeFirstFrame());
  const auto player = std::dynamic_pointer_cast<fw::audio::FilePlayerNode>(app.mPlayerNode);
  if (player) {
    std::printf("  audio underruns (blocks the decoder had not filled): %llu\n",
                static_cast<unsigned long long>(player->getUnderrunCount()));
    const size_t lowest = player->getLowestReadAheadFrames();
    std::printf("  decoder's lowest lead while playing: %zu of %zu frames (%.0f ms)\n", lowest,
                fw::audio::FilePlayerNode::kRingFrames,
                1000.0 * static_cast<double>(lowest) /
                    static_cast<double>(player->getContext()->getSampleRate()));
  } else {
    std::printf("  audio underruns: the track is not streamed\n");
  }
}

}  // namespace

int main() {
  // No sound card is needed: the dummy driver still pulls the graph in real time.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto app = std::make_unique<RecordingApp>();
  RecordingApp& recording = *app;
  app->prefetchImages();
  fw::app::Runner runner(std::move(app),
                         std::make_shared<fw::app::RendererGl>(fw::app::RendererGl::AA_MSAA_16),
                         "QuillmereApp");
  runner.run();
  report(recording, runner.getWindowSize());
  return 0;
}
