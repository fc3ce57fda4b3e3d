#pragma once

#include <SDL.h>

#include <cstddef>

namespace fw::audio {

class Context;

// The default output device, opened through SDL: 44,100 Hz (or the device's own rate),
// stereo, 32-bit float. SDL's audio thread asks for kBufferFrames at a time, and the context
// renders them as blocks of its own size. SDL's environment (SDL_AUDIODRIVER and the like)
// picks the driver.
class OutputDevice {
 public:
  static constexpr int kChannels = 2;
  // Frames per request of SDL's audio thread: 93 ms at 44.1 kHz. A sound server sizes the
  // stream's buffer from it, and while the frames render the thread may wait tens of
  // milliseconds for the CPU: at 512 frames PulseAudio ran dry about once a second in the city,
  // at 2,048 now and then on a loaded machine. The sound of a frame's levels is heard at most
  // about 75 ms after the frame is shown, half the time before it (bench/whole_run.sh).
  static constexpr Uint16 kBufferFrames = 4096;

  // Opens the device paused; the context's blocks must divide kBufferFrames. Throws
  // AudioDeviceExc naming the failure.
  explicit OutputDevice(Context& context);
  // Stops SDL's audio thread and closes the device.
  ~OutputDevice();
  OutputDevice(const OutputDevice&) = delete;
  OutputDevice& operator=(const OutputDevice&) = delete;

  void start();
  size_t getSampleRate() const { return static_cast<size_t>(mSpec.freq); }

 private:
  static void SDLCALL render(void* context, Uint8* stream, int numBytes);

  SDL_AudioDeviceID mDevice = 0;
  SDL_AudioSpec mSpec{};
};

}  // namespace fw::audio
