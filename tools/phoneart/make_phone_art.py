#!/usr/bin/env python3
"""Draws the phone apps' pictures in the flat style of the street: the loan app's camera strip
(three 324 x 324 photos side by side: the selfie with a cap, the selfie without it, the photo
holding the identity card with an empty name line the game prints the nickname on) and the
dating app's ten portraits. Run it from the repository root; it rewrites assets/phone/."""

import os

OUT = "assets/phone"
SIZE = 324

SKIN = "#c98f66"
SKIN_SHADE = "#b47c56"
HAIR = "#231915"
SHIRT = "#3f6f8f"
WALL = "#e8dcc4"
WALL_STRIPE = "#dccdb1"
DOOR = "#8a6a4a"


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n' + "\n".join(body) + "\n</svg>\n")


def room(x0):
    return [f'<rect x="{x0}" y="0" width="{SIZE}" height="{SIZE}" fill="{WALL}"/>',
            f'<rect x="{x0}" y="0" width="{SIZE}" height="40" fill="{WALL_STRIPE}"/>',
            f'<rect x="{x0 + 236}" y="40" width="70" height="200" rx="4" fill="{DOOR}"/>',
            f'<circle cx="{x0 + 248}" cy="150" r="4" fill="#e9c46a"/>',
            f'<rect x="{x0 + 18}" y="60" width="64" height="48" rx="3" fill="#9cc7d8"/>',
            f'<rect x="{x0 + 18}" y="82" width="64" height="4" fill="#ffffff"/>']


def player(x0, cap, arm_up):
    cx = x0 + 150
    parts = [
        # Shoulders and shirt.
        f'<path d="M {cx - 96} {SIZE} C {cx - 92} 250 {cx - 60} 232 {cx} 230 '
        f'C {cx + 60} 232 {cx + 92} 250 {cx + 96} {SIZE} Z" fill="{SHIRT}"/>',
        f'<path d="M {cx - 22} 232 L {cx} 258 L {cx + 22} 232 Z" fill="#f4efe6"/>',
        f'<rect x="{cx - 18}" y="196" width="36" height="40" rx="10" fill="{SKIN_SHADE}"/>',
        # Head.
        f'<ellipse cx="{cx}" cy="146" rx="58" ry="68" fill="{SKIN}"/>',
        f'<ellipse cx="{cx - 58}" cy="150" rx="10" ry="16" fill="{SKIN_SHADE}"/>',
        f'<ellipse cx="{cx + 58}" cy="150" rx="10" ry="16" fill="{SKIN_SHADE}"/>',
        f'<circle cx="{cx - 22}" cy="146" r="6" fill="#1d1410"/>',
        f'<circle cx="{cx + 22}" cy="146" r="6" fill="#1d1410"/>',
        f'<path d="M {cx - 34} 130 L {cx - 12} 128" stroke="{HAIR}" stroke-width="5" '
        f'stroke-linecap="round"/>',
        f'<path d="M {cx + 12} 128 L {cx + 34} 130" stroke="{HAIR}" stroke-width="5" '
        f'stroke-linecap="round"/>',
        f'<path d="M {cx - 6} 150 L {cx - 10} 172 L {cx + 4} 172" stroke="{SKIN_SHADE}" '
        f'stroke-width="4" fill="none" stroke-linecap="round"/>',
        f'<path d="M {cx - 20} 188 C {cx - 8} 198 {cx + 8} 198 {cx + 20} 188" '
        f'stroke="#7a3b2e" stroke-width="5" fill="none" stroke-linecap="round"/>',
    ]
    if cap:
        parts += [
            f'<path d="M {cx - 62} 122 C {cx - 60} 58 {cx + 60} 58 {cx + 62} 122 Z" '
            f'fill="#c0392b"/>',
            f'<path d="M {cx - 66} 122 L {cx + 96} 122 C {cx + 96} 134 {cx + 60} 136 '
            f'{cx + 40} 132 L {cx - 66} 130 Z" fill="#962d22"/>',
            f'<circle cx="{cx}" cy="66" r="6" fill="#962d22"/>',
            f'<rect x="{cx - 20}" y="88" width="40" height="16" rx="4" fill="#f4efe6"/>',
        ]
    else:
        parts += [
            f'<path d="M {cx - 60} 136 C {cx - 68} 54 {cx + 68} 54 {cx + 60} 136 '
            f'C {cx + 46} 104 {cx - 30} 96 {cx - 60} 136 Z" fill="{HAIR}"/>',
        ]
    if arm_up:
        parts += identity_card(x0)
    return parts


