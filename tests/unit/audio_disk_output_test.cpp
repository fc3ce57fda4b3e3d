/*
 * Plays a voice through the master context while SDL's disk driver writes the raw output to a
 * per-process file. The test reads back the samples written during the run and lines up the
 * track's first sound with the output's first sound. It then requires every sample to equal the
 * decoded track × 0.9 exactly, with silence afterwards. It runs once with the track played from
 * memory and once streamed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <thread>

#include "audio/Context.h"
#include "audio_test_fixtures.h"

// End to end: a voice on the master context, whose device is SDL's disk driver writing the
// raw output (32-bit float, stereo, 44.1 kHz) to a file.
using namespace fw::audio;

namespace {

// The process id keeps test processes that run concurrently from sharing a file. Because the path
// is static, every call returns the same path.
std::filesystem::path outputFile() {
  static const auto path = std::filesystem::temp_directory_path() /
                           ("audio_disk_output_" + std::to_string(getpid()) + ".raw");
  return path;
}

// The stream skips the first fromSample floats, then reads whole floats until a read fails, so a
// partial float at the end is dropped.
std::vector<float> readSamples(const std::filesystem::path& path, size_t fromSample) {
  std::ifstream in(path, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(fromSample * sizeof(float)));
  std::vector<float> samples;
  float sample = 0;
  while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
  return samples;
}

// The first frame with a sound in any channel.
size_t firstSoundingFrame(const std::vector<float>& interleaved) {
  // Samples are interleaved stereo, so sample index / 2 gives the frame. An all-silent input
  // returns the frame count.
  for (size_t i = 0; i < interleaved.size(); ++i)
    if (interleaved[i] != 0.0f) return i / 2;
  return interleaved.size() / 2;
}

// A limit of 96000 frames lets the one-second track be played from memory. A limit of 0 forces it
// to stream.
struct PlayerKind {
  const char* name;
  size_t maxFramesForBufferPlayback;
};

void PrintTo(const PlayerKind& kind, std::ostream* os) {
  *os << kind.name;
}

class DiskOutput : public testing::TestWithParam<PlayerKind> {
 protected:
  // Both variables must be set before the suite's first call to master() opens the device.
  static void SetUpTestSuite() {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", outputFile().c_str(), 1);
  }
  static void TearDownTestSuite() { std::filesystem::remove(outputFile()); }
};

TEST_P(DiskOutput, WrittenOutputIsTheDecodedTrackTimesTheVolume) {
  Context* context = master();
  ASSERT_EQ(context->getSampleRate(), 44100u);
  std::error_code noFileYet;
  // The error_code overload of file_size does not throw when the file is absent. before marks
  // where this run's samples begin.
  const size_t before = std::filesystem::file_size(outputFile(), noFileYet) / sizeof(float);

  SourceFileRef source = load(audio_test::toneFile("two_tones_stereo"), 0);
  VoiceRef voice = Voice::create(
      source, Voice::Options().maxFramesForBufferPlayback(GetParam().maxFramesForBufferPlayback));
  voice->setVolume(0.9f);
  voice->start();
  ASSERT_TRUE(audio_test::waitUntil([&] { return !voice->isPlaying(); }));
  // Some silent blocks after the end push the track's last ones out to the file.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));

  const BufferRef track = source->loadBuffer();
  std::vector<float> expected;
  for (size_t i = 0; i < track->getNumFrames(); ++i)
    for (size_t ch = 0; ch < 2; ++ch) expected.push_back(track->getChannel(ch)[i] * 0.9f);
  const size_t trackLead = firstSoundingFrame(expected);
  ASSERT_LT(trackLead, 512u);

  const std::vector<float> written = readSamples(outputFile(), before);
  // This aligns track frame 0 with the output. For example, if the first sound written is at frame
  // 1300 and the track's lead is 100, then start is 1200.
  const size_t start = firstSoundingFrame(written) - trackLead;
  // The output must hold the whole track plus at least 512 trailing frames, enough for the silence
  // check below.
  ASSERT_GE(written.size(), (start + track->getNumFrames() + 512) * 2) << "output too short";
  for (size_t i = 0; i < expected.size(); ++i)
    ASSERT_EQ(written[start * 2 + i], expected[i]) << "frame " << i / 2 << " channel " << i % 2;
  for (size_t i = (start + track->getNumFrames()) * 2; i < written.size(); ++i)
    ASSERT_EQ(written[i], 0.0f) << "after the end, sample " << i;
}

INSTANTIATE_TEST_SUITE_P(Players, DiskOutput,
                         testing::Values(PlayerKind{"FromMemory", 96000},
                                         PlayerKind{"Streaming", 0}),
                         [](const testing::TestParamInfo<PlayerKind>& info) {
                           return info.param.name;
                         });

}  // namespace
