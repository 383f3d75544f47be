#!/usr/bin/env python3
"""Writes the enemies' sprite frames (assets/sprites/enemies/*.svg): a walk cycle, an attack,
a hit, a stun and a death for every kind, drawn facing left. Run from the repository root;
the files it writes are committed, so the build does not need it."""
import math
import os

OUT = os.path.join("assets", "sprites", "enemies")
SIZE = 160  # pixels; 100 pixels are one world unit

# The enemies keep to warm reds, browns, purples, blues and iron greys: the player's archers
# alone wear green, so friend and foe never look alike.
KINDS = {
    # name: body colour, trim colour, skin, scale, weapon, headgear
    "soldier": ("#b83a32", "#6e1f1a", "#e8b98e", 1.0, "sword", "helmet"),
    "giant": ("#7a5a3a", "#4a3522", "#c99a74", 1.2, "club", "none"),
    "axethrower": ("#5d6270", "#8e2b2b", "#e2b48a", 1.0, "axe", "hood"),
    "archer": ("#33609e", "#1d3a63", "#e6b68c", 1.0, "bow", "hood"),
    "shaman": ("#6d3f95", "#40215c", "#d9ad86", 1.0, "staff", "hat"),
    "burrower": ("#8a7a66", "#54483a", "#b7a58d", 1.0, "claws", "none"),
    "bomber": ("#d07a28", "#80461a", "#e8b98e", 1.0, "bomb", "cap"),
    # The shaman's minion: a small grey-skinned imp in the shaman's purple, not a soldier's double.
    "minion": ("#7a3f78", "#46214a", "#b9aec4", 0.8, "sword", "none"),
}


def limb(x1, y1, angle, length, colour, width):
    x2 = x1 + length * math.sin(math.radians(angle))
    y2 = y1 + length * math.cos(math.radians(angle))
    return (f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="{colour}" '
            f'stroke-width="{width}" stroke-linecap="round"/>'), (x2, y2)


def weapon(kind, hand, arm_angle, trim):
    x, y = hand
    if kind == "sword":
        tip_x = x - 34 * math.cos(math.radians(arm_angle - 60))
        tip_y = y - 34 * math.sin(math.radians(arm_angle - 60))
        return (f'<line x1="{x:.1f}" y1="{y:.1f}" x2="{tip_x:.1f}" y2="{tip_y:.1f}" stroke="#d8dde3" stroke-width="5" '
                f'stroke-linecap="round"/><circle cx="{x:.1f}" cy="{y:.1f}" r="4" fill="{trim}"/>')
    if kind == "club":
        tip_x = x - 30 * math.cos(math.radians(arm_angle - 70))
        tip_y = y - 30 * math.sin(math.radians(arm_angle - 70))
        return (f'<line x1="{x:.1f}" y1="{y:.1f}" x2="{tip_x:.1f}" y2="{tip_y:.1f}" stroke="#6b4a2a" stroke-width="11" '
                f'stroke-linecap="round"/>')
    if kind == "axe":
        return (f'<line x1="{x:.1f}" y1="{y:.1f}" x2="{x - 6:.1f}" y2="{y - 22:.1f}" stroke="#7a5530" stroke-width="4"/>'
                f'<path d="M{x - 6:.1f} {y - 22:.1f} l-12 -4 l2 14 z" fill="#c9ced4" stroke="#555" stroke-width="1.5"/>')
    if kind == "bow":
        return (f'<path d="M{x + 4:.1f} {y - 26:.1f} Q{x - 16:.1f} {y:.1f} {x + 4:.1f} {y + 26:.1f}" fill="none" '
                f'stroke="#7a5530" stroke-width="4"/><line x1="{x + 4:.1f}" y1="{y - 26:.1f}" x2="{x + 4:.1f}" '
                f'y2="{y + 26:.1f}" stroke="#eee" stroke-width="1.5"/>')
    if kind == "staff":
        return (f'<line x1="{x:.1f}" y1="{y + 20:.1f}" x2="{x:.1f}" y2="{y - 34:.1f}" stroke="#6b4a2a" stroke-width="5"/>'
                f'<circle cx="{x:.1f}" cy="{y - 38:.1f}" r="7" fill="#7fe3ff" stroke="#2b8fb0" stroke-width="2"/>')
    if kind == "claws":
        return "".join(f'<line x1="{x:.1f}" y1="{y:.1f}" x2="{x - 9:.1f}" y2="{y + d:.1f}" stroke="#eee" '
                       f'stroke-width="2.5" stroke-linecap="round"/>' for d in (-5, 0, 5))
    if kind == "bomb":
        return ""
    return ""


