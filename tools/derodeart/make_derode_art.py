#!/usr/bin/env python3
"""Draws the taxi street "Derode" as flat SVGs in the outskirts street's style: seven 24-unit
ground segments (road, gutter, kerb and pavement, each with its own patches, drains and
marks, and nothing that reads wrong when mirrored) and the six storefront kinds open and shut.
Run it from the repository root; it rewrites assets/world/derode/."""

import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "areaart"))
import make_area_art  # noqa: E402
from make_area_art import shop, sign_text, svg, window  # noqa: E402

# Letters the area signs never needed.
make_area_art.GLYPHS.setdefault("F", ["11111", "10000", "10000", "11110", "10000", "10000", "10000"])
make_area_art.GLYPHS.setdefault("C", ["01111", "10000", "10000", "10000", "10000", "10000", "01111"])

OUT = "assets/world/derode"
PPU = 100  # pixels a world unit, as the street draws them

# The ground band of a segment, bottom up in world units from y -5.6: road to -2.82, the
# gutter, the kerb at -2.62 and the pavement up to the fronts at -1.52.
SEG_W, SEG_H = 24 * PPU, 408


def y_of(world_y):
    """Pixel row of a world height on the segment picture."""
    return round((-1.52 - world_y) * PPU)


def segment(index):
    road_top = y_of(-2.82)
    kerb_top, kerb_bottom = y_of(-2.42), y_of(-2.62)
    b = [f'<rect x="0" y="{road_top}" width="{SEG_W}" height="{SEG_H - road_top}" fill="#4a4d55"/>',
         f'<rect x="0" y="0" width="{SEG_W}" height="{kerb_top}" fill="#cfc8b6"/>',
         f'<rect x="0" y="{kerb_top}" width="{SEG_W}" height="{kerb_bottom - kerb_top}" fill="#9aa0a8"/>',
         f'<rect x="0" y="{kerb_bottom}" width="{SEG_W}" height="{road_top - kerb_bottom + 4}" fill="#2f3238"/>']
    # Pavement slabs, a different rhythm per segment.
    slab = 120 + 20 * (index % 3)
    for x in range(0, SEG_W, slab):
        b.append(f'<rect x="{x}" y="0" width="4" height="{kerb_top}" fill="#b9b2a2"/>')
    b.append(f'<rect x="0" y="{kerb_top // 2}" width="{SEG_W}" height="3" fill="#b9b2a2"/>')
    # Kerb stones painted in turns, as on a busy street.
    for i, x in enumerate(range(0, SEG_W, 100)):
        c = "#f2efe6" if i % 2 == 0 else "#2b2d33"
        b.append(f'<rect x="{x}" y="{kerb_top}" width="100" height="{kerb_bottom - kerb_top}" fill="{c}"/>')
    # The lane line, symmetric about the segment's middle so the mirrored copy joins.
    lane = y_of(-3.0 - 0.425 * 2)
    for x in range(60, SEG_W, 300):
        b.append(f'<rect x="{x}" y="{lane}" width="180" height="10" fill="#e9e3d2"/>')
    # The road's own wear: tar patches, a manhole, drain grates in the gutter.
    rnd = random.Random(7300 + index)
    for _ in range(3 + index % 3):
        x = rnd.randrange(100, SEG_W - 300)
        y = rnd.randrange(road_top + 40, SEG_H - 60)
        w = rnd.randrange(120, 260)
        h = rnd.randrange(24, 50)
        b.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="10" fill="#42454c"/>')
    for _ in range(8):
        x = rnd.randrange(40, SEG_W - 40)
        y = rnd.randrange(road_top + 20, SEG_H - 10)
        b.append(f'<circle cx="{x}" cy="{y}" r="3" fill="#5a5e66"/>')
    mx = rnd.randrange(400, SEG_W - 400)
    b.append(f'<ellipse cx="{mx}" cy="{SEG_H - 90}" rx="70" ry="20" fill="#3a3d44"/>')
    b.append(f'<ellipse cx="{mx}" cy="{SEG_H - 90}" rx="58" ry="14" fill="#55585f"/>')
    for gx in (300 + 150 * index, SEG_W - 420 - 110 * index):
        b.append(f'<rect x="{gx}" y="{kerb_bottom + 4}" width="90" height="14" fill="#1f2126"/>')
        for k in range(6):
            b.append(f'<rect x="{gx + 6 + k * 14}" y="{kerb_bottom + 6}" width="6" height="10" fill="#50545c"/>')
    # Something on the pavement: a bench, a planter, a hydrant, a bin.
    props = [("#3f8f4a", 60, 34), ("#b44f2c", 40, 46), ("#2f6fb5", 70, 24), ("#6d4429", 110, 20)]
    colour, w, h = props[index % len(props)]
    px = 200 + (index * 331) % (SEG_W - 400)
    b.append(f'<rect x="{px}" y="{kerb_top // 2 - h + 8}" width="{w}" height="{h}" rx="6" fill="{colour}"/>')
    return svg(SEG_W, SEG_H, b)


