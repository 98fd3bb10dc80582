#!/usr/bin/env python3
"""Draws the motorbike-taxi job's art as flat SVGs and writes its data: the kampung map of the
pickup puzzle (1000 x 528) with the route graph its alleys follow ("Routes.json", the same
roads drawn on the map), the rider icon, the passenger pin, the direction arrow, and eight
passengers (waiting and seated in two frames each, walking frames, a fallen pose) listed in
"Passenger.json". Run it from the repository root; it rewrites assets/OjolPickup/."""

import json
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "areaart"))
from make_area_art import svg  # noqa: E402

OUT = "assets/OjolPickup"

# ---- the kampung map ------------------------------------------------------------------------

# Junctions and ends of the alleys, in map units (x right, y down). Node 0 is the taxi base at
# the bottom left, where the rider starts.
NODES = [
    (90, 470), (250, 470), (430, 470), (610, 470), (800, 470), (930, 420),
    (250, 330), (430, 330), (610, 330), (800, 330),
    (90, 210), (250, 190), (430, 190), (610, 190), (800, 200), (930, 110),
    (430, 70), (610, 70), (140, 80),
]
# Roads between two nodes; the middle points bend an alley where a house stands in the way.
ROADS = [
    (0, 1, []), (1, 2, []), (2, 3, []), (3, 4, []), (4, 5, [(870, 470)]),
    (1, 6, []), (2, 7, []), (3, 8, []), (4, 9, []),
    (6, 7, []), (7, 8, [(520, 300)]), (8, 9, []),
    (0, 10, [(90, 330)]), (6, 11, []), (7, 12, []), (8, 13, []), (9, 14, []),
    (10, 11, []), (11, 12, []), (13, 14, []), (14, 15, [(860, 110)]),
    (12, 16, []), (13, 17, []), (16, 17, []), (10, 18, [(100, 120)]),
]


def road_points(a, b, bends):
    return [NODES[a]] + bends + [NODES[b]]


def routes():
    return {
        "start": 0,
        "target": 13,
        "nodes": [{"x": x, "y": y} for x, y in NODES],
        "roads": [{"a": a, "b": b,
                   "points": [{"x": x, "y": y} for x, y in road_points(a, b, bends)]}
                  for a, b, bends in ROADS],
    }


def house(x, y, w, h, roof, wall="#f4e4c1"):
    return [f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="4" fill="{wall}"/>',
            f'<rect x="{x - 3}" y="{y - 3}" width="{w + 6}" height="{h * 0.55:.0f}" rx="4" fill="{roof}"/>',
            f'<rect x="{x - 3}" y="{y + h * 0.55 - 6:.0f}" width="{w + 6}" height="5" fill="#00000022"/>']


