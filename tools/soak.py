#!/usr/bin/env python3
"""Soak run: plays random levels headless, one after another, for a given time, under the
sanitizers, and reports crashes, sanitizer findings, leaks, hangs and resident memory over
time. Not part of CI; run it by hand for as long as you like:

    tools/soak.py --minutes 60

Each run is one level (drawn at random) with a random seed, played by the built-in player
when the build has one (--autoplay), else by random presses; either way --random-presses keeps
the game at speed 1 or 2 (alternating runs) and pauses now and then. All runs share one save
folder, so the save file is used across runs as a player's would be. The game is the
sanitizer build of ./test (build/test/apps/fortress/fortress), built first when missing.
Logs of runs with findings are kept in build/soak/. Exits non-zero when anything was found.
"""
import argparse
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_BINARY = os.path.join(ROOT, "build", "test", "apps", "fortress", "fortress")
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "runtime error:", "ERROR: UndefinedBehaviorSanitizer",
                   "SUMMARY: UndefinedBehaviorSanitizer")
LEAK_MARK = "ERROR: LeakSanitizer"


def build(binary):
    if binary != DEFAULT_BINARY:
        if not os.path.exists(binary):
            sys.exit("soak: no game at " + binary)
        return
    # Always built: a no-op when it is up to date, and never a stale game.
    print("soak: building the sanitizer build in build/test", flush=True)
    subprocess.run(["cmake", "--preset", "test"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", os.path.join(ROOT, "build", "test"), "--target", "fortress"], check=True)


def sanitized(binary):
    with open(binary, "rb") as f:
        return b"__asan_init" in f.read()


def level_count():
    with open(os.path.join(ROOT, "assets", "levels.json")) as f:
        return len(json.load(f)["levels"])


def has_autoplay(binary, data):
    run = subprocess.run([binary, "--headless", "--autoplay", "--frames", "1", "--data-dir", data],
                         capture_output=True, text=True, timeout=300)
    return run.returncode == 0 and "not available" not in run.stderr


def rss_mb(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024.0
    except OSError:
        pass
    return None


def play(binary, args, env, limit):
    """Runs the game once; returns (exit code or None on a hang, stdout, stderr, RSS samples)."""
    with tempfile.TemporaryFile(mode="w+") as out, tempfile.TemporaryFile(mode="w+") as err:
        child = subprocess.Popen([binary] + args, stdout=out, stderr=err, env=env)
        samples = []
        started = time.monotonic()
        code = None
        while True:
            code = child.poll()
            if code is not None:
                break
            if time.monotonic() - started > limit:
                child.kill()
                child.wait()
                code = None
                break
            rss = rss_mb(child.pid)
            if rss is not None:
                samples.append((time.monotonic() - started, rss))
            time.sleep(0.25)
        out.seek(0)
        err.seek(0)
        return code, out.read(), err.read(), samples


def classify(code, err):
    if code is None:
        return "hang"
    if LEAK_MARK in err:
        return "leak"
    if any(mark in err for mark in SANITIZER_MARKS):
        return "sanitizer"
    if code != 0:
        return "crash"
    return "ok"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--minutes", type=float, default=10.0, help="how long to soak (default 10)")
    parser.add_argument("--seconds", type=float, help="how long to soak, in seconds (overrides --minutes)")
    parser.add_argument("--frames", type=int, default=20000, help="frames a run lasts at most (default 20000)")
    parser.add_argument("--run-limit", type=float, default=600.0,
                        help="seconds after which a run counts as hung (default 600)")
    parser.add_argument("--seed", type=int, help="seed of the choice of levels and seeds (default: random)")
    parser.add_argument("--binary", default=DEFAULT_BINARY, help="the game to run")
    args = parser.parse_args()

    budget = args.seconds if args.seconds is not None else args.minutes * 60.0
    build(args.binary)
    if not sanitized(args.binary):
        print("soak: warning: %s is not built with the sanitizers; only crashes and hangs are seen" % args.binary)
    seed = args.seed if args.seed is not None else random.randrange(1 << 31)
    rng = random.Random(seed)
    levels = level_count()
    logs = os.path.join(ROOT, "build", "soak")
    os.makedirs(logs, exist_ok=True)
    home = tempfile.mkdtemp(prefix="fortress-soak-")
    data = os.path.join(home, "save")
    env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"), SDL_VIDEODRIVER="offscreen",
               SDL_AUDIODRIVER="dummy",
               # A quarantine of freed memory smaller than ASan's 256 MB, which would otherwise fill up
               # in every run and hide the game's own memory behind it; 32 MB still catches a use after
               # free of anything freed in the last many frames.
               ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:quarantine_size_mb=32",
               UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1")
    autoplay = has_autoplay(args.binary, data)
    player = ("the built-in player (--autoplay), speed and pauses by --random-presses" if autoplay
              else "random presses (--random-presses)")
    print("soak: %s, levels 1-%d, %.0f s, choice seed %d, player: %s" % (os.path.relpath(args.binary, ROOT), levels,
                                                                         budget, seed, player), flush=True)

    started = time.monotonic()
    runs = []
    errors = {}  # error lines the game logged, and how often
    while time.monotonic() - started < budget:
        number = len(runs) + 1
        level = rng.randint(1, levels)
        run_seed = rng.randrange(1 << 32)
        speed = 1 if number % 2 else 2
        game_args = ["--headless", "--level", str(level), "--seed", str(run_seed), "--frames", str(args.frames),
                     "--data-dir", data]
        # The built-in player plays; random presses keep the speed and pause (or, without the
        # player, do all the pressing).
        game_args += (["--autoplay"] if autoplay else []) + ["--random-presses", str(speed)]
        at = time.monotonic() - started
        code, out, err, samples = play(args.binary, game_args, env, args.run_limit)
        verdict = classify(code, err)
        summary = out.strip().splitlines()[-1] if out.strip() else "(no summary line)"
        peak = max((rss for _, rss in samples), default=0.0)
        # Resident memory through the run: at a quarter, half, three quarters and the end.
        course = [samples[min(len(samples) - 1, len(samples) * q // 4)][1] for q in (1, 2, 3, 4)] if samples else []
        last = samples[-1][1] if samples else 0.0
        for text in err.splitlines():
            if text.startswith("[error]"):
                errors[text] = errors.get(text, 0) + 1
        runs.append({"n": number, "at": at, "level": level, "seed": run_seed, "speed": speed, "verdict": verdict,
                     "code": code, "summary": summary, "peak": peak, "last": last,
                     "seconds": time.monotonic() - started - at})
        line = "#%-3d t=%6.0fs level %2d seed %10d speed %s  %-9s RSS %s MB  %5.1fs  %s" % (
            number, at, level, run_seed, speed, verdict, ">".join("%.0f" % rss for rss in course) or "-",
            runs[-1]["seconds"], summary)
        print(line, flush=True)
        if verdict != "ok":
            path = os.path.join(logs, "run-%d-%s.log" % (number, verdict))
            with open(path, "w") as f:
                f.write("fortress %s\nexit %s\n\n--- stdout\n%s\n--- stderr\n%s" % (" ".join(game_args), code, out, err))
            print("     log: %s" % os.path.relpath(path, ROOT), flush=True)
    shutil.rmtree(home, ignore_errors=True)

    counts = {}
    for run in runs:
        counts[run["verdict"]] = counts.get(run["verdict"], 0) + 1
    print("\nsoak report: %d runs in %.0f s (choice seed %d)" % (len(runs), time.monotonic() - started, seed))
    for verdict in ("ok", "crash", "sanitizer", "leak", "hang"):
        print("  %-10s %d" % (verdict, counts.get(verdict, 0)))
    if runs:
        print("  resident memory, peak per run over time (MB):")
        step = max(1, len(runs) // 12)
        for run in runs[::step]:
            print("    t=%6.0fs run #%-3d %6.1f" % (run["at"], run["n"], run["peak"]))
        first = runs[0]["peak"]
        highest = max(run["peak"] for run in runs)
        print("  peak RSS: first run %.1f MB, highest %.1f MB, last run %.1f MB" % (first, highest, runs[-1]["peak"]))
    if errors:
        print("  error lines the game logged (not counted as findings), most frequent first:")
        for text, count in sorted(errors.items(), key=lambda item: -item[1])[:10]:
            print("    %5dx %s" % (count, text[:150]))
    found = len(runs) - counts.get("ok", 0)
    print("soak: %s" % ("nothing found" if found == 0 else "%d runs with findings, logs in build/soak/" % found))
    return 0 if found == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
