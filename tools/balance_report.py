#!/usr/bin/env python3
"""Plays every level headless with players of each skill over many seeds and writes docs/balance.md.

The runs, each the game's own headless level run (`fortress --headless --level N`), read from the
one summary line it prints:
  fresh     every level with each skill of the built-in player (--autoplay=expert, casual,
            novice) and with an idle player (nobody presses), over seeds 1..S, each on a
            fresh save, one that has bought nothing;
  campaign  the levels in order on one save, each played once whatever its outcome, as a person
            going through the game would: coins, stars and boosts carry over. Over seeds 1..C,
            three players: the casual player spending its coins in the shop before every level
            (--shop=cheapest: the cheapest useful upgrade, again and again until none is
            affordable), the same player buying nothing, and the casual player limited to the
            plain Archer (--autoplay-archers=Archer), who buys the wall and the Archer's steps
            only. What each visit bought is read from its shop_visit trace line.

It writes docs/balance.md (the goals, each met or not, and the tables), and beside it two charts
drawn here as SVG, one small panel per player so that lines on the same values never hide each
other: the win rate per level, and the fortress's median health at the end per level. The goals
are printed as well.

The game is built first (`cmake --build --preset release`), so the runs never use a stale executable.

Usage: tools/balance_report.py [--levels FILE] [--out FILE] [--seeds S] [--campaign-seeds C] [--jobs N]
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
MAX_JOBS = 6
# Players on fresh saves: the flags each adds to the run.
FRESH = {"expert": ["--autoplay=expert"], "casual": ["--autoplay=casual"], "novice": ["--autoplay=novice"],
         "idle": []}
# Players through the campaign on one save.
CAMPAIGNS = {
    "casual, shop": ["--autoplay=casual", "--shop=cheapest"],
    "casual, no shop": ["--autoplay=casual"],
    "plain archer, shop": ["--autoplay=casual", "--autoplay-archers=Archer", "--shop=cheapest"],
}
COLOURS = {"expert": "#1f77b4", "casual": "#2ca02c", "novice": "#ff7f0e", "idle": "#7f7f7f",
           "casual, shop": "#2ca02c", "casual, no shop": "#9467bd", "plain archer, shop": "#d62728"}

SUMMARY = re.compile(
    r"level (?P<level>\d+): (?P<result>victory|game over|unfinished), (?P<stars>\d+) stars?, "
    r"fortress (?P<health>-?\d+)/(?P<max>\d+), (?P<killed>\d+)/(?P<spawned>\d+) enemies killed, "
    r"(?P<time>[\d.]+) s of game time, (?P<errors>\d+) errors, (?P<warnings>\d+) warnings")
SHOP_VISIT = re.compile(r'"ev":"shop_visit".*"bought":(?P<bought>\d+),"coins_before":(?P<before>-?\d+),'
                        r'"coins_after":(?P<after>-?\d+)')


def build():
    # Always built: a no-op when it is up to date, and never a stale game.
    subprocess.run(["cmake", "--preset", "release"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", "--preset", "release"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    return os.path.join(ROOT, "build", "release", "apps", "fortress", "fortress")


def level_numbers(levels_file):
    with open(levels_file, encoding="utf-8") as f:
        return [int(entry["level"]) for entry in json.load(f)["levels"]]


def shop_visit(trace):
    """What the shop visit before the level bought: (purchases, coins before, coins after)."""
    with open(trace, encoding="utf-8") as f:
        for line in f:
            match = SHOP_VISIT.search(line)
            if match:
                return int(match["bought"]), int(match["before"]), int(match["after"])
            if '"ev":"level_start"' in line:
                break
    return None


def play(fortress, level, flags, seed, data_dir, levels_file):
    command = [fortress, "--headless", "--level", str(level), "--seed", str(seed), "--data-dir", data_dir] + flags
    if levels_file:
        command += ["--levels", levels_file]
    trace = os.path.join(data_dir, "shop.trace") if "--shop=cheapest" in flags else None
    if trace:
        command += ["--trace", trace]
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
    run["shop"] = shop_visit(trace) if trace and os.path.exists(trace) else None
    return run


def fresh_run(fortress, level, flags, seed, levels_file):
    with tempfile.TemporaryDirectory(prefix="fortress-balance-") as data_dir:
        return play(fortress, level, flags, seed, data_dir, levels_file)


def campaign_run(fortress, levels, flags, seed, levels_file):
    with tempfile.TemporaryDirectory(prefix="fortress-campaign-") as save:
        return {n: play(fortress, n, flags, seed, save, levels_file) for n in levels}


def world_of(level):
    return (level - 1) // LEVELS_PER_WORLD + 1


def win_rate(runs):
    return 100.0 * sum(r["won"] for r in runs) / len(runs) if runs else 0.0


def median_health(runs):
    return 100.0 * statistics.median(r["share"] for r in runs) if runs else 0.0


def chart(title, levels, series, path):
    """Small multiples, one panel per player (levels along, 0-100 % up), as a standalone SVG:
    lines on the same values, which would hide each other in one plot, each keep a panel."""
    columns, panel_w, panel_h = 2, 330, 120
    left, gap_x, top, gap_y, title_h = 44, 60, 40, 52, 18
    rows = (len(series) + columns - 1) // columns
    width = left + columns * panel_w + (columns - 1) * gap_x + 16
    height = top + rows * (panel_h + gap_y)
    first, last = levels[0], levels[-1]
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" '
           'font-family="sans-serif" font-size="11">' % (width, height, width, height),
           '<rect width="100%" height="100%" fill="white"/>',
           '<text x="%d" y="22" font-size="15" font-weight="bold">%s</text>' % (left, title)]
    for i, (name, values) in enumerate(series.items()):
        px = left + (i % columns) * (panel_w + gap_x)
        py = top + (i // columns) * (panel_h + gap_y) + title_h
        x = lambda n: px + panel_w * (n - first) / max(1, last - first)
        y = lambda v: py + panel_h * (1.0 - v / 100.0)
        colour = COLOURS[name]
        out.append('<text x="%d" y="%d" font-size="12" font-weight="bold" fill="%s">%s</text>'
                   % (px, py - 6, colour, name))
        for v in (0, 50, 100):
            out.append('<line x1="%d" y1="%.1f" x2="%d" y2="%.1f" stroke="#ddd"/>' % (px, y(v), px + panel_w, y(v)))
            out.append('<text x="%d" y="%.1f" text-anchor="end">%d %%</text>' % (px - 4, y(v) + 4, v))
        for n in levels:
            if n > first and world_of(n) != world_of(n - 1):
                xs = (x(n) + x(n - 1)) / 2
                out.append('<line x1="%.1f" y1="%d" x2="%.1f" y2="%d" stroke="#999" stroke-dasharray="4 3"/>'
                           % (xs, py, xs, py + panel_h))
            if n == first or n % 5 == 0:
                out.append('<text x="%.1f" y="%d" text-anchor="middle">%d</text>' % (x(n), py + panel_h + 13, n))
        out.append('<rect x="%d" y="%d" width="%d" height="%d" fill="none" stroke="#333"/>'
                   % (px, py, panel_w, panel_h))
        points = " ".join("%.1f,%.1f" % (x(n), y(values[n])) for n in levels)
        out.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="2"/>' % (points, colour))
        for n in levels:
            out.append('<circle cx="%.1f" cy="%.1f" r="2.5" fill="%s"><title>level %d: %.0f %%</title></circle>'
                       % (x(n), y(values[n]), colour, n, values[n]))
    out.append('<text x="%d" y="%d" text-anchor="middle">level</text>' % (width // 2, height - 8))
    out.append("</svg>")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


def campaign_runs(campaign, player, ns):
    """Every campaign run of `player` at the levels `ns`, over all its seeds."""
    return [by_level[n] for by_level in campaign[player] for n in ns]


def goals(levels, fresh, campaign):
    """Each goal as (text, met: True, False or None when it cannot be measured here, detail)."""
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
            rate = win_rate(campaign_runs(campaign, "casual, shop", in_world(w)))
            out.append(("casual wins %.0f-%.0f %% of world %d's runs, buying upgrades along the campaign"
                        % (low, high, w), low <= rate <= high,
                        "%.0f %%; on fresh saves %.0f %%" % (rate, win_rate(runs("casual", in_world(w))))))
    rates = {n: win_rate(campaign_runs(campaign, "casual, shop", [n])) for n in levels}
    cliffs = [n for prev, n in zip(levels, levels[1:]) if rates[n] < rates[prev] - 20.0]
    out.append(("casual (buying upgrades along the campaign): no level's win rate more than 20 points below the "
                "level before it", not cliffs, "cliffs at levels %s" % cliffs if cliffs else ""))
    first5 = [n for n in levels[:5] if win_rate(fresh["novice"][n]) < 100.0]
    out.append(("novice wins the first five levels (every seed)", not first5,
                "lost at levels %s" % first5 if first5 else ""))
    idle_wins = [n for n in levels if n >= 4 and any(r["won"] for r in fresh["idle"][n])]
    out.append(("idle loses every level from level 4 on", not idle_wins,
                "wins at levels %s" % idle_wins if idle_wins else ""))
    if 3 in worlds:
        w3 = in_world(3)
        shop = win_rate(campaign_runs(campaign, "casual, shop", w3))
        none = win_rate(campaign_runs(campaign, "casual, no shop", w3))
        plain = win_rate(campaign_runs(campaign, "plain archer, shop", w3))
        out.append(("upgrades matter: in the campaign, casual's world 3 win rate with upgrades bought at least 30 "
                    "points above the same player's with none", shop - none >= 30.0,
                    "%.0f %% against %.0f %%: %+.0f points" % (shop, none, shop - none)))
        out.append(("choices matter: over world 3, the casual player limited to the plain Archer wins at least 25 "
                    "points less often than the casual player who mixes types (both buying upgrades)",
                    shop - plain >= 25.0, "%.0f %% against %.0f %%: %+.0f points" % (plain, shop, plain - shop)))
    errors = sorted({n for skill in fresh for n in levels for r in fresh[skill][n] if int(r["errors"]) > 0} |
                    {n for player in campaign for by_level in campaign[player] for n in levels
                     if int(by_level[n]["errors"]) > 0})
    out.append(("no run logged an error", not errors, "errors at levels %s" % errors if errors else ""))
    return out


def verdict(met):
    return "met" if met else ("not checked" if met is None else "NOT met")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--levels", help="the level file to play (default: the shipped one)")
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "balance.md"))
    parser.add_argument("--seeds", type=int, default=10, help="seeds of the fresh-save runs (default 10)")
    parser.add_argument("--campaign-seeds", type=int, default=10,
                        help="seeds of the campaigns, one campaign of each player per seed (default 10)")
    parser.add_argument("--jobs", type=int, default=MAX_JOBS, help="games at once, at most %d" % MAX_JOBS)
    args = parser.parse_args()
    jobs = max(1, min(MAX_JOBS, args.jobs))
    started = time.monotonic()

    fortress = build()
    levels = level_numbers(args.levels or os.path.join(ROOT, "assets", "levels.json"))
    seeds = list(range(1, args.seeds + 1))
    campaign_seeds = list(range(1, max(1, args.campaign_seeds) + 1))

    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        # The campaigns first: each is a chain of levels, so they run beside the fresh games.
        campaign_jobs = {(p, seed): pool.submit(campaign_run, fortress, levels, flags, seed, args.levels)
                         for seed in campaign_seeds for p, flags in CAMPAIGNS.items()}
        fresh_jobs = {(skill, n, seed): pool.submit(fresh_run, fortress, n, flags, seed, args.levels)
                      for n in levels for skill, flags in FRESH.items() for seed in seeds}
        fresh = {skill: {n: [] for n in levels} for skill in FRESH}
        for done, ((skill, n, seed), job) in enumerate(fresh_jobs.items(), 1):
            fresh[skill][n].append(job.result())
            if done % 100 == 0:
                print("%d of %d games on fresh saves" % (done, len(fresh_jobs)), file=sys.stderr)
        campaign = {p: [campaign_jobs[(p, seed)].result() for seed in campaign_seeds] for p in CAMPAIGNS}
    wall = time.monotonic() - started

    out_dir = os.path.dirname(os.path.abspath(args.out))
    os.makedirs(out_dir, exist_ok=True)
    wins = {s: {n: win_rate(fresh[s][n]) for n in levels} for s in FRESH}
    health = {s: {n: median_health(fresh[s][n]) for n in levels} for s in FRESH}
    for p in CAMPAIGNS:
        wins[p] = {n: win_rate(campaign_runs(campaign, p, [n])) for n in levels}
        health[p] = {n: median_health(campaign_runs(campaign, p, [n])) for n in levels}
    chart("Win rate per level (fresh saves over %d seeds, campaigns over %d)" % (len(seeds), len(campaign_seeds)),
          levels, wins, os.path.join(out_dir, "balance-win-rate.svg"))
    chart("Fortress's median health at the end per level", levels, health,
          os.path.join(out_dir, "balance-health.svg"))

    commit = subprocess.run(["git", "-C", ROOT, "rev-parse", "--short", "HEAD"], capture_output=True, text=True)
    made_from = " at commit %s" % commit.stdout.strip() if commit.returncode == 0 else ""
    checked = goals(levels, fresh, campaign)
    out = ["# Balance", "",
           "Made by `tools/balance_report.py`%s in %.0f s of wall time (%d games at once). Every level played "
           "headless by the built-in player at each skill (`--autoplay=expert`, `casual`, `novice`) and by an "
           "idle player, over seeds 1-%d, each on a fresh save; and, over seeds 1-%d, the campaign in order on one "
           "save, each level played once whatever its outcome, by three players: the casual player spending its "
           "coins in the shop before every level (`--shop=cheapest`: the cheapest useful upgrade, again and again "
           "until none is affordable), the same player buying nothing, and the casual player limited to the plain "
           "Archer (`--autoplay-archers=Archer`), who buys only the wall and the Archer's steps."
           % (made_from, wall, jobs, len(seeds), len(campaign_seeds)), "",
           "![Win rate per level](balance-win-rate.svg)", "",
           "![Fortress's median health at the end](balance-health.svg)", "",
           "## Goals", ""]
    out += ["- **%s**: %s%s" % (verdict(met), text, " (%s)" % detail if detail else "") for text, met, detail in checked]
    out += ["", "## Fresh saves", "",
            "Per skill: the runs won of %d, the fortress's median health at the end, and the median stars of the "
            "runs won." % len(seeds), "",
            "| level | world | " + " | ".join("%s won | health | stars" % s for s in FRESH) + " |",
            "|---:|---:|" + "---:|---:|---:|" * len(FRESH)]
    for n in levels:
        cells = []
        for s in FRESH:
            won = [r for r in fresh[s][n] if r["won"]]
            stars = "%g" % statistics.median(r["stars"] for r in won) if won else "-"
            cells.append("%d | %.0f %% | %s" % (len(won), health[s][n], stars))
        out.append("| %d | %d | %s |" % (n, world_of(n), " | ".join(cells)))
    out += ["", "## The campaign on one save", "",
            "Per player: the campaigns that won the level, of %d, and the fortress's median health at the end; for "
            "the players who shop, the median of what the visit before the level bought (upgrades, and the coins "
            "they cost)." % len(campaign_seeds), "",
            "| level | " + " | ".join("%s won | health" % p + (" | bought | coins" if "--shop=cheapest" in f else "")
                                     for p, f in CAMPAIGNS.items()) + " |",
            "|---:|" + "".join("---:|---:|" + ("---:|---:|" if "--shop=cheapest" in f else "")
                               for f in CAMPAIGNS.values())]
    for n in levels:
        cells = []
        for p, flags in CAMPAIGNS.items():
            at = campaign_runs(campaign, p, [n])
            cells.append("%d | %.0f %%" % (sum(r["won"] for r in at), health[p][n]))
            if "--shop=cheapest" in flags:
                visits = [r["shop"] for r in at if r["shop"]]
                cells.append("%g | %g" % (statistics.median(v[0] for v in visits),
                                          statistics.median(v[1] - v[2] for v in visits)) if visits else "- | -")
        out.append("| %d | %s |" % (n, " | ".join(cells)))
    worlds = sorted({world_of(n) for n in levels})
    out += ["", "Win rate in the campaigns, per world: " + "; ".join(
        "%s %s" % (p, ", ".join("world %d %.0f %%" % (w, win_rate(campaign_runs(
            campaign, p, [n for n in levels if world_of(n) == w]))) for w in worlds)) for p in CAMPAIGNS)]
    out.append("")
    with open(args.out, "w", encoding="utf-8") as f:
        f.write("\n".join(out))
    for text, met, detail in checked:
        print("%-11s %s%s" % (verdict(met) + ":", text, " (%s)" % detail if detail else ""))
    print("wrote %s in %.0f s" % (args.out, wall), file=sys.stderr)


if __name__ == "__main__":
    main()