def chain_store(letters, band, ink, stripe, closed):
    """A minimarket: a glass front under a coloured band with its name."""
    w, h = 700, 450
    b = [f'<rect x="10" y="40" width="{w-20}" height="{h-40}" fill="#f4f1e8"/>',
         f'<rect x="0" y="40" width="{w}" height="110" fill="{band}"/>',
         f'<rect x="0" y="150" width="{w}" height="16" fill="{stripe}"/>',
         sign_text(letters, w / 2, 70, 7 if len(letters) < 9 else 6, ink),
         f'<rect x="0" y="{h-30}" width="{w}" height="30" fill="#cfc8b6"/>']
    top, bottom = 190, h - 30
    if closed:
        b.append(f'<rect x="40" y="{top}" width="{w-80}" height="{bottom-top}" fill="#8d939c"/>')
        for y in range(top + 14, bottom, 22):
            b.append(f'<rect x="40" y="{y}" width="{w-80}" height="6" fill="#6f757e"/>')
    else:
        b.append(f'<rect x="40" y="{top}" width="{w-80}" height="{bottom-top}" fill="#9fd3ec"/>')
        for x in range(60, w - 80, 70):
            for y, c in ((top + 30, band), (top + 90, stripe), (top + 150, "#8bc34a")):
                b.append(f'<rect x="{x}" y="{y}" width="40" height="36" rx="4" fill="{c}"/>')
        b.append(f'<rect x="{w/2-60:g}" y="{top}" width="120" height="{bottom-top}" fill="#c9e6f5"/>')
        b.append(f'<rect x="{w/2-2:g}" y="{top}" width="4" height="{bottom-top}" fill="#7fa8bf"/>')
    for x in range(40, w - 39, 155):
        b.append(f'<rect x="{x}" y="{top}" width="8" height="{bottom-top}" fill="#d6d2c6"/>')
    return svg(w, h, b)


def plain_front(closed):
    """A shophouse whose ground floor is someone's home: the same by day and night but for
    the light in its windows."""
    w, h = 560, 560
    b = [f'<rect x="20" y="30" width="{w-40}" height="{h-30}" fill="#e3d6c2"/>',
         f'<rect x="0" y="20" width="{w}" height="24" fill="#8c5a38"/>',
         f'<rect x="20" y="260" width="{w-40}" height="18" fill="#b9a88e"/>',
         f'<rect x="0" y="{h-30}" width="{w}" height="30" fill="#cfc8b6"/>']
    b += window(60, 80, 160, 140, lit=closed)
    b += window(w - 220, 80, 160, 140, lit=closed)
    b += [f'<rect x="{w/2-70:g}" y="320" width="140" height="{h-350}" fill="#f4efe2"/>',
          f'<rect x="{w/2-62:g}" y="328" width="124" height="{h-358}" fill="#7a4a3a"/>',
          f'<circle cx="{w/2+40:g}" cy="{h-130}" r="6" fill="#e6c35c"/>']
    b += window(50, 330, 120, 110, lit=closed)
    b += window(w - 170, 330, 120, 110, lit=closed)
    return svg(w, h, b)


def workshop_bay(closed):
    """The roadside mechanic's bay: a concrete floor under a tin roof, tyres stacked."""
    w, h = 620, 445
    b = [f'<rect x="20" y="90" width="{w-40}" height="{h-90}" fill="#cfd6de"/>',
         f'<polygon points="0,100 30,40 {w-30},40 {w},100" fill="#7a8794"/>',
         f'<rect x="{w/2-150:g}" y="110" width="300" height="66" rx="6" fill="#2b2d33"/>',
         sign_text("TAMBAL BAN", w / 2, 126, 4, "#ffd23f"),
         f'<rect x="0" y="{h-30}" width="{w}" height="30" fill="#cfc8b6"/>']
    top, bottom = 200, h - 30
    if closed:
        b.append(f'<rect x="50" y="{top}" width="{w-100}" height="{bottom-top}" fill="#8d939c"/>')
        for y in range(top + 14, bottom, 22):
            b.append(f'<rect x="50" y="{y}" width="{w-100}" height="6" fill="#6f757e"/>')
    else:
        b.append(f'<rect x="50" y="{top}" width="{w-100}" height="{bottom-top}" fill="#4b5058"/>')
        b.append(f'<rect x="50" y="{bottom-20}" width="{w-100}" height="20" fill="#9aa3ad"/>')
        for i in range(4):
            cy = bottom - 40 - i * 36
            b.append(f'<ellipse cx="110" cy="{cy}" rx="44" ry="16" fill="#1f2126"/>')
            b.append(f'<ellipse cx="110" cy="{cy}" rx="18" ry="6" fill="#4b5058"/>')
        b.append(f'<rect x="{w-200}" y="{top+30}" width="120" height="70" fill="#d9463b"/>')
        for k in range(4):
            b.append(f'<rect x="{w-190 + k*28}" y="{top+44}" width="12" height="40" fill="#f2c14e"/>')
    return svg(w, h, b)


