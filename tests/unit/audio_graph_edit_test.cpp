#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "audio/BufferPlayerNode.h"
#include "audio/Context.h"
#include "audio/MonitorSpectralNode.h"
#include "audio_test_fixtures.h"

using namespace fw::audio;

namespace {

// The demo connects its monitor right after the track starts. The output thread pulls while
// the main thread edits the graph again and again; each block waits for the edit in progress,
// so the track comes out whole, with no block of silence in between.
TEST(GraphEdit, EditsWhileATrackPlaysLeaveNoGapInIt) {
  constexpr size_t kBlocks = 2000;
  auto context = Context::createOffline(44100, 512);
  // Frame i holds i in both channels.
  auto ramp = std::make_shared<Buffer>(kBlocks * 512, 2);
  for (size_t ch = 0; ch < 2; ++ch)
    for (size_t i = 0; i < ramp->getNumFrames(); ++i)
      ramp->getChannel(ch)[i] = static_cast<float>(i);
  auto player = context->makeNode(new BufferPlayerNode(ramp));
  player >> context->getOutput();
  player->start();
  auto monitor = context->makeNode(new MonitorSpectralNode(MonitorSpectralNode::Format()));

  std::atomic<bool> editing{false};
  std::atomic<bool> played{false};
  std::vector<float> out;
  std::thread output([&] {
    while (!editing) std::this_thread::yield();
    out = audio_test::render(*context, kBlocks);
    played = true;
  });
  while (!played) {
    player >> monitor;
    editing = true;
    player->disconnect(monitor);
  }
  output.join();

  ASSERT_EQ(out.size(), kBlocks * 512 * 2);
  for (size_t i = 0; i < out.size(); ++i)
    ASSERT_EQ(out[i], static_cast<float>(i / 2)) << "frame " << i / 2 << " channel " << i % 2;
}

}  // namespace
