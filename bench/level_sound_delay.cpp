/*
 * Times, for each shown frame, how long until the sound its spectrum came from is heard.
 * recordingOffset first aligns the sound server's recording with the decoded track, and a mismatch
 * ends the measurement. Then each frame's analysed spectrum is recovered from that frame and the
 * one before it. It is matched against windows of the track just behind the player's position, and
 * the matched window is looked up in the recording's timing.
 */
#include "level_sound_delay.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "audio/Fft.h"
#include "audio/Window.h"

namespace {

constexpr size_t kWindow = 512;
constexpr size_t kChannels = 2;
constexpr float kVolume = 0.9f;
// How far back from the player's position the analysed window may lie: the monitor holds two
// windows, a device request brings several blocks at once, and a slow frame reads late.
constexpr size_t kBlocksBack = 48;

// The magnitudes the monitor computes for the window at frame, before its smoothing.
std::vector<float> windowMagnitudes(const fw::audio::Buffer& track, size_t frame,
                                    fw::audio::RealFft& fft, const std::vector<float>& window) {
  // Averages the two channels to mono, applies the window and fills the FFT's input, which each
  // call overwrites. The caller must keep frame + 512 within the track. 512 samples give 256
  // magnitudes.
  float* input = fft.getInput();
  for (size_t i = 0; i < kWindow; ++i)
    input[i] = 0.5f * (track.getChannel(0)[frame + i] + track.getChannel(1)[frame + i]) * window[i];
  std::vector<float> magnitudes(kWindow / 2);
  fft.computeMagnitudes(magnitudes.data());
  return magnitudes;
}

double distance(const std::vector<float>& a, const std::vector<float>& b) {
  double sum = 0;
  for (size_t k = 0; k < a.size(); ++k) sum += (a[k] - b[k]) * double(a[k] - b[k]);
  return std::sqrt(sum);
}

// Scans interleaved stereo pairs for the first non-zero sample and returns its frame. With none,
// it returns the frame count, which recordingOffset treats as silence.
size_t firstSoundingRecorded(const std::vector<float>& recording) {
  for (size_t i = 0; i + 1 < recording.size(); i += kChannels)
    if (recording[i] != 0.0f || recording[i + 1] != 0.0f) return i / kChannels;
  return recording.size() / kChannels;
}

size_t firstSoundingTrack(const fw::audio::Buffer& track) {
  for (size_t i = 0; i < track.getNumFrames(); ++i)
    if (track.getChannel(0)[i] != 0.0f || track.getChannel(1)[i] != 0.0f) return i;
  return track.getNumFrames();
}

// The recording frame that holds track frame 0, checked on a loud stretch.
std::optional<long> recordingOffset(const std::vector<float>& recording,
                                    const fw::audio::Buffer& track) {
  const size_t recorded = recording.size() / kChannels;
  const size_t recordedStart = firstSoundingRecorded(recording);
  const size_t trackStart = firstSoundingTrack(track);
  if (recordedStart == recorded || trackStart == track.getNumFrames()) return std::nullopt;
  // Example: sound starts at recording frame 50,000 and at track frame 1,000, so track frame i is
  // recording frame i + 49,000.
  const long offset = static_cast<long>(recordedStart) - static_cast<long>(trackStart);
  // Compares 4,096 frames from 20 s in (frame 882,000) with the track scaled by the voice volume
  // 0.9, within 1e-4 per sample. A negative offset or too short a recording fails.
  const size_t probe = 20 * 44100;
  if (offset < 0 || probe + 4096 + static_cast<size_t>(offset) > recorded) return std::nullopt;
  for (size_t i = probe; i < probe + 4096; ++i)
    for (size_t ch = 0; ch < kChannels; ++ch)
      if (std::abs(recording[(i + offset) * kChannels + ch] - track.getChannel(ch)[i] * kVolume) >
          1e-4f)
        return std::nullopt;
  return offset;
}

}  // namespace

LevelSoundDelays measureLevelSoundDelays(const std::vector<ShownFrame>& frames,
                                         const fw::audio::Buffer& track,
                                         const SoundServerWatch& watch) {
  LevelSoundDelays result;
  const std::optional<long> offset = recordingOffset(watch.recording(), track);
  result.recordingMatchesTrack = offset.has_value();
  if (!offset) return result;

  fw::audio::RealFft fft(kWindow);
  const std::vector<float> window = fw::audio::blackmanWindow(kWindow);
  for (size_t n = 1; n < frames.size(); ++n) {
    const ShownFrame& frame = frames[n];
    // playedFrames - 1 is the newest frame played before the update. Adding the offset turns it
    // into a recording frame.
    if (frame.playedFrames > 0) {
      if (const auto newest = watch.heardAt(frame.playedFrames - 1 + static_cast<size_t>(*offset)))
        result.outputMilliseconds.push_back(
            std::chrono::duration<double, std::milli>(*newest - frame.updatedAt).count());
    }
    std::vector<float> analysed(kWindow / 2);
    for (size_t k = 0; k < analysed.size(); ++k)
      analysed[k] = 2 * frame.spectrum[k] - frames[n - 1].spectrum[k];
    const double size = distance(analysed, std::vector<float>(analysed.size(), 0.0f));
    // Below 1e-6 the match threshold would be near zero, so the frame is counted as silent instead
    // of searched.
    if (size < 1e-6) {
      ++result.silentFrames;
      continue;
    }
    std::optional<size_t> found;
    // A window must lie within a thousandth of the analysed spectrum's size. For a size of 10,
    // that means closer than 0.01. The closest such window wins.
    double best = 1e-3 * size;
    // Example: with playedFrames 10,000 the starts run from 9,488 down to 272 (back 19), never
    // before frame 0.
    for (size_t back = 1; back <= kBlocksBack && back * kWindow <= frame.playedFrames; ++back) {
      const size_t start = frame.playedFrames - back * kWindow;
      if (start + kWindow > track.getNumFrames()) continue;
      const double d = distance(windowMagnitudes(track, start, fft, window), analysed);
      if (d < best) best = d, found = start;
    }
    const auto heard =
        found ? watch.heardAt(static_cast<size_t>(*found + kWindow / 2 + *offset)) : std::nullopt;
    if (!heard) {
      ++result.framesWithoutWindow;
      continue;
    }
    result.milliseconds.push_back(
        std::chrono::duration<double, std::milli>(*heard - frame.shownAt).count());
  }
  return result;
}
