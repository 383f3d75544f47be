#!/usr/bin/env bash
# The web build's figures, printed: the size of every file the page fetches (raw and gzip),
# the load to the first drawn frame in headless chromium (cold and warm), and a frame of the
# heaviest level (bench/LevelScenario, 150 enemies) under node beside the native benchmark,
# one after the other in the same run.
#   tools/web/measure.sh          (after tools/web/build.sh and tests/web/run.sh, which installs puppeteer-core)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$ROOT"
SITE=build/web/site
CACHE="${FORTRESS_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/fortress}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

echo "== download (every file the page fetches)"
raw=0
zipped=0
for file in "$SITE"/*; do
  r=$(stat -c %s "$file")
  z=$(gzip -9 -c "$file" | wc -c)
  raw=$((raw + r))
  zipped=$((zipped + z))
  printf '  %-22s %9d bytes, %9d gzip\n' "$(basename "$file")" "$r" "$z"
done
printf '  %-22s %9d bytes, %9d gzip (%s MB gzip)\n' total "$raw" "$zipped" "$(awk "BEGIN { printf \"%.2f\", $zipped / 1048576 }")"

echo "== load to the first drawn frame (headless chromium, 844x390 at 3x)"
server_log="$(mktemp)"
python3 tools/web/serve.py "$SITE" 0 -q > "$server_log" &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$server_log"' EXIT
for _ in $(seq 50); do grep -q http "$server_log" && break; sleep 0.1; done
origin="$(grep -o 'http://127.0.0.1:[0-9]*' "$server_log")"
modules="$(ls -d "$CACHE"/web-test/*/node_modules | head -n 1)"
FORTRESS_WEB_TEST_MODULES="$modules" node tools/web/measure.mjs "$origin" 5

echo "== a frame of the heaviest level, 150 enemies"
cmake --build build/web --target fortress_level_timing > /dev/null
if [[ ! -x build/bench/bench/fortress_bench ]]; then
  cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DFORTRESS_TESTS=OFF > /dev/null
fi
cmake --build build/bench --target fortress_bench > /dev/null
build/bench/bench/fortress_bench --benchmark_filter='BM_HeavyLevelFrame/150$' --benchmark_min_time=3 2>/dev/null |
  grep BM_HeavyLevelFrame | sed 's/^/  native: /'
# This emscripten loads its module with fetch() when there is one, which node has for URLs only.
node --no-experimental-fetch build/web/web/fortress_level_timing.js 150 600 | sed 's/^/  node:   /'
echo "== machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
