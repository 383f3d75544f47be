#!/usr/bin/env bash
# Builds the web version (tools/web/build.sh) and runs its tests in Debian's chromium
# (tests/web/run.mjs), installing chromium and puppeteer-core (from npm, the version in
# package-lock.json, kept in the user's cache folder) when missing.
#
#   tests/web/run.sh DESKTOP_FORTRESS     a desktop build of the game, to compare a level with
#
# Screenshots go to build/web-test/. FORTRESS_WEB_CACHE=DIR keeps the libraries and
# puppeteer-core elsewhere than ${XDG_CACHE_HOME:-~/.cache}/fortress.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$ROOT"
DESKTOP="${1:?usage: tests/web/run.sh DESKTOP_FORTRESS}"
CACHE="${FORTRESS_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/fortress}"

say() { printf '==> %s\n' "$*"; }

FORTRESS_WEB_DEPS="$CACHE/web-deps" tools/web/build.sh

. tools/install-packages.sh
wanted=("${WEB_TEST_PACKAGES[@]}")
# A node of another origin on PATH does as well as Debian's.
command -v node >/dev/null || wanted+=(nodejs)
command -v npm >/dev/null || wanted+=(npm)
install_missing "${wanted[@]}"

lock="$(sha256sum tests/web/package-lock.json | cut -c1-16)"
MODULES="$CACHE/web-test/$lock"
if [[ ! -f "$MODULES/.complete" ]]; then
  say "installing puppeteer-core into $MODULES"
  rm -rf "$MODULES"
  mkdir -p "$MODULES"
  cp tests/web/package.json tests/web/package-lock.json "$MODULES/"
  # No install scripts: puppeteer-core downloads no browser, the tests use Debian's chromium.
  (cd "$MODULES" && npm ci --no-audit --no-fund --ignore-scripts)
  touch "$MODULES/.complete"
fi

say "running the page's tests in chromium (screenshots in build/web-test)"
rm -rf build/web-test
FORTRESS_WEB_TEST_MODULES="$MODULES/node_modules" node tests/web/run.mjs --site build/web/site --out build/web-test \
  --desktop "$DESKTOP"
