/*
 * Records the sink's monitor through the simple PulseAudio API on its own thread, from
 * construction on, as 44,100 Hz float stereo. Each read appends its samples and a mark tying the
 * running frame count to when the newest frame was played. heardAt works back from those marks,
 * and countUnderruns searches the log. recording() and heardAt take no lock, so read them after
 * stopRecording.
 */
#include "sound_server_watch.h"

#include <pulse/error.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <stdexcept>

namespace {

constexpr unsigned kRate = 44100;
constexpr size_t kChannels = 2;
// Reads of 23 ms: often enough to time what was heard, seldom enough to leave the server be.
constexpr size_t kReadFrames = 1024;

}  // namespace

std::unique_ptr<SoundServerWatch> SoundServerWatch::fromEnvironment() {
  const char* monitor = std::getenv("SOUND_SERVER_MONITOR");
  const char* log = std::getenv("SOUND_SERVER_LOG");
  if (!monitor || !log) return nullptr;
  return std::make_unique<SoundServerWatch>(monitor, log);
}

SoundServerWatch::SoundServerWatch(std::string monitor, std::string log) : mLog(std::move(log)) {
  const pa_sample_spec spec{PA_SAMPLE_FLOAT32LE, kRate, static_cast<uint8_t>(kChannels)};
  pa_buffer_attr attributes{};
  // (uint32_t)-1 leaves the maximum buffer length to the server. fragsize asks for 1,024 stereo
  // float frames, 8,192 bytes, per read.
  attributes.maxlength = static_cast<uint32_t>(-1);
  attributes.fragsize = static_cast<uint32_t>(kReadFrames * kChannels * sizeof(float));
  int error = 0;
  mStream = pa_simple_new(nullptr, "whole_run_bench", PA_STREAM_RECORD, monitor.c_str(),
                          "what the sink plays", &spec, nullptr, &attributes, &error);
  if (!mStream)
    throw std::runtime_error(std::string("cannot record the sound server: ") + pa_strerror(error));
  // Started last, once mStream is open, since record reads from it.
  mRecorder = std::thread([this] { record(); });
}

// Joins the recorder before freeing the stream it reads. A second stopRecording is harmless, as a
// joined thread is no longer joinable.
SoundServerWatch::~SoundServerWatch() {
  stopRecording();
  pa_simple_free(mStream);
}

void SoundServerWatch::record() {
  std::vector<float> chunk(kReadFrames * kChannels);
  while (!mStop.load()) {
    int error = 0;
    // A failed read ends the thread and with it the recording.
    if (pa_simple_read(mStream, chunk.data(), chunk.size() * sizeof(float), &error) < 0) return;
    const Clock::time_point now = Clock::now();
    // The record latency: how long ago the newest frame read was played.
    const pa_usec_t latency = pa_simple_get_latency(mStream, &error);
    std::lock_guard lock(mMutex);
    mSamples.insert(mSamples.end(), chunk.begin(), chunk.end());
    // framesRecorded counts every frame so far, so the marks rise strictly and heardAt can
    // binary-search them.
    mMarks.push_back({mSamples.size() / kChannels, now - std::chrono::microseconds(latency)});
  }
}

void SoundServerWatch::stopRecording() {
  mStop.store(true);
  if (mRecorder.joinable()) mRecorder.join();
}

std::optional<SoundServerWatch::Clock::time_point> SoundServerWatch::heardAt(size_t frame) const {
  // Finds the first read whose chunk contains frame. Example: with marks at 1,024 and 2,048, frame
  // 1,500 maps to 2,048 and framesLater is 547, so it was heard 547 × 1,000,000 / 44,100 = 12,403
  // µs before that mark.
  const auto mark = std::lower_bound(
      mMarks.begin(), mMarks.end(), frame + 1,
      [](const Mark& m, size_t framesRecorded) { return m.framesRecorded < framesRecorded; });
  if (mark == mMarks.end()) return std::nullopt;
  const auto framesLater = static_cast<long long>(mark->framesRecorded - 1 - frame);
  return mark->lastHeard - std::chrono::microseconds(framesLater * 1000000 / kRate);
}

int SoundServerWatch::countUnderruns() const {
  static const std::regex underrun("(Implicit|Actual) underrun of '");
  // The log is reread on each call; an unreadable log counts 0.
  std::ifstream log(mLog);
  int count = 0;
  for (std::string line; std::getline(log, line);)
    if (std::regex_search(line, underrun)) ++count;
  return count;
}
