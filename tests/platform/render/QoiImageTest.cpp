#include "platform/render/QoiImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using rt::QoiImage;

struct Picture {
  std::uint32_t width;
  std::uint32_t height;
  std::vector<unsigned char> pixels;  // rows width * 4 bytes apart
};

// Pictures that take every kind of chunk: runs longer than one chunk holds, repeats of a
// pixel seen a while ago, small and larger steps, and changes of alpha alone.
std::vector<Picture> Pictures() {
  std::vector<Picture> pictures;
  auto make = [&](std::uint32_t w, std::uint32_t h, auto colour) {
    Picture p{w, h, std::vector<unsigned char>(static_cast<size_t>(w) * h * 4)};
    for (std::uint32_t y = 0; y < h; ++y)
      for (std::uint32_t x = 0; x < w; ++x) {
        const std::uint32_t c = colour(x, y);
        std::memcpy(&p.pixels[(static_cast<size_t>(y) * w + x) * 4], &c, 4);
      }
    pictures.push_back(std::move(p));
  };
  make(1, 1, [](std::uint32_t, std::uint32_t) { return 0xff000000u; });  // the start pixel: one run
  make(1, 1, [](std::uint32_t, std::uint32_t) { return 0u; });           // clear: the first slot
  make(300, 7, [](std::uint32_t x, std::uint32_t) { return x < 200 ? 0xff336699u : 0x80336699u; });
  make(64, 64, [](std::uint32_t x, std::uint32_t y) {  // a gradient: steps of one
    return 0xff000000u | (x & 0xff) | ((y & 0xff) << 8) | (((x + y) & 0xff) << 16);
  });
  make(64, 64, [](std::uint32_t x, std::uint32_t y) {  // steps of up to 31 and their wraps
    return 0xff000000u | ((x * 29) & 0xff) | (((x * 29 + y) & 0xff) << 8) | (((x * 31) & 0xff) << 16);
  });
  make(50, 50, [](std::uint32_t x, std::uint32_t y) {  // a few colours over and over
    static const std::uint32_t palette[] = {0xff102030u, 0xff405060u, 0x00000000u, 0xfffffffeu, 0x7f0000ffu};
    return palette[(x * 7 + y * 3) % 5];
  });
  std::mt19937 random(5);
  make(97, 31, [&](std::uint32_t, std::uint32_t) { return static_cast<std::uint32_t>(random()); });
  return pictures;
}

TEST(QoiImageTest, EveryPictureComesBackToTheBitFromRowsWithOrWithoutAGap) {
  for (const Picture& p : Pictures()) {
    SCOPED_TRACE(std::to_string(p.width) + "x" + std::to_string(p.height));
    const std::string stream = QoiImage::Encode(p.pixels.data(), p.width, p.height, p.width * 4);
    std::vector<unsigned char> back(p.pixels.size());
    ASSERT_TRUE(QoiImage::Decode(stream, p.width, p.height, back.data(), p.width * 4));
    EXPECT_EQ(back, p.pixels);
    // Rows 8 bytes apart more than their pixels, both ways.
    const size_t pitch = p.width * 4 + 8;
    std::vector<unsigned char> wide(pitch * p.height, 0xee);
    for (std::uint32_t y = 0; y < p.height; ++y)
      std::memcpy(&wide[y * pitch], &p.pixels[y * p.width * 4], p.width * 4);
    EXPECT_EQ(QoiImage::Encode(wide.data(), p.width, p.height, pitch), stream);
    std::vector<unsigned char> wideBack(pitch * p.height, 0xee);
    ASSERT_TRUE(QoiImage::Decode(stream, p.width, p.height, wideBack.data(), pitch));
    EXPECT_EQ(wideBack, wide) << "the gaps untouched";
  }
  // Two colours in long stretches: a chunk for each 62 pixels of a run and one for each
  // change back to a colour seen before, 2,100 pixels in under 100 bytes.
  const Picture flat = Pictures()[2];
  EXPECT_LT(QoiImage::Encode(flat.pixels.data(), flat.width, flat.height, flat.width * 4).size(), 100u);
}

TEST(QoiImageTest, AStreamThatIsNotExactlyThePictureIsRefused) {
  const Picture p = Pictures()[3];
  const std::string stream = QoiImage::Encode(p.pixels.data(), p.width, p.height, p.width * 4);
  std::vector<unsigned char> back(p.pixels.size());
  std::string extra = stream;
  extra.insert(extra.size() - 8, 1, '\x41');  // one pixel (a small step) too many
  const struct {
    const char* what;
    std::string bytes;
    std::uint32_t width;
    std::uint32_t height;
  } cases[] = {
      {"another width", stream, p.width + 1, p.height},
      {"another height", stream, p.width, p.height - 1},
      {"cut short", stream.substr(0, stream.size() - 9) + stream.substr(stream.size() - 8), p.width, p.height},
      {"no end marker", stream.substr(0, stream.size() - 1), p.width, p.height},
      {"a chunk too many", extra, p.width, p.height},
      {"not a stream", std::string(stream.size(), 'x'), p.width, p.height},
      {"empty", "", p.width, p.height},
      {"three channels", stream.substr(0, 12) + '\x03' + stream.substr(13), p.width, p.height},
  };
  for (const auto& c : cases) EXPECT_FALSE(QoiImage::Decode(c.bytes, c.width, c.height, back.data(), p.width * 4)) << c.what;
  // A run that goes past the last pixel.
  const unsigned char header[] = {'q', 'o', 'i', 'f', 0, 0, 0, 2, 0, 0, 0, 1, 4, 0, 0xc2, 0, 0, 0, 0, 0, 0, 0, 1};
  EXPECT_FALSE(QoiImage::Decode(std::string(reinterpret_cast<const char*>(header), sizeof header), 2, 1, back.data(), 8));
}

}  // namespace