def identity_card(x0):
    # The card sits in the right hand; the name line at (181, 184, 44, 16) stays empty for the
    # game to print the player's nickname on.
    return [
        f'<path d="M {x0 + 300} {SIZE} L {x0 + 262} 236 L {x0 + 236} 246 L {x0 + 262} {SIZE} Z" '
        f'fill="{SHIRT}"/>',
        f'<rect x="{x0 + 166}" y="160" width="98" height="64" rx="6" fill="#7fb3e0"/>',
        f'<rect x="{x0 + 166}" y="160" width="98" height="14" rx="6" fill="#4f86c0"/>',
        f'<rect x="{x0 + 172}" y="164" width="40" height="5" rx="2" fill="#ffffff"/>',
        f'<rect x="{x0 + 228}" y="182" width="28" height="34" rx="3" fill="#d94f4f"/>',
        f'<circle cx="{x0 + 242}" cy="194" r="7" fill="{SKIN}"/>',
        f'<rect x="{x0 + 233}" y="202" width="18" height="12" rx="5" fill="{SHIRT}"/>',
        f'<rect x="{x0 + 180}" y="183" width="46" height="18" rx="2" fill="#eaf3fb"/>',
        f'<rect x="{x0 + 172}" y="206" width="50" height="4" rx="2" fill="#4f86c0"/>',
        f'<rect x="{x0 + 172}" y="214" width="38" height="4" rx="2" fill="#4f86c0"/>',
        # The thumb and fingers over the card's edges.
        f'<ellipse cx="{x0 + 262}" cy="214" rx="12" ry="16" fill="{SKIN}"/>',
        f'<rect x="{x0 + 250}" y="196" width="20" height="9" rx="4" fill="{SKIN_SHADE}"/>',
    ]


def selfies():
    body = []
    for i, (cap, card) in enumerate(((True, False), (False, False), (False, True))):
        x0 = i * SIZE
        body += room(x0)
        body += player(x0, cap, card)
    return svg(SIZE * 3, SIZE, body)


# The dating profiles in table order: skin, hair, style, top, background, accent.
PROFILES = [
    ("Naya", "#d9a478", "#2a1d18", "long", "#e0625a", "#fbe3c8", "#f4d77a"),
    ("Alya", "#c8926a", "#3a2a20", "bun", "#f2a7c0", "#e3f2d8", "#7a3d52"),
    ("Rani", "#b9815c", "#1e1714", "short", "#2f8f83", "#d8ecf4", "#f0c04a"),
    ("Nisa", "#dcae86", "#c9a7e6", "hijab", "#8a5fb0", "#f6e6f2", "#6e3b80"),
    ("Keisha", "#e2b592", "#4a2f22", "bob", "#f3c64d", "#e4e8f6", "#e0625a"),
    ("Dinda", "#c48b62", "#1b1412", "pony", "#e2476f", "#dff3f1", "#45c0d0"),
    ("Sekar", "#b57b55", "#231a16", "bun", "#a0522d", "#f5ead2", "#e8c37a"),
    ("Maya", "#d49a6a", "#2e2019", "long", "#4a8fd4", "#fde9dc", "#f28c38"),
    ("Tari", "#deb08a", "#f2e6b6", "hijab", "#5aa06a", "#eef3df", "#c9a04a"),
    ("Hana", "#c99470", "#1f1714", "bob", "#f08a5d", "#e6e0f4", "#ffe08a"),
]


