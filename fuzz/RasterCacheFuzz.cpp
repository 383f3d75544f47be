// Writes arbitrary bytes as a file of the sprite cache and reads it back as a start would.
// Whatever the bytes, the read must end quickly, never crash or allocate without bound, and
// give either nothing (a miss) or a picture of the size asked for in the one format kept.
//
// The first byte picks the size asked for and which parts of the header are made right
// (the stamp and source hash, the size asked for, the length of the compressed pixels and
// the checksum of what they decode to), so that the fuzzer also reaches what lies behind the
// checks it could not pass by chance.
#include <SDL.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/render/QoiImage.h"
#include "platform/render/RasterCache.h"

namespace {

namespace fs = std::filesystem;

const std::string kSvg = "<svg width='256' height='256'/>";

// One folder for the whole run, on a memory file system when there is one. Never
// destroyed, so the clean-up at exit still finds its name.
const fs::path& Folder() {
  static const fs::path* const folder = [] {
    const char* base = std::getenv("FUZZ_TMPDIR");
    std::string root = base != nullptr ? base : (fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp");
    std::string pattern = root + "/fortress-raster-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(Folder(), ignored);
    });
    rt::RasterCache::UseFolder(fs::path(pattern));
    return new fs::path(pattern);
  }();
  return *folder;
}

// The first bytes of a file the cache itself wrote: its magic, layout and SDL_image's version.
const std::string& Stamp() {
  static const std::string* const stamp = [] {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) std::abort();
    rt::RasterCache::Store(kSvg, 256, 256, *surface);
    SDL_FreeSurface(surface);
    std::ifstream in(rt::RasterCache::FileFor(Folder(), kSvg, 256, 256), std::ios::binary);
    auto* bytes = new std::string(16, '\0');
    if (!in.read(bytes->data(), 16)) std::abort();
    return bytes;
  }();
  return *stamp;
}

void Put32(std::string& bytes, size_t at, std::uint32_t value) { std::memcpy(bytes.data() + at, &value, 4); }
void Put64(std::string& bytes, size_t at, std::uint64_t value) { std::memcpy(bytes.data() + at, &value, 8); }
std::uint32_t Get32(const std::string& bytes, size_t at) {
  std::uint32_t value;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path& folder = Folder();
  const std::string& stamp = Stamp();
  if (size < 1) return 0;
  const uint8_t choice = data[0];
  static constexpr int kSizes[4][2] = {{256, 256}, {320, 240}, {16384, 4}, {300, 257}};
  const int width = kSizes[choice & 3][0];
  const int height = kSizes[choice & 3][1];
  std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  constexpr size_t kHeader = rt::RasterCache::kHeaderBytes;
  if (bytes.size() >= kHeader) {
    if (choice & 4) {
      std::memcpy(bytes.data(), stamp.data(), stamp.size());
      Put64(bytes, 16, rt::RasterCache::SourceHash(kSvg, width, height));
    }
    if (choice & 8) {
      Put32(bytes, 24, static_cast<std::uint32_t>(width));
      Put32(bytes, 28, static_cast<std::uint32_t>(height));
    }
    if (choice & 16) Put32(bytes, 56, static_cast<std::uint32_t>(bytes.size() - kHeader));
    // The checksum of the pixels the stream decodes to, at the size the header says (when
    // that is a size a file may hold).
    const std::uint32_t w = Get32(bytes, 32);
    const std::uint32_t h = Get32(bytes, 36);
    if ((choice & 32) && w >= 1 && h >= 1 && w <= 16384 && h <= 16384 && std::uint64_t{w} * h <= (1u << 22)) {
      std::string pixels(std::size_t{w} * h * 4, '\0');
      const std::string_view stream(bytes.data() + kHeader, bytes.size() - kHeader);
      if (rt::QoiImage::Decode(stream, w, h, reinterpret_cast<unsigned char*>(pixels.data()), std::size_t{w} * 4))
        Put64(bytes, 48, rt::RasterCache::Checksum(pixels.data(), pixels.size()));
    }
  }
  const fs::path file = rt::RasterCache::FileFor(folder, kSvg, width, height);
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  SDL_Surface* surface = rt::RasterCache::Load(kSvg, width, height);
  if (surface != nullptr) {
    if (surface->w < 1 || surface->h < 1 || surface->w > width + 1 || surface->h > height + 1 ||
        surface->format->format != SDL_PIXELFORMAT_RGBA32)
      std::abort();
    SDL_FreeSurface(surface);
  }
  return 0;
}
