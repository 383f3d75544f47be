#!/usr/bin/env python3
"""Writes the pictures of the higher wall levels (assets/sprites/fortress_<level>_<band>.svg,
levels 1 to 5) from the first level's four damage pictures (fortress_<band>.svg): each level
is built of a stronger stone and carries more of its own marks, so a bought wall shows. Run
from the repository root; the files it writes are committed, so the build does not need it."""
import os

SPRITES = os.path.join("assets", "sprites")
BANDS = 4

# The first level's colours: tower stone, wall stone, joints, outline; the fallen picture's
# burnt stone, burnt wall, joints and rubble.
BASE = ["#cdb88e", "#a8916a", "#8f7a56", "#5a4632", "#b3a07a", "#8a7656", "#978460", "#9c8660"]
LEVELS = {
    1: BASE,
    2: ["#c9c2ae", "#a39a84", "#8a8270", "#554b3e", "#b0a994", "#8a8270", "#948c78", "#9a927e"],
    3: ["#bdbdb4", "#96968c", "#7e7e76", "#4a4640", "#a6a69e", "#82827a", "#8c8c84", "#909088"],
    4: ["#a9aab0", "#85868d", "#6f7077", "#3f4046", "#96979c", "#74757b", "#7e7f85", "#84858b"],
    5: ["#9497a0", "#73767f", "#5e616a", "#35373e", "#84878f", "#666970", "#6f727a", "#75787f"],
}
# Marks, from the level they first appear on: iron straps on the gate, banners on the towers,
# a gold band under the tower tops, gold banners instead of blue.
STRAPS = ('<path d="M122 356 H178 M122 378 H178" stroke="#4a4a4a" stroke-width="5"/>'
          '<g fill="#8a8a8a"><circle cx="130" cy="356" r="3"/><circle cx="170" cy="356" r="3"/>'
          '<circle cx="130" cy="378" r="3"/><circle cx="170" cy="378" r="3"/></g>')
def banners(cloth, trim):
    return (f'<path d="M34 168 h32 v56 l-16 -12 l-16 12 z M234 168 h32 v56 l-16 -12 l-16 12 z" fill="{cloth}" '
            f'stroke="{trim}" stroke-width="3" stroke-linejoin="round"/>')
BAND = '<path d="M16 110 H108 M192 110 H284" stroke="#e0b43c" stroke-width="6"/>'


def marks(level, band):
    out = []
    fallen = band == BANDS - 1
    if level >= 1 and not fallen:
        out.append(STRAPS)
    if level >= 3 and not fallen:
        out.append(banners("#e0b43c", "#8a6a1a") if level >= 5 else banners("#2f5fa8", "#1d3a63"))
    if level >= 4:
        out.append(BAND)
    return "\n  ".join(out)


def main():
    written = 0
    for band in range(BANDS):
        with open(os.path.join(SPRITES, f"fortress_{band}.svg"), encoding="utf-8") as f:
            base = f.read()
        for level, colours in LEVELS.items():
            svg = base
            for old, new in zip(BASE, colours):
                svg = svg.replace(old, new)
            extra = marks(level, band)
            if extra:
                svg = svg.replace("</svg>", "  " + extra + "\n</svg>")
            with open(os.path.join(SPRITES, f"fortress_{level}_{band}.svg"), "w", encoding="utf-8") as f:
                f.write(svg)
            written += 1
    print(f"{written} fortress pictures written to {SPRITES}")


if __name__ == "__main__":
    main()
