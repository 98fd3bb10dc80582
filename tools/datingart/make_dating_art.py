#!/usr/bin/env python3
"""Draws the ten dating matches as full-body street figures and the car that fetches them, in
the flat style of the street's keepers: round-capped limbs, a solid dress or top, a plain face
with dark hair. Run it from the repository root; it rewrites assets/world/dating/."""

import os

OUT = "assets/world/dating"

# Per match: skin, hair (the scarf for a hijab), hair style, top, bottom (None for a dress), shoes, accent.
MATCHES = [
    ("#d9a478", "#2a1d18", "long", "#e0625a", "#3b4a6b", "#2b2321", "#f4d77a"),   # Naya
    ("#c8926a", "#3a2a20", "bun", "#f2a7c0", None, "#7a3d52", "#ffffff"),          # Alya
    ("#b9815c", "#1e1714", "short", "#2f8f83", "#2b2f3a", "#1f1917", "#f0c04a"),   # Rani
    ("#dcae86", "#c9a7e6", "hijab", "#8a5fb0", None, "#3a2d4a", "#6e3b80"),        # Nisa
    ("#e2b592", "#4a2f22", "bob", "#f3c64d", "#5a6e8c", "#2b2321", "#e0625a"),     # Keisha
    ("#c48b62", "#1b1412", "pony", "#e2476f", "#1f2633", "#ffffff", "#45c0d0"),    # Dinda
    ("#b57b55", "#231a16", "bun", "#a0522d", None, "#4a2a1a", "#e8c37a"),          # Sekar
    ("#d49a6a", "#2e2019", "long", "#4a8fd4", "#e9e3d2", "#6b4a33", "#f28c38"),    # Maya
    ("#deb08a", "#f2e6b6", "hijab", "#5aa06a", None, "#2d3b2d", "#c9a04a"),        # Tari
    ("#c99470", "#1f1714", "bob", "#f08a5d", "#2f3b55", "#1f1917", "#ffe08a"),     # Hana
]


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n' + "\n".join(body) + "\n</svg>\n")


def limb(x1, y1, x2, y2, color, width):
    return (f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{color}" '
            f'stroke-width="{width}" stroke-linecap="round"/>')


def hair_back(style, hair):
    if style == "long":
        return [f'<path d="M 98 40 C 94 80 96 118 104 132 L 146 132 C 154 118 156 80 152 40 Z" '
                f'fill="{hair}"/>']
    if style == "hijab":
        # The scarf frames the face from behind and falls over the shoulders.
        return [f'<path d="M 96 52 C 92 8 158 8 154 52 L 160 104 C 140 116 110 116 90 104 Z" '
                f'fill="{hair}"/>']
    return []


def hair_front(style, hair, accent):
    if style == "hijab":
        return [f'<path d="M 100 46 C 98 16 152 16 150 46 C 140 32 110 32 100 46 Z" '
                f'fill="{hair}"/>',
                f'<path d="M 102 40 C 112 30 138 30 148 40" stroke="{accent}" stroke-width="3" '
                f'fill="none" stroke-linecap="round"/>']
    parts = [f'<path d="M 100 46 C 98 14 152 14 150 46 C 140 30 112 30 100 46 Z" fill="{hair}"/>']
    if style == "bun":
        parts.append(f'<circle cx="125" cy="14" r="13" fill="{hair}"/>')
        parts.append(f'<rect x="115" y="24" width="20" height="5" rx="2" fill="{accent}"/>')
    elif style == "short":
        parts.append(f'<path d="M 100 46 C 98 54 100 60 102 64 L 106 44 Z" fill="{hair}"/>')
    elif style == "bob":
        parts.append(f'<path d="M 100 40 C 96 60 98 72 104 76 L 108 44 Z" fill="{hair}"/>')
        parts.append(f'<path d="M 150 40 C 154 60 152 72 146 76 L 142 44 Z" fill="{hair}"/>')
    elif style == "pony":
        parts.append(f'<path d="M 148 30 C 170 36 172 70 160 92 C 160 66 156 48 146 40 Z" '
                     f'fill="{hair}"/>')
        parts.append(f'<circle cx="150" cy="32" r="5" fill="{accent}"/>')
    return parts


