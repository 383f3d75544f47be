/*
 * Drives SDL_image's PNG writer through a custom SDL_RWops that gathers the output in a string.
 * Encode keeps the Sink on its stack and hangs its address on the stream, where the size, seek and
 * write callbacks find it through SinkOf. The encoder closes the stream, and the finished bytes
 * are then moved out.
 */
#include "platform/render/PngImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <utility>

namespace rt {

namespace {

// An SDL stream that gathers what is written into a string.
struct Sink {
  std::string bytes;
  size_t at = 0;
};

Sink& SinkOf(SDL_RWops* ops) { return *static_cast<Sink*>(ops->hidden.unknown.data1); }

Sint64 SinkSize(SDL_RWops* ops) { return static_cast<Sint64>(SinkOf(ops).bytes.size()); }

Sint64 SinkSeek(SDL_RWops* ops, Sint64 offset, int whence) {
  Sink& sink = SinkOf(ops);
  const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(sink.at)
                                                                         : static_cast<Sint64>(sink.bytes.size());
  if (base + offset < 0) return SDL_SetError("seek before the start");
  sink.at = static_cast<size_t>(base + offset);
  return static_cast<Sint64>(sink.at);
}

size_t SinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

// Writes at the cursor, replacing what is there and growing the string only past its end: with 10
// bytes held and the cursor at 8, a 4-byte write leaves 12.
size_t SinkWrite(SDL_RWops* ops, const void* data, size_t size, size_t count) {
  Sink& sink = SinkOf(ops);
  const size_t bytes = size * count;
  if (sink.bytes.size() < sink.at + bytes) sink.bytes.resize(sink.at + bytes);
  std::copy_n(static_cast<const char*>(data), bytes, sink.bytes.begin() + static_cast<std::ptrdiff_t>(sink.at));
  sink.at += bytes;
  return count;
}

// Frees the stream alone; the Sink belongs to Encode, which still reads it afterwards.
int SinkClose(SDL_RWops* ops) {
  SDL_FreeRW(ops);
  return 0;
}

}  // namespace

std::optional<std::string> PngImage::Encode(SDL_Surface& surface) {
  Sink sink;
  SDL_RWops* ops = SDL_AllocRW();
  if (!ops) return std::nullopt;
  ops->type = SDL_RWOPS_UNKNOWN;
  ops->size = SinkSize;
  ops->seek = SinkSeek;
  ops->read = SinkRead;
  ops->write = SinkWrite;
  ops->close = SinkClose;
  ops->hidden.unknown.data1 = &sink;
  const bool ok = IMG_SavePNG_RW(&surface, ops, /*freedst=*/1) == 0;
  if (!ok) return std::nullopt;
  return std::move(sink.bytes);
}

}  // namespace rt
