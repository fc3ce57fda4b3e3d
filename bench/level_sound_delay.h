// How long after a frame is shown the sound its levels were read from is heard. A frame's
// levels come from the window of the track that the spectrum monitor analysed in its update:
// twice the new spectrum less the old one is that window's own, and the window is found among
// the blocks the player had played by then. The sound server's recording tells when it was heard.
#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

#include "audio/Buffer.h"
#include "sound_server_watch.h"

struct ShownFrame {
  size_t playedFrames;  // the player's read position at the frame's update
  SoundServerWatch::Clock::time_point updatedAt;
  std::vector<float> spectrum;  // the monitor's spectrum read in that update
  SoundServerWatch::Clock::time_point shownAt;
};

struct LevelSoundDelays {
  std::vector<double> milliseconds;  // one per frame whose window was found
  // How long after each update the newest frame played by then was heard: the output's latency,
  // at most, since that frame was rendered before the update.
  std::vector<double> outputMilliseconds;
  size_t silentFrames = 0;
  size_t framesWithoutWindow = 0;  // no block matched
  bool recordingMatchesTrack = false;
};

// track: the decoded track at the recording's rate (44,100 Hz), as the player plays it.
LevelSoundDelays measureLevelSoundDelays(const std::vector<ShownFrame>& frames,
                                         const fw::audio::Buffer& track,
                                         const SoundServerWatch& watch);
