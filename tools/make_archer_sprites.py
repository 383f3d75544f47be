#!/usr/bin/env python3
"""Writes the looks of the four archer types (assets/sprites/archer_*.svg) from the plain
archer's poses: every archer wears the player's green tunic, and each type has a hood of its
own colour and an emblem of its own shape on the chest, so the types read apart at a glance and
in greyscale too (the hoods are dark, darker, pale and middling; the emblems a chevron, a drop,
a snowflake and crossed arrows). The plain archer's files are the drawings' source: this adds
their emblem in place and derives the three others. Run from the repository root; the files
it writes are committed, so the build does not need it."""
import os
import re

OUT = os.path.join("assets", "sprites")
POSES = ["aim", "die", "die2", "hit", "idle", "reload", "shoot", "stun"]
BASE_HOOD = "#2f6a2b"

CHEVRON = ('<path d="M38 57 L45 64 L52 57" fill="none" stroke="#f4e7c5" stroke-width="4" '
           'stroke-linecap="round" stroke-linejoin="round"/>')
DROP = ('<path d="M45 53 Q52 62 52 65.5 A7 7 0 0 1 38 65.5 Q38 62 45 53 Z" fill="#b6f25a" '
        'stroke="#1e1030" stroke-width="1.5"/>')
SNOWFLAKE = ('<path d="M45 54 V70 M38 58 L52 66 M38 66 L52 58" stroke="#ffffff" stroke-width="3" '
             'stroke-linecap="round"/>')
CROSSED = ('<path d="M38 69 L52 55 M38 55 L52 69 M52 55 h-6 M52 55 v6 M38 55 h6 M38 55 v6" stroke="#ffd54a" '
           'stroke-width="2.6" stroke-linecap="round"/>')

# look name: hood colour, emblem
LOOKS = {
    "archer": (BASE_HOOD, CHEVRON),
    "archer_poison": ("#4a2363", DROP),
    "archer_freeze": ("#cfeaf7", SNOWFLAKE),
    "archer_double": ("#d9a21e", CROSSED),
}

MARK = re.compile(r'<g id="mark">.*?</g>\n?', re.S)
# The emblem goes over the tunic and its belt, under the head and the arms.
BELT = re.compile(r'(<rect x="29" y="72" width="32" height="5" fill="#6b4a26"/>\n)')


def dress(source, hood, emblem):
    svg = MARK.sub("", source)
    svg = svg.replace(f'fill="{BASE_HOOD}"', f'fill="{hood}"')
    svg, count = BELT.subn(lambda m: m.group(1) + f'<g id="mark">{emblem}</g>\n', svg)
    if count != 1:
        raise SystemExit("the plain archer's drawing has no belt to put the emblem over")
    return svg


def main():
    for pose in POSES:
        with open(os.path.join(OUT, f"archer_{pose}.svg")) as f:
            source = f.read()
        for look, (hood, emblem) in LOOKS.items():
            with open(os.path.join(OUT, f"{look}_{pose}.svg"), "w") as f:
                f.write(dress(source, hood, emblem))


if __name__ == "__main__":
    main()
