#pragma once

#include <memory>

#include "audio/BufferPlayerNode.h"
#include "audio/Context.h"
#include "audio/MonitorSpectralNode.h"

// Plays the demo's track through a monitor on an offline context, so a frame can read the
// spectrum the live monitor would give at any moment of the track, without waiting for it.
class TrackLevels {
 public:
  TrackLevels();
  // Brings the monitor to the given second of the track, reading it once per 1/30 s on the
  // way as the frame loop does. Afterwards the next getMagSpectrum sees that moment.
  void advanceTo(double trackSeconds);
  // Plays on to the given second without reading the monitor, as the live track plays between
  // two frames or before the first; never goes back.
  void playTo(double trackSeconds);
  const fw::audio::MonitorSpectralNodeRef& monitor() const { return mMonitor; }

 private:
  void renderUntil(size_t frame);

  std::shared_ptr<fw::audio::Context> mContext;
  std::shared_ptr<fw::audio::BufferPlayerNode> mPlayer;
  fw::audio::MonitorSpectralNodeRef mMonitor;
  std::vector<float> mBlock;
  size_t mRendered = 0;
};
