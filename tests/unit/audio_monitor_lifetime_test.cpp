#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "audio/BufferPlayerNode.h"
#include "audio/Context.h"
#include "audio/MonitorSpectralNode.h"
#include "audio_test_fixtures.h"

using namespace fw::audio;

namespace {

// The output thread keeps pulling while monitors come and go on the main thread, as when the
// application is released with the music still playing: a monitor must leave the pulled set
// before any of its members are destroyed.
TEST(MonitorLifetime, ReleasingAMonitorWhileTheGraphIsPulledIsSafe) {
  auto context = Context::createOffline(44100, 512);
  auto player = context->makeNode(new BufferPlayerNode(audio_test::sine(44100, 440, {0.5f, 0.5f})));
  player >> context->getOutput();
  player->start();
  std::atomic<bool> running{true};
  std::thread output([&] {
    std::vector<float> block(512 * 2);
    while (running) context->renderBlock(block.data());
  });
  for (int i = 0; i < 2000; ++i) {
    MonitorSpectralNodeRef monitor =
        context->makeNode(new MonitorSpectralNode(MonitorSpectralNode::Format()));
    player >> monitor;
    monitor->getMagSpectrum();
  }
  running = false;
  output.join();
}

}  // namespace
