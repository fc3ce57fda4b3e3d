/*
 * Tests decoding of encoded tone files through load. Covered are resampling to a requested rate,
 * and chunked reads and seeks that must match a decode of the whole track. The tests also cover
 * mixing and spreading channels via cloneWithFormat, clones that decode independently, and
 * rejection of bad sources with an AudioFileExc that names the source's path.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "audio/Context.h"
#include "audio/Exception.h"
#include "audio_test_fixtures.h"

using namespace fw::audio;
using audio_test::amplitudeOf;
using audio_test::frequencyOf;
using audio_test::toneFile;

namespace {

// Left 440 Hz at 0.5, right 660 Hz at 0.25, one second at 44.1 kHz.
constexpr size_t kTwoTonesFrames = 44100;

// A requested rate of 0 keeps the native 44.1 kHz. The frame count scales with the rate over the
// one-second track: 44100 frames at 44.1 kHz, 48000 at 48 kHz and 22050 at 22.05 kHz.
struct RateCase {
  size_t requestedRate;
  size_t expectedRate;
  size_t expectedFrames;
};

// Gives parameterised test output a short label instead of the struct's raw bytes.
void PrintTo(const RateCase& c, std::ostream* os) {
  *os << c.requestedRate << " Hz";
}

class DecodeAtRate : public testing::TestWithParam<RateCase> {};

TEST_P(DecodeAtRate, GivesBothTonesAtTheirPitchLevelAndLength) {
  const RateCase c = GetParam();
  SourceFileRef file = load(toneFile("two_tones_stereo"), c.requestedRate);
  EXPECT_EQ(file->getNativeSampleRate(), 44100u);
  EXPECT_EQ(file->getSampleRate(), c.expectedRate);
  ASSERT_EQ(file->getNumChannels(), 2u);
  EXPECT_EQ(file->getNumFrames(), c.expectedFrames);

  BufferRef decoded = file->loadBuffer();
  ASSERT_EQ(decoded->getNumFrames(), c.expectedFrames);
  // The middle half: away from the encoder's start and end transients.
  const size_t from = c.expectedFrames / 4;
  const size_t count = c.expectedFrames / 2;
  const double rate = static_cast<double>(c.expectedRate);
  EXPECT_NEAR(frequencyOf(decoded->getChannel(0) + from, count, rate), 440.0, 1.0);
  EXPECT_NEAR(frequencyOf(decoded->getChannel(1) + from, count, rate), 660.0, 1.0);
  // The encoder loses a few percent of a pure tone's level at this bit rate.
  EXPECT_NEAR(amplitudeOf(decoded->getChannel(0) + from, count), 0.5, 0.04);
  EXPECT_NEAR(amplitudeOf(decoded->getChannel(1) + from, count), 0.25, 0.02);
}

INSTANTIATE_TEST_SUITE_P(Rates, DecodeAtRate,
                         testing::Values(RateCase{0, 44100, kTwoTonesFrames},
                                         RateCase{44100, 44100, kTwoTonesFrames},
                                         RateCase{48000, 48000, 48000},
                                         RateCase{22050, 22050, 22050}),
                         [](const testing::TestParamInfo<RateCase>& info) {
                           // The name comes from the requested rate, so the native case is named
                           // Requested0.
                           return "Requested" + std::to_string(info.param.requestedRate);
                         });

TEST(Decode, ChunkedReadsMatchTheWholeTrackAndStopAtTheEnd) {
  for (size_t rate : {44100u, 48000u}) {
    SourceFileRef file = load(toneFile("two_tones_stereo"), rate);
    BufferRef whole = file->loadBuffer();
    // The spare 1000 frames leave room past the end, so a read at the end has room and can show
    // that it returns 0.
    Buffer chunked(file->getNumFrames() + 1000, 2);
    size_t total = 0;
    // An odd chunk size crosses the decoder's and the resampler's own chunk boundaries.
    while (size_t got = file->read(&chunked, total, 999)) total += got;
    // The loop ends at the first read that returns 0, so the total proves the reads stop exactly
    // at the track's end.
    ASSERT_EQ(total, file->getNumFrames()) << rate;
    for (size_t ch = 0; ch < 2; ++ch)
      EXPECT_EQ(0,
                std::memcmp(whole->getChannel(ch), chunked.getChannel(ch), total * sizeof(float)))
          << "rate " << rate << " channel " << ch;
  }
}

TEST(Decode, SeekContinuesFromTheFrameAsAnUnbrokenRead) {
  for (size_t rate : {44100u, 48000u}) {
    SourceFileRef file = load(toneFile("two_tones_stereo"), rate);
    BufferRef whole = file->loadBuffer();
    // An odd frame, so the seek target does not fall on a round chunk boundary.
    const size_t frame = 20011;
    file->seek(frame);
    Buffer part(2000, 2);
    ASSERT_EQ(file->read(&part, 0, 2000), 2000u);
    for (size_t ch = 0; ch < 2; ++ch)
      for (size_t i = 0; i < 2000; i += 97)
        EXPECT_NEAR(part.getChannel(ch)[i], whole->getChannel(ch)[frame + i], 1e-4)
            << "rate " << rate << " channel " << ch << " frame " << frame + i;
  }
}

TEST(Decode, ChannelCountConversion) {
  SourceFileRef stereo = load(toneFile("two_tones_stereo"), 0);
  BufferRef both = stereo->loadBuffer();
  // The first argument 0 keeps the rate, and the second sets the channel count. One channel must
  // be the mean of left and right.
  BufferRef mixed = stereo->cloneWithFormat(0, 1)->loadBuffer();
  ASSERT_EQ(mixed->getNumChannels(), 1u);
  for (size_t i = 0; i < both->getNumFrames(); i += 101)
    ASSERT_NEAR(mixed->getChannel(0)[i], (both->getChannel(0)[i] + both->getChannel(1)[i]) / 2,
                1e-6)
        << i;

  SourceFileRef mono = load(toneFile("tone_mono"), 0);
  ASSERT_EQ(mono->getNumChannels(), 1u);
  BufferRef single = mono->loadBuffer();
  // Spreading mono to two channels copies the samples unchanged into each channel, as the bytewise
  // compare checks.
  BufferRef spread = mono->cloneWithFormat(0, 2)->loadBuffer();
  ASSERT_EQ(spread->getNumChannels(), 2u);
  for (size_t ch = 0; ch < 2; ++ch)
    EXPECT_EQ(0, std::memcmp(single->getChannel(0), spread->getChannel(ch),
                             single->getNumFrames() * sizeof(float)));
  EXPECT_NEAR(frequencyOf(single->getChannel(0), single->getNumFrames(), 44100), 1000.0, 2.0);
}

TEST(Decode, CloneDecodesIndependently) {
  SourceFileRef file = load(toneFile("two_tones_stereo"), 0);
  Buffer first(1000, 2);
  // The original is seeked before cloning, yet the clone reads from frame 0, while the original
  // still continues from 30000.
  file->seek(30000);
  SourceFileRef clone = file->cloneWithFormat(0);
  Buffer fromClone(1000, 2);
  ASSERT_EQ(clone->read(&fromClone, 0, 1000), 1000u);
  ASSERT_EQ(file->read(&first, 0, 1000), 1000u);
  // loadBuffer decodes the whole track from the start, whatever the file's read position.
  BufferRef whole = file->loadBuffer();
  EXPECT_EQ(0, std::memcmp(fromClone.getChannel(0), whole->getChannel(0), 1000 * sizeof(float)));
  EXPECT_EQ(0,
            std::memcmp(first.getChannel(0), whole->getChannel(0) + 30000, 1000 * sizeof(float)));
}

// name labels the test case, bytes are the source's contents, and pathHint is both the source's
// path and the text the error message must contain.
struct BadSourceCase {
  const char* name;
  std::string bytes;
  std::string pathHint;
};

void PrintTo(const BadSourceCase& c, std::ostream* os) {
  *os << c.pathHint;
}

class DecodeRejects : public testing::TestWithParam<BadSourceCase> {};

TEST_P(DecodeRejects, WithAnAudioFileExceptionNamingTheSource) {
  const BadSourceCase& c = GetParam();
  auto source = std::make_shared<fw::DataSource>(
      std::vector<uint8_t>(c.bytes.begin(), c.bytes.end()), c.pathHint);
  try {
    // Any exception other than AudioFileExc escapes the try block, and gtest reports it as a
    // failure.
    load(source, 0);
    FAIL() << "no exception";
  } catch (const AudioFileExc& e) {
    EXPECT_NE(std::string(e.what()).find(c.pathHint), std::string::npos) << e.what();
  }
}

// For example, repeated("not an mp3 at all\n", 500) gives 18 × 500 = 9000 bytes of text.
std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

INSTANTIATE_TEST_SUITE_P(
    Sources, DecodeRejects,
    testing::Values(BadSourceCase{"UnknownType", "RIFF....WAVEfmt ", "sound.wav"},
                    BadSourceCase{"NoExtension", "ID3", "sound"},
                    BadSourceCase{"TextNamedMp3", repeated("not an mp3 at all\n", 500), "fake.mp3"},
                    // The decoder reads 0 bytes from a source whose data is null.
                    BadSourceCase{"EmptyMp3", "", "empty.mp3"}),
    [](const testing::TestParamInfo<BadSourceCase>& info) { return info.param.name; });

// The path "TONE.MP3" must still be decoded by its extension, giving the mono tone's one channel.
TEST(Decode, ExtensionIsMatchedWithoutCase) {
  auto bytes = toneFile("tone_mono");
  auto upper = std::make_shared<fw::DataSource>(
      std::vector<uint8_t>(bytes->getData(), bytes->getData() + bytes->getSize()), "TONE.MP3");
  EXPECT_EQ(load(upper, 0)->getNumChannels(), 1u);
}

}  // namespace
