#!/usr/bin/env python3
"""Plays every level headless with players of each skill over many seeds and writes docs/balance.md.

The runs, each the game's own headless level run (`fortress --headless --level N`), read from the
one summary line it prints:
  fresh     every level with each skill of the built-in player (--autoplay=expert, casual,
            novice) and with an idle player (nobody presses), over seeds 1..S, each on a
            fresh save, one that has bought nothing;
  campaign  each skill through the levels in order on one save, seed 1, as a person going
            through the game would: coins, stars and boosts carry over. The shop lives in the
            menus, which a headless run does not enter, and the save's entries are checked
            by the game, so nothing is bought: the coins only pile up.

It writes docs/balance.md (the table and the goals, each met or not), and beside it two charts
drawn here as SVG: the win rate per level per skill, and the fortress's median health at the
end per level per skill. The goals are printed as well.

The game is built first (`cmake --build --preset release`), so the runs never use a stale executable.

Usage: tools/balance_report.py [--levels FILE] [--out FILE] [--seeds S] [--jobs N]
"""

import argparse
import concurrent.futures
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LEVELS_PER_WORLD = 10
SKILLS = ["expert", "casual", "novice", "idle"]
COLOURS = {"expert": "#1f77b4", "casual": "#2ca02c", "novice": "#ff7f0e", "idle": "#7f7f7f"}
MAX_JOBS = 6

SUMMARY = re.compile(
    r"level (?P<level>\d+): (?P<result>victory|game over|unfinished), (?P<stars>\d+) stars?, "
    r"fortress (?P<health>-?\d+)/(?P<max>\d+), (?P<killed>\d+)/(?P<spawned>\d+) enemies killed, "
    r"(?P<time>[\d.]+) s of game time, (?P<errors>\d+) errors, (?P<warnings>\d+) warnings")


