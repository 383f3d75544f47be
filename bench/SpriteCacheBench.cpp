// What a start pays for its backdrop: rasterising the SVG afresh, or reading it back from the
// sprite cache (compressed), at the sizes a window and a phone draw it. Side by side in one
// run, so the two can be compared on the same machine at the same load.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "BenchCheck.h"
#include "platform/render/RasterCache.h"

namespace {

namespace fs = std::filesystem;

std::string Backdrop() {
  std::ifstream in(std::string(FORTRESS_ASSET_DIR) + "/sprites/Background1.svg", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

SDL_Surface* Rasterise(const std::string& svg, int width, int height) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!rw) return nullptr;
  // The sized SVG loader leaves its source open.
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
  SDL_RWclose(rw);
  return surface;
}

void BM_BackdropRasterised(benchmark::State& state) {
  const std::string svg = Backdrop();
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  for (auto _ : state) {
    SDL_Surface* surface = Rasterise(svg, width, height);
    if (!surface) {
      bench::BenchCheck::Fail(state, std::string("the backdrop could not be rasterised: ") + IMG_GetError());
      return;
    }
    SDL_FreeSurface(surface);
  }
}
BENCHMARK(BM_BackdropRasterised)->Args({1280, 720})->Args({2340, 1080})->Unit(benchmark::kMillisecond);

// The read back: open, check the stamp, decompress, check the pixels' checksum.
void BM_BackdropReadFromTheCache(benchmark::State& state) {
  const std::string svg = Backdrop();
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const fs::path folder = fs::temp_directory_path() / ("fortress-cache-bench-" + std::to_string(getpid()));
  rt::RasterCache::UseFolder(folder);
  SDL_Surface* made = Rasterise(svg, width, height);
  if (made) rt::RasterCache::Store(svg, width, height, *made);
  std::error_code error;
  const auto bytes = fs::file_size(rt::RasterCache::FileFor(folder, svg, width, height), error);
  for (auto _ : state) {
    SDL_Surface* surface = rt::RasterCache::Load(svg, width, height);
    if (!surface) {
      bench::BenchCheck::Fail(state, "the backdrop was not read back from the cache");
      break;
    }
    SDL_FreeSurface(surface);
  }
  if (made) {
    state.counters["file_kb"] = static_cast<double>(bytes) / 1024.0;
    state.counters["raw_kb"] = static_cast<double>(made->w) * made->h * 4 / 1024.0;
    SDL_FreeSurface(made);
  }
  rt::RasterCache::UseFolder(std::nullopt);
  fs::remove_all(folder, error);
}
BENCHMARK(BM_BackdropReadFromTheCache)->Args({1280, 720})->Args({2340, 1080})->Unit(benchmark::kMillisecond);

}  // namespace