def wheel(cx, cy, tyre, rim):
    return [f'<circle cx="{cx:g}" cy="{cy:g}" r="{tyre:g}" fill="#1f2126"/>',
            f'<circle cx="{cx:g}" cy="{cy:g}" r="{rim:g}" fill="#9aa3ad"/>',
            f'<circle cx="{cx:g}" cy="{cy:g}" r="{rim * 0.35:g}" fill="#4b5058"/>',
            f'<rect x="{cx - rim * 0.1:g}" y="{cy - rim:g}" width="{rim * 0.2:g}" height="{rim * 2:g}" fill="#6f757e"/>',
            f'<rect x="{cx - rim:g}" y="{cy - rim * 0.1:g}" width="{rim * 2:g}" height="{rim * 0.2:g}" fill="#6f757e"/>']


# Where the wheels sit in the traffic pictures, as the street turns them: centre (x, y from the
# top) and the tyre and rim radii, in a picture 1774 (cars) or 1536 (motorcycles) wide.
CAR_WHEELS = {0: ((328, 680), (1387, 680), 130, 104), 1: ((385, 674), (1405, 674), 130, 104),
              2: ((549, 753), (1467, 753), 117, 91), 3: ((305, 691), (1400, 691), 132, 99)}
MOTO_WHEELS = {0: ((221, 891), (600, 886), 73, 56), 1: ((935, 881), (1304, 883), 83, 61)}


def car(body, roof, variant, pickup=False):
    """A car seen from the side, nose to the left (the street mirrors it to drive right)."""
    w = 340
    k = w / 1774
    (fx, fy), (rx, ry), tyre, rim = CAR_WHEELS[variant]
    fx, fy, rx, ry, tyre, rim = (v * k for v in (fx, fy, rx, ry, tyre, rim))
    h = round(fy + tyre + 4)
    base = fy + 6  # the sill runs just below the axles, the wheels in their arches
    b = [f'<rect x="8" y="{base - 62:g}" width="{w-16}" height="62" rx="18" fill="{body}"/>',
         f'<rect x="8" y="{base - 20:g}" width="{w-16}" height="12" fill="#00000022"/>',
         f'<rect x="14" y="{base - 38:g}" width="18" height="12" rx="4" fill="#ffd23f"/>',
         f'<rect x="{w-30}" y="{base - 38:g}" width="16" height="12" rx="4" fill="#d9463b"/>']
    top = base - 62
    if pickup:
        b += [f'<path d="M52 {top + 2:g} L84 {top - 40:g} H170 L178 {top + 2:g} Z" fill="{roof}"/>',
              f'<path d="M64 {top:g} L90 {top - 32:g} H160 L164 {top:g} Z" fill="#9fd3ec"/>',
              f'<rect x="186" y="{top - 16:g}" width="{w-200}" height="18" fill="{roof}"/>']
    else:
        b += [f'<path d="M64 {top + 2:g} L104 {top - 42:g} H236 L282 {top + 2:g} Z" fill="{roof}"/>',
              f'<path d="M80 {top:g} L110 {top - 34:g} H166 V{top:g} Z" fill="#9fd3ec"/>',
              f'<path d="M176 {top:g} V{top - 34:g} H230 L266 {top:g} Z" fill="#9fd3ec"/>']
    for cx in (fx, rx):
        b.append(f'<circle cx="{cx:g}" cy="{fy:g}" r="{tyre + 5:g}" fill="#2b2d33"/>')
    b += wheel(fx, fy, tyre, rim) + wheel(rx, ry, tyre, rim)
    return svg(w, h, b)


