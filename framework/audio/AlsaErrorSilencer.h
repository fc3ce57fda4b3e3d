#pragma once

namespace fw::audio {

// ALSA writes lines of its own to standard error while SDL looks for a device on it (several
// on a machine without a sound card). SDL hands the failure that matters back through its
// error text, which the program reports on one line; ALSA's own lines are dropped.
void silenceAlsaErrors();

}  // namespace fw::audio
