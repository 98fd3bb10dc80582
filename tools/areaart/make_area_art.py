#!/usr/bin/env python3
"""Draws the shop fronts, houses and the rented room of the city's areas as flat SVGs in the
outskirts street's style: plain walls, a slanted roof or awning, a dark sign board with block
letters, doors and windows with a lighter frame, and a pavement step. Run it from the
repository root; it rewrites assets/world/areas/."""

import os

OUT = "assets/world/areas"

# 5x7 block letters for the sign boards.
GLYPHS = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "11110", "10001", "10001", "10001", "11110"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "11110", "10000", "10000", "10000", "11111"],
    "G": ["01111", "10000", "10000", "10111", "10001", "10001", "01111"],
    "H": ["10001", "10001", "11111", "10001", "10001", "10001", "10001"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "J": ["00111", "00010", "00010", "00010", "10010", "10010", "01100"],
    "K": ["10001", "10010", "11100", "10010", "10001", "10001", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10001", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "W": ["10001", "10001", "10001", "10101", "10101", "11011", "10001"],
    " ": ["00000"] * 7,
}


def sign_text(text, cx, top, cell, color):
    width = len(text) * 6 * cell - cell
    x0 = cx - width / 2
    d = []
    for i, ch in enumerate(text):
        g = GLYPHS[ch]
        for r, row in enumerate(g):
            for c, bit in enumerate(row):
                if bit == "1":
                    x = x0 + (i * 6 + c) * cell
                    y = top + r * cell
                    d.append(f"M{x:g} {y:g}h{cell}v{cell}h-{cell}Z")
    return f'<path d="{"".join(d)}" fill="{color}"/>'


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n' + "\n".join(body) + "\n</svg>\n")


def window(x, y, w, h, frame="#e9e3d2", glass="#5a7fa0", lit=False):
    g = "#f4d77a" if lit else glass
    return [f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{frame}"/>',
            f'<rect x="{x+6}" y="{y+6}" width="{w-12}" height="{h-12}" fill="{g}"/>',
            f'<rect x="{x + w/2 - 3:g}" y="{y+6}" width="6" height="{h-12}" fill="{frame}"/>']


def shop(name, w, h, wall, roof, sign, sign_color, letters, goods, closed):
    """A shop front with an awning over an open counter, or a rolled-down shutter."""
    b = [f'<rect x="20" y="80" width="{w-40}" height="{h-80}" fill="{wall}"/>',
         f'<rect x="20" y="{h-40}" width="{w-40}" height="40" fill="#cfc8b6"/>',
         f'<polygon points="0,90 40,30 {w-40},30 {w},90" fill="{roof}"/>',
         f'<rect x="0" y="86" width="{w}" height="10" fill="#00000030"/>',
         f'<rect x="{w/2-170:g}" y="100" width="340" height="84" rx="8" fill="#2b2d33"/>',
         f'<rect x="{w/2-166:g}" y="104" width="332" height="76" rx="6" fill="{sign}"/>',
         sign_text(letters, w / 2, 121, 6 if len(letters) < 9 else 4, sign_color)]
    top, bottom = 210, h - 40
    if closed:
        b.append(f'<rect x="60" y="{top}" width="{w-120}" height="{bottom-top}" fill="#8d939c"/>')
        for y in range(top + 14, bottom, 22):
            b.append(f'<rect x="60" y="{y}" width="{w-120}" height="6" fill="#6f757e"/>')
        b.append(f'<rect x="{w/2-40:g}" y="{bottom-16}" width="80" height="10" fill="#4b5058"/>')
    else:
        b.append(f'<rect x="60" y="{top}" width="{w-120}" height="{bottom-top}" fill="#3b3f47"/>')
        b.append(f'<rect x="60" y="{bottom-70}" width="{w-120}" height="70" fill="#8c5a38"/>')
        b.append(f'<rect x="60" y="{bottom-76}" width="{w-120}" height="10" fill="#a9724a"/>')
        for i, color in enumerate(goods * 6):
            x = 80 + i * 46
            if x > w - 110:
                break
            b.append(f'<rect x="{x}" y="{top+24}" width="30" height="40" rx="4" fill="{color}"/>')
            b.append(f'<rect x="{x+4}" y="{top+84}" width="24" height="30" rx="4" fill="{goods[(i+1) % len(goods)]}"/>')
        for x in range(0, w, 80):
            c = roof if (x // 80) % 2 == 0 else "#f2efe6"
            b.append(f'<rect x="{x}" y="188" width="80" height="22" fill="{c}"/>')
    return svg(w, h, b)


def house(w, h, wall, roof, door, fence):
    b = [f'<rect x="30" y="160" width="{w-60}" height="{h-160}" fill="{wall}"/>',
         f'<rect x="30" y="{h-30}" width="{w-60}" height="30" fill="#b9b2a2"/>',
         f'<polygon points="0,170 {w/2:g},40 {w},170" fill="{roof}"/>',
         f'<rect x="{w/2-50:g}" y="{h-166}" width="100" height="136" fill="#e9e3d2"/>',
         f'<rect x="{w/2-44:g}" y="{h-160}" width="88" height="130" fill="{door}"/>',
         f'<circle cx="{w/2+30:g}" cy="{h-96}" r="5" fill="#e6c35c"/>']
    b += window(60, 230, 110, 90)
    b += window(w - 170, 230, 110, 90)
    if fence:
        for x in range(10, w - 10, 26):
            b.append(f'<rect x="{x}" y="{h-80}" width="10" height="80" fill="{fence}"/>')
        b.append(f'<rect x="0" y="{h-70}" width="{w}" height="10" fill="{fence}"/>')
        b.append(f'<rect x="0" y="{h-26}" width="{w}" height="10" fill="{fence}"/>')
    return svg(w, h, b)


def tower(w, h, wall, glass, letters, sign_y):
    """A tall block whose top runs out of the picture above the street; its name board hangs
    low enough to be read from the pavement."""
    b = [f'<rect x="10" y="40" width="{w-20}" height="{h-40}" fill="{wall}"/>',
         f'<rect x="0" y="30" width="{w}" height="20" fill="#00000030"/>',
         f'<rect x="{w/2-150:g}" y="{sign_y}" width="300" height="60" rx="6" fill="#2b2d33"/>',
         sign_text(letters, w / 2, sign_y + 12, 5, "#f4f1e8")]
    for j, y in enumerate(range(60, h - 150, 90)):
        if sign_y - 70 < y < sign_y + 66:
            continue
        for k, x in enumerate(range(40, w - 80, 90)):
            b += window(x, y, 66, 64, frame=wall, glass=glass, lit=(k + 2 * j) % 7 == 3)
    b.append(f'<rect x="{w/2-90:g}" y="{h-140}" width="180" height="140" fill="#2d3b4c"/>')
    b.append(f'<rect x="{w/2-84:g}" y="{h-134}" width="80" height="134" fill="{glass}"/>')
    b.append(f'<rect x="{w/2+4:g}" y="{h-134}" width="80" height="134" fill="{glass}"/>')
    return svg(w, h, b)


def fuel_stall(w, h):
    b = [f'<rect x="40" y="{h-200}" width="{w-80}" height="160" fill="#8c5a38"/>',
         f'<rect x="30" y="{h-210}" width="{w-60}" height="14" fill="#6d4429"/>',
         f'<rect x="{w/2-120:g}" y="{h-330}" width="240" height="70" rx="6" fill="#2b2d33"/>',
         sign_text("BENSIN", w / 2, h - 316, 6, "#ffd23f"),
         f'<rect x="{w/2-4:g}" y="{h-260}" width="8" height="60" fill="#4b5058"/>',
         f'<rect x="0" y="{h-40}" width="{w}" height="40" fill="#cfc8b6"/>']
    for row in range(2):
        for i in range(6):
            x = 60 + i * ((w - 140) / 5)
            y = h - 190 + row * 70
            b.append(f'<rect x="{x:g}" y="{y + 14}" width="30" height="48" rx="6" fill="#f2c14e"/>')
            b.append(f'<rect x="{x + 10:g}" y="{y}" width="10" height="16" fill="#3f8f4a"/>')
    return svg(w, h, b)


def room(w, h):
    """The inside of the rented room: a wall with a window and a poster, the floor, a thin
    mattress, a cupboard and the door out."""
    b = [f'<rect x="0" y="0" width="{w}" height="{h}" fill="#e8dcc2"/>',
         f'<rect x="0" y="0" width="{w}" height="40" fill="#d3c5a8"/>',
         f'<rect x="0" y="{h-260}" width="{w}" height="260" fill="#b98a5e"/>']
    for x in range(0, w, 120):
        b.append(f'<rect x="{x}" y="{h-260}" width="4" height="260" fill="#a27550"/>')
    b.append(f'<rect x="0" y="{h-272}" width="{w}" height="14" fill="#8c5a38"/>')
    b += window(w / 2 - 120, 150, 240, 180, frame="#f4efe2")
    # the door out, on the left
    b += [f'<rect x="110" y="{h-572}" width="200" height="312" fill="#f4efe2"/>',
          f'<rect x="122" y="{h-560}" width="176" height="300" fill="#7a4a3a"/>',
          f'<rect x="140" y="{h-540}" width="140" height="110" fill="#8c5a38"/>',
          f'<rect x="140" y="{h-410}" width="140" height="120" fill="#8c5a38"/>',
          f'<circle cx="280" cy="{h-410}" r="8" fill="#e6c35c"/>']
    # a poster
    b += [f'<rect x="{w/2+220:g}" y="170" width="120" height="160" fill="#2f6fb5"/>',
          f'<circle cx="{w/2+280:g}" cy="230" r="34" fill="#f2c14e"/>',
          f'<rect x="{w/2+236:g}" y="288" width="88" height="14" fill="#f4f1e8"/>']
    # the cupboard
    b += [f'<rect x="{w-330}" y="{h-560}" width="220" height="300" fill="#8c5a38"/>',
          f'<rect x="{w-320}" y="{h-550}" width="96" height="280" fill="#a9724a"/>',
          f'<rect x="{w-216}" y="{h-550}" width="96" height="280" fill="#a9724a"/>',
          f'<rect x="{w-232}" y="{h-430}" width="8" height="40" fill="#e6c35c"/>',
          f'<rect x="{w-216}" y="{h-430}" width="8" height="40" fill="#e6c35c"/>']
    # the mattress on the floor with its pillow
    b += [f'<rect x="{w/2-260:g}" y="{h-300}" width="420" height="60" rx="14" fill="#3aa7d9"/>',
          f'<rect x="{w/2-260:g}" y="{h-300}" width="420" height="18" rx="9" fill="#6cc3ea"/>',
          f'<rect x="{w/2-240:g}" y="{h-326}" width="110" height="36" rx="14" fill="#f4f1e8"/>']
    return svg(w, h, b)


def write(name, text):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(text)


def main():
    os.makedirs(OUT, exist_ok=True)
    shops = [
        ("WartegHighway", 640, 420, "#f2efe6", "#4f7fa8", "#2f6fb5", "#ffd23f", "WARTEG",
         ["#f05a3c", "#8bc34a", "#f2c14e"]),
        ("KelontongHighway", 600, 420, "#fbe3b8", "#d9463b", "#3f8f4a", "#f4f1e8", "TOKO",
         ["#3aa7d9", "#ffd23f", "#f05a3c", "#8bc34a"]),
        ("WartegPerumahan", 600, 420, "#e3efe0", "#3f8f4a", "#b44f2c", "#ffd23f", "WARTEG",
         ["#f2c14e", "#f05a3c", "#8bc34a"]),
        ("Pengepul", 700, 420, "#d8d2c4", "#7a6a58", "#4b5058", "#f2c14e", "BARANG BEKAS",
         ["#9aa3ad", "#8c5a38", "#c9ced6", "#3aa7d9"]),
        ("WartegDerode", 600, 420, "#f6e7cf", "#b44f2c", "#2f6fb5", "#ffd23f", "WARTEG",
         ["#f05a3c", "#f2c14e", "#8bc34a"]),
        ("Bengkel", 700, 420, "#cfd6de", "#2f6fb5", "#d9463b", "#f4f1e8", "BENGKEL",
         ["#4b5058", "#9aa3ad", "#f2c14e"]),
    ]
    for name, w, h, wall, roof, sign, ink, letters, goods in shops:
        write(name + "Open", shop(name, w, h, wall, roof, sign, ink, letters, goods, False))
        write(name + "Closed", shop(name, w, h, wall, roof, sign, ink, letters, goods, True))
    write("FuelStall", fuel_stall(420, 440))
    write("Tower0", tower(560, 700, "#c9ced6", "#5a7fa0", "KANTOR", 410))
    write("Tower1", tower(480, 640, "#e3d6c2", "#3f6f8f", "HOTEL", 350))
    write("Mall", tower(760, 560, "#f2efe6", "#3aa7d9", "MALL", 270))
    write("GateHouse0", house(540, 460, "#f4e6d0", "#b44f2c", "#5a7fa0", "#f4f1e8"))
    write("GateHouse1", house(540, 460, "#dfe9f2", "#4b5058", "#8c5a38", "#2b2d33"))
    write("GateHouse2", house(540, 460, "#e8f0dc", "#7a4a3a", "#3f8f4a", "#f4f1e8"))
    write("KontrakanRoom", room(1600, 900))


if __name__ == "__main__":
    main()