def figure(skin, hair, style, top, bottom, shoes, accent):
    body = hair_back(style, hair)
    dress = bottom is None
    leg = skin if dress else bottom
    # Legs and shoes.
    body += [limb(112, 210, 110, 290, leg, 22), limb(110, 290, 108, 362, leg, 18),
             limb(138, 210, 140, 290, leg, 22), limb(140, 290, 142, 362, leg, 18),
             limb(98, 366, 114, 366, shoes, 13), limb(136, 366, 152, 366, shoes, 13)]
    # Back arm.
    body += [limb(146, 86, 156, 146, top, 16), limb(156, 146, 160, 196, skin, 12),
             f'<circle cx="160" cy="198" r="7" fill="{skin}"/>']
    # Torso: a dress flares to the knee, a top ends at the waist.
    if dress:
        body.append(f'<path d="M 106 80 L 144 80 L 150 140 L 168 258 L 82 258 L 100 140 Z" '
                    f'fill="{top}" stroke="{top}" stroke-width="8" stroke-linejoin="round"/>')
        body.append(limb(104, 150, 146, 150, accent, 7))
    else:
        body.append(f'<path d="M 110 210 L 106 150 L 140 150 L 144 210 Z" fill="{bottom}"/>')
        body.append(f'<path d="M 106 80 L 144 80 L 150 160 L 100 160 Z" fill="{top}" '
                    f'stroke="{top}" stroke-width="8" stroke-linejoin="round"/>')
        body.append(limb(104, 158, 146, 158, accent, 6))
    # Neck and head.
    body.append(limb(125, 72, 125, 60, skin, 14))
    body.append(f'<ellipse cx="125" cy="44" rx="23" ry="26" fill="{skin}"/>')
    body += hair_front(style, hair, accent)
    body += [f'<circle cx="117" cy="46" r="2.6" fill="#1f1917"/>',
             f'<circle cx="133" cy="46" r="2.6" fill="#1f1917"/>',
             f'<path d="M 118 58 Q 125 63 132 58" stroke="#8a3b3b" stroke-width="2.6" '
             f'fill="none" stroke-linecap="round"/>',
             f'<circle cx="112" cy="54" r="3.5" fill="#e88b8b" opacity="0.55"/>',
             f'<circle cx="138" cy="54" r="3.5" fill="#e88b8b" opacity="0.55"/>']
    # Front arm holding a small bag.
    body += [limb(104, 86, 96, 146, top, 16), limb(96, 146, 92, 192, skin, 12),
             f'<circle cx="92" cy="194" r="7" fill="{skin}"/>',
             limb(92, 194, 88, 206, "#3b2a22", 3),
             f'<rect x="74" y="204" width="28" height="22" rx="5" fill="{accent}" '
             f'stroke="#3b2a22" stroke-width="3"/>']
    return svg(250, 380, ['<g transform="translate(0 4)">'] + body + ["</g>"])


def car():
    b = []
    b.append('<ellipse cx="210" cy="150" rx="190" ry="9" fill="#000000" opacity="0.18"/>')
    b.append('<path d="M 24 128 L 24 96 C 24 86 32 80 44 78 L 110 72 L 150 38 C 156 33 164 30 '
             '176 30 L 286 30 C 300 30 308 36 316 46 L 344 76 L 384 84 C 396 86 402 94 402 104 '
             'L 402 128 Z" fill="#d8dde3" stroke="#9aa3ad" stroke-width="4" '
             'stroke-linejoin="round"/>')
    b.append('<path d="M 162 44 C 166 40 170 38 178 38 L 226 38 L 226 74 L 128 76 Z" '
             'fill="#5a7fa0"/>')
    b.append('<path d="M 236 38 L 284 38 C 294 38 300 42 306 50 L 326 74 L 236 74 Z" '
             'fill="#5a7fa0"/>')
    b.append('<rect x="226" y="38" width="10" height="38" fill="#9aa3ad"/>')
    b.append('<line x1="24" y1="104" x2="402" y2="104" stroke="#3f6fa8" stroke-width="8"/>')
    b.append('<line x1="170" y1="84" x2="190" y2="84" stroke="#6b7480" stroke-width="5" '
             'stroke-linecap="round"/>')
    b.append('<line x1="272" y1="84" x2="292" y2="84" stroke="#6b7480" stroke-width="5" '
             'stroke-linecap="round"/>')
    b.append('<line x1="232" y1="78" x2="232" y2="126" stroke="#9aa3ad" stroke-width="3"/>')
    b.append('<rect x="386" y="88" width="16" height="12" rx="3" fill="#f4d77a"/>')
    b.append('<rect x="24" y="88" width="12" height="12" rx="3" fill="#e0625a"/>')
    b.append('<rect x="176" y="110" width="70" height="14" rx="3" fill="#f4f1e8" '
             'stroke="#2a211d" stroke-width="2"/>')
    for cx in (98, 326):
        b.append(f'<circle cx="{cx}" cy="128" r="26" fill="#1f1917"/>')
        b.append(f'<circle cx="{cx}" cy="128" r="12" fill="#b8c0c8"/>')
    return svg(420, 164, b)


def write(name, text):
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
        f.write(text)


def main():
    os.makedirs(OUT, exist_ok=True)
    for i, match in enumerate(MATCHES):
        write(f"DatingFullBody_{i + 1:02d}.svg", figure(*match))
    write("PickupCar.svg", car())


if __name__ == "__main__":
    main()
