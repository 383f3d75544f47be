#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct SDL_Surface;

namespace rt {

/// Big sprites rasterised once and kept on disk, compressed (QoiImage, lossless), in the
/// user's cache folder ($XDG_CACHE_HOME/fortress/sprites, else ~/.cache/fortress/sprites): a
/// full-screen backdrop takes about 20 ms to rasterise and a few to read back, and the first
/// frame of every start draws one. A file is found by a hash of the SVG's bytes and the size, and holds a
/// stamp (the file layout's version and SDL_image's), the size asked for, the one pixel
/// format written and a checksum of the pixels, all of which must match; anything else (a
/// file cut short or altered, a link, a FIFO or any other file that is not a regular one) is
/// a miss: the sprite is rasterised afresh and the file replaced. Only the first few big
/// rasterisations of a process are kept (what a start draws, not every size of a window
/// being resized), and the folder keeps the most recently used files within a total size.
/// Game thread.
class RasterCache {
 public:
  /// Sprites of at least this many pixels are kept; smaller ones rasterise in well under 1 ms.
  static constexpr long kMinPixels = 256 * 256;
  /// Rasterisations a process keeps.
  static constexpr int kStoresPerProcess = 8;
  /// The folder's files together stay within this many bytes (older files go first).
  static constexpr std::uintmax_t kMaxBytes = 16u << 20;
  /// The bytes before the compressed pixels in a file.
  static constexpr size_t kHeaderBytes = 64;

  /// The cache folder from the environment; nullopt when neither an absolute XDG_CACHE_HOME
  /// nor HOME is set.
  static std::optional<std::filesystem::path> DefaultFolder();
  /// Keeps the files in `folder` instead of the default one, within `maxBytes` (tests);
  /// nullopt returns to the default folder. The process's count of kept rasterisations
  /// starts again.
  static void UseFolder(std::optional<std::filesystem::path> folder, std::uintmax_t maxBytes = kMaxBytes);

  /// The kept pixels of `svg` rasterised at width x height, as a new surface the caller frees;
  /// nullptr when none are kept (or the sprite is too small to be kept).
  static SDL_Surface* Load(const std::string& svg, int width, int height);
  /// Keeps `surface` (the rasterisation of `svg` asked for at width x height) unless it is too
  /// small or the process has kept its share; a file that cannot be written is only not kept.
  static void Store(const std::string& svg, int width, int height, const SDL_Surface& surface);

  /// The file that keeps `svg` at width x height in `folder`.
  static std::filesystem::path FileFor(const std::filesystem::path& folder, const std::string& svg, int width,
                                       int height);
  /// What a file's stamp holds, for a reader of the files made outside the game (the fuzz
  /// target): the hash of the source and the size, SDL_image's version, and the checksum of
  /// `size` bytes of pixels.
  static std::uint64_t SourceHash(const std::string& svg, int width, int height);
  static std::uint32_t ImageVersion();
  static std::uint64_t Checksum(const void* bytes, size_t size);

 private:
  static std::optional<std::filesystem::path> Folder();
  static void Trim(const std::filesystem::path& folder);

  static inline int stored_ = 0;
  static inline std::optional<std::filesystem::path> folder_;
  static inline std::uintmax_t maxBytes_ = kMaxBytes;
};

}  // namespace rt
