// The whole demo in real time, as the program runs it (images decoded ahead, full screen on
// the display, the paced frame loop), until scene time 80 s: the frames per second achieved in
// each phase, how long the music played before the first frame, and the blocks the track's
// decoder could not fill with its lowest lead from the start on. Through a sound server of
// scripts/with-sound-server, also the underruns that the server saw and how long after a frame
// is shown the sound its levels come from is heard. Run it with bench/whole_run.sh, which gives
// it an X server of each size in turn and a sound server.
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
#include "audio/Load.h"
#include "level_sound_delay.h"
#include "resources/Resources.h"
#include "sound_server_watch.h"

namespace {

constexpr float kRunSeconds = 80.0f;

struct Frame {
  float sceneTime;
  double wallMs;
};

// The application as the program runs it, noting the scene time and moment of every pass, and
// what each frame showed of the levels.
class RecordingApp : public QuillmereApp {
 public:
  explicit RecordingApp(SoundServerWatch* watch) : mWatch(watch) {}

  void update() override {
    if (mFrames.empty()) mMusicBeforeFirstFrame = musicPlayedSeconds();
    const size_t played = playedFrames();
    const auto updatedAt = SoundServerWatch::Clock::now();
    QuillmereApp::update();
    mFrames.push_back({mSceneTime, std::chrono::duration<double, std::milli>(
                                       std::chrono::steady_clock::now().time_since_epoch())
                                       .count()});
    mShown.push_back({played, updatedAt, mSpectrum, {}});
    if (mSceneTime >= kRunSeconds) {
      // Before the stream closes, which the server may log as an underrun of its own.
      if (mWatch) mServerUnderruns = mWatch->countUnderruns();
      quit();
    }
  }
  void draw() override {
    QuillmereApp::draw();
    mShown.back().shownAt = SoundServerWatch::Clock::now();
  }
  const std::vector<Frame>& frames() const { return mFrames; }
  const std::vector<ShownFrame>& shown() const { return mShown; }
  // The part of start-up that the decoder's lead has to cover.
  double musicBeforeFirstFrame() const { return mMusicBeforeFirstFrame; }
  int serverUnderruns() const { return mServerUnderruns; }

 private:
  size_t playedFrames() const {
    return dynamic_cast<const fw::audio::SamplePlayerNode&>(*mPlayerNode).getReadPosition();
  }
  double musicPlayedSeconds() const {
    return static_cast<double>(playedFrames()) /
           static_cast<double>(mPlayerNode->getContext()->getSampleRate());
  }

  SoundServerWatch* mWatch;
  std::vector<Frame> mFrames;
  std::vector<ShownFrame> mShown;
  double mMusicBeforeFirstFrame = 0;
  int mServerUnderruns = 0;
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

double percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(fraction * static_cast<double>(values.size() - 1))];
}

void reportSoundServer(const RecordingApp& app, SoundServerWatch& watch) {
  watch.stopRecording();
  std::printf("  sound server: underruns noted in its log: %d\n", app.serverUnderruns());
  if (app.mPlayerNode->getContext()->getSampleRate() != 44100) {
    std::printf("  level-to-sound delay: not measured, the device does not run at 44,100 Hz\n");
    return;
  }
  const fw::audio::BufferRef track =
      fw::audio::load(fw::loadResource("../resources/wikistep2.mp3", 129, "MP3"), 44100)
          ->loadBuffer();
  const LevelSoundDelays delays = measureLevelSoundDelays(app.shown(), *track, watch);
  if (!delays.recordingMatchesTrack) {
    std::printf(
        "  level-to-sound delay: not measured, the recording is not the track at one "
        "offset (a skip?)\n");
    return;
  }
  if (delays.milliseconds.empty()) {
    std::printf("  level-to-sound delay: no frame's window was found\n");
    return;
  }
  const auto spread = [](const std::vector<double>& ms) {
    if (ms.empty()) return (void)std::printf("none");
    std::printf("median %.0f ms, 5%% %.0f ms, 95%% %.0f ms, most %.0f ms", percentile(ms, 0.5),
                percentile(ms, 0.05), percentile(ms, 0.95), percentile(ms, 1.0));
  };
  std::printf("  sound heard after the frame showing its levels: ");
  spread(delays.milliseconds);
  std::printf(" (%zu frames; %zu silent, %zu not found)\n", delays.milliseconds.size(),
              delays.silentFrames, delays.framesWithoutWindow);
  std::printf("  newest frame played at an update heard after it: ");
  spread(delays.outputMilliseconds);
  std::printf("\n");
}

}  // namespace

int main() {
  // No sound card is needed: the dummy driver still pulls the graph in real time.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const std::unique_ptr<SoundServerWatch> watch = SoundServerWatch::fromEnvironment();
  auto app = std::make_unique<RecordingApp>(watch.get());
  RecordingApp& recording = *app;
  app->prefetchImages();
  fw::app::Runner runner(std::move(app),
                         std::make_shared<fw::app::RendererGl>(fw::app::RendererGl::AA_MSAA_16),
                         "QuillmereApp");
  runner.run();
  report(recording, runner.getWindowSize());
  if (watch) reportSoundServer(recording, *watch);
  return 0;
}
