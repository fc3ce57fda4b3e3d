#include "audio/OutputDevice.h"

#include <string>

#include "audio/AlsaErrorSilencer.h"
#include "audio/Context.h"
#include "audio/Exception.h"

namespace fw::audio {

namespace {

constexpr int kSampleRate = 44100;

}  // namespace

OutputDevice::OutputDevice(Context& context) {
  silenceAlsaErrors();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    throw AudioDeviceExc(std::string("Cannot start the audio system: ") + SDL_GetError());
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = kChannels;
  wanted.samples = kBufferFrames;
  wanted.callback = render;
  wanted.userdata = &context;
  // The device's own rate is taken as the context's (voices resample to it); SDL converts the
  // format, the channels and the buffer size so the graph always sees what it asked for.
  mDevice = SDL_OpenAudioDevice(nullptr, 0, &wanted, &mSpec, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (mDevice == 0) {
    const std::string error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    throw AudioDeviceExc("Cannot open the audio output device: " + error);
  }
}

OutputDevice::~OutputDevice() {
  SDL_CloseAudioDevice(mDevice);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void OutputDevice::start() {
  SDL_PauseAudioDevice(mDevice, 0);
}

void SDLCALL OutputDevice::render(void* context, Uint8* stream, int numBytes) {
  auto* target = static_cast<Context*>(context);
  auto* out = reinterpret_cast<float*>(stream);
  const size_t blockSamples = target->getFramesPerBlock() * kChannels;
  const size_t numSamples = static_cast<size_t>(numBytes) / sizeof(float);
  for (size_t done = 0; done + blockSamples <= numSamples; done += blockSamples)
    target->renderBlock(out + done);
}

}  // namespace fw::audio
