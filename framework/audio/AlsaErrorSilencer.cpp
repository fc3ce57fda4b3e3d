#include "audio/AlsaErrorSilencer.h"

#include <alsa/asoundlib.h>

namespace fw::audio {

namespace {

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void silenceAlsaErrors() {
  // Process-wide in the one libasound that SDL loads too.
  snd_lib_error_set_handler(ignoreAlsaError);
}

}  // namespace fw::audio
