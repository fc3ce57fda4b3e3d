#pragma once

#include <stdexcept>
#include <string>

namespace fw::audio {

// Every failure of the audio layer derives from this.
class AudioExc : public std::runtime_error {
 public:
  explicit AudioExc(const std::string& what) : std::runtime_error(what) {}
};

// The output device (or the audio system under it) cannot be opened.
class AudioDeviceExc : public AudioExc {
 public:
  using AudioExc::AudioExc;
};

// A source that cannot be opened or decoded.
class AudioFileExc : public AudioExc {
 public:
  using AudioExc::AudioExc;
};

}  // namespace fw::audio
