/*
 * Saves rasterised surfaces as raw pixel files and reads them back, so that a large SVG need not
 * be rasterised again. Load and Store derive the same file name from a hash of the SVG and the
 * requested size. Load accepts a file only after its header and length check out, then refreshes
 * its time stamp. Store writes a file and trims the folder, where those time stamps decide which
 * files go first. The folder, byte limit and store count are static state shared by both.
 */
#include "platform/render/RasterCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

namespace rt {

namespace fs = std::filesystem;

namespace {

// The file's layout: this header, then `pitch` bytes for each of `height` rows. Bump kLayout
// when the layout or what is rasterised changes.
constexpr char kMagic[8] = {'F', 'R', 'T', 'R', 'A', 'S', 'T', '\n'};
constexpr std::uint32_t kLayout = 1;

// Written and read as raw memory: the fields add up to 40 bytes with no padding between them, and
// reordering them could bring some in.
struct Header {
  char magic[8];
  std::uint32_t layout;
  std::uint32_t imageVersion;  // SDL_image's, as linked: its rasteriser made the pixels
  std::uint64_t source;        // hash of the SVG's bytes and the size
  std::uint32_t width;
  std::uint32_t height;
  std::uint32_t format;
  std::uint32_t pitch;
};

std::uint32_t ImageVersion() {
  const SDL_version* v = IMG_Linked_Version();
  return static_cast<std::uint32_t>(SDL_VERSIONNUM(v->major, v->minor, v->patch));
}

std::uint64_t SourceHash(const std::string& svg, int width, int height) {
  std::uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a
  auto add = [&h](const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 0x100000001b3ull;
  };
  // The length and the size go in first, so the same SVG asked for at 256 x 256 and at 512 x 512
  // gets two files.
  const std::uint64_t length = svg.size();
  const std::int32_t size[2] = {width, height};
  add(&length, sizeof length);
  add(size, sizeof size);
  add(svg.data(), svg.size());
  return h;
}

// The area counts, not each side: 1024 x 64 is 65536 pixels and just qualifies, 300 x 200 is 60000
// and does not.
bool Big(long width, long height) { return width > 0 && height > 0 && width * height >= RasterCache::kMinPixels; }

}  // namespace

std::optional<fs::path> RasterCache::DefaultFolder() {
  // As with the data folder, a relative $XDG_CACHE_HOME is to be ignored.
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "fortress" / "sprites";
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".cache" / "fortress" / "sprites";
  return std::nullopt;
}

void RasterCache::UseFolder(std::optional<fs::path> folder, std::uintmax_t maxBytes) {
  folder_ = std::move(folder);
  maxBytes_ = maxBytes;
  stored_ = 0;
}

std::optional<fs::path> RasterCache::Folder() { return folder_ ? folder_ : DefaultFolder(); }

fs::path RasterCache::FileFor(const fs::path& folder, const std::string& svg, int width, int height) {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.raster",
                static_cast<unsigned long long>(SourceHash(svg, width, height)));
  return folder / name;
}