def portrait(skin, hair, style, top, back, accent):
    w, h = 240, 398
    cx = 120
    body = [f'<rect width="{w}" height="{h}" fill="{back}"/>',
            f'<circle cx="40" cy="60" r="26" fill="#ffffff" opacity="0.6"/>',
            f'<circle cx="206" cy="110" r="16" fill="#ffffff" opacity="0.5"/>']
    if style == "long":
        # Rounded over the crown, falling past the shoulders.
        body.append(f'<path d="M {cx - 66} 160 C {cx - 70} 92 {cx + 70} 92 {cx + 66} 160 '
                    f'C {cx + 78} 230 {cx + 70} 280 {cx + 54} 300 L {cx - 54} 300 '
                    f'C {cx - 70} 280 {cx - 78} 230 {cx - 66} 160 Z" fill="{hair}"/>')
    if style == "hijab":
        body.append(f'<path d="M {cx - 74} 140 C {cx - 80} 40 {cx + 80} 40 {cx + 74} 140 '
                    f'L {cx + 90} 270 C {cx + 40} 292 {cx - 40} 292 {cx - 90} 270 Z" '
                    f'fill="{hair}"/>')
    body += [
        f'<path d="M {cx - 110} {h} C {cx - 104} 300 {cx - 64} 276 {cx} 274 '
        f'C {cx + 64} 276 {cx + 104} 300 {cx + 110} {h} Z" fill="{top}"/>',
        f'<rect x="{cx - 18}" y="226" width="36" height="52" rx="12" fill="{skin}"/>',
        f'<ellipse cx="{cx}" cy="170" rx="56" ry="66" fill="{skin}"/>',
        f'<circle cx="{cx - 21}" cy="172" r="5.5" fill="#1d1410"/>',
        f'<circle cx="{cx + 21}" cy="172" r="5.5" fill="#1d1410"/>',
        f'<ellipse cx="{cx - 34}" cy="194" rx="10" ry="6" fill="#e8867a" opacity="0.55"/>',
        f'<ellipse cx="{cx + 34}" cy="194" rx="10" ry="6" fill="#e8867a" opacity="0.55"/>',
        f'<path d="M {cx - 16} 206 C {cx - 6} 216 {cx + 6} 216 {cx + 16} 206" '
        f'stroke="#9c3a3a" stroke-width="4.5" fill="none" stroke-linecap="round"/>',
    ]
    if style == "hijab":
        body.append(f'<path d="M {cx - 58} 150 C {cx - 56} 94 {cx + 56} 94 {cx + 58} 150 '
                    f'C {cx + 40} 124 {cx - 40} 124 {cx - 58} 150 Z" fill="{hair}"/>')
        body.append(f'<path d="M {cx - 48} 128 C {cx - 20} 110 {cx + 20} 110 {cx + 48} 128" '
                    f'stroke="{accent}" stroke-width="4" fill="none" stroke-linecap="round"/>')
        body.append(f'<path d="M {cx - 62} 230 C {cx - 30} 262 {cx + 30} 262 {cx + 62} 230 '
                    f'L {cx + 70} 280 C {cx + 30} 292 {cx - 30} 292 {cx - 70} 280 Z" '
                    f'fill="{hair}"/>')
    else:
        body.append(f'<path d="M {cx - 58} 162 C {cx - 66} 80 {cx + 66} 80 {cx + 58} 162 '
                    f'C {cx + 40} 124 {cx - 24} 118 {cx - 58} 162 Z" fill="{hair}"/>')
        if style == "bun":
            body.append(f'<circle cx="{cx}" cy="96" r="24" fill="{hair}"/>')
            body.append(f'<rect x="{cx - 18}" y="112" width="36" height="7" rx="3" '
                        f'fill="{accent}"/>')
        elif style == "bob":
            body.append(f'<path d="M {cx - 58} 150 C {cx - 68} 196 {cx - 62} 222 {cx - 46} 228 '
                        f'L {cx - 44} 150 Z" fill="{hair}"/>')
            body.append(f'<path d="M {cx + 58} 150 C {cx + 68} 196 {cx + 62} 222 {cx + 46} 228 '
                        f'L {cx + 44} 150 Z" fill="{hair}"/>')
        elif style == "pony":
            body.append(f'<path d="M {cx + 50} 122 C {cx + 96} 132 {cx + 96} 210 {cx + 74} 236 '
                        f'C {cx + 80} 196 {cx + 72} 160 {cx + 50} 146 Z" fill="{hair}"/>')
            body.append(f'<circle cx="{cx + 54}" cy="128" r="7" fill="{accent}"/>')
        elif style == "short":
            body.append(f'<path d="M {cx - 58} 160 C {cx - 62} 180 {cx - 58} 196 {cx - 52} 200 '
                        f'L {cx - 48} 156 Z" fill="{hair}"/>')
        elif style == "long":
            body.append(f'<circle cx="{cx + 40}" cy="124" r="7" fill="{accent}"/>')
    body.append(f'<circle cx="{cx}" cy="318" r="7" fill="{accent}"/>')
    return svg(w, h, body)


def write(name, text):
    path = os.path.join(OUT, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    write("Pinjol/Selfies.svg", selfies())
    for i, (name, *look) in enumerate(PROFILES):
        # The number first: the atlas is read sorted by name, profile k at place k.
        write(f"DatingPortraitAtlas/{i:02d}_{name}.svg", portrait(*look))


if __name__ == "__main__":
    main()
