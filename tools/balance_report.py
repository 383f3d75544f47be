#!/usr/bin/env python3
"""Plays every level headless three ways and writes the balance table to docs/balance.md.

The three ways:
  campaign  the built-in player (--autoplay) plays the levels in order on one save, as a
            person going through the game would: coins, stars and boosts carry over;
  idle      nobody presses anything, each level on a fresh save;
  fresh     the built-in player on a fresh save for each level, one that has bought nothing.

Each run is the game's own headless level run (`fortress --headless --level N`), read from the
one summary line it prints. The same seed is used everywhere, so the table is repeatable.

Usage: tools/balance_report.py [--fortress PATH] [--levels FILE] [--out FILE] [--seed S] [--jobs N]
Without --fortress the release build is used (build/release/apps/fortress/fortress), built
first when missing.
"""

import argparse
import concurrent.futures
import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LEVELS_PER_WORLD = 10

SUMMARY = re.compile(
    r"level (?P<level>\d+): (?P<result>victory|game over|unfinished), (?P<stars>\d+) stars?, "
    r"fortress (?P<health>-?\d+)/(?P<max>\d+), (?P<killed>\d+)/(?P<spawned>\d+) enemies killed, "
    r"(?P<time>[\d.]+) s of game time, (?P<errors>\d+) errors, (?P<warnings>\d+) warnings")


def release_binary():
    # Always built: a no-op when it is up to date, and never a stale game.
    subprocess.run(["cmake", "--preset", "release"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", "--preset", "release"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    return os.path.join(ROOT, "build", "release", "apps", "fortress", "fortress")


def level_numbers(levels_file):
    with open(levels_file, encoding="utf-8") as f:
        return [int(entry["level"]) for entry in json.load(f)["levels"]]


def play(fortress, level, data_dir, autoplay, args):
    command = [fortress, "--headless", "--level", str(level), "--seed", str(args.seed), "--data-dir", data_dir]
    if args.levels:
        command += ["--levels", args.levels]
    if autoplay:
        command.append("--autoplay")
    done = subprocess.run(command, capture_output=True, text=True)
    for line in done.stdout.splitlines():
        match = SUMMARY.fullmatch(line.strip())
        if match:
            return match.groupdict()
    return {"level": str(level), "result": "no summary (exit %d)" % done.returncode, "stars": "0", "health": "0",
            "max": "0", "killed": "0", "spawned": "0", "time": "0", "errors": "0", "warnings": "0"}


def fresh_run(fortress, level, autoplay, args):
    with tempfile.TemporaryDirectory(prefix="fortress-balance-") as data_dir:
        return play(fortress, level, data_dir, autoplay, args)


def cell(run):
    result = run["result"]
    stars = int(run["stars"])
    shown = "won, %d star%s" % (stars, "" if stars == 1 else "s") if result == "victory" else result
    return "%s | %s/%s | %s s" % (shown, max(0, int(run["health"])), run["max"], run["time"])


def world_of(level):
    return (level - 1) // LEVELS_PER_WORLD + 1


def goals(levels, campaign, idle, fresh):
    won = lambda run: run["result"] == "victory" and int(run["stars"]) >= 1
    lines = []
    lost_by_player = [n for n in levels if not won(campaign[n]) or not won(fresh[n])]
    lines.append("- The built-in player wins every level with at least one star (campaign and fresh save): %s"
                 % ("yes" if not lost_by_player else "no, not levels " + ", ".join(map(str, lost_by_player))))
    later = [n for n in levels if world_of(n) >= 2]
    idle_wins_later = [n for n in later if idle[n]["result"] == "victory"]
    if later:
        lines.append("- The idle player loses every level of worlds 2 and 3: %s"
                     % ("yes" if not idle_wins_later else "no, it wins levels " + ", ".join(map(str, idle_wins_later))))
    else:
        lines.append("- The idle player loses every level of worlds 2 and 3: no such levels in the level file yet")
    first = [n for n in levels if world_of(n) == 1][:2]
    idle_first = [n for n in first if idle[n]["result"] == "victory"]
    lines.append("- The first levels of world 1 can be won idle: %s"
                 % ("yes (levels %s)" % ", ".join(map(str, idle_first)) if idle_first else "no"))
    errors = [n for n in levels for run in (campaign[n], idle[n], fresh[n]) if int(run["errors"]) > 0]
    if errors:
        lines.append("- Runs that logged errors: levels " + ", ".join(map(str, sorted(set(errors)))))
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--fortress", help="the game's executable (default: the release build)")
    parser.add_argument("--levels", help="the level file to play (default: the shipped one)")
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "balance.md"))
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=max(1, min(4, (os.cpu_count() or 2) // 2)))
    args = parser.parse_args()

    fortress = args.fortress or release_binary()
    levels = level_numbers(args.levels or os.path.join(ROOT, "assets", "levels.json"))

    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        idle_jobs = {n: pool.submit(fresh_run, fortress, n, False, args) for n in levels}
        fresh_jobs = {n: pool.submit(fresh_run, fortress, n, True, args) for n in levels}
        # The campaign goes level after level on one save, beside the fresh runs.
        campaign = {}
        with tempfile.TemporaryDirectory(prefix="fortress-campaign-") as save:
            for n in levels:
                campaign[n] = play(fortress, n, save, True, args)
                print("level %d: campaign %s" % (n, campaign[n]["result"]), file=sys.stderr)
        idle = {n: job.result() for n, job in idle_jobs.items()}
        fresh = {n: job.result() for n, job in fresh_jobs.items()}

    commit = subprocess.run(["git", "-C", ROOT, "rev-parse", "--short", "HEAD"], capture_output=True, text=True)
    made_from = " (made from commit %s)" % commit.stdout.strip() if commit.returncode == 0 else ""
    out = ["# Balance", "",
           "Every level played headless with seed %d by `tools/balance_report.py`%s:" % (args.seed, made_from),
           "**campaign** - the built-in player (`--autoplay`) through the levels in order on one save;",
           "**idle** - nobody presses anything, on a fresh save;",
           "**fresh** - the built-in player on a fresh save, one that has bought nothing.",
           "Each cell: the result, the fortress's health left and the game time at the level's end.", "",
           "| level | world | campaign | health | time | idle | health | time | fresh | health | time |",
           "|---:|---:|---|---:|---:|---|---:|---:|---|---:|---:|"]
    for n in levels:
        out.append("| %d | %d | %s | %s | %s |" % (n, world_of(n), cell(campaign[n]), cell(idle[n]), cell(fresh[n])))
    out += ["", "## Goals", ""] + goals(levels, campaign, idle, fresh) + [""]
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    with open(args.out, "w", encoding="utf-8") as f:
        f.write("\n".join(out))
    print("wrote " + args.out, file=sys.stderr)


if __name__ == "__main__":
    main()