def headgear(kind, hx, hy, trim):
    if kind == "helmet":
        return f'<path d="M{hx - 15} {hy - 2} A15 15 0 0 1 {hx + 15} {hy - 2} Z" fill="#9aa3ab" stroke="#555" stroke-width="2"/>'
    if kind == "hood":
        return f'<path d="M{hx - 16} {hy + 6} Q{hx} {hy - 30} {hx + 16} {hy + 6} Q{hx} {hy - 10} {hx - 16} {hy + 6}" fill="{trim}"/>'
    if kind == "hat":
        return f'<path d="M{hx - 18} {hy - 6} L{hx + 4} {hy - 40} L{hx + 18} {hy - 6} Z" fill="{trim}" stroke="#222" stroke-width="1.5"/>'
    if kind == "cap":
        return f'<rect x="{hx - 14}" y="{hy - 16}" width="28" height="8" rx="3" fill="{trim}"/>'
    return ""


def figure(name, legs, arm, lean=0.0, tint=None, stars=False, fall=0.0, fade=1.0, sink=0.0, attack_arm=None):
    body, trim, skin, _, kind, hat = KINDS[name]
    big = name == "giant"
    s = KINDS[name][3]
    parts = []
    # Everything is drawn in a 100-unit frame around the hips and scaled to the sprite.
    hip = (0.0, 10.0)
    colour = tint or body
    l1, _ = limb(hip[0] + 3, hip[1], legs, 30, trim, 8)
    l2, _ = limb(hip[0] - 3, hip[1], -legs, 30, trim, 8)
    parts += [l1, l2]
    torso_top = (hip[0] - lean * 0.6, hip[1] - 34)
    if kind == "bomb":
        parts.append(f'<circle cx="{torso_top[0] + 16:.1f}" cy="{torso_top[1] + 14:.1f}" r="13" fill="#2b2b2b"/>'
                     f'<path d="M{torso_top[0] + 22:.1f} {torso_top[1] + 2:.1f} q6 -8 12 -4" stroke="#c9a24a" '
                     f'stroke-width="2" fill="none"/><circle cx="{torso_top[0] + 34:.1f}" cy="{torso_top[1] - 2:.1f}" r="3" fill="#ffd23f"/>')
    width = 26 if name != "shaman" else 30
    parts.append(f'<rect x="{torso_top[0] - width / 2:.1f}" y="{torso_top[1]:.1f}" width="{width}" height="38" rx="8" '
                 f'fill="{colour}" stroke="{trim}" stroke-width="2.5"/>')
    hx, hy = torso_top[0] - 2, torso_top[1] - 13
    parts.append(f'<circle cx="{hx:.1f}" cy="{hy:.1f}" r="12" fill="{skin}" stroke="#5a3b2a" stroke-width="2"/>')
    parts.append(f'<circle cx="{hx - 6:.1f}" cy="{hy - 2:.1f}" r="2" fill="#222"/>')
    parts.append(headgear(hat, round(hx), round(hy), trim))
    shoulder = (torso_top[0] - 4, torso_top[1] + 8)
    arm_angle = attack_arm if attack_arm is not None else arm
    a1, hand = limb(shoulder[0], shoulder[1], -arm_angle, 24, skin, 7)
    parts.append(a1)
    parts.append(weapon(kind, hand, arm_angle, trim))
    if stars:
        for i, (dx, dy) in enumerate(((-14, -30), (0, -36), (14, -30))):
            parts.append(f'<path d="M{hx + dx:.1f} {hy + dy - 5:.1f} l2 4 l4 1 l-3 3 l1 5 l-4 -2 l-4 2 l1 -5 l-3 -3 l4 -1 z" '
                         f'fill="#ffe14d" stroke="#b38f00" stroke-width="1"/>')
    inner = "".join(parts)
    # Placement: hips at (80, 100) of the sprite, feet at its bottom; a fall turns the body
    # about the feet, a sink lowers it into the ground.
    scale = 1.25 * s
    feet_y = SIZE - 6
    transform = (f'translate(80 {feet_y + sink:.1f}) rotate({fall:.1f}) translate(0 {-40 * scale:.1f}) '
                 f'scale({scale:.3f}) translate(0 {-10:.1f})')
    dirt = ""
    if sink > 0:
        dirt = (f'<ellipse cx="80" cy="{SIZE - 6}" rx="46" ry="9" fill="#6b4f2f"/>'
                f'<ellipse cx="80" cy="{SIZE - 9}" rx="30" ry="5" fill="#8a6a42"/>')
    clip = f'<clipPath id="c"><rect x="0" y="0" width="{SIZE}" height="{SIZE - 6}"/></clipPath>' if sink > 0 else ""
    group_clip = ' clip-path="url(#c)"' if sink > 0 else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">'
            f'{clip}<g opacity="{fade:.2f}"{group_clip}><g transform="{transform}">{inner}</g></g>{dirt}</svg>\n')


