#!/usr/bin/env python3
"""Draws the bottle-fuel kiosks in the flat style of the street art: the roadside "Pertamini"
pump stall of the taxi street with its seller, and Siskae, who keeps the fuel point on the
outskirts street. Run it from the repository root; it rewrites assets/world/derode/Pertamini/
and assets/world/keepers/Siskae.svg."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "areaart"))
from make_area_art import sign_text, svg  # noqa: E402

KIOSK_OUT = "assets/world/derode/Pertamini"
KEEPER_OUT = "assets/world/keepers"


def limb(x1, y1, x2, y2, color, width):
    return (f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{color}" '
            f'stroke-width="{width}" stroke-linecap="round"/>')


def bottle(x, y, fuel, cap, scale=1.0):
    """A one-litre bottle of fuel, its foot at (x, y)."""
    w, h = 26 * scale, 50 * scale
    return [f'<rect x="{x - w / 2:g}" y="{y - h:g}" width="{w:g}" height="{h:g}" rx="{6 * scale:g}" fill="{fuel}"/>',
            f'<rect x="{x - w / 2 + 4 * scale:g}" y="{y - h + 8 * scale:g}" width="{5 * scale:g}" height="{h - 16 * scale:g}" rx="2" fill="#ffffff" opacity="0.45"/>',
            f'<rect x="{x - 5 * scale:g}" y="{y - h - 12 * scale:g}" width="{10 * scale:g}" height="{14 * scale:g}" rx="2" fill="{cap}"/>']


def kiosk():
    """The street's pump stall under a tin canopy: a red cabinet with a glass measuring tube,
    a litre counter and a hose, a rack of bottles, and the sign."""
    w, h = 440, 400
    base = h - 30
    b = [f'<rect x="0" y="{base}" width="{w}" height="30" fill="#cfc8b6"/>',
         # The canopy on two poles.
         f'<rect x="36" y="70" width="10" height="{base - 70}" fill="#6d4429"/>',
         f'<rect x="{w - 46}" y="70" width="10" height="{base - 70}" fill="#6d4429"/>',
         f'<polygon points="14,78 40,30 {w - 40},30 {w - 14},78" fill="#3f8f4a"/>',
         f'<rect x="14" y="74" width="{w - 28}" height="10" fill="#2f6e39"/>']
    for x in range(50, w - 40, 56):
        b.append(f'<rect x="{x}" y="34" width="24" height="40" fill="#e9e3d2" opacity="0.55"/>')
    # The sign hangs under the canopy's edge.
    b += [f'<rect x="{w / 2 - 150:g}" y="92" width="300" height="52" rx="6" fill="#d9463b"/>',
          sign_text("PERTAMINI", w / 2, 104, 4, "#f4f1e8")]
    # The pump cabinet: body, measuring tube with its fuel, the counter, the hose and nozzle.
    cx = 150
    b += [f'<rect x="{cx - 56}" y="176" width="112" height="{base - 176}" rx="8" fill="#d9463b"/>',
          f'<rect x="{cx - 56}" y="{base - 26}" width="112" height="26" fill="#9e2f27"/>',
          f'<rect x="{cx - 30}" y="150" width="60" height="30" rx="6" fill="#f4f1e8"/>',
          f'<rect x="{cx - 40}" y="196" width="80" height="110" rx="10" fill="#dfe9ee"/>',
          f'<rect x="{cx - 32}" y="236" width="64" height="64" rx="6" fill="#f2c14e"/>',
          f'<rect x="{cx - 32}" y="236" width="64" height="8" fill="#e0a632"/>']
    for k in range(4):
        b.append(f'<rect x="{cx + 26}" y="{206 + k * 22}" width="10" height="3" fill="#5a6e8c"/>')
    b += [f'<rect x="{cx - 40}" y="316" width="80" height="28" rx="4" fill="#2b2d33"/>',
          *[f'<rect x="{cx - 32 + k * 17}" y="322" width="12" height="16" rx="2" fill="#8bf08b"/>'
            for k in range(4)],
          f'<path d="M{cx + 56} 250 C{cx + 100} 262 {cx + 96} 330 {cx + 72} 344" stroke="#1f2126" '
          f'stroke-width="8" fill="none" stroke-linecap="round"/>',
          f'<rect x="{cx + 62}" y="340" width="22" height="12" rx="3" fill="#9aa3ad"/>']
    # The rack of bottles: Pertalite in green-capped yellow, Pertamax in blue.
    rx = 250
    b += [f'<rect x="{rx}" y="206" width="150" height="10" fill="#8c5a38"/>',
          f'<rect x="{rx}" y="286" width="150" height="10" fill="#8c5a38"/>',
          f'<rect x="{rx}" y="{base - 10}" width="150" height="10" fill="#8c5a38"/>',
          f'<rect x="{rx}" y="206" width="8" height="{base - 206}" fill="#6d4429"/>',
          f'<rect x="{rx + 142}" y="206" width="8" height="{base - 206}" fill="#6d4429"/>']
    for shelf, (fuel, cap) in ((206, ("#f2c14e", "#3f8f4a")), (286, ("#3aa7d9", "#2f6fb5")),
                               (base - 10, ("#f2c14e", "#3f8f4a"))):
        for i in range(4):
            b += bottle(rx + 28 + i * 32, shelf, fuel, cap, 0.9)
    # A funnel and a jerrycan at the cabinet's foot.
    b += [f'<rect x="40" y="{base - 56}" width="44" height="56" rx="6" fill="#2f6fb5"/>',
          f'<rect x="48" y="{base - 66}" width="16" height="12" rx="3" fill="#1f4f86"/>',
          f'<polygon points="{w - 86},{base - 36} {w - 58},{base - 36} {w - 68},{base - 14} {w - 76},{base - 14}" fill="#f28c38"/>']
    return svg(w, h, b)


def person(skin, hair, hijab, top, bottom, shoes, apron, cap=None):
    """A standing keeper in the street's style, one hand holding out a bottle of fuel."""
    body = []
    if hijab:
        body.append(f'<path d="M 96 52 C 92 8 158 8 154 52 L 160 104 C 140 116 110 116 90 104 Z" fill="{hair}"/>')
    body += [limb(112, 210, 110, 290, bottom, 22), limb(110, 290, 108, 362, bottom, 18),
             limb(138, 210, 140, 290, bottom, 22), limb(140, 290, 142, 362, bottom, 18),
             limb(98, 366, 114, 366, shoes, 13), limb(136, 366, 152, 366, shoes, 13)]
    body += [limb(146, 86, 156, 146, top, 16), limb(156, 146, 160, 196, skin, 12),
             f'<circle cx="160" cy="198" r="7" fill="{skin}"/>']
    body += [f'<path d="M 110 214 L 106 150 L 144 150 L 140 214 Z" fill="{bottom}"/>',
             f'<path d="M 106 80 L 144 80 L 150 162 L 100 162 Z" fill="{top}" stroke="{top}" '
             f'stroke-width="8" stroke-linejoin="round"/>',
             f'<path d="M 108 116 L 142 116 L 146 214 L 104 214 Z" fill="{apron}"/>',
             f'<rect x="114" y="150" width="22" height="16" rx="3" fill="#ffffff" opacity="0.5"/>']
    body += [limb(125, 72, 125, 60, skin, 14),
             f'<ellipse cx="125" cy="44" rx="23" ry="26" fill="{skin}"/>']
    if hijab:
        body += [f'<path d="M 100 46 C 98 16 152 16 150 46 C 140 32 110 32 100 46 Z" fill="{hair}"/>',
                 f'<path d="M 102 40 C 112 30 138 30 148 40" stroke="{apron}" stroke-width="3" '
                 f'fill="none" stroke-linecap="round"/>']
    else:
        body.append(f'<path d="M 100 46 C 98 14 152 14 150 46 C 140 30 112 30 100 46 Z" fill="{hair}"/>')
    if cap:
        body += [f'<path d="M 100 36 C 100 12 150 12 150 36 Z" fill="{cap}"/>',
                 f'<rect x="96" y="32" width="40" height="8" rx="4" fill="{cap}"/>']
    body += [f'<circle cx="117" cy="46" r="2.6" fill="#1f1917"/>',
             f'<circle cx="133" cy="46" r="2.6" fill="#1f1917"/>',
             f'<path d="M 118 58 Q 125 63 132 58" stroke="#8a3b3b" stroke-width="2.6" '
             f'fill="none" stroke-linecap="round"/>']
    # The front arm holds a bottle of fuel out towards the road.
    body += [limb(104, 86, 90, 140, top, 16), limb(90, 140, 70, 176, skin, 12),
             f'<circle cx="68" cy="178" r="7" fill="{skin}"/>']
    body += bottle(68, 206, "#f2c14e", "#3f8f4a", 0.8)
    return svg(250, 380, ['<g transform="translate(0 4)">'] + body + ["</g>"])


def write(folder, name, text):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".svg"), "w", encoding="utf-8") as f:
        f.write(text)


def main():
    write(KIOSK_OUT, "Kios", kiosk())
    # The street's sellers: a young man in a cap and a stained work apron.
    write(KIOSK_OUT, "Penjual", person("#b9815c", "#1e1714", False, "#2f6fb5", "#3a3d44",
                                       "#1f1917", "#8c5a38", cap="#d9463b"))
    # Siskae: a green headscarf, a yellow top and the fuel point's green apron.
    write(KEEPER_OUT, "Siskae", person("#d9a478", "#3f8f4a", True, "#f2c14e", "#3b4a6b",
                                       "#2b2321", "#2f6e39"))


if __name__ == "__main__":
    main()
