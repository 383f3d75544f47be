#pragma once

#include <optional>
#include <string>

struct SDL_Surface;

namespace rt {

/// A picture as PNG bytes in memory (SDL_image's encoder), so that the file they go to can be
/// opened and checked by the caller (RegularFile) rather than by the encoder.
class PngImage {
 public:
  /// The surface as PNG; nullopt when SDL_image cannot encode it (SDL_GetError says why).
  static std::optional<std::string> Encode(SDL_Surface& surface);
};

}  // namespace rt