def motorcycle(body, rider_shirt, variant):
    """A motorcycle with its rider, nose to the left, in the part of its picture the wheel
    table gives it."""
    w = 520
    k = w / 1536
    (fx, fy), (rx, ry), tyre, rim = MOTO_WHEELS[variant]
    fx, fy, rx, ry, tyre, rim = (v * k for v in (fx, fy, rx, ry, tyre, rim))
    h = round(max(fy, ry) + tyre + 4)
    span = rx - fx
    seat = fy - tyre * 1.2

    def X(u):  # along the bike, 0 at the front axle, 1 at the rear
        return fx + u * span

    b = [f'<path d="M{X(-0.1):g} {fy - 4:g} Q{X(0.1):g} {seat - 6:g} {X(0.35):g} {seat - 4:g} '
         f'H{X(0.95):g} Q{X(1.15):g} {seat:g} {X(1.15):g} {fy - 4:g} Z" fill="{body}"/>',
         f'<rect x="{X(0.35):g}" y="{seat - 14:g}" width="{0.6 * span:g}" height="12" rx="6" fill="#2b2d33"/>',
         f'<path d="M{X(-0.02):g} {fy:g} L{X(0.12):g} {seat - 40:g} L{X(0.2):g} {seat - 36:g} L{X(0.08):g} {fy:g} Z" fill="#4b5058"/>',
         f'<rect x="{X(0.02):g}" y="{seat - 48:g}" width="{0.22 * span:g}" height="8" rx="4" fill="#2b2d33"/>',
         f'<path d="M{X(0.42):g} {seat - 10:g} L{X(0.5):g} {seat - 78:g} Q{X(0.62):g} {seat - 88:g} {X(0.74):g} {seat - 76:g} L{X(0.78):g} {seat - 10:g} Z" fill="{rider_shirt}"/>',
         f'<path d="M{X(0.52):g} {seat - 66:g} L{X(0.16):g} {seat - 44:g} L{X(0.2):g} {seat - 36:g} L{X(0.56):g} {seat - 52:g} Z" fill="{rider_shirt}"/>',
         f'<rect x="{X(0.5):g}" y="{seat - 14:g}" width="{0.14 * span:g}" height="{fy - seat + 6:g}" rx="6" fill="#2f3a52"/>',
         f'<circle cx="{X(0.6):g}" cy="{seat - 100:g}" r="17" fill="#d9463b"/>',
         f'<rect x="{X(0.46):g}" y="{seat - 104:g}" width="20" height="10" rx="4" fill="#2b2d33"/>']
    b += wheel(fx, fy, tyre, rim) + wheel(rx, ry, tyre, rim)
    return svg(w, h, b)


def pothole():
    w, h = 240, 130
    return svg(w, h, [f'<ellipse cx="{w/2}" cy="{h/2}" rx="{w/2 - 2}" ry="{h/2 - 2}" fill="#3a3d44"/>',
                      f'<ellipse cx="{w/2}" cy="{h/2 + 6}" rx="{w/2 - 22}" ry="{h/2 - 20}" fill="#25272c"/>',
                      f'<ellipse cx="{w/2 - 20}" cy="{h/2 + 10}" rx="40" ry="12" fill="#4f6e86" opacity="0.6"/>'])


def speed_bump():
    w, h = 160, 260
    b = [f'<rect x="10" y="0" width="{w-20}" height="{h}" rx="40" fill="#e9e3d2"/>']
    for y in range(10, h - 20, 60):
        b.append(f'<rect x="10" y="{y}" width="{w-20}" height="30" fill="#2b2d33"/>')
    b.append(f'<rect x="10" y="0" width="{w-20}" height="{h}" rx="40" fill="none" stroke="#9aa0a8" stroke-width="6"/>')
    return svg(w, h, b)


