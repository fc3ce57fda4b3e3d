#pragma once

#include <SDL.h>

#include <cstddef>

namespace fw::audio {

class Context;

// The default output device, opened through SDL: 44,100 Hz (or the device's own rate),
// stereo, 32-bit float, 512 frames per block. SDL's audio thread asks the context for blocks.
// SDL's environment (SDL_AUDIODRIVER and the like) picks the driver.
class OutputDevice {
 public:
  static constexpr int kChannels = 2;

  // Opens the device paused. Throws AudioDeviceExc naming the failure.
  explicit OutputDevice(Context& context);
  // Stops SDL's audio thread and closes the device.
  ~OutputDevice();
  OutputDevice(const OutputDevice&) = delete;
  OutputDevice& operator=(const OutputDevice&) = delete;

  void start();
  size_t getSampleRate() const { return static_cast<size_t>(mSpec.freq); }
  size_t getFramesPerBlock() const { return mSpec.samples; }

 private:
  static void SDLCALL render(void* context, Uint8* stream, int numBytes);

  SDL_AudioDeviceID mDevice = 0;
  SDL_AudioSpec mSpec{};
};

}  // namespace fw::audio
