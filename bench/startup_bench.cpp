// Start-up cost of a sky image: JPEG decode, texture upload, and both together.
#include <benchmark/benchmark.h>

// clang-format off
// clang-format on

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "GlContext.h"
#include "JpegEncoder.h"
#include "Terrain.h"
#include "gl/Texture.h"
#include "image/ImageSource.h"

namespace {

constexpr int kSkyWidth = 4096, kSkyHeight = 3072;

// Soft cloud-like waves with a few hard-edged bright bars, like a sky cross with a caption.
std::vector<uint8_t> encodeSyntheticSky() {
  return encodeJpeg(
      kSkyWidth, kSkyHeight, JpegEncoding{3, false, false, 90}, [](int y, uint8_t* row) {
        for (int x = 0; x < kSkyWidth; ++x) {
          const double cloud = std::sin(x * 0.011 + std::cos(y * 0.007) * 3) * std::cos(y * 0.013);
          const bool caption = y > 200 && y < 240 && x > 2100 && x < 3900 && (x / 24) % 3 != 0;
          const int base = caption ? 250 : static_cast<int>(90 + 70 * cloud);
          row[3 * x] = static_cast<uint8_t>(base * 0.8);
          row[3 * x + 1] = static_cast<uint8_t>(base * 0.9);
          row[3 * x + 2] = static_cast<uint8_t>(std::min(255, base + 30));
        }
      });
}

struct SkyJpeg {
  std::vector<uint8_t> bytes;
  std::string label;
};

// The demo's own night sky when it is there, otherwise a synthetic one of the same size.
const SkyJpeg& skyJpeg() {
  static const SkyJpeg sky = [] {
    const std::filesystem::path path =
        std::filesystem::path(QUILLMERE_RESOURCE_DIR) / "skybox_grimmnight_large.jpg";
    std::ifstream file(path, std::ios::binary);
    if (file)
      return SkyJpeg{std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {}), path.string()};
    return SkyJpeg{encodeSyntheticSky(), "synthetic 4096x3072"};
  }();
  return sky;
}

fw::ImageSourceRef decodeSky() {
  const SkyJpeg& sky = skyJpeg();
  // A view of the bytes, as the program's embedded resources are.
  return fw::loadImage(
      std::make_shared<fw::DataSource>(sky.bytes.data(), sky.bytes.size(), "sky.jpg"));
}

void BM_DecodeSkyJpeg(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(decodeSky());
  state.SetLabel(skyJpeg().label);
}

void BM_UploadSkyTexture(benchmark::State& state) {
  const GlContext context(64, 64);
  const fw::ImageSourceRef image = decodeSky();
  for (auto _ : state) {
    const fw::gl::Texture texture(image, fw::gl::Texture::Format());
    glFinish();
  }
}

void BM_DecodeAndUploadSkyJpeg(benchmark::State& state) {
  const GlContext context(64, 64);
  for (auto _ : state) {
    const fw::gl::Texture texture(decodeSky(), fw::gl::Texture::Format());
    glFinish();
  }
  state.SetLabel(skyJpeg().label);
}

// The terrain grid start-up builds: 500 x 500 noise samples with their greys.
void BM_BuildTerrainGrid(benchmark::State& state) {
  const fw::Perlin perlin(4);
  for (auto _ : state) benchmark::DoNotOptimize(makeTerrainGrid(perlin, 500, 500));
}

BENCHMARK(BM_DecodeSkyJpeg)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_UploadSkyTexture)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DecodeAndUploadSkyJpeg)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BuildTerrainGrid)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