def frames(name):
    out = {}
    for i, swing in enumerate((22, 0, -22, 0)):
        out[f"{name}_walk_{i}"] = figure(name, swing, 20 - swing / 2, lean=2)
    out[f"{name}_idle_0"] = figure(name, 6, 15)
    for i, arm in enumerate((-60, -150, 40)):
        out[f"{name}_attack_{i}"] = figure(name, 10, 15, lean=(i - 1) * 5, attack_arm=arm)
    out[f"{name}_hit_0"] = figure(name, 12, 60, lean=-8, tint="#ffffff")
    for i in range(2):
        out[f"{name}_stun_{i}"] = figure(name, 6, 10 + i * 8, stars=True)
    for i, (fall, fade) in enumerate(((35, 1.0), (70, 0.95), (90, 0.85))):
        out[f"{name}_die_{i}"] = figure(name, 20, 70, fall=fall, fade=fade)
    if name == "burrower":
        for i, sink in enumerate((110, 70, 30)):
            out[f"{name}_spawn_{i}"] = figure(name, 6, 40, sink=sink)
    if name == "shaman":
        for i, arm in enumerate((-150, -170, -150)):
            out[f"{name}_call_{i}"] = figure(name, 6, 15, attack_arm=arm, tint="#8f5fbf" if i == 1 else None)
    return out


FX = {
    "fx_hit": '<svg xmlns="http://www.w3.org/2000/svg" width="60" height="60" viewBox="0 0 60 60"><path d="M30 4 L36 22 L56 20 L40 32 L50 52 L30 40 L12 54 L20 32 L4 22 L24 22 Z" fill="#fff2a8" stroke="#e0a020" stroke-width="2"/></svg>\n',
    "fx_poof": '<svg xmlns="http://www.w3.org/2000/svg" width="100" height="80" viewBox="0 0 100 80"><g fill="#d8d2c4" stroke="#a89f8c" stroke-width="2"><circle cx="30" cy="50" r="20"/><circle cx="55" cy="38" r="24"/><circle cx="75" cy="54" r="17"/></g></svg>\n',
    "fx_explosion": '<svg xmlns="http://www.w3.org/2000/svg" width="160" height="160" viewBox="0 0 160 160"><path d="M80 6 L96 52 L146 40 L110 80 L150 118 L98 108 L80 154 L62 108 L10 118 L50 80 L14 40 L64 52 Z" fill="#ff8c1a" stroke="#c2410c" stroke-width="3"/><circle cx="80" cy="80" r="30" fill="#ffd23f"/></svg>\n',
    "axe": '<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40"><line x1="8" y1="20" x2="34" y2="20" stroke="#7a5530" stroke-width="4" stroke-linecap="round"/><path d="M30 20 l2 -12 l8 10 l-8 10 z" fill="#c9ced4" stroke="#555" stroke-width="1.5"/></svg>\n',
    "bullet": '<svg xmlns="http://www.w3.org/2000/svg" width="40" height="10" viewBox="0 0 40 10"><line x1="2" y1="5" x2="30" y2="5" stroke="#6b4a2a" stroke-width="2"/><path d="M30 1 L39 5 L30 9 Z" fill="#777"/><path d="M2 5 l-2 -4 M2 5 l-2 4" stroke="#d33" stroke-width="2"/></svg>\n',
}


def main():
    os.makedirs(OUT, exist_ok=True)
    written = {}
    for name in KINDS:
        written.update(frames(name))
    written.update(FX)
    for name, svg in written.items():
        with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(svg)
    print(f"{len(written)} sprites written to {OUT}")


if __name__ == "__main__":
    main()
