#!/usr/bin/env bash
# Builds the Debian package from a release build (made in BUILD_DIR when missing, reused
# otherwise), checks what it holds and what it depends on, runs lintian on it (no errors allowed),
# unpacks it into a scratch root and plays level 1 headless from there, away from the source and
# build trees.
#   tests/package/check_deb.sh [BUILD_DIR]     (default build/release)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
BUILD_DIR="${1:-build/release}"

fail() { printf 'package check: %s\n' "$*" >&2; exit 1; }

if [[ ! -f "$BUILD_DIR/CMakeCache.txt" ]]; then
  if [[ "$BUILD_DIR" == build/release ]]; then
    cmake --preset release
  else
    cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFORTRESS_TESTS=OFF -DFORTRESS_BENCH=OFF
  fi
fi
grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$BUILD_DIR/CMakeCache.txt" || fail "$BUILD_DIR is not a release build"
grep -q '^FORTRESS_SANITIZE:BOOL=ON$' "$BUILD_DIR/CMakeCache.txt" && fail "$BUILD_DIR is built with sanitizers"
cmake --build "$BUILD_DIR" --target fortress fortress_desktop_files
rm -f "$BUILD_DIR"/fortress_*.deb
(cd "$BUILD_DIR" && cpack -G DEB >/dev/null)

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD_DIR/CMakeCache.txt")"
deb="$BUILD_DIR/fortress_${version}_amd64.deb"
[[ -f "$deb" ]] || fail "no $deb"

# Every file a desktop player needs, where the desktop looks for it.
contents="$(dpkg-deb -c "$deb" | awk '{print $NF}')"
for path in ./usr/bin/fortress \
            ./usr/share/fortress/assets/levels.json ./usr/share/fortress/assets/economy.json \
            ./usr/share/fortress/assets/powers.json ./usr/share/fortress/assets/sprites/icon.svg \
            ./usr/share/applications/fortress.desktop \
            ./usr/share/icons/hicolor/scalable/apps/fortress.svg \
            ./usr/share/icons/hicolor/256x256/apps/fortress.png \
            ./usr/share/metainfo/fortress.metainfo.xml \
            ./usr/share/man/man6/fortress.6.gz \
            ./usr/share/doc/fortress/copyright ./usr/share/doc/fortress/changelog.gz; do
  grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done
grep -q '^\./usr/share/fortress/assets/sprites/.*\.svg$' <<<"$contents" || fail "no sprites in the package"

# The runtime libraries come from dpkg-shlibdeps; the fonts are read by path.
depends="$(dpkg-deb -f "$deb" Depends)"
for package in fonts-dejavu-core libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 \
               libbox2d2 libsqlite3-0; do
  grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
grep -q 'asan\|ubsan' <<<"$depends" && fail "Depends names a sanitizer runtime: $depends"

# Its errors fail the check; its warnings are shown (its note about running as root, as CI does, is not).
if ! lintian --fail-on error "$deb" 2> >(grep -v "running with root privileges" >&2); then
  fail "lintian found errors in $deb"
fi

root="$(mktemp -d "${TMPDIR:-/tmp}/fortress-deb.XXXXXX")"
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root/root"
# The software centres read the metainfo: its errors (a release without a date, say) hide the
# game there; the warnings are shown.
# (It also warns that the id is not a reverse domain name: the game has no domain yet.)
appstream="$(appstreamcli validate --no-net --no-color "$root/root/usr/share/metainfo/fortress.metainfo.xml" 2>&1 || true)"
printf '%s\n' "$appstream" | grep -E '^[EW]:' >&2 || true
if grep -qE '^E:' <<<"$appstream"; then
  fail "appstreamcli finds errors in the package's metainfo"
fi
mkdir -p "$root/elsewhere"

icon="$root/root/usr/share/icons/hicolor/256x256/apps/fortress.png"
# A PNG's width and height are the big-endian words at bytes 16 and 20.
size="$(od -An -tu1 -j16 -N8 "$icon" | awk '{printf "%dx%d", $3*256+$4, $7*256+$8}')"
[[ "$size" == 256x256 ]] || fail "the 256 px icon is $size"
grep -qx 'Exec=fortress' "$root/root/usr/share/applications/fortress.desktop" || fail "the desktop entry does not start fortress"
gzip -dc "$root/root/usr/share/man/man6/fortress.6.gz" | grep -q '^\.TH FORTRESS 6' || fail "no manual page header"

# The unpacked game finds its assets beside itself (../share/fortress/assets), nothing else.
summary="$(cd "$root/elsewhere" && env -u FORTRESS_ASSETS "$root/root/usr/bin/fortress" --headless --level 1 \
             --autoplay --seed 1 --data-dir "$root/save")" || fail "the unpacked game failed: $summary"
[[ "$summary" =~ ^level\ 1:\ victory,\ .*,\ 0\ errors,\ 0\ warnings$ ]] || fail "unexpected summary: $summary"
printf 'package check: %s passed (%s)\n' "$deb" "$summary"