def build():
    # Always built: a no-op when it is up to date, and never a stale game.
    subprocess.run(["cmake", "--preset", "release"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", "--preset", "release"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    return os.path.join(ROOT, "build", "release", "apps", "fortress", "fortress")


def level_numbers(levels_file):
    with open(levels_file, encoding="utf-8") as f:
        return [int(entry["level"]) for entry in json.load(f)["levels"]]


def play(fortress, level, skill, seed, data_dir, levels_file):
    command = [fortress, "--headless", "--level", str(level), "--seed", str(seed), "--data-dir", data_dir]
    if levels_file:
        command += ["--levels", levels_file]
    if skill != "idle":
        command.append("--autoplay=" + skill)
    done = subprocess.run(command, capture_output=True, text=True)
    for line in done.stdout.splitlines():
        match = SUMMARY.fullmatch(line.strip())
        if match:
            run = match.groupdict()
            break
    else:
        run = {"level": str(level), "result": "no summary (exit %d)" % done.returncode, "stars": "0",
               "health": "0", "max": "1", "killed": "0", "spawned": "0", "time": "0", "errors": "1",
               "warnings": "0"}
    run["won"] = run["result"] == "victory"
    run["share"] = max(0, int(run["health"])) / max(1, int(run["max"]))
    run["stars"] = int(run["stars"])
    return run


def fresh_run(fortress, level, skill, seed, levels_file):
    with tempfile.TemporaryDirectory(prefix="fortress-balance-") as data_dir:
        return play(fortress, level, skill, seed, data_dir, levels_file)


def campaign_run(fortress, levels, skill, levels_file):
    with tempfile.TemporaryDirectory(prefix="fortress-campaign-") as save:
        return {n: play(fortress, n, skill, 1, save, levels_file) for n in levels}


def world_of(level):
    return (level - 1) // LEVELS_PER_WORLD + 1


def win_rate(runs):
    return 100.0 * sum(r["won"] for r in runs) / len(runs) if runs else 0.0


def median_health(runs):
    return 100.0 * statistics.median(r["share"] for r in runs) if runs else 0.0


def chart(title, levels, series, path):
    """A line chart, levels along, 0-100 % up, one line per skill, as a standalone SVG."""
    width, height, left, right, top, bottom = 760, 340, 50, 110, 36, 40
    plot_w, plot_h = width - left - right, height - top - bottom
    first, last = levels[0], levels[-1]
    x = lambda n: left + (plot_w * (n - first) / max(1, last - first))
    y = lambda v: top + plot_h * (1.0 - v / 100.0)
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" '
           'font-family="sans-serif" font-size="12">' % (width, height, width, height),
           '<rect width="100%" height="100%" fill="white"/>',
           '<text x="%d" y="22" font-size="15" font-weight="bold">%s</text>' % (left, title)]
    for v in range(0, 101, 20):
        out.append('<line x1="%d" y1="%.1f" x2="%d" y2="%.1f" stroke="#ddd"/>' % (left, y(v), left + plot_w, y(v)))
        out.append('<text x="%d" y="%.1f" text-anchor="end">%d %%</text>' % (left - 6, y(v) + 4, v))
    for n in levels:
        if n == first or n % 5 == 0:
            out.append('<text x="%.1f" y="%d" text-anchor="middle">%d</text>' % (x(n), top + plot_h + 16, n))
    for n in levels:
        if n > first and world_of(n) != world_of(n - 1):
            xs = (x(n) + x(n - 1)) / 2
            out.append('<line x1="%.1f" y1="%d" x2="%.1f" y2="%d" stroke="#999" stroke-dasharray="4 3"/>'
                       % (xs, top, xs, top + plot_h))
    out.append('<text x="%d" y="%d" text-anchor="middle">level</text>' % (left + plot_w // 2, height - 6))
    out.append('<rect x="%d" y="%d" width="%d" height="%d" fill="none" stroke="#333"/>' % (left, top, plot_w, plot_h))
    for i, (name, values) in enumerate(series.items()):
        points = " ".join("%.1f,%.1f" % (x(n), y(values[n])) for n in levels)
        colour = COLOURS[name]
        out.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="2"/>' % (points, colour))
        for n in levels:
            out.append('<circle cx="%.1f" cy="%.1f" r="2.5" fill="%s"/>' % (x(n), y(values[n]), colour))
        ly = top + 14 + 20 * i
        out.append('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-width="3"/>'
                   % (left + plot_w + 12, ly - 4, left + plot_w + 34, ly - 4, colour))
        out.append('<text x="%d" y="%d">%s</text>' % (left + plot_w + 40, ly, name))
    out.append("</svg>")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


def goals(levels, fresh, campaign):
    """Each goal as (text, met: True, False or None when it cannot be measured here)."""
    def in_world(w):
        return [n for n in levels if world_of(n) == w]

    def runs(skill, ns):
        return [r for n in ns for r in fresh[skill][n]]

    worlds = sorted({world_of(n) for n in levels})
    out = []
    lost = [n for n in levels if win_rate(fresh["expert"][n]) < 100.0]
    out.append(("expert wins every level (every seed)", not lost, "lost at levels %s" % lost if lost else ""))
    w1 = median_health(runs("expert", in_world(1)))
    out.append(("expert: fortress's median health at the end of world 1 at least 85 %", w1 >= 85.0, "%.0f %%" % w1))
    falls = []
    for w in worlds:
        ns = in_world(w)
        if len(ns) >= 6:
            head, tail = median_health(runs("expert", ns[:3])), median_health(runs("expert", ns[-3:]))
            falls.append((w, head, tail))
    ok = all(tail < head for _, head, tail in falls) and bool(falls)
    out.append(("expert: the median health falls through each world (its last 3 levels below its first 3)", ok,
                ", ".join("world %d %.0f %% -> %.0f %%" % f for f in falls)))
    if 3 in worlds:
        last3 = median_health(runs("expert", in_world(3)[-3:]))
        out.append(("expert: median health of world 3's last levels between 35 % and 70 %", 35.0 <= last3 <= 70.0,
                    "%.0f %%" % last3))
        w3 = runs("expert", in_world(3))
        three = 100.0 * sum(r["won"] and r["stars"] >= 3 for r in w3) / max(1, len(w3))
        out.append(("expert: 3 stars in at most 60 % of world 3's runs", three <= 60.0, "%.0f %%" % three))
    bands = {1: (80.0, 100.0), 2: (50.0, 80.0), 3: (20.0, 50.0)}
    for w in worlds:
        if w in bands:
            low, high = bands[w]
            rate = win_rate(runs("casual", in_world(w)))
            out.append(("casual wins %.0f-%.0f %% of world %d's runs (fresh saves: nothing bought)" % (low, high, w),
                        low <= rate <= high, "%.0f %%" % rate))
    cliffs = [n for prev, n in zip(levels, levels[1:])
              if win_rate(fresh["casual"][n]) < win_rate(fresh["casual"][prev]) - 20.0]
    out.append(("casual: no level's win rate more than 20 points below the level before it", not cliffs,
                "cliffs at levels %s" % cliffs if cliffs else ""))
    first5 = [n for n in levels[:5] if win_rate(fresh["novice"][n]) < 100.0]
    out.append(("novice wins the first five levels (every seed)", not first5,
                "lost at levels %s" % first5 if first5 else ""))
    idle_wins = [n for n in levels if n >= 4 and any(r["won"] for r in fresh["idle"][n])]
    out.append(("idle loses every level from level 4 on", not idle_wins,
                "wins at levels %s" % idle_wins if idle_wins else ""))
    out.append(("upgrades matter: casual's world 3 win rate with upgrades bought at least 30 points above without",
                None, "not measured: the headless runs do not reach the shop"))
    out.append(("one archer type (the plain Archer) wins at least 25 points less often over world 3 than casual",
                None, "not measured: no player limited to one archer type yet"))
    errors = sorted({n for skill in SKILLS for n in levels for r in fresh[skill][n] if int(r["errors"]) > 0} |
                    {n for skill in campaign for n in levels if int(campaign[skill][n]["errors"]) > 0})
    out.append(("no run logged an error", not errors, "errors at levels %s" % errors if errors else ""))
    return out


def verdict(met):
    return "met" if met else ("not checked" if met is None else "NOT met")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--levels", help="the level file to play (default: the shipped one)")
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "balance.md"))
    parser.add_argument("--seeds", type=int, default=10)
    parser.add_argument("--jobs", type=int, default=MAX_JOBS, help="games at once, at most %d" % MAX_JOBS)
    args = parser.parse_args()
    jobs = max(1, min(MAX_JOBS, args.jobs))
    started = time.monotonic()

    fortress = build()
    levels = level_numbers(args.levels or os.path.join(ROOT, "assets", "levels.json"))
    seeds = list(range(1, args.seeds + 1))

    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        # The campaigns first: each is a chain of levels, so they run beside the fresh games.
        campaign_jobs = {s: pool.submit(campaign_run, fortress, levels, s, args.levels) for s in SKILLS[:3]}
        fresh_jobs = {(skill, n, seed): pool.submit(fresh_run, fortress, n, skill, seed, args.levels)
                      for n in levels for skill in SKILLS for seed in seeds}
        fresh = {skill: {n: [] for n in levels} for skill in SKILLS}
        for done, ((skill, n, seed), job) in enumerate(fresh_jobs.items(), 1):
            fresh[skill][n].append(job.result())
            if done % 100 == 0:
                print("%d of %d games" % (done, len(fresh_jobs)), file=sys.stderr)
        campaign = {s: job.result() for s, job in campaign_jobs.items()}
    wall = time.monotonic() - started

    out_dir = os.path.dirname(os.path.abspath(args.out))
    os.makedirs(out_dir, exist_ok=True)
    wins = {s: {n: win_rate(fresh[s][n]) for n in levels} for s in SKILLS}
    health = {s: {n: median_health(fresh[s][n]) for n in levels} for s in SKILLS}
    chart("Win rate per level (%d seeds, fresh saves)" % len(seeds), levels, wins,
          os.path.join(out_dir, "balance-win-rate.svg"))
    chart("Fortress's median health at the end per level", levels, health,
          os.path.join(out_dir, "balance-health.svg"))

    commit = subprocess.run(["git", "-C", ROOT, "rev-parse", "--short", "HEAD"], capture_output=True, text=True)
    made_from = " at commit %s" % commit.stdout.strip() if commit.returncode == 0 else ""
    checked = goals(levels, fresh, campaign)
    out = ["# Balance", "",
           "Made by `tools/balance_report.py`%s in %.0f s of wall time (%d games at once). Every level played "
           "headless by the built-in player at each skill (`--autoplay=expert`, `casual`, `novice`) and by an "
           "idle player, over seeds 1-%d, each on a fresh save; and each skill through the campaign in order on "
           "one save, seed 1. The shop is in the menus, which a headless run does not enter, so the campaign buys "
           "nothing: its coins only pile up." % (made_from, wall, jobs, len(seeds)), "",
           "![Win rate per level](balance-win-rate.svg)", "",
           "![Fortress's median health at the end](balance-health.svg)", "",
           "## Goals", ""]
    out += ["- **%s**: %s%s" % (verdict(met), text, " (%s)" % detail if detail else "") for text, met, detail in checked]
    out += ["", "## Fresh saves", "",
            "Per skill: the runs won of %d, the fortress's median health at the end, and the median stars of the "
            "runs won." % len(seeds), "",
            "| level | world | " + " | ".join("%s won | health | stars" % s for s in SKILLS) + " |",
            "|---:|---:|" + "---:|---:|---:|" * len(SKILLS)]
    for n in levels:
        cells = []
        for s in SKILLS:
            won = [r for r in fresh[s][n] if r["won"]]
            stars = "%g" % statistics.median(r["stars"] for r in won) if won else "-"
            cells.append("%d | %.0f %% | %s" % (len(won), health[s][n], stars))
        out.append("| %d | %d | %s |" % (n, world_of(n), " | ".join(cells)))
    out += ["", "## The campaign on one save (seed 1)", "",
            "| level | " + " | ".join(SKILLS[:3]) + " |", "|---:|" + "---|" * 3]
    for n in levels:
        cells = []
        for s in SKILLS[:3]:
            r = campaign[s][n]
            shown = "won, %d star%s" % (r["stars"], "" if r["stars"] == 1 else "s") if r["won"] else r["result"]
            cells.append("%s, %s/%s" % (shown, max(0, int(r["health"])), r["max"]))
        out.append("| %d | %s |" % (n, " | ".join(cells)))
    out += ["", "Runs won in the campaign, per world: " + "; ".join(
        "%s %s" % (s, ", ".join("world %d %d/%d" % (w, sum(campaign[s][n]["won"] for n in levels if world_of(n) == w),
                                                    sum(1 for n in levels if world_of(n) == w))
                                for w in sorted({world_of(n) for n in levels}))) for s in SKILLS[:3])]
    out.append("")
    with open(args.out, "w", encoding="utf-8") as f:
        f.write("\n".join(out))
    for text, met, detail in checked:
        print("%-11s %s%s" % (verdict(met) + ":", text, " (%s)" % detail if detail else ""))
    print("wrote %s in %.0f s" % (args.out, wall), file=sys.stderr)


if __name__ == "__main__":
    main()
