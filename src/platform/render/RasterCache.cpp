#include "platform/render/RasterCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <system_error>
#include <vector>

#include "platform/render/QoiImage.h"

namespace rt {

namespace fs = std::filesystem;

namespace {

// The file's layout: this header, then the pixels as one QOI stream of `payload` bytes (a
// backdrop of flat colours and gradients takes a tenth or less of its raw size). Bump kLayout
// when the layout or what is rasterised changes.
constexpr char kMagic[8] = {'F', 'R', 'T', 'R', 'A', 'S', 'T', '\n'};
constexpr std::uint32_t kLayout = 3;
// The one format kept: SDL_image's rasteriser makes it (bytes R, G, B, A in memory), and a
// surface in another is converted before it is written.
constexpr std::uint32_t kFormat = SDL_PIXELFORMAT_RGBA32;
// No backdrop is drawn larger (a window is at most 8192 pixels wide).
constexpr std::uint32_t kMaxSide = 16384;

struct Header {
  char magic[8];
  std::uint32_t layout;
  std::uint32_t imageVersion;  // SDL_image's, as linked: its rasteriser made the pixels
  std::uint64_t source;        // hash of the SVG's bytes and the size asked for
  std::uint32_t askedWidth;    // the size asked for (the rasteriser keeps the SVG's shape,
  std::uint32_t askedHeight;   // so the picture may be a pixel smaller either way)
  std::uint32_t width;
  std::uint32_t height;
  std::uint32_t format;
  std::uint32_t pitch;      // of the rows decoded: width * 4
  std::uint64_t checksum;   // of the rows decoded, one after the other
  std::uint32_t payload;    // bytes of the QOI stream after the header
  std::uint32_t reserved;   // 0
};
static_assert(sizeof(Header) == RasterCache::kHeaderBytes);

// The area counts, not each side: 1024 x 64 is 65536 pixels and just qualifies, 300 x 200 is 60000
// and does not.
bool Big(long width, long height) { return width > 0 && height > 0 && width * height >= RasterCache::kMinPixels; }

// The picture the rasteriser makes for a size asked for: that size, or a pixel or so less
// one way, as it keeps the SVG's shape.
bool FitsAsked(std::uint32_t width, std::uint32_t height, int askedWidth, int askedHeight) {
  return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide &&
         width <= static_cast<std::uint32_t>(askedWidth) + 1 && height <= static_cast<std::uint32_t>(askedHeight) + 1;
}

// Closes a descriptor when it goes out of scope.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

bool ReadFully(int fd, void* into, size_t size) {
  auto* at = static_cast<char*>(into);
  while (size > 0) {
    const ssize_t n = ::read(fd, at, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool WriteFully(int fd, const void* from, size_t size) {
  const auto* at = static_cast<const char*>(from);
  while (size > 0) {
    const ssize_t n = ::write(fd, at, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// A name for the file being written no other writer (another copy of the game) picks, and
// no one can have placed beforehand: it is created exclusively, so a link or a file put
// there is never written through.
int CreateExclusive(const fs::path& file, fs::path& temp) {
  static std::random_device device;
  for (int attempt = 0; attempt < 4; ++attempt) {
    const std::uint64_t random = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%016llx.part", static_cast<unsigned long long>(random));
    temp = file.string() + suffix;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

std::uint64_t RotateLeft(std::uint64_t value, int bits) { return (value << bits) | (value >> (64 - bits)); }

}  // namespace

std::uint32_t RasterCache::ImageVersion() {
  const SDL_version* v = IMG_Linked_Version();
  return static_cast<std::uint32_t>(SDL_VERSIONNUM(v->major, v->minor, v->patch));
}

std::uint64_t RasterCache::SourceHash(const std::string& svg, int width, int height) {
  std::uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a
  auto add = [&h](const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 0x100000001b3ull;
  };
  const std::uint64_t length = svg.size();
  const std::int32_t size[2] = {width, height};
  add(&length, sizeof length);
  add(size, sizeof size);
  add(svg.data(), svg.size());
  return h;
}

std::uint64_t RasterCache::Checksum(const void* data, size_t size) {
  // Four lanes of 64-bit words, each multiplied and rotated in, so that a changed, swapped or
  // moved word changes the sum; a backdrop's 3.7 MB take a fraction of a millisecond, where a
  // byte at a time would take several.
  constexpr std::uint64_t kPrime1 = 0x9e3779b185ebca87ull;
  constexpr std::uint64_t kPrime2 = 0xc2b2ae3d27d4eb4full;
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::uint64_t lanes[4] = {kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1};
  size_t i = 0;
  for (; i + 32 <= size; i += 32) {
    for (int lane = 0; lane < 4; ++lane) {
      std::uint64_t word;
      std::memcpy(&word, bytes + i + 8 * lane, sizeof word);
      lanes[lane] = RotateLeft(lanes[lane] + word * kPrime2, 31) * kPrime1;
    }
  }
  std::uint64_t h = static_cast<std::uint64_t>(size) * kPrime1;
  for (int lane = 0; lane < 4; ++lane) h = RotateLeft(h ^ (RotateLeft(lanes[lane], 7 * lane + 1) * kPrime2), 27) * kPrime1;
  for (; i < size; ++i) h = RotateLeft(h ^ (bytes[i] * kPrime1), 11) * kPrime2;
  h ^= h >> 33;
  h *= kPrime2;
  h ^= h >> 29;
  return h;
}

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
  // Never through a link (it could name any file), never waiting (a FIFO's open would), and
  // only a regular file.
  const Descriptor in{::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
  struct stat info {};
  if (in.fd < 0 || ::fstat(in.fd, &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
  Header header{};
  if (!ReadFully(in.fd, &header, sizeof header)) return nullptr;
  if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.layout != kLayout ||
      header.imageVersion != ImageVersion() || header.source != SourceHash(svg, width, height) ||
      header.askedWidth != static_cast<std::uint32_t>(width) || header.askedHeight != static_cast<std::uint32_t>(height) ||
      !FitsAsked(header.width, header.height, width, height) || header.format != kFormat ||
      header.pitch != header.width * 4)
    return nullptr;
  // A QOI stream takes at most five bytes a pixel, and its header and end marker.
  const std::uintmax_t bytes = static_cast<std::uintmax_t>(header.pitch) * header.height;
  if (header.reserved != 0 || header.payload > bytes / 4 * 5 + 64 ||
      static_cast<std::uintmax_t>(info.st_size) != sizeof header + header.payload)
    return nullptr;
  std::string payload(header.payload, '\0');
  if (!ReadFully(in.fd, payload.data(), payload.size())) return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(header.width),
                                                        static_cast<int>(header.height), 32, kFormat);
  if (!surface) return nullptr;
  auto* pixels = static_cast<unsigned char*>(surface->pixels);
  // SDL lays 4-byte pixels out with no gap between rows, so the rows decoded are the rows
  // the checksum covers.
  if (surface->pitch != static_cast<int>(header.pitch) ||
      !QoiImage::Decode(payload, header.width, header.height, pixels, header.pitch) ||
      Checksum(pixels, bytes) != header.checksum) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  // Used now: the last to go when the folder is trimmed. The file opened, not whatever its
  // name may name by now.
  ::futimens(in.fd, nullptr);
  return surface;
}

void RasterCache::Store(const std::string& svg, int width, int height, const SDL_Surface& given) {
  if (!Big(width, height) || stored_ >= kStoresPerProcess) return;
  if (!FitsAsked(static_cast<std::uint32_t>(given.w), static_cast<std::uint32_t>(given.h), width, height)) return;
  // In the one format a file holds.
  SDL_Surface* converted = nullptr;
  if (given.format->format != kFormat) {
    converted = SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&given), kFormat, 0);
    if (!converted) return;
  }
  const SDL_Surface& surface = converted ? *converted : given;
  struct Release {
    SDL_Surface* surface;
    ~Release() {
      if (surface) SDL_FreeSurface(surface);
    }
  } release{converted};
  if (!surface.pixels || SDL_MUSTLOCK(&surface)) return;
  const std::optional<fs::path> folder = Folder();
  if (!folder) return;
  ++stored_;
  std::error_code error;
  fs::create_directories(*folder, error);
  if (error) return;

  // The rows one after the other, as the file holds them and the checksum covers them.
  const size_t rowBytes = static_cast<size_t>(surface.w) * 4;
  const size_t bytes = rowBytes * static_cast<size_t>(surface.h);
  std::vector<char> packed;
  const char* rows = static_cast<const char*>(surface.pixels);
  if (static_cast<size_t>(surface.pitch) != rowBytes) {
    packed.resize(bytes);
    for (int y = 0; y < surface.h; ++y)
      std::memcpy(packed.data() + static_cast<size_t>(y) * rowBytes, rows + static_cast<size_t>(y) * surface.pitch,
                  rowBytes);
    rows = packed.data();
  }
  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.layout = kLayout;
  header.imageVersion = ImageVersion();
  header.source = SourceHash(svg, width, height);
  header.askedWidth = static_cast<std::uint32_t>(width);
  header.askedHeight = static_cast<std::uint32_t>(height);
  header.width = static_cast<std::uint32_t>(surface.w);
  header.height = static_cast<std::uint32_t>(surface.h);
  header.format = kFormat;
  header.pitch = static_cast<std::uint32_t>(rowBytes);
  header.checksum = Checksum(rows, bytes);
  const std::string payload = QoiImage::Encode(reinterpret_cast<const unsigned char*>(rows), header.width,
                                               header.height, rowBytes);
  header.payload = static_cast<std::uint32_t>(payload.size());

  // Written aside and renamed into place, so a reader (another copy of the game) never sees
  // half a file; the rename replaces whatever had the name, a link included, not what it
  // points to.
  const fs::path file = FileFor(*folder, svg, width, height);
  fs::path temp;
  const int fd = CreateExclusive(file, temp);
  if (fd < 0) return;
  const bool written = WriteFully(fd, &header, sizeof header) && WriteFully(fd, payload.data(), payload.size());
  if (::close(fd) != 0 || !written) {
    fs::remove(temp, error);
    return;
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
  // A file being written that was left by a killed process: gone after an hour.
  const fs::file_time_type stale = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    std::error_code e;
    // Only the folder's own files: a link (not the game's) is left alone, and replaced when
    // its name is stored again.
    if (!fs::is_regular_file(entry.symlink_status(e))) continue;
    const std::string extension = entry.path().extension().string();
    const fs::file_time_type used = entry.last_write_time(e);
    const std::uintmax_t size = entry.file_size(e);
    if (e) continue;
    if (extension == ".part") {
      if (used < stale) fs::remove(entry.path(), e);
      continue;
    }
    if (extension != ".raster") continue;
    kept.push_back({entry.path(), used, size});
    total += size;
  }
  std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.used < b.used; });
  for (const Kept& k : kept) {
    if (total <= maxBytes_) break;
    if (fs::remove(k.path, error)) total -= k.size;
  }
}

}  // namespace rt
