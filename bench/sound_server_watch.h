// What a real sound server (scripts/with-sound-server) makes of the program's sound: the
// underruns it noted in its log, and when each frame of the stream was heard, from a recording
// of its sink's monitor made alongside.
#pragma once

#include <pulse/simple.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class SoundServerWatch {
 public:
  using Clock = std::chrono::steady_clock;

  // Nothing when the environment names no sound server of with-sound-server's.
  static std::unique_ptr<SoundServerWatch> fromEnvironment();
  SoundServerWatch(std::string monitor, std::string log);
  ~SoundServerWatch();

  // The lines of the server's log so far that say a stream ran dry.
  int countUnderruns() const;
  // Stops recording; the recording is what the sink played until now, 44,100 Hz float stereo.
  void stopRecording();
  const std::vector<float>& recording() const { return mSamples; }
  // When recorded frame i was heard (played by the sink); none for frames not recorded.
  std::optional<Clock::time_point> heardAt(size_t frame) const;

 private:
  struct Mark {
    size_t framesRecorded;
    Clock::time_point lastHeard;  // when the last of them was heard
  };
  void record();

  std::string mLog;
  pa_simple* mStream = nullptr;
  std::atomic<bool> mStop{false};
  std::mutex mMutex;
  std::vector<float> mSamples;
  std::vector<Mark> mMarks;
  std::thread mRecorder;
};