SDL_Surface* RasterCache::Load(const std::string& svg, int width, int height) {
  if (!Big(width, height)) return nullptr;
  const std::optional<fs::path> folder = Folder();
  if (!folder) return nullptr;
  const fs::path file = FileFor(*folder, svg, width, height);
  std::ifstream in(file, std::ios::binary);
  Header header{};
  if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return nullptr;
  // The header is checked before it sizes an allocation: with both sides capped at 16384, width *
  // 4 is at most 65536 and cannot overflow. Width and height are the stored surface's own and are
  // not compared with the requested ones, which the source hash covers.
  if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.layout != kLayout ||
      header.imageVersion != ImageVersion() || header.source != SourceHash(svg, width, height) ||
      header.width == 0 || header.height == 0 || header.width > 16384 || header.height > 16384 ||
      header.pitch != header.width * 4)
    return nullptr;
  std::error_code error;
  const std::uintmax_t bytes = static_cast<std::uintmax_t>(header.pitch) * header.height;
  if (fs::file_size(file, error) != sizeof header + bytes || error) return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(header.width),
                                                        static_cast<int>(header.height), 32, header.format);
  if (!surface) return nullptr;
  // The format value came from the file, so the surface must prove to have four bytes per pixel
  // before rows of width * 4 bytes are copied in.
  if (SDL_BYTESPERPIXEL(surface->format->format) != 4 || surface->pitch < static_cast<int>(header.width * 4)) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  std::vector<char> row(header.pitch);
  auto* pixels = static_cast<char*>(surface->pixels);
  for (std::uint32_t y = 0; y < header.height; ++y) {
    if (!in.read(row.data(), static_cast<std::streamsize>(row.size()))) {
      SDL_FreeSurface(surface);
      return nullptr;
    }
    // Rows are placed by the surface's pitch, which may be larger than the file's.
    std::memcpy(pixels + static_cast<size_t>(y) * static_cast<size_t>(surface->pitch), row.data(), header.width * 4);
  }
  // Used now: the last to go when the folder is trimmed.
  fs::last_write_time(file, fs::file_time_type::clock::now(), error);
  return surface;
}

void RasterCache::Store(const std::string& svg, int width, int height, const SDL_Surface& surface) {
  if (!Big(width, height) || stored_ >= kStoresPerProcess) return;
  if (SDL_BYTESPERPIXEL(surface.format->format) != 4 || !surface.pixels || SDL_MUSTLOCK(&surface)) return;
  const std::optional<fs::path> folder = Folder();
  if (!folder) return;
  // Counted before the writing starts, so a store that fails also uses up one of the process's
  // share.
  ++stored_;
  std::error_code error;
  fs::create_directories(*folder, error);
  if (error) return;
  const fs::path file = FileFor(*folder, svg, width, height);
  const Header header{{kMagic[0], kMagic[1], kMagic[2], kMagic[3], kMagic[4], kMagic[5], kMagic[6], kMagic[7]},
                      kLayout,
                      ImageVersion(),
                      SourceHash(svg, width, height),
                      static_cast<std::uint32_t>(surface.w),
                      static_cast<std::uint32_t>(surface.h),
                      surface.format->format,
                      static_cast<std::uint32_t>(surface.w * 4)};
  // Written aside and renamed into place, so a reader (another copy of the game) never sees
  // half a file.
  const fs::path temp = file.string() + "." + std::to_string(getpid()) + ".part";
  {
    // The inner block closes the stream before the rename. The process ID in the name keeps two
    // processes from writing the same temporary file.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    const auto* pixels = static_cast<const char*>(surface.pixels);
    for (int y = 0; y < surface.h && out; ++y)
      out.write(pixels + static_cast<size_t>(y) * static_cast<size_t>(surface.pitch), header.pitch);
    // A failed write leaves the stream in its failed state, so this one test covers the header,
    // the rows and the flush.
    if (!out.flush()) {
      out.close();
      fs::remove(temp, error);
      return;
    }
  }
  fs::rename(temp, file, error);
  if (error) {
    fs::remove(temp, error);
    return;
  }
  Trim(*folder);
}

void RasterCache::Trim(const fs::path& folder) {
  struct Kept {
    fs::path path;
    fs::file_time_type used;
    std::uintmax_t size;
  };
  std::vector<Kept> kept;
  std::uintmax_t total = 0;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    // Passes over the .part files that another process may still be writing.
    if (entry.path().extension() != ".raster") continue;
    std::error_code e;
    const std::uintmax_t size = entry.file_size(e);
    const fs::file_time_type used = entry.last_write_time(e);
    if (e) continue;
    kept.push_back({entry.path(), used, size});
    total += size;
  }
  std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.used < b.used; });
  for (const Kept& k : kept) {
    // Least recently used go first, until the total fits: with a limit of 48 MB and three files of
    // 20 MB, one goes, leaving 40.
    if (total <= maxBytes_) break;
    if (fs::remove(k.path, error)) total -= k.size;
  }
}

}  // namespace rt
