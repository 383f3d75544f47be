/*
 * Turns RGBA rows into a QOI stream and back, in one pass over the pixels. Both directions carry
 * the same state: the previous pixel, a table of 64 earlier pixels indexed by Slot, and a run
 * count. Encode takes the first chunk kind that fits, from run through index and the small steps
 * to full colour, and Decode undoes each chunk against its own copy of that state. Slot and the
 * starting values must therefore agree on both sides.
 */
#include "platform/render/QoiImage.h"

#include <cstring>

namespace rt {

namespace {

constexpr unsigned char kOpIndex = 0x00;  // 00iiiiii
constexpr unsigned char kOpDiff = 0x40;   // 01rrggbb
constexpr unsigned char kOpLuma = 0x80;   // 10gggggg rrrrbbbb
constexpr unsigned char kOpRun = 0xc0;    // 11llllll
constexpr unsigned char kOpRgb = 0xfe;
constexpr unsigned char kOpRgba = 0xff;
constexpr unsigned char kMask = 0xc0;
constexpr size_t kHeaderBytes = 14;
constexpr unsigned char kEnd[8] = {0, 0, 0, 0, 0, 0, 0, 1};

// Filled from and copied to the rows by a 4-byte memcpy, so the members must stay in this order.
struct Pixel {
  unsigned char r, g, b, a;
  bool operator==(const Pixel&) const = default;
};

// Different pixels can share a slot, so a hit still needs a full comparison. Opaque black gives
// 2805 % 64 = 53.
unsigned Slot(const Pixel& p) { return (p.r * 3u + p.g * 5u + p.b * 7u + p.a * 11u) % 64u; }

void PutBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xff));
}

std::uint32_t GetBigEndian(const unsigned char* at) {
  return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) | at[3];
}

}  // namespace

std::string QoiImage::Encode(const unsigned char* pixels, std::uint32_t width, std::uint32_t height, size_t pitch) {
  std::string out;
  // At most five bytes a pixel (an RGBA chunk); a backdrop needs far fewer.
  out.reserve(kHeaderBytes + static_cast<size_t>(width) * height / 4 + sizeof kEnd);
  out += "qoif";
  PutBigEndian(out, width);
  PutBigEndian(out, height);
  out.push_back(4);  // channels
  out.push_back(0);  // sRGB with linear alpha
  Pixel seen[64] = {};
  Pixel before{0, 0, 0, 255};
  int run = 0;
  const size_t count = static_cast<size_t>(width) * height;
  size_t done = 0;
  for (std::uint32_t y = 0; y < height; ++y) {
    const unsigned char* row = pixels + y * pitch;
    for (std::uint32_t x = 0; x < width; ++x, ++done) {
      Pixel p;
      std::memcpy(&p, row + x * 4, 4);
      if (p == before) {
        ++run;
        // Lengths are stored less one and stop at 62, because 63 and 64 would give the bytes 0xfe
        // and 0xff, the RGB and RGBA tags. The last pixel flushes too, as no later one would.
        if (run == 62 || done + 1 == count) {
          out.push_back(static_cast<char>(kOpRun | (run - 1)));
          run = 0;
        }
        continue;
      }
      if (run > 0) {
        out.push_back(static_cast<char>(kOpRun | (run - 1)));
        run = 0;
      }
      const unsigned slot = Slot(p);
      if (seen[slot] == p) {
        out.push_back(static_cast<char>(kOpIndex | slot));
      } else {
        seen[slot] = p;
        // Only the RGBA chunk carries alpha, so the shorter forms need it unchanged.
        if (p.a == before.a) {
          // Differences wrap at 8 bits: 255 to 0 is -255, which the cast makes +1, and Decode
          // wraps back when adding.
          const int dr = static_cast<signed char>(p.r - before.r);
          const int dg = static_cast<signed char>(p.g - before.g);
          const int db = static_cast<signed char>(p.b - before.b);
          const int drg = dr - dg;
          const int dbg = db - dg;
          if (dr >= -2 && dr <= 1 && dg >= -2 && dg <= 1 && db >= -2 && db <= 1) {
            out.push_back(static_cast<char>(kOpDiff | ((dr + 2) << 4) | ((dg + 2) << 2) | (db + 2)));
          } else if (drg >= -8 && drg <= 7 && dg >= -32 && dg <= 31 && dbg >= -8 && dbg <= 7) {
            // Red and blue are stored relative to green's step: from (100, 100, 100) to (110, 112,
            // 109), dg is 12, drg -2 and dbg -3, giving 0xac 0x65.
            out.push_back(static_cast<char>(kOpLuma | (dg + 32)));
            out.push_back(static_cast<char>(((drg + 8) << 4) | (dbg + 8)));
          } else {
            out.push_back(static_cast<char>(kOpRgb));
            out.push_back(static_cast<char>(p.r));
            out.push_back(static_cast<char>(p.g));
            out.push_back(static_cast<char>(p.b));
          }
        } else {
          out.push_back(static_cast<char>(kOpRgba));
          out.append(reinterpret_cast<const char*>(&p), 4);
        }
      }
      before = p;
    }
  }
  out.append(reinterpret_cast<const char*>(kEnd), sizeof kEnd);
  return out;
}