def kampung_map():
    b = ['<rect x="0" y="0" width="1000" height="528" fill="#a9cf7d"/>']
    # The river along the top right and the rice field at the left edge.
    b.append('<path d="M660 0 Q720 40 700 80 Q680 120 760 140 Q860 160 1000 150 L1000 0 Z" fill="#7fc4d8"/>')
    b.append('<path d="M676 0 Q734 40 716 80 Q700 114 764 128 Q860 146 1000 136" stroke="#a8dcea" stroke-width="6" fill="none"/>')
    b.append('<rect x="0" y="240" width="70" height="200" fill="#c8dc7a"/>')
    for y in range(252, 440, 18):
        b.append(f'<rect x="6" y="{y}" width="58" height="4" fill="#9fbf58"/>')
    # Trees between the houses.
    for x, y, r in [(180, 130, 18), (340, 120, 16), (520, 130, 20), (700, 260, 18), (880, 280, 16),
                    (160, 400, 14), (520, 400, 18), (700, 400, 16), (960, 250, 18), (340, 400, 15),
                    (60, 150, 16), (900, 510, 14), (540, 30, 14), (300, 30, 18)]:
        b.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#6aa84f"/>')
        b.append(f'<circle cx="{x - r * 0.3:.0f}" cy="{y - r * 0.3:.0f}" r="{r * 0.45:.0f}" fill="#86c06a"/>')
    # The house blocks between the alleys.
    roofs = ["#d9663b", "#b44f2c", "#e2894a", "#c25b4a", "#8d5a3b"]
    blocks = [(110, 360, 120, 90), (270, 360, 140, 90), (450, 360, 140, 90), (630, 360, 150, 90),
              (820, 350, 90, 50), (270, 215, 140, 95), (630, 220, 150, 90),
              (110, 230, 120, 80), (450, 95, 140, 75), (630, 95, 40, 75), (820, 225, 100, 90),
              (160, 100, 70, 70), (270, 60, 140, 110)]
    for i, (x, y, w, h) in enumerate(blocks):
        cols = max(1, w // 48)
        rows = max(1, h // 46)
        cw, ch = w / cols, h / rows
        for c in range(cols):
            for r in range(rows):
                b += house(x + c * cw + 5, y + r * ch + 6, cw - 10, ch - 12,
                           roofs[(i + c + 2 * r) % len(roofs)])
    # The mosque with its green dome and the field where boys play football.
    b += ['<rect x="470" y="228" width="100" height="50" rx="4" fill="#f2efe6"/>',
          '<circle cx="520" cy="232" r="24" fill="#3f8f4a"/>',
          '<rect x="578" y="214" width="12" height="64" fill="#f2efe6"/>',
          '<circle cx="584" cy="210" r="7" fill="#3f8f4a"/>']
    b += ['<rect x="820" y="380" width="90" height="60" rx="6" fill="#8bc34a"/>',
          '<rect x="826" y="386" width="78" height="48" fill="none" stroke="#f2efe6" stroke-width="3"/>',
          '<circle cx="865" cy="410" r="10" fill="none" stroke="#f2efe6" stroke-width="3"/>']
    # The alleys: a dark edge, the paving, a dashed middle line; the trail's lime dots read on
    # the paving.
    for a, bb, bends in ROADS:
        pts = road_points(a, bb, bends)
        d = "M" + " L".join(f"{x} {y}" for x, y in pts)
        b.append(f'<path d="{d}" stroke="#4f4a3e" stroke-width="24" fill="none" stroke-linecap="round" stroke-linejoin="round"/>')
    for a, bb, bends in ROADS:
        pts = road_points(a, bb, bends)
        d = "M" + " L".join(f"{x} {y}" for x, y in pts)
        b.append(f'<path d="{d}" stroke="#8c8370" stroke-width="17" fill="none" stroke-linecap="round" stroke-linejoin="round"/>')
    for a, bb, bends in ROADS:
        pts = road_points(a, bb, bends)
        d = "M" + " L".join(f"{x} {y}" for x, y in pts)
        b.append(f'<path d="{d}" stroke="#d8cfb6" stroke-width="2" stroke-dasharray="8 10" fill="none"/>')
    # Junction paving, and the taxi base: a shelter with a green roof.
    for x, y in NODES:
        b.append(f'<circle cx="{x}" cy="{y}" r="10" fill="#8c8370"/>')
    b += ['<rect x="40" y="488" width="100" height="34" rx="4" fill="#f2efe6"/>',
          '<rect x="34" y="482" width="112" height="14" rx="4" fill="#107a4e"/>',
          '<rect x="54" y="500" width="16" height="16" fill="#2b2d33"/>',
          '<rect x="80" y="500" width="16" height="16" fill="#2b2d33"/>',
          '<rect x="106" y="500" width="16" height="16" fill="#2b2d33"/>']
    # A compass rose in the bottom right corner.
    b += ['<circle cx="960" cy="490" r="24" fill="#f2efe6" stroke="#6b6454" stroke-width="3"/>',
          '<path d="M960 470 L967 490 L960 486 L953 490 Z" fill="#d9463b"/>',
          '<path d="M960 510 L967 490 L960 494 L953 490 Z" fill="#6b6454"/>']
    return svg(1000, 528, b)


def map_rider():
    """The rider seen from above, the bike's front at the top."""
    b = ['<ellipse cx="36" cy="40" rx="14" ry="30" fill="#00000030"/>',
         '<rect x="30" y="4" width="12" height="16" rx="5" fill="#2b2d33"/>',
         '<rect x="30" y="52" width="12" height="16" rx="5" fill="#2b2d33"/>',
         '<rect x="24" y="14" width="24" height="44" rx="10" fill="#107a4e"/>',
         '<rect x="14" y="16" width="44" height="6" rx="3" fill="#2b2d33"/>',
         '<ellipse cx="36" cy="38" rx="15" ry="12" fill="#ffdc3a"/>',
         '<circle cx="36" cy="34" r="10" fill="#107a4e"/>',
         '<rect x="30" y="26" width="12" height="5" rx="2" fill="#a8dcea"/>']
    return svg(72, 72, b)


def pickup_pin():
    b = ['<ellipse cx="24" cy="60" rx="10" ry="3" fill="#00000040"/>',
         '<path d="M24 60 Q4 34 4 22 Q4 2 24 2 Q44 2 44 22 Q44 34 24 60 Z" fill="#d9463b"/>',
         '<circle cx="24" cy="22" r="13" fill="#fff2d5"/>',
         '<circle cx="24" cy="17" r="5" fill="#29302a"/>',
         '<path d="M15 30 Q24 20 33 30 Z" fill="#29302a"/>']
    return svg(48, 64, b)


def direction_arrow():
    """White, so the plate's colour tints it; it points down before it is turned (the HUD adds
    a quarter turn to the angle toward the passenger)."""
    b = ['<path d="M64 122 L116 58 L82 58 L82 6 L46 6 L46 58 L12 58 Z" fill="#ffffff"/>']
    return svg(128, 128, b)


# ---- the passengers -------------------------------------------------------------------------

W, H = 200, 400  # 1 x 2 world units at 200 pixels a unit
SEAT_Y = 280      # the seated poses' hips: 30 % up from the bottom, where the pivot sits


def head(b, cx, cy, p, nod=0):
    skin = p["skin"]
    cy += nod
    if p["hair"] == "long":
        b.append(f'<path d="M{cx - 30} {cy - 8} Q{cx - 34} {cy + 80} {cx - 40} {cy + 120} L{cx + 10} {cy + 110} Q{cx + 4} {cy + 40} {cx + 22} {cy - 8} Z" fill="{p["hairColour"]}"/>')
    if p["hair"] == "hijab":
        b.append(f'<path d="M{cx - 34} {cy} Q{cx - 34} {cy - 40} {cx} {cy - 40} Q{cx + 34} {cy - 40} {cx + 34} {cy} L{cx + 38} {cy + 52} L{cx - 38} {cy + 52} Z" fill="{p["hairColour"]}"/>')
        b.append(f'<ellipse cx="{cx + 6}" cy="{cy + 2}" rx="20" ry="24" fill="{skin}"/>')
    else:
        b.append(f'<circle cx="{cx}" cy="{cy}" r="28" fill="{skin}"/>')
        if p["hair"] == "short":
            b.append(f'<path d="M{cx - 29} {cy - 2} Q{cx - 26} {cy - 34} {cx + 4} {cy - 32} Q{cx + 28} {cy - 30} {cx + 28} {cy - 12} L{cx - 10} {cy - 14} Q{cx - 16} {cy + 4} {cx - 29} {cy - 2} Z" fill="{p["hairColour"]}"/>')
        elif p["hair"] == "peci":
            b.append(f'<rect x="{cx - 26}" y="{cy - 38}" width="52" height="22" rx="4" fill="{p["hairColour"]}"/>')
        elif p["hair"] == "cap":
            b.append(f'<path d="M{cx - 29} {cy - 8} Q{cx} {cy - 46} {cx + 29} {cy - 8} Z" fill="{p["hairColour"]}"/>')
            b.append(f'<rect x="{cx}" y="{cy - 14}" width="40" height="8" rx="4" fill="{p["hairColour"]}"/>')
        elif p["hair"] == "long":
            b.append(f'<path d="M{cx - 30} {cy - 4} Q{cx - 20} {cy - 38} {cx + 8} {cy - 32} Q{cx + 30} {cy - 26} {cx + 28} {cy - 6} Q{cx + 10} {cy - 18} {cx - 30} {cy - 4} Z" fill="{p["hairColour"]}"/>')
    # Facing right: one eye, the nose's edge and a mouth.
    b.append(f'<circle cx="{cx + 14}" cy="{cy - 2}" r="3.5" fill="#29302a"/>')
    b.append(f'<path d="M{cx + 8} {cy + 14} Q{cx + 16} {cy + 18} {cx + 22} {cy + 12}" stroke="#7a3b2a" stroke-width="3" fill="none"/>')


def torso(b, cx, top, p, height=120):
    b.append(f'<rect x="{cx - 26}" y="{top}" width="52" height="{height}" rx="16" fill="{p["top"]}"/>')
    if p.get("stripe"):
        b.append(f'<rect x="{cx - 26}" y="{top + height * 0.45:.0f}" width="52" height="10" fill="{p["stripe"]}"/>')
    if p.get("bag") == "backpack":
        b.append(f'<rect x="{cx - 44}" y="{top + 10}" width="22" height="62" rx="8" fill="{p["bagColour"]}"/>')


def arm(b, x, y, angle, p, length=92):
    b.append(f'<g transform="rotate({angle} {x} {y})"><rect x="{x - 9}" y="{y}" width="18" height="{length}" rx="9" fill="{p["top"]}"/>'
             f'<circle cx="{x}" cy="{y + length}" r="9" fill="{p["skin"]}"/></g>')


def leg(b, x, y, angle, p, length=120):
    colour = p["bottom"]
    b.append(f'<g transform="rotate({angle} {x} {y})"><rect x="{x - 11}" y="{y}" width="22" height="{length}" rx="9" fill="{colour}"/>'
             f'<rect x="{x - 12}" y="{y + length - 12}" width="34" height="14" rx="6" fill="{p["shoes"]}"/></g>')


def skirt(b, cx, y, p, spread=0):
    b.append(f'<path d="M{cx - 28} {y} L{cx + 28} {y} L{cx + 34 + spread} {y + 110} L{cx - 34 - spread} {y + 110} Z" fill="{p["bottom"]}"/>')


def ghost_gown(b, cx, y, p, sway=0):
    b.append(f'<path d="M{cx - 30} {y} L{cx + 30} {y} Q{cx + 44} {y + 120} {cx + 40 + sway} {y + 190} Q{cx + 20} {y + 176} {cx} {y + 192} Q{cx - 20} {y + 178} {cx - 40 + sway} {y + 190} Q{cx - 44} {y + 120} {cx - 30} {y} Z" fill="{p["top"]}"/>')


def standing(p, frame, walk=None):
    """Standing (frame 0 or 1: the second waves a hand) or walking (walk = phase 0..3)."""
    b = []
    cx = 100
    gown = p.get("gown")
    if gown:
        sway = (-6, 6)[frame] if walk is None else (-8, 0, 8, 0)[walk]
        ghost_gown(b, cx, 140, p, sway)
        arm(b, cx - 8, 150, 10, p)
        arm(b, cx + 8, 150, -30 if frame else -16, p)
        head(b, cx, 100, p)
        return svg(W, H, b)
    swing = 0 if walk is None else (24, 0, -24, 0)[walk]
    if p["bottom_kind"] == "skirt":
        leg(b, cx - 8, 250, swing * 0.5, p, 130)
        leg(b, cx + 8, 250, -swing * 0.5, p, 130)
        skirt(b, cx, 230, p, 4 if walk is not None else 0)
    else:
        leg(b, cx - 6, 250, swing, p, 136)
        leg(b, cx + 6, 250, -swing, p, 136)
    torso(b, cx, 128, p)
    if walk is None:
        arm(b, cx - 6, 140, 8, p)
        arm(b, cx + 10, 140, -150 if frame else -12, p)
    else:
        arm(b, cx, 140, -swing * 0.8, p)
    if p.get("bag") == "handbag" and walk is None and not frame:
        b.append(f'<rect x="{cx + 22}" y="226" width="30" height="26" rx="6" fill="{p["bagColour"]}"/>')
    head(b, cx, 96, p, 0 if walk is None else (0, -3, 0, -3)[walk])
    return svg(W, H, b)


def seated(p, frame):
    """Astride the pillion, facing right: thighs forward, shins hanging to the peg."""
    b = []
    cx = 96
    if p.get("gown"):
        b.append(f'<path d="M{cx - 30} 170 L{cx + 30} 170 L{cx + 66} {SEAT_Y + 10} L{cx + 50} {SEAT_Y + 90} L{cx - 30} {SEAT_Y + 60} Z" fill="{p["top"]}"/>')
    else:
        b.append(f'<rect x="{cx - 14}" y="{SEAT_Y - 14}" width="86" height="28" rx="12" fill="{p["bottom"]}"/>')
        b.append(f'<rect x="{cx + 54}" y="{SEAT_Y - 4}" width="24" height="88" rx="10" fill="{p["bottom"]}"/>')
        b.append(f'<rect x="{cx + 54}" y="{SEAT_Y + 76}" width="36" height="14" rx="6" fill="{p["shoes"]}"/>')
        if p["bottom_kind"] == "skirt":
            b.append(f'<path d="M{cx - 28} {SEAT_Y - 24} L{cx + 40} {SEAT_Y - 24} L{cx + 62} {SEAT_Y + 20} L{cx - 30} {SEAT_Y + 20} Z" fill="{p["bottom"]}"/>')
    torso(b, cx, SEAT_Y - 140, p, 130)
    arm(b, cx + 6, SEAT_Y - 126, -40 if frame else -50, p, 84)
    head(b, cx + 4, SEAT_Y - 168, p, 3 if frame else 0)
    return svg(W, H, b)


def fallen(p):
    """Flat on the road after the fall, head to the left."""
    b = []
    y = 370
    b.append(f'<rect x="64" y="{y - 26}" width="110" height="44" rx="16" fill="{p["top"]}"/>')
    b.append(f'<rect x="170" y="{y - 20}" width="28" height="34" rx="10" fill="{p["bottom"]}"/>')
    b.append(f'<circle cx="40" cy="{y - 6}" r="26" fill="{p["skin"]}"/>')
    if p["hair"] in ("short", "cap", "peci", "long", "hijab"):
        b.append(f'<path d="M16 {y - 10} Q22 {y - 34} 44 {y - 32} L40 {y - 12} Z" fill="{p["hairColour"]}"/>')
    b.append(f'<path d="M30 {y - 12} L38 {y - 4} M38 {y - 12} L30 {y - 4}" stroke="#29302a" stroke-width="3"/>')
    # Stars over the dazed head.
    for sx, sy in ((30, y - 60), (58, y - 72), (82, y - 58)):
        b.append(f'<path d="M{sx} {sy - 8} L{sx + 3} {sy - 2} L{sx + 9} {sy} L{sx + 3} {sy + 2} L{sx} {sy + 8} L{sx - 3} {sy + 2} L{sx - 9} {sy} L{sx - 3} {sy - 2} Z" fill="#ffdc3a"/>')
    return svg(W, H, b)


PASSENGERS = [
    dict(id="BuSari", name="Bu Sari", skin="#c98e5c", hair="hijab", hairColour="#3f8f4a",
         top="#b44f2c", stripe="#f2c14e", bottom="#5a3b2a", bottom_kind="skirt", shoes="#2b2d33",
         bag="handbag", bagColour="#6d4429"),
    dict(id="PakUjang", name="Pak Ujang", skin="#a8744a", hair="peci", hairColour="#2b2d33",
         top="#2f6fb5", bottom="#4b5058", bottom_kind="trousers", shoes="#1f2126", male=True),
    dict(id="MbakDewi", name="Mbak Dewi", skin="#e0a878", hair="long", hairColour="#2b1d16",
         top="#f2efe6", stripe="#2f6fb5", bottom="#2b2d33", bottom_kind="skirt", shoes="#b44f2c",
         bag="handbag", bagColour="#d9463b"),
    dict(id="MasBayu", name="Mas Bayu", skin="#c98e5c", hair="cap", hairColour="#d9463b",
         top="#3f8f4a", bottom="#2f4f7a", bottom_kind="trousers", shoes="#f2efe6",
         bag="backpack", bagColour="#f2c14e", male=True),
    dict(id="NengRina", name="Neng Rina", skin="#e0a878", hair="hijab", hairColour="#f2efe6",
         top="#f2efe6", bottom="#8d2f2f", bottom_kind="skirt", shoes="#2b2d33",
         bag="backpack", bagColour="#2f6fb5"),
    dict(id="HajiDullah", name="Haji Dullah", skin="#a8744a", hair="peci", hairColour="#f2efe6",
         top="#f2efe6", stripe="#c9b27a", bottom="#6f7f8f", bottom_kind="trousers",
         shoes="#6d4429", male=True, scale=1.08),
    dict(id="BangJefri", name="Bang Jefri", skin="#8d5a3b", hair="short", hairColour="#1f2126",
         top="#2b2d33", stripe="#ffdc3a", bottom="#2b2d33", bottom_kind="trousers",
         shoes="#1f2126", male=True, noFallen=True),
    dict(id="MbakKunti", name="Mbak Kunti", skin="#e8e4dc", hair="long", hairColour="#141414",
         top="#f7f5ef", bottom="#f7f5ef", bottom_kind="skirt", shoes="#f7f5ef", gown=True,
         night=True, glides=True, noWalk=True, noFallen=True, scale=1.16),
]


def write(path, text):
    full = os.path.join(OUT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(text)


def main():
    write("KampungMap.svg", kampung_map())
    write("MapRider.svg", map_rider())
    write("PickupPin.svg", pickup_pin())
    write("DirectionArrow.svg", direction_arrow())
    write("Routes.json", json.dumps(routes(), indent=1) + "\n")
    rows = []
    for p in PASSENGERS:
        base = f"OjolPickup/Passengers/{p['id']}"
        write(f"Passengers/{p['id']}/Waiting.svg", standing(p, 0))
        write(f"Passengers/{p['id']}/WaitingAlternate.svg", standing(p, 1))
        write(f"Passengers/{p['id']}/Seated.svg", seated(p, 0))
        write(f"Passengers/{p['id']}/SeatedAlternate.svg", seated(p, 1))
        row = {"displayName": p["name"], "waiting": base + "/Waiting",
               "waitingAlternate": base + "/WaitingAlternate", "seated": base + "/Seated",
               "seatedAlternate": base + "/SeatedAlternate", "fallen": "", "walking": [],
               "glides": bool(p.get("glides")), "male": bool(p.get("male")),
               "afterMidnightOnly": bool(p.get("night")), "scaleOverride": p.get("scale", 1.12)}
        if not p.get("noFallen"):
            write(f"Passengers/{p['id']}/Fallen.svg", fallen(p))
            row["fallen"] = base + "/Fallen"
        if not p.get("noWalk"):
            for i in range(4):
                write(f"Passengers/{p['id']}/Walk{i}.svg", standing(p, 0, walk=i))
                row["walking"].append(base + f"/Walk{i}")
        rows.append(row)
    write("Passenger.json", json.dumps({"passengers": rows}, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
