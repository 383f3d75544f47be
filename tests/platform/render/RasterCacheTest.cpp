/*
 * Checks a disk cache of rasterised SVGs by storing surfaces, loading them back and counting the
 * files left in its folder. The folder and its size limit are static settings of the cache, so the
 * fixture points them at an empty folder before a test and takes them away after it. One test
 * damages a kept file in several ways and expects a miss each time; the other measures which files
 * go when space or the number of stores runs out. Surfaces made or loaded here belong to the test,
 * which frees them.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/RasterCache.h"

namespace {

namespace fs = std::filesystem;
using rt::RasterCache;

// A backdrop-sized surface with a pattern that shows a row or a pixel out of place.
SDL_Surface* Pattern(int width, int height, std::uint32_t seed) {
  // Four bytes per pixel is what the row writes below and the byte count in SamePixels rely on.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
  for (int y = 0; y < height; ++y) {
    // Rows are found through the pitch, which is in bytes and may be more than width * 4.
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<char*>(s->pixels) + y * s->pitch);
    // One step right adds 7919 and one row down adds 104729. Both are primes, so two places could
    // share a value only 104729 columns apart, far beyond the 320 used here. The seed changes the
    // pattern as a whole.
    for (int x = 0; x < width; ++x) row[x] = seed * 2654435761u ^ static_cast<std::uint32_t>(x * 7919 + y * 104729);
  }
  return s;
}

// Compares row by row without the padding at a row's end, whose bytes mean nothing and may differ
// between equal images.
bool SamePixels(const SDL_Surface& a, const SDL_Surface& b) {
  if (a.w != b.w || a.h != b.h || a.format->format != b.format->format) return false;
  for (int y = 0; y < a.h; ++y)
    if (std::memcmp(static_cast<const char*>(a.pixels) + y * a.pitch, static_cast<const char*>(b.pixels) + y * b.pitch,
                    static_cast<size_t>(a.w) * 4) != 0)
      return false;
  return true;
}

class RasterCacheTest : public ::testing::Test {
 protected:
  // The process id keeps test processes that run side by side out of each other's folder; tests
  // within one process share the name, so the folder is emptied first.
  RasterCacheTest() : folder_(fs::path(::testing::TempDir()) / ("raster_cache_" + std::to_string(::getpid()))) {
    fs::remove_all(folder_);
    RasterCache::UseFolder(folder_);
  }
  ~RasterCacheTest() override {
    // The setting outlives the fixture, so it is withdrawn before the folder it names is removed.
    RasterCache::UseFolder(std::nullopt);
    fs::remove_all(folder_);
  }
  std::vector<fs::path> Files() const {
    std::vector<fs::path> files;
    // With an error code a folder that does not exist gives an empty list instead of an exception.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder_, error)) files.push_back(entry.path());
    return files;
  }
  fs::path folder_;
};

// What is kept comes back pixel for pixel, for the same SVG at the same size only; a file that
// is cut short, damaged or stamped by another layout is ignored and made again.
TEST_F(RasterCacheTest, AKeptRasterComesBackForTheSameSourceAndSizeAndABadFileIsMadeAgain) {
  const std::string svg = "<svg width='320' height='240'/>";
  SDL_Surface* made = Pattern(320, 240, 1);
  EXPECT_EQ(RasterCache::Load(svg, 320, 240), nullptr) << "nothing kept yet";
  RasterCache::Store(svg, 320, 240, *made);
  ASSERT_EQ(Files().size(), 1u);
  SDL_Surface* back = RasterCache::Load(svg, 320, 240);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(SamePixels(*made, *back));
  SDL_FreeSurface(back);
  EXPECT_EQ(RasterCache::Load(svg + " ", 320, 240), nullptr) << "another source";
  EXPECT_EQ(RasterCache::Load(svg, 320, 244), nullptr) << "another size";

  SDL_Surface* small = Pattern(200, 200, 2);  // below kMinPixels: quick to rasterise, not kept
  RasterCache::Store(svg, 200, 200, *small);
  // 200 * 200 is 40000 pixels against the 76800 of the kept one; an unchanged count shows that
  // nothing was written.
  EXPECT_EQ(Files().size(), 1u);
  SDL_FreeSurface(small);

  // Storing the same source and size again has to write this same path at this same length, which
  // the loop checks before each damage.
  const fs::path file = Files().front();
  const auto whole = fs::file_size(file);
  struct Damage {
    const char* what;
    void (*apply)(const fs::path&, std::uintmax_t);
  };
  const Damage damages[] = {
      {"cut short", [](const fs::path& f, std::uintmax_t size) { fs::resize_file(f, size - 1); }},
      {"another layout", [](const fs::path& f, std::uintmax_t) {
         // Opening for both reading and writing does not truncate, so one byte changes and the
         // length stays right: a check of the length alone would miss it.
         std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
         io.seekp(8);
         io.put('\x7f');
       }},
      {"another pitch", [](const fs::path& f, std::uintmax_t) {
         std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
         io.seekp(36);
         io.put('\x01');
       }},
      {"not ours", [](const fs::path& f, std::uintmax_t size) {
         // As long as a good file, so the content alone gives it away.
         std::ofstream(f, std::ios::binary | std::ios::trunc) << std::string(size, 'x');
       }},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    // Starts every round from a whole file, and shows that the bad file of the round before is
    // replaced.
    RasterCache::Store(svg, 320, 240, *made);
    ASSERT_EQ(fs::file_size(file), whole);
    d.apply(file, whole);
    EXPECT_EQ(RasterCache::Load(svg, 320, 240), nullptr);
  }
  RasterCache::Store(svg, 320, 240, *made);
  back = RasterCache::Load(svg, 320, 240);
  ASSERT_NE(back, nullptr) << "made again";
  EXPECT_TRUE(SamePixels(*made, *back));
  SDL_FreeSurface(back);
  SDL_FreeSurface(made);
  for (const fs::path& f : Files()) EXPECT_EQ(f.extension(), ".raster") << "no part file left";
}

// The folder keeps the most recently used files within its size, and a process keeps only its
// first few rasterisations (a window being resized makes a new size every frame).
TEST_F(RasterCacheTest, TheLeastRecentlyUsedGoFirstAndAProcessKeepsOnlyItsFirstFew) {
  SDL_Surface* made = Pattern(320, 240, 3);
  // A kept file is expected to take its pixels plus 64 bytes: 320 * 240 * 4 + 64 = 307264.
  const std::uintmax_t one = 320u * 240u * 4u + 64u;
  // The limit is 768160 bytes: two files take 614528 and fit, a third would make 921792.
  RasterCache::UseFolder(folder_, 2 * one + one / 2);  // room for two
  RasterCache::Store("a", 320, 240, *made);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // apart on the file clock
  RasterCache::Store("b", 320, 240, *made);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  SDL_FreeSurface(RasterCache::Load("a", 320, 240));  // used: now the newest
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // The third file goes over the limit. By now "a" has been read after "b" was written, so "b" is
  // the oldest.
  RasterCache::Store("c", 320, 240, *made);
  EXPECT_EQ(Files().size(), 2u);
  SDL_Surface* a = RasterCache::Load("a", 320, 240);
  SDL_Surface* b = RasterCache::Load("b", 320, 240);
  SDL_Surface* c = RasterCache::Load("c", 320, 240);
  EXPECT_NE(a, nullptr);
  EXPECT_EQ(b, nullptr) << "the least recently used went";
  EXPECT_NE(c, nullptr);
  // The null "b" may be passed too: SDL_FreeSurface ignores null.
  for (SDL_Surface* s : {a, b, c}) SDL_FreeSurface(s);

  // The count expected below leaves a full kStoresPerProcess after this call, so setting the
  // folder also starts the count of stores again; the three above do not use it up.
  RasterCache::UseFolder(folder_, 1u << 30);
  // Every source is new, so each store would add a file; the last three must add none.
  for (int i = 0; i < RasterCache::kStoresPerProcess + 3; ++i)
    RasterCache::Store("size " + std::to_string(i), 320, 240, *made);
  EXPECT_EQ(Files().size(), 2u + RasterCache::kStoresPerProcess) << "a, c and the first few";
  SDL_FreeSurface(made);
}

}  // namespace