bool QoiImage::Decode(std::string_view bytes, std::uint32_t width, std::uint32_t height, unsigned char* pixels,
                      size_t pitch) {
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t size = bytes.size();
  // The size is tested first, so the header fields can be read within the bytes.
  if (size < kHeaderBytes + sizeof kEnd || std::memcmp(in, "qoif", 4) != 0 || GetBigEndian(in + 4) != width ||
      GetBigEndian(in + 8) != height || in[12] != 4 || in[13] > 1)
    return false;
  // The chunks end where the end marker begins; every read below stays before it.
  const size_t end = size - sizeof kEnd;
  if (std::memcmp(in + end, kEnd, sizeof kEnd) != 0) return false;
  size_t at = kHeaderBytes;
  Pixel seen[64] = {};
  Pixel p{0, 0, 0, 255};
  int run = 0;
  for (std::uint32_t y = 0; y < height; ++y) {
    unsigned char* row = pixels + y * pitch;
    for (std::uint32_t x = 0; x < width; ++x) {
      if (run > 0) {
        --run;
      } else {
        if (at >= end) return false;
        const unsigned char b1 = in[at++];
        // The two whole-byte tags come before the masked ones, since their top bits are also those
        // of a run.
        if (b1 == kOpRgb) {
          if (end - at < 3) return false;
          p.r = in[at];
          p.g = in[at + 1];
          p.b = in[at + 2];
          at += 3;
        } else if (b1 == kOpRgba) {
          if (end - at < 4) return false;
          std::memcpy(&p, in + at, 4);
          at += 4;
        } else if ((b1 & kMask) == kOpIndex) {
          // The index tag is 00, so the byte is itself the slot, below 64.
          p = seen[b1];
        } else if ((b1 & kMask) == kOpDiff) {
          p.r = static_cast<unsigned char>(p.r + ((b1 >> 4) & 3) - 2);
          p.g = static_cast<unsigned char>(p.g + ((b1 >> 2) & 3) - 2);
          p.b = static_cast<unsigned char>(p.b + (b1 & 3) - 2);
        } else if ((b1 & kMask) == kOpLuma) {
          if (at >= end) return false;
          const unsigned char b2 = in[at++];
          const int dg = (b1 & 0x3f) - 32;
          p.r = static_cast<unsigned char>(p.r + dg - 8 + ((b2 >> 4) & 0x0f));
          p.g = static_cast<unsigned char>(p.g + dg);
          p.b = static_cast<unsigned char>(p.b + dg - 8 + (b2 & 0x0f));
        } else {
          // This pixel is the run's first, so the stored value is what remains: 0xc4 means five
          // pixels and leaves four.
          run = b1 & 0x3f;
        }
        seen[Slot(p)] = p;
      }
      std::memcpy(row + x * 4, &p, 4);
    }
  }
  // Every chunk used, and a run not left over: one stream of exactly this picture.
  return at == end && run == 0;
}

}  // namespace rt
