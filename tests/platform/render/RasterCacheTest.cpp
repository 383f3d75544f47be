#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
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

// Writes one byte of a file in place.
void Poke(const fs::path& file, std::uintmax_t at, char byte) {
  std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
  io.seekp(static_cast<std::streamoff>(at));
  io.put(byte);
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
  EXPECT_EQ(Files().size(), 1u);
  SDL_FreeSurface(small);

  const fs::path file = Files().front();
  const auto whole = fs::file_size(file);
  struct Damage {
    const char* what;
    void (*apply)(const fs::path&, std::uintmax_t);
  };
  const Damage damages[] = {
      {"cut short", [](const fs::path& f, std::uintmax_t size) { fs::resize_file(f, size - 1); }},
      {"another layout", [](const fs::path& f, std::uintmax_t) { Poke(f, 8, '\x7f'); }},
      {"another size asked for", [](const fs::path& f, std::uintmax_t) { Poke(f, 24, '\x41'); }},
      {"a picture larger than asked", [](const fs::path& f, std::uintmax_t) { Poke(f, 33, '\x02'); }},
      // An indexed format would have SDL make (and fill) a palette of any size the file says.
      {"another pixel format", [](const fs::path& f, std::uintmax_t) {
         const std::uint32_t indexed = SDL_PIXELFORMAT_INDEX8;
         for (int i = 0; i < 4; ++i) Poke(f, 40 + i, static_cast<char>(indexed >> (8 * i)));
       }},
      {"another pitch", [](const fs::path& f, std::uintmax_t) { Poke(f, 44, '\x01'); }},
      {"another length of the pixels", [](const fs::path& f, std::uintmax_t) { Poke(f, 56, '\x01'); }},
      {"a pixel altered", [](const fs::path& f, std::uintmax_t) { Poke(f, RasterCache::kHeaderBytes + 4000, '\x55'); }},
      {"the last pixel altered", [](const fs::path& f, std::uintmax_t size) { Poke(f, size - 1, '\x55'); }},
      {"not ours", [](const fs::path& f, std::uintmax_t size) {
         std::ofstream(f, std::ios::binary | std::ios::trunc) << std::string(size, 'x');
       }},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    RasterCache::UseFolder(folder_);  // a process of its own: each keeps only its first few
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

// The folder is written and read only as the game's own regular files: a link at a file's
// name or at the name a writer once used for its temporary file is never followed (it could
// name any file of the user's), and a FIFO is never waited on; each is a miss, and the next
// rasterisation replaces it with a file of its own.
TEST_F(RasterCacheTest, ALinkOrAFifoInTheFolderIsAMissAndNothingOutsideIsTouched) {
  const std::string svg = "<svg width='320' height='240'/>";
  SDL_Surface* made = Pattern(320, 240, 4);
  RasterCache::Store(svg, 320, 240, *made);
  const fs::path file = RasterCache::FileFor(folder_, svg, 320, 240);
  ASSERT_TRUE(fs::is_regular_file(file));
  const fs::path outside = folder_.string() + ".outside";
  fs::copy_file(file, outside, fs::copy_options::overwrite_existing);
  const auto outsideTime = fs::last_write_time(outside) - std::chrono::hours(1);
  fs::last_write_time(outside, outsideTime);
  const auto outsideSize = fs::file_size(outside);

  // A link to a good file elsewhere: not read, and its time is left alone.
  fs::remove(file);
  fs::create_symlink(outside, file);
  EXPECT_EQ(RasterCache::Load(svg, 320, 240), nullptr);
  EXPECT_EQ(fs::last_write_time(outside), outsideTime);
  // Stored again: the link is replaced by a file of the folder's own.
  RasterCache::Store(svg, 320, 240, *made);
  EXPECT_FALSE(fs::is_symlink(file));
  SDL_Surface* back = RasterCache::Load(svg, 320, 240);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(SamePixels(*made, *back));
  SDL_FreeSurface(back);

  // A link at the temporary name a writer used to take (its process id): not written through.
  const std::string other = "<svg width='321' height='240'/>";
  const fs::path otherFile = RasterCache::FileFor(folder_, other, 320, 240);
  fs::create_symlink(outside, otherFile.string() + "." + std::to_string(::getpid()) + ".part");
  RasterCache::Store(other, 320, 240, *made);
  EXPECT_EQ(fs::file_size(outside), outsideSize);
  EXPECT_EQ(fs::last_write_time(outside), outsideTime);
  EXPECT_TRUE(fs::is_regular_file(otherFile));

  // A FIFO: its open would wait for a writer for ever.
  fs::remove(file);
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  EXPECT_EQ(RasterCache::Load(svg, 320, 240), nullptr);
  RasterCache::Store(svg, 320, 240, *made);
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
  back = RasterCache::Load(svg, 320, 240);
  EXPECT_NE(back, nullptr);
  SDL_FreeSurface(back);
  SDL_FreeSurface(made);
  fs::remove(outside);
}

// A surface in another 4-byte format is kept in the file's one format and comes back in it,
// the same colours.
TEST_F(RasterCacheTest, ASurfaceInAnotherFormatIsKeptInTheFilesOne) {
  const std::string svg = "<svg/>";
  SDL_Surface* made = Pattern(320, 240, 5);
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(made, SDL_PIXELFORMAT_ARGB8888, 0);
  RasterCache::Store(svg, 320, 240, *argb);
  SDL_Surface* back = RasterCache::Load(svg, 320, 240);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(SamePixels(*made, *back));
  for (SDL_Surface* s : {made, argb, back}) SDL_FreeSurface(s);
}

// A backdrop's pixels are kept compressed: a picture of flat colours and gradients, as the
// sprites are, takes a small part of its raw size and comes back the same to the bit.
TEST_F(RasterCacheTest, ABackdropIsKeptCompressedAndComesBackPixelForPixel) {
  SDL_Surface* sky = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < sky->h; ++y) {
    auto* row = static_cast<unsigned char*>(sky->pixels) + y * sky->pitch;
    for (int x = 0; x < sky->w; ++x) {
      const bool hill = y > 500 + (x % 300 < 150 ? x % 150 : 150 - x % 150) / 3;
      const unsigned char pixel[4] = {static_cast<unsigned char>(hill ? 40 : 90 + y / 8),
                                      static_cast<unsigned char>(hill ? 120 + x % 7 : 140 + y / 10),
                                      static_cast<unsigned char>(hill ? 30 : 220), 255};
      std::memcpy(row + x * 4, pixel, 4);
    }
  }
  RasterCache::Store("sky", 1280, 720, *sky);
  const auto size = fs::file_size(RasterCache::FileFor(folder_, "sky", 1280, 720));
  EXPECT_LT(size, 1280u * 720u * 4u / 10u) << "a tenth of the raw size at most";
  SDL_Surface* back = RasterCache::Load("sky", 1280, 720);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(SamePixels(*sky, *back));
  SDL_FreeSurface(back);
  SDL_FreeSurface(sky);
}

// The folder keeps the most recently used files within its size, and a process keeps only its
// first few rasterisations (a window being resized makes a new size every frame).
TEST_F(RasterCacheTest, TheLeastRecentlyUsedGoFirstAndAProcessKeepsOnlyItsFirstFew) {
  SDL_Surface* made = Pattern(320, 240, 3);
  RasterCache::Store("a", 320, 240, *made);
  const std::uintmax_t one = fs::file_size(RasterCache::FileFor(folder_, "a", 320, 240));
  RasterCache::UseFolder(folder_, 2 * one + one / 2);  // room for two
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // apart on the file clock
  RasterCache::Store("b", 320, 240, *made);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  SDL_FreeSurface(RasterCache::Load("a", 320, 240));  // used: now the newest
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  RasterCache::Store("c", 320, 240, *made);
  EXPECT_EQ(Files().size(), 2u);
  SDL_Surface* a = RasterCache::Load("a", 320, 240);
  SDL_Surface* b = RasterCache::Load("b", 320, 240);
  SDL_Surface* c = RasterCache::Load("c", 320, 240);
  EXPECT_NE(a, nullptr);
  EXPECT_EQ(b, nullptr) << "the least recently used went";
  EXPECT_NE(c, nullptr);
  for (SDL_Surface* s : {a, b, c}) SDL_FreeSurface(s);

  RasterCache::UseFolder(folder_, 1u << 30);
  for (int i = 0; i < RasterCache::kStoresPerProcess + 3; ++i)
    RasterCache::Store("size " + std::to_string(i), 320, 240, *made);
  EXPECT_EQ(Files().size(), 2u + RasterCache::kStoresPerProcess) << "a, c and the first few";
  SDL_FreeSurface(made);
}

}  // namespace
