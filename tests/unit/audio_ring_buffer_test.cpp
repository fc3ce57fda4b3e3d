/*
 * Checks a RingBuffer of frames with two channels, filled by fillFrames with a numbered stream so
 * that any lost, repeated or reordered frame shows. The first test traces a single thread through
 * reads, writes and the wrap. The second runs a producer thread against a consumer on the test's
 * thread, both polling getAvailableWrite or read results and yielding when stuck.
 */
#include <gtest/gtest.h>

#include <thread>

#include "audio/RingBuffer.h"

using fw::audio::Buffer;
using fw::audio::RingBuffer;

namespace {

// Frame i of a stream: channel 0 holds i, channel 1 holds -i.
void fillFrames(Buffer* buffer, size_t first, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    buffer->getChannel(0)[i] = static_cast<float>(first + i);
    buffer->getChannel(1)[i] = -static_cast<float>(first + i);
  }
}

TEST(RingBuffer, KeepsOrderAcrossTheWrapAndLimitsToWhatFits) {
  RingBuffer ring(10, 2);
  Buffer in(8, 2);
  Buffer out(8, 2);
  size_t written = 0;
  size_t read = 0;
  for (int round = 0; round < 6; ++round) {
    // Numbering restarts at written, the first frame not yet taken, so frames refused last round
    // are offered again.
    fillFrames(&in, written, 8);
    const size_t space = ring.getAvailableWrite();
    const size_t put = ring.write(in, 8);
    EXPECT_EQ(put, std::min<size_t>(8, space));
    written += put;
    EXPECT_EQ(ring.getAvailableRead(), written - read);
    const size_t got = ring.read(&out, 5);
    EXPECT_EQ(got, std::min<size_t>(5, written - read));
    for (size_t i = 0; i < got; ++i) {
      ASSERT_EQ(out.getChannel(0)[i], static_cast<float>(read + i)) << "round " << round;
      ASSERT_EQ(out.getChannel(1)[i], -static_cast<float>(read + i)) << "round " << round;
    }
    read += got;
  }
  // Round 0 puts 8 of 8 and reads 5, round 1 fits only 7 of the 10 frames; a sum of 10 shows that
  // every slot of the ring is usable.
  EXPECT_EQ(ring.getAvailableRead() + ring.getAvailableWrite(), 10u);
  ring.clear();
  EXPECT_EQ(ring.getAvailableRead(), 0u);
  EXPECT_EQ(ring.read(&out, 8), 0u);
}

TEST(RingBuffer, ConsumerOnAnotherThreadSeesEveryFrameOnceAndInOrder) {
  constexpr size_t kFrames = 400000;
  RingBuffer ring(1000, 2);
  std::thread producer([&] {
    Buffer chunk(97, 2);
    for (size_t sent = 0; sent < kFrames;) {
      const size_t count = std::min<size_t>(97, kFrames - sent);
      fillFrames(&chunk, sent, count);
      // Partial writes leave the rest of the chunk for the next try.
      const size_t put = ring.write(chunk, std::min(count, ring.getAvailableWrite()));
      sent += put;
      if (put == 0) std::this_thread::yield();
    }
  });
  Buffer out(64, 2);
  size_t received = 0;
  bool ordered = true;
  while (received < kFrames) {
    const size_t got = ring.read(&out, 64);
    for (size_t i = 0; i < got; ++i)
      ordered &= out.getChannel(0)[i] == static_cast<float>(received + i) &&
                 out.getChannel(1)[i] == -static_cast<float>(received + i);
    received += got;
    if (got == 0) std::this_thread::yield();
  }
  producer.join();
  EXPECT_TRUE(ordered);
  EXPECT_EQ(received, kFrames);
}

}  // namespace
