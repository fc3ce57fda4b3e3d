#pragma once

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "audio/Buffer.h"
#include "audio/Context.h"
#include "resources/DataSource.h"

// Shared by the audio tests: the tone files, generated signals and graph pulling by hand.
namespace audio_test {

// An MP3 from tests/data/audio (made by tools/make_audio_test_tones.sh).
inline fw::DataSourceRef toneFile(const std::string& name) {
  const auto path =
      std::filesystem::path(QUILLMERE_SOURCE_DIR) / "tests" / "data" / "audio" / (name + ".mp3");
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  if (bytes.empty()) throw std::runtime_error("missing test tone " + path.string());
  return std::make_shared<fw::DataSource>(std::move(bytes), path.string());
}

// A sine in every channel: amplitudes[ch] at frequency (Hz) for the given sample rate.
inline fw::audio::BufferRef sine(size_t numFrames, double frequency, std::vector<float> amplitudes,
                                 double sampleRate = 44100) {
  auto buffer = std::make_shared<fw::audio::Buffer>(numFrames, amplitudes.size());
  for (size_t ch = 0; ch < amplitudes.size(); ++ch)
    for (size_t i = 0; i < numFrames; ++i)
      buffer->getChannel(ch)[i] =
          amplitudes[ch] *
          static_cast<float>(std::sin(2 * std::numbers::pi * frequency * i / sampleRate));
  return buffer;
}

// Renders blocks of an offline context; the interleaved output of all of them.
inline std::vector<float> render(fw::audio::Context& context, size_t numBlocks) {
  const size_t blockSamples = context.getFramesPerBlock() * context.getNumOutputChannels();
  std::vector<float> out(numBlocks * blockSamples);
  for (size_t b = 0; b < numBlocks; ++b) context.renderBlock(out.data() + b * blockSamples);
  return out;
}

// One channel of interleaved samples.
inline std::vector<float> channel(const std::vector<float>& interleaved, size_t ch,
                                  size_t numChannels = 2) {
  std::vector<float> out;
  for (size_t i = ch; i < interleaved.size(); i += numChannels) out.push_back(interleaved[i]);
  return out;
}

// Frequency from the rising zero crossings between the first and the last one.
inline double frequencyOf(const float* samples, size_t numFrames, double sampleRate) {
  long first = -1;
  long last = -1;
  int crossings = 0;
  for (size_t i = 1; i < numFrames; ++i) {
    if (samples[i - 1] < 0 && samples[i] >= 0) {
      if (first < 0) first = static_cast<long>(i);
      last = static_cast<long>(i);
      ++crossings;
    }
  }
  if (crossings < 2) return 0;
  return (crossings - 1) * sampleRate / static_cast<double>(last - first);
}

// Peak amplitude of a steady sine, from its RMS.
inline double amplitudeOf(const float* samples, size_t numFrames) {
  double sum = 0;
  for (size_t i = 0; i < numFrames; ++i) sum += double(samples[i]) * samples[i];
  return std::sqrt(2 * sum / static_cast<double>(numFrames));
}

// Polls until the condition holds or the timeout passes; the condition's last value.
inline bool waitUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return condition();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace audio_test
