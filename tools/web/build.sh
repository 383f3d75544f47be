#!/usr/bin/env bash
# Builds the game for a browser, in release mode, into build/web/site (the page, its program
# and the game's files), and serves it with --serve.
#
#   tools/web/build.sh                          build only
#   tools/web/build.sh --serve [--port N] [--host ADDR]
#   ./play --web [--web-port N] [--web-host ADDR] [--no-serve]   the same, as ./play passes them
#
# Installs what is missing (Debian's emscripten and the tools the libraries' builds need),
# builds the libraries for WebAssembly once into the user's cache folder (tools/web/deps.sh)
# and reuses them from then on. Messages go to stderr.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$ROOT"

serve=0
no_serve=0
port=8080
host=127.0.0.1
while (($#)); do
  case "$1" in
    --serve | --web) serve=1 ;;
    --no-serve) no_serve=1 ;;
    --port | --web-port) port="${2:?$1 needs a number}"; shift ;;
    --port=* | --web-port=*) port="${1#*=}" ;;
    --host | --web-host) host="${2:?$1 needs an address}"; shift ;;
    --host=* | --web-host=*) host="${1#*=}" ;;
    *) echo "tools/web/build.sh: unknown argument $1 (the web build takes --web-port N, --web-host ADDR, --no-serve)" >&2; exit 2 ;;
  esac
  shift
done
((no_serve)) && serve=0
if [[ ! "$port" =~ ^[0-9]+$ ]] || ((port < 1 || port > 65535)); then
  echo "tools/web/build.sh: the port must be a number from 1 to 65535, not '$port'" >&2
  exit 2
fi

say() { printf '==> %s\n' "$*" >&2; }

. tools/install-packages.sh

say "checking Debian packages for the web build"
install_missing "${GAME_PACKAGES[@]}" "${WEB_PACKAGES[@]}"
# This emscripten cannot find its JavaScript modules when another node comes first on PATH.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

PREFIX="$(tools/web/deps.sh | tail -n 1)"

BUILD=build/web
SITE="$BUILD/site"
say "configuring the web build in $BUILD"
# No compiler cache: ccache does not see everything em++ reads and handed back stale objects.
emcmake cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFORTRESS_TESTS=OFF -DFORTRESS_BENCH=OFF \
  -DFORTRESS_WEB_DEPS="$PREFIX" -DCMAKE_C_COMPILER_LAUNCHER= -DCMAKE_CXX_COMPILER_LAUNCHER= >&2
say "building the page's program"
cmake --build "$BUILD" --target fortress >&2

say "putting the page together in $SITE"
rm -rf "$SITE.new"
mkdir -p "$SITE.new"
cp web/index.html web/page.js web/manifest.webmanifest "$SITE.new/"
# The page's own words (loading, turn the phone, another tab) come from the game's tables, so
# they read in the player's language before the program has loaded.
python3 - assets/lang "$SITE.new/page-texts.js" <<'PY'
import json, pathlib, sys
tables = {}
for path in sorted(pathlib.Path(sys.argv[1]).glob('*.json')):
    table = json.loads(path.read_text(encoding='utf-8'))
    tables[path.stem] = {key: text for key, text in table.items() if key.startswith('page.')}
pathlib.Path(sys.argv[2]).write_text(
    'window.FORTRESS_PAGE_TEXTS = ' + json.dumps(tables, ensure_ascii=False, sort_keys=True) + ';\n',
    encoding='utf-8')
PY
cp "$BUILD"/apps/fortress/fortress.{js,wasm,data} "$SITE.new/"
# The icons: the game's own, drawn by SDL_image (the desktop's) at the sizes the manifest names.
raster="$BUILD/icon_raster"
if [[ ! -x "$raster" || tools/web/IconRaster.cpp -nt "$raster" ]]; then
  # shellcheck disable=SC2046 # pkg-config's flags are several words
  g++ -O1 -o "$raster" tools/web/IconRaster.cpp $(pkg-config --cflags --libs SDL2_image sdl2) >&2
fi
for size in 192 512; do
  "$raster" assets/sprites/icon.svg "$size" "$SITE.new/icon-$size.png"
done
# The service worker keeps every file; its cache is named after their contents, so a build
# that changes any of them replaces the cached copy at the next visit.
files=(index.html page-texts.js page.js manifest.webmanifest fortress.js fortress.wasm fortress.data icon-192.png icon-512.png)
version="$(cd "$SITE.new" && cat "${files[@]}" | sha256sum | cut -c1-16)"
list="['./'"
for file in "${files[@]}"; do list+=", '$file'"; done
list+="]"
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|$list|" web/sw.js > "$SITE.new/sw.js"
rm -rf "$SITE"
mv "$SITE.new" "$SITE"
say "web build done: $SITE (version $version)"

if ((serve)); then
  say "open http://127.0.0.1:$port/ in a browser (Ctrl+C stops the server)"
  exec python3 tools/web/serve.py "$SITE" "$port" "$host"
fi
