#!/usr/bin/env bash
# Usage: fuzz/run.sh [SECONDS] [TARGET...]
# Builds the fuzz targets with clang into build/fuzz (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs each for SECONDS (default 60): level_file, store_open,
# command_line, recording and raster_cache, or the ones named. Inputs found to add coverage are kept in
# build/fuzz/corpus/<target> and used again by the next run; a crash, sanitizer report, leak
# or hang is written to build/fuzz/findings/<target>/ and makes the script exit non-zero.
# FUZZ_JOBS=N runs N fuzzing processes per target (libFuzzer's -fork) for longer runs.
# FUZZ_PARALLEL=N fuzzes N targets at a time (by default as many as the cores hold, each
# with its FUZZ_JOBS processes).
# FUZZ_REPEATABLE=1 runs a fixed number of inputs from a fixed seed and the seed corpus only
# (what ./test does), so the same commit always gives the same outcome.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

seconds="${1:-60}"
shift || true
targets=("$@")
((${#targets[@]})) || targets=(level_file store_open command_line recording raster_cache)
build="${FUZZ_BUILD_DIR:-build/fuzz}"
jobs="${FUZZ_JOBS:-1}"

cxx="${FUZZ_CXX:-}"
if [[ -z "$cxx" ]]; then
  for candidate in clang++-14 clang++; do
    if command -v "$candidate" >/dev/null 2>&1; then cxx="$candidate"; break; fi
  done
fi
if [[ -z "$cxx" ]]; then
  echo "fuzz: no clang++ found (Debian: apt-get install clang-14 libclang-rt-14-dev)" >&2
  exit 1
fi

echo "==> building the fuzz targets with $cxx in $build"
# The preset "fuzz" (CMakePresets.json) builds at -O1: quick to build (CI builds it every
# run) and quick enough to fuzz. Warnings stay warnings: the ordinary builds (GCC) make them
# errors, and a warning only clang gives must not keep the fuzzers from running.
cmake --preset fuzz -B "$build" -DCMAKE_CXX_COMPILER="$cxx" >"$build.configure.log" 2>&1 ||
  { cat "$build.configure.log"; exit 1; }
cmake --build "$build" --target fuzz

# Longest input each target is given: the shipped level file, a save file of a few pages
# with a second file beside it, a command line, a recording of a short run, a cache file of
# a picture of the smallest size kept (256 x 256) compressed.
declare -A max_len=([level_file]=20000 [store_open]=65536 [command_line]=2048 [recording]=20000 [raster_cache]=65536)

# Runs of a repeatable check (FUZZ_REPEATABLE): about SECONDS of fuzzing each on a slow
# two-core machine.
declare -A repeatable_runs=([level_file]=$((seconds * 2500)) [store_open]=$((seconds * 250)) [command_line]=$((seconds * 25000))
  [recording]=$((seconds * 4000)) [raster_cache]=$((seconds * 200)))

# Fuzzes one target; what it says goes to $build/$target.summary, and a failure leaves
# $build/$target.failed.
fuzz_target() {
  local target="$1" binary corpus findings options
  binary="$build/fuzz/${target}_fuzz"
  corpus="$build/corpus/$target"
  findings="$build/findings/$target/"
  mkdir -p "$corpus" "$findings"
  options=(-max_total_time="$seconds" -dict="fuzz/$target.dict" -max_len="${max_len[$target]}"
    -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$findings" -print_final_stats=1)
  if [[ -n "${FUZZ_REPEATABLE:-}" ]]; then
    # The same inputs on every run of one commit: a fixed seed, a fixed number of runs and
    # a corpus of the seeds alone, so a check passes or fails by the code, not by the
    # machine's speed or what earlier runs learnt. The time is only a bound.
    corpus="$(mktemp -d "${TMPDIR:-/tmp}/fuzz-corpus.XXXXXX")"
    # What an earlier run found belongs to that run's code; this run reports its own.
    rm -f "$findings"*
    options=("${options[@]/-max_total_time=*/-max_total_time=$((seconds * 4))}" -seed=1 -runs="${repeatable_runs[$target]}")
  fi
  ((jobs > 1)) && options+=(-fork="$jobs" -ignore_crashes=1)
  {
    echo "==> $target for ${seconds}s"
    if ! "$binary" "${options[@]}" "$corpus" "fuzz/corpus/$target" >"$build/$target.log" 2>&1; then
      touch "$build/$target.failed"
      grep -E "ERROR|SUMMARY|runtime error|Test unit written|timeout" "$build/$target.log" | head -20 || true
    fi
    grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb|cov: " "$build/$target.log" | tail -3 || true
    [[ -n "${FUZZ_REPEATABLE:-}" ]] && rm -rf "$corpus"
    if compgen -G "$findings*" >/dev/null; then
      touch "$build/$target.failed"
      echo "   findings: $(ls "$findings" | tr '\n' ' ')"
    fi
  } >"$build/$target.summary"
}

for target in "${targets[@]}"; do
  [[ -x "$build/fuzz/${target}_fuzz" ]] || { echo "fuzz: no target '$target'" >&2; exit 1; }
  rm -f "$build/$target.failed" "$build/$target.summary"
done
# The targets run side by side, FUZZ_PARALLEL at a time:
# each is one process with its own seed and inputs, so what it finds does not depend on
# what runs beside it.
parallel="${FUZZ_PARALLEL:-$(($(nproc) / jobs))}"
((parallel >= 1)) || parallel=1
running=0
for target in "${targets[@]}"; do
  if ((running >= parallel)); then
    wait -n || true
    running=$((running - 1))
  fi
  fuzz_target "$target" &
  running=$((running + 1))
done
wait || true

failed=()
for target in "${targets[@]}"; do
  cat "$build/$target.summary" 2>/dev/null || echo "==> $target: no summary"
  [[ -f "$build/$target.failed" || ! -f "$build/$target.summary" ]] && failed+=("$target")
done

if ((${#failed[@]})); then
  echo "==> FUZZING FOUND FAULTS in: $(printf '%s\n' "${failed[@]}" | sort -u | tr '\n' ' ')(logs in $build/<target>.log)"
  exit 1
fi
echo "==> fuzzing found nothing in ${targets[*]}"