def bowo(arm_angle=None, portrait=False):
    """Pak Bowo in his grey overalls and cap; with a wrench raised at `arm_angle` degrees."""
    w, h = (220, 220) if portrait else (180, 400)
    head_cx, head_cy = (110, 100) if portrait else (90, 70)
    b = []
    if not portrait:
        b += ['<rect x="56" y="300" width="30" height="96" rx="8" fill="#4b5058"/>',
              '<rect x="96" y="300" width="30" height="96" rx="8" fill="#4b5058"/>',
              '<rect x="48" y="384" width="42" height="16" rx="6" fill="#2b2d33"/>',
              '<rect x="92" y="384" width="42" height="16" rx="6" fill="#2b2d33"/>',
              '<rect x="46" y="120" width="90" height="190" rx="22" fill="#6f7f8f"/>',
              '<rect x="80" y="150" width="22" height="14" rx="3" fill="#f2c14e"/>',
              '<rect x="46" y="230" width="90" height="10" fill="#4b5058"/>']
        if arm_angle is None:
            b += ['<rect x="28" y="130" width="24" height="110" rx="10" fill="#6f7f8f"/>',
                  '<rect x="130" y="130" width="24" height="110" rx="10" fill="#6f7f8f"/>',
                  '<circle cx="40" cy="246" r="12" fill="#c98e5c"/>',
                  '<circle cx="142" cy="246" r="12" fill="#c98e5c"/>']
        else:
            b += ['<rect x="28" y="130" width="24" height="110" rx="10" fill="#6f7f8f"/>',
                  '<circle cx="40" cy="246" r="12" fill="#c98e5c"/>',
                  f'<g transform="rotate({arm_angle} 142 140)">'
                  '<rect x="130" y="130" width="24" height="100" rx="10" fill="#6f7f8f"/>'
                  '<circle cx="142" cy="236" r="12" fill="#c98e5c"/>'
                  '<rect x="136" y="236" width="12" height="56" rx="4" fill="#c9ced6"/>'
                  '<circle cx="142" cy="296" r="14" fill="none" stroke="#c9ced6" stroke-width="8"/>'
                  '</g>']
        b += ['<rect x="78" y="100" width="26" height="26" fill="#c98e5c"/>']
    else:
        b += [f'<rect x="30" y="170" width="160" height="60" rx="30" fill="#6f7f8f"/>',
              f'<rect x="96" y="150" width="28" height="30" fill="#c98e5c"/>']
    r = 44 if portrait else 36
    b += [f'<circle cx="{head_cx}" cy="{head_cy}" r="{r}" fill="#c98e5c"/>',
          f'<path d="M{head_cx - r} {head_cy - 8} Q{head_cx} {head_cy - r - 30} {head_cx + r} {head_cy - 8} Z" fill="#2f6fb5"/>',
          f'<rect x="{head_cx - 4}" y="{head_cy - 14}" width="{r + 24}" height="10" rx="4" fill="#2f6fb5"/>',
          f'<circle cx="{head_cx + 12}" cy="{head_cy + 2}" r="4" fill="#2b2d33"/>',
          f'<path d="M{head_cx - 14} {head_cy + 20} Q{head_cx + 8} {head_cy + 30} {head_cx + 26} {head_cy + 18}" stroke="#2b2d33" stroke-width="5" fill="none"/>',
          f'<path d="M{head_cx - 24} {head_cy + 22} Q{head_cx} {head_cy + r + 6} {head_cx + 30} {head_cy + 24}" stroke="#6d4429" stroke-width="6" fill="none"/>']
    return svg(w, h, b)


def write(name, text):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(text)


def main():
    os.makedirs(OUT, exist_ok=True)
    for i in range(7):
        write(f"Segment{i}", segment(i))
    write("Traffic0", car("#2f6fb5", "#275d95", 0))
    write("Traffic1", car("#f2efe6", "#d6d2c6", 1))
    write("Traffic2", motorcycle("#d9463b", "#3f8f4a", 0))
    write("Traffic3", motorcycle("#2b2d33", "#f2c14e", 1))
    # Index 4 turns its wheels by the table's third row.
    write("Traffic4", car("#3f8f4a", "#2f6e39", 2, pickup=True))
    os.makedirs(os.path.join(OUT, "PakBowo"), exist_ok=True)
    write("PakBowo/Bowo_Idle", bowo())
    write("PakBowo/Bowo_Portrait", bowo(portrait=True))
    for i, angle in enumerate((-20, -70, -120)):
        write(f"PakBowo/Bowo_Wrench_{i + 1}", bowo(angle))
    write("Pothole", pothole())
    write("SpeedBump", speed_bump())
    for closed, suffix in ((False, "Open"), (True, "Closed")):
        write("Front0" + suffix, plain_front(closed))
        write("Front1" + suffix, chain_store("INDOMARET", "#d9463b", "#f4f1e8", "#ffd23f", closed))
        write("Front2" + suffix, workshop_bay(closed))
        write("Front3" + suffix, chain_store("ALFAMART", "#2f6fb5", "#f4f1e8", "#d9463b", closed))
        write("Front4" + suffix, shop("WarungMakan", 600, 420, "#f6e7cf", "#3f8f4a", "#b44f2c",
                                      "#ffd23f", "WARUNG MAKAN", ["#f05a3c", "#f2c14e", "#8bc34a"],
                                      closed))
        write("Front5" + suffix, shop("WarungKelontong", 600, 440, "#fbe3b8", "#d9463b",
                                      "#3f8f4a", "#f4f1e8", "KELONTONG",
                                      ["#3aa7d9", "#ffd23f", "#f05a3c", "#8bc34a"], closed))


if __name__ == "__main__":
    main()
