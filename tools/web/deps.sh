#!/usr/bin/env bash
# Builds the libraries the web version links (SDL2, SDL2_image, freetype, SDL2_ttf, SDL2_mixer,
# Box2D, SQLite) for WebAssembly, from Debian's own source packages of the versions the desktop
# build uses. They are built once into the user's cache folder, in a folder named after the
# versions and the compiler, and reused from then on. Prints that folder (the prefix to build
# against) on stdout as its last line; everything else goes to stderr.
#
#   tools/web/deps.sh            the prefix, built when missing
#
# FORTRESS_WEB_DEPS=DIR puts the cache elsewhere (the default is
# ${XDG_CACHE_HOME:-~/.cache}/fortress/web-deps).
set -euo pipefail

say() { printf '==> %s\n' "$*" >&2; }

# Debian's source package of each library, and the installed package whose version the desktop
# build links. freetype is SDL2_ttf's: Debian's SDL2_ttf drops its bundled copy.
SOURCES=(libsdl2 libsdl2-image libsdl2-ttf freetype libsdl2-mixer box2d sqlite3)
declare -A DESKTOP=([libsdl2]=libsdl2-dev [libsdl2-image]=libsdl2-image-dev [libsdl2-ttf]=libsdl2-ttf-dev
  [freetype]=libfreetype-dev [libsdl2-mixer]=libsdl2-mixer-dev [box2d]=libbox2d-dev [sqlite3]=libsqlite3-dev)
# Bump when the way the libraries are built changes, so an old cache is not taken for a new one.
RECIPE=1

CACHE_ROOT="${FORTRESS_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/fortress/web-deps}"
JOBS="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

# The emscripten of this version cannot find its JavaScript modules when another node comes first.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
EMCC_VERSION="$(emcc -dumpversion 2>/dev/null)" || { say "emcc not found: install the emscripten package"; exit 1; }

declare -A VERSION
key="r${RECIPE}-emcc${EMCC_VERSION}"
for source in "${SOURCES[@]}"; do
  version="$(dpkg-query -W -f='${source:Version}' "${DESKTOP[$source]}" 2>/dev/null || true)"
  if [[ -z "$version" ]]; then
    say "${DESKTOP[$source]} is not installed, so the version of $source to build is unknown (run ./play first)"
    exit 1
  fi
  VERSION[$source]="$version"
  key+="_${source}-${version}"
done
# Epochs and Debian revisions keep their characters; only ':' would trouble a path.
PREFIX="$CACHE_ROOT/${key//:/-}"
if [[ -f "$PREFIX/.complete" ]]; then
  say "web libraries: reusing $PREFIX"
  echo "$PREFIX"
  exit 0
fi

say "web libraries: building into $PREFIX"
WORK="$CACHE_ROOT/work.$$"
rm -rf "$WORK" "$PREFIX"
mkdir -p "$WORK/apt/lists/partial" "$WORK/src" "$PREFIX"
# Kept after a failure, to look at; removed once the libraries are in place.

# Debian's source packages through a source list of our own, made from the machine's own binary
# list: the machine's apt configuration is left as it is.
fetch_sources() {
  local sources=()
  if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > "$WORK/apt/src.sources"
    sources+=(-o "Dir::Etc::sourcelist=$WORK/apt/src.sources" -o Dir::Etc::sourceparts=-)
  elif [[ -f /etc/apt/sources.list ]]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list > "$WORK/apt/src.list"
    sources+=(-o "Dir::Etc::sourcelist=$WORK/apt/src.list" -o Dir::Etc::sourceparts=-)
  else
    say "no Debian package list found in /etc/apt"
    exit 1
  fi
  local apt=(apt-get "${sources[@]}" -o "Dir::State::Lists=$WORK/apt/lists" -o Debug::NoLocking=1)
  say "fetching the source package lists"
  "${apt[@]}" update >&2
  local wanted=() source
  for source in "${SOURCES[@]}"; do wanted+=("$source=${VERSION[$source]}"); done
  say "fetching ${wanted[*]}"
  (cd "$WORK/src" && "${apt[@]}" source --download-only "${wanted[@]}" >&2)
  local dsc
  for dsc in "$WORK"/src/*.dsc; do
    (cd "$WORK/src" && dpkg-source --no-check -x "$(basename "$dsc")" >&2)
  done
}

tree_of() {  # the unpacked tree of a source package: <name>-<upstream version>
  local upstream="${VERSION[$1]#*:}"
  upstream="${upstream%-*}"
  local dir="$WORK/src/$1-$upstream"
  [[ -d "$dir" ]] || { say "the source of $1 was not unpacked into $dir"; exit 1; }
  echo "$dir"
}

# No compiler cache: ccache does not see everything emcc reads.
unset CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER

cmake_build() {  # source dir, then options
  local src="$1"
  shift
  local build="$WORK/build/$(basename "$src")"
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" >&2
  cmake --build "$build" -j "$JOBS" >&2
  cmake --install "$build" >&2
}

fetch_sources

say "building SDL2"
cmake_build "$(tree_of libsdl2)" -DSDL_THREADS=OFF -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF

say "building SDL2_image (SVG through its nanosvg, PNG written through its miniz)"
cmake_build "$(tree_of libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF

say "building freetype"
cmake_build "$(tree_of freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

say "building SDL2_ttf"
cmake_build "$(tree_of libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_FREETYPE=ON

say "building SDL2_mixer (raw samples only: the game makes its sounds itself)"
cmake_build "$(tree_of libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=OFF

say "building Box2D"
cmake_build "$(tree_of box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

say "building SQLite (its amalgamation, made by its own build)"
sqlite_src="$(tree_of sqlite3)"
mkdir -p "$WORK/build/sqlite3"
(cd "$WORK/build/sqlite3" && "$sqlite_src/configure" --disable-tcl >&2 && make -j "$JOBS" sqlite3.c >&2)
# No threads in the page; the store keeps its journal in the file system, as on the desktop.
emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
  -c "$WORK/build/sqlite3/sqlite3.c" -o "$WORK/build/sqlite3/sqlite3.o"
emar rcs "$PREFIX/lib/libsqlite3.a" "$WORK/build/sqlite3/sqlite3.o"
mkdir -p "$PREFIX/include"
cp "$WORK/build/sqlite3/sqlite3.h" "$WORK/build/sqlite3/sqlite3ext.h" "$PREFIX/include/" 2>/dev/null ||
  cp "$WORK/build/sqlite3/sqlite3.h" "$PREFIX/include/"

{
  for source in "${SOURCES[@]}"; do echo "$source ${VERSION[$source]}"; done
  echo "emcc $EMCC_VERSION"
} > "$PREFIX/versions.txt"
touch "$PREFIX/.complete"
rm -rf "$WORK"
say "web libraries: done ($PREFIX)"
echo "$PREFIX"
