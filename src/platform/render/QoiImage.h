#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

/// Pictures in the "Quite OK Image" format, written and read here: a lossless compression
/// of 8-bit RGBA that codes a run of equal pixels, a pixel seen lately, or a small step from
/// the pixel before in one or two bytes. Backdrops of flat colours and smooth gradients
/// shrink to a tenth or less, and a picture reads back in a few milliseconds, quicker than
/// rasterising it. The bytes are a whole QOI stream (its header, the chunks and the end
/// marker), 4 channels.
class QoiImage {
 public:
  /// The stream of width x height pixels, 4 bytes each (R, G, B, A in memory), rows
  /// `pitch` bytes apart.
  static std::string Encode(const unsigned char* pixels, std::uint32_t width, std::uint32_t height, size_t pitch);
  /// Decodes `bytes` into width x height pixels at `pixels`, rows `pitch` bytes apart; false
  /// (the pixels then undefined) unless `bytes` is exactly one stream of that size: a header
  /// that says so, chunks for every pixel and not one more, and the end marker.
  static bool Decode(std::string_view bytes, std::uint32_t width, std::uint32_t height, unsigned char* pixels,
                     size_t pitch);
};

}  // namespace rt
