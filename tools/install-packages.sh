# Sourced by ./play, ./test, tools/web/build.sh and tests/web/run.sh: the Debian packages each needs and the function that installs
# the missing ones. Messages go to stderr, so a headless summary is alone on stdout.

# What the build and the game use.
GAME_PACKAGES=(cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev librsvg2-common fonts-dejavu-core
  libbox2d-dev libsqlite3-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev)
# What only the tests add: a virtual display for the tests that need one, and the Debian
# package's tools (tests/package/check_deb.sh).
TEST_PACKAGES=(xvfb xauth dpkg-dev lintian appstream)
# What the screen cost benchmark adds (bench/screen_cost.py): the virtual display and the presses
# that lead it to the map, the pause and the battery saver.
BENCH_PACKAGES=(xvfb xdotool)
# The fuzzing compiler (fuzz/run.sh).
FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)
# What the web build adds (tools/web/build.sh): the toolchain, and the tools the libraries' own
# builds use (dpkg-source unpacks Debian's source packages, tclsh makes SQLite's
# amalgamation). The libraries are built for the page from the versions of the desktop's
# library packages (GAME_PACKAGES), whose SDL_image also draws the page's icons.
WEB_PACKAGES=(emscripten dpkg-dev tcl python3 libfreetype-dev)
# The browser the page's tests run in (tests/web/run.sh), which also needs a node and npm.
WEB_TEST_PACKAGES=(chromium)

# install_missing PACKAGE...: installs those of the packages that are not installed (with
# sudo when not root); on a system without dpkg it only names them.
install_missing() {
  if ! command -v dpkg-query >/dev/null 2>&1; then
    printf '==> %s\n' "dpkg-query not found (not a Debian system?): not installing packages; install these yourself: $*" >&2
    return
  fi
  local missing=() package
  for package in "$@"; do
    if [[ "$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)" != "install ok installed" ]]; then
      missing+=("$package")
    fi
  done
  if ((${#missing[@]} == 0)); then
    printf '==> %s\n' "all ${#} packages are installed" >&2
    return
  fi
  local runner=()
  if ((EUID != 0)); then
    if ! command -v sudo >/dev/null 2>&1; then
      printf '==> %s\n' "missing packages: ${missing[*]}; run as root or install sudo" >&2
      exit 1
    fi
    runner=(sudo)
    printf '==> %s\n' "installing with sudo: ${missing[*]}" >&2
  else
    printf '==> %s\n' "installing: ${missing[*]}" >&2
  fi
  ${runner[@]+"${runner[@]}"} env DEBIAN_FRONTEND=noninteractive apt-get update >&2
  ${runner[@]+"${runner[@]}"} env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" >&2
}
