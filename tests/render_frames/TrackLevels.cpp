/*
 * Drives an offline audio graph, from player to spectral monitor, by rendering fixed 512-frame
 * blocks and counting the rendered frames in mRendered. advanceTo may seek and then reads the
 * monitor once per frame period before reaching the target; playTo only renders forward.
 */
#include "TrackLevels.h"

#include <algorithm>

#include "audio/Load.h"
#include "resources/Resources.h"

namespace {

constexpr size_t kRate = 44100;
constexpr size_t kBlock = 512;
constexpr double kFramePeriod = 1.0 / 30;
// How much of the frame loop to replay before a moment reached by a jump.
constexpr double kWarmUpSeconds = 0.5;

}  // namespace

using namespace fw;

TrackLevels::TrackLevels()
    : mContext(audio::Context::createOffline(kRate, kBlock)),
      mPlayer(mContext->makeNode(new audio::BufferPlayerNode(
          audio::load(loadResource("../resources/wikistep2.mp3", 129, "MP3"), kRate)
              ->loadBuffer()))),
      mMonitor(
          mContext->makeNode(new audio::MonitorSpectralNode(audio::MonitorSpectralNode::Format()))),
      mBlock(kBlock * mContext->getNumOutputChannels()) {
  mPlayer >> mMonitor;
  mPlayer->start();
}

void TrackLevels::renderUntil(size_t frame) {
  // Renders whole blocks only, so mRendered stays a multiple of kBlock and may stop up to 511
  // frames short of the target.
  while (mRendered + kBlock <= frame) {
    mContext->renderBlock(mBlock.data());
    mRendered += kBlock;
  }
}

void TrackLevels::advanceTo(double trackSeconds) {
  const double target = std::max(0.0, trackSeconds);
  double now = static_cast<double>(mRendered) / kRate;
  // Seeks when the target lies behind what is rendered or more than half a second ahead. For
  // example, a target of 10 s restarts at 9.5 s, which is 418950 frames rounded down to a block,
  // 418816.
  if (target < now || target - now > kWarmUpSeconds) {
    now = std::max(0.0, target - kWarmUpSeconds);
    const size_t start = static_cast<size_t>(now * kRate) / kBlock * kBlock;
    mPlayer->seek(start);
    mRendered = start;
  }
  for (; now + kFramePeriod < target; now += kFramePeriod) {
    renderUntil(static_cast<size_t>(now * kRate));
    // Reads the monitor once per 1/30 s step, as the frame loop would, and discards the result.
    mMonitor->getMagSpectrum();
  }
  renderUntil(static_cast<size_t>(target * kRate));
}

void TrackLevels::playTo(double trackSeconds) {
  renderUntil(static_cast<size_t>(std::max(0.0, trackSeconds) * kRate));
}
