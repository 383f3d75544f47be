// Draws an SVG as a square PNG of the size asked for, with SDL_image's own SVG loader (the
// one the game draws its sprites with): the web page's icons are made from the game's icon.
//   icon_raster IN.svg SIZE OUT.png
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s IN.svg SIZE OUT.png\n", argv[0]);
    return 2;
  }
  const int size = std::atoi(argv[2]);
  if (size < 16 || size > 4096) {
    std::fprintf(stderr, "icon_raster: size %s is not 16 to 4096\n", argv[2]);
    return 2;
  }
  SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
  SDL_Surface* surface = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
  if (in) SDL_RWclose(in);
  if (!surface) {
    std::fprintf(stderr, "icon_raster: cannot draw %s: %s\n", argv[1], SDL_GetError());
    return 1;
  }
  const int saved = IMG_SavePNG(surface, argv[3]);
  SDL_FreeSurface(surface);
  if (saved != 0) {
    std::fprintf(stderr, "icon_raster: cannot write %s: %s\n", argv[3], SDL_GetError());
    return 1;
  }
  return 0;
}
