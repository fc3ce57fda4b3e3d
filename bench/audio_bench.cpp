// The audio graph under load: the cost of starting a streamed track, of one output block and of
// reading the spectrum, and the decoder's lead and underruns over a long real-time run on the
// master context.
// Environment: AUDIO_BENCH_TRACK (an MP3; default the demo's track), AUDIO_BENCH_SECONDS
// (length of each real-time run; default 40), SDL_AUDIODRIVER (default dummy).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "audio/Context.h"
#include "audio/FilePlayerNode.h"

using namespace fw::audio;
using Clock = std::chrono::steady_clock;

namespace {

fw::DataSourceRef trackSource() {
  const char* chosen = std::getenv("AUDIO_BENCH_TRACK");
  const std::string path =
      chosen ? chosen : std::string(QUILLMERE_SOURCE_DIR) + "/resources/wikistep2.mp3";
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  if (bytes.empty()) throw std::runtime_error("cannot read the track " + path);
  return std::make_shared<fw::DataSource>(std::move(bytes), path);
}

double secondsPerRun() {
  const char* seconds = std::getenv("AUDIO_BENCH_SECONDS");
  return seconds ? std::atof(seconds) : 40.0;
}

// The demo's graph: a streaming voice with a monitor on its player.
struct DemoGraph {
  explicit DemoGraph(Context* context)
      : voice(Voice::create(load(trackSource(), 0),
                            Voice::Options().maxFramesForBufferPlayback(0).context(context))),
        player(std::dynamic_pointer_cast<FilePlayerNode>(voice->getInputNode())),
        monitor(context->makeNode(new MonitorSpectralNode(MonitorSpectralNode::Format()))) {
    voice->getInputNode() >> monitor;
    voice->setVolume(0.9f);
    voice->start();
  }

  VoiceRef voice;
  std::shared_ptr<FilePlayerNode> player;
  MonitorSpectralNodeRef monitor;
};

// Waits, off the clock, until the decoder has a block ready; restarts a finished track.
void waitForBlock(DemoGraph& graph) {
  FilePlayerNode& player = *graph.player;
  if (player.isEof()) graph.voice->start();
  const size_t needed = std::min<size_t>(512, player.getNumFrames() - player.getReadPosition());
  while (player.getReadAheadFrames() < needed) std::this_thread::yield();
}

void BM_OutputBlock(benchmark::State& state) {
  auto context = Context::createOffline();
  DemoGraph graph(context.get());
  std::vector<float> out(context->getFramesPerBlock() * context->getNumOutputChannels());
  size_t blocks = 0;
  for (auto _ : state) {
    waitForBlock(graph);
    const auto start = Clock::now();
    context->renderBlock(out.data());
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    benchmark::DoNotOptimize(out.data());
    if (++blocks % 4 == 0) graph.monitor->getMagSpectrum();
  }
  state.counters["underruns"] = static_cast<double>(graph.player->getUnderrunCount());
}
// A fixed count: every block needs fresh decoded frames, so iterations cost real decoding.
BENCHMARK(BM_OutputBlock)->Iterations(20000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// What starting the track costs the main thread: opening it and decoding the full ring that
// playback starts on, at the track's own rate and resampled for a 48 kHz device.
void BM_StartStreaming(benchmark::State& state) {
  auto context = Context::createOffline(static_cast<size_t>(state.range(0)));
  const fw::DataSourceRef track = trackSource();
  for (auto _ : state) {
    VoiceRef voice = Voice::create(
        load(track, 0), Voice::Options().maxFramesForBufferPlayback(0).context(context.get()));
    voice->start();
    state.PauseTiming();
    voice.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartStreaming)->Arg(44100)->Arg(48000)->Unit(benchmark::kMillisecond);

void BM_MagSpectrum(benchmark::State& state) {
  auto context = Context::createOffline();
  DemoGraph graph(context.get());
  std::vector<float> out(context->getFramesPerBlock() * context->getNumOutputChannels());
  std::vector<float> spectrum;
  for (auto _ : state) {
    state.PauseTiming();
    waitForBlock(graph);
    context->renderBlock(out.data());
    state.ResumeTiming();
    spectrum = graph.monitor->getMagSpectrum();
    benchmark::DoNotOptimize(spectrum.data());
  }
}
BENCHMARK(BM_MagSpectrum)->Iterations(5000)->Unit(benchmark::kMicrosecond);

// Real time on the master context; state.range(0) busy threads compete for the CPU, as the
// demo's start-up (image decoding) and frame loop do.
void BM_RealTimeStreaming(benchmark::State& state) {
  for (auto _ : state) {
    DemoGraph graph(master());
    std::atomic<bool> busy{true};
    std::vector<std::thread> load;
    for (int i = 0; i < state.range(0); ++i)
      load.emplace_back([&busy] {
        volatile double x = 1;
        while (busy.load(std::memory_order_relaxed)) x = x * 1.0000001 + 1e-9;
      });

    size_t smallestLead = FilePlayerNode::kRingFrames;
    double leadSum = 0;
    size_t samples = 0;
    size_t restarts = 0;
    const auto start = Clock::now();
    while (std::chrono::duration<double>(Clock::now() - start).count() < secondsPerRun()) {
      if (graph.player->isEof()) {
        graph.voice->start();
        ++restarts;
      }
      const size_t lead = graph.player->getReadAheadFrames();
      smallestLead = std::min(smallestLead, lead);
      leadSum += static_cast<double>(lead);
      ++samples;
      graph.monitor->getMagSpectrum();
      std::this_thread::sleep_for(std::chrono::milliseconds(33));
    }
    busy = false;
    for (auto& thread : load) thread.join();

    state.counters["underruns"] = static_cast<double>(graph.player->getUnderrunCount());
    state.counters["lead_min_ms"] = 1000.0 * static_cast<double>(smallestLead) / 44100;
    state.counters["lead_mean_ms"] = 1000.0 * leadSum / static_cast<double>(samples) / 44100;
    state.counters["restarts"] = static_cast<double>(restarts);
  }
}
BENCHMARK(BM_RealTimeStreaming)
    ->Arg(0)
    ->Arg(2)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  // Benchmarks need no speakers; a chosen driver is kept.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
