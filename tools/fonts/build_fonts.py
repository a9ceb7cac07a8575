#!/usr/bin/python3
"""Builds the panel's three pixel typefaces from the glyph grids beside this script.

Every lit grid square becomes a square of the outline, so the typeface renders as whole
design pixels at the height the panel uses it. The framework scales a typeface so that its
ascender minus its descender equals the font height; each typeface below therefore spans a
whole number of grid squares, and one square is a whole number of design pixels:

  lcdfont   height 20, 10 squares from descender to ascender: 1 square = 2 x 2 pixels
  labelfont height 16, 16 squares: 1 square = 1 pixel (the menus use it at 18, unsnapped)
  tinyfont  height 8,   8 squares: 1 square = 1 pixel

Usage: build_fonts.py OUTPUT_FOLDER
"""

import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

HERE = os.path.dirname(os.path.abspath(__file__))

# A fixed date keeps the files byte-identical from run to run (2024-01-01, in seconds
# since 1904-01-01 as the font header counts).
FIXED_TIMESTAMP = 3786825600

FONTS = [
    # file, family, grid, rows standing on the baseline, squares above / below the baseline,
    # font units per square, fixed cell width in squares (None: proportional)
    dict(file="lcdfont.ttf", family="Talvik LCD", grid="glyphs-5x7.txt", cap_rows=7,
         ascent=8, descent=2, unit=100, cell=5),
    dict(file="labelfont.ttf", family="Talvik Label", grid="glyphs-5x7.txt", cap_rows=7,
         ascent=12, descent=4, unit=64, cell=None),
    dict(file="tinyfont.ttf", family="Talvik Tiny", grid="glyphs-3x5.txt", cap_rows=5,
         ascent=6, descent=2, unit=128, cell=None),
]


def read_grid(path):
    """Returns {character: list of rows}, each row a string of '#' and '.'."""
    glyphs = {}
    current = None
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.rstrip("\n")
            if line.startswith("#") and current is None or line.startswith("# "):
                continue
            if line.startswith("== "):
                name = line[3:]
                current = " " if name == "space" else name
                if len(current) != 1:
                    raise ValueError(f"{path}: bad glyph header {line!r}")
                glyphs[current] = []
            elif line.strip():
                if set(line) - set("#."):
                    raise ValueError(f"{path}: bad row {line!r} in glyph {current!r}")
                glyphs[current].append(line)
    for ch in range(ord("a"), ord("z") + 1):
        glyphs.setdefault(chr(ch), glyphs[chr(ch).upper()])
    missing = [chr(c) for c in range(32, 127) if chr(c) not in glyphs]
    if missing:
        raise ValueError(f"{path}: no glyph for {''.join(missing)!r}")
    return glyphs


def grid_width(rows):
    return max(len(r) for r in rows)


def trace_outline(cells):
    """Turns a set of lit squares (column, y of the square's lower edge, y up) into closed
    contours: outer contours clockwise, holes counter-clockwise, as TrueType wants."""
    edges = {}
    for (x, y) in cells:
        corners = [(x, y + 1), (x + 1, y + 1), (x + 1, y), (x, y)]
        for i in range(4):
            a, b = corners[i], corners[(i + 1) % 4]
            if (b, a) in edges:
                del edges[(b, a)]
            else:
                edges[(a, b)] = True
    outgoing = {}
    for (a, b) in sorted(edges):
        outgoing.setdefault(a, []).append(b)

    def turn_preference(prev, here, nxt):
        # At a corner where two squares touch diagonally, take the right-hand turn so the
        # two squares stay separate contours.
        dx1, dy1 = here[0] - prev[0], here[1] - prev[1]
        dx2, dy2 = nxt[0] - here[0], nxt[1] - here[1]
        cross = dx1 * dy2 - dy1 * dx2
        return 0 if cross < 0 else (1 if cross == 0 else 2)

    contours = []
    while outgoing:
        start = min(outgoing)
        path = [start]
        prev = None
        here = start
        while True:
            options = outgoing[here]
            if prev is None or len(options) == 1:
                nxt = options[0]
            else:
                nxt = min(options, key=lambda n: turn_preference(prev, here, n))
            options.remove(nxt)
            if not options:
                del outgoing[here]
            prev, here = here, nxt
            if here == start:
                break
            path.append(here)
        # Drop the points in the middle of straight runs.
        simple = []
        n = len(path)
        for i in range(n):
            p0, p1, p2 = path[i - 1], path[i], path[(i + 1) % n]
            if (p1[0] - p0[0]) * (p2[1] - p1[1]) != (p1[1] - p0[1]) * (p2[0] - p1[0]):
                simple.append(p1)
        contours.append(simple)
    return contours


def outline_glyph(contours, unit):
    """A glyph of closed straight-edged contours given in grid squares."""
    pen = TTGlyphPen(None)
    for contour in contours:
        pen.moveTo((contour[0][0] * unit, contour[0][1] * unit))
        for p in contour[1:]:
            pen.lineTo((p[0] * unit, p[1] * unit))
        pen.closePath()
    return pen.glyph()


def glyph_name(ch):
    return "space" if ch == " " else f"uni{ord(ch):04X}"


def build_font(face, out_dir):
    glyphs = read_grid(os.path.join(HERE, face["grid"]))
    unit = face["unit"]
    cap_rows = face["cap_rows"]
    ascent, descent = face["ascent"] * unit, face["descent"] * unit
    upm = ascent + descent

    order = [".notdef"] + [glyph_name(chr(c)) for c in range(32, 127)]
    cmap = {c: glyph_name(chr(c)) for c in range(32, 127)}
    outlines, metrics = {}, {}

    # The missing-character glyph: a hollow box the size of a capital.
    box_w = 5 if face["cell"] else 3
    box = []
    for (x0, y0, x1, y1, clockwise) in [(0, 0, box_w, cap_rows, True), (1, 1, box_w - 1, cap_rows - 1, False)]:
        pts = [(x0, y0), (x0, y1), (x1, y1), (x1, y0)]
        if not clockwise:
            pts.reverse()
        box.append(pts)
    outlines[".notdef"] = outline_glyph(box, unit)
    metrics[".notdef"] = ((box_w + 1) * unit, 0)

    for c in range(32, 127):
        ch = chr(c)
        rows = glyphs[ch]
        width = grid_width(rows)
        shift = (face["cell"] - width) // 2 if face["cell"] else 0
        cells = set()
        for r, row in enumerate(rows):
            for col, mark in enumerate(row):
                if mark == "#":
                    cells.add((col + shift, cap_rows - 1 - r))
        name = glyph_name(ch)
        outlines[name] = outline_glyph(trace_outline(cells), unit)
        advance = (face["cell"] + 1) if face["cell"] else (width + 1)
        lsb = min((x for (x, _) in cells), default=0) * unit
        metrics[name] = (advance * unit, lsb)

    # The builder's font keeps the header's dates as given (it never stamps them on saving).
    fb = FontBuilder(upm, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(outlines)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ascent, descent=-descent, lineGap=0)
    fb.setupNameTable({"familyName": face["family"], "styleName": "Regular",
                       "uniqueFontIdentifier": face["family"] + " Regular",
                       "fullName": face["family"] + " Regular",
                       "psName": face["family"].replace(" ", "") + "-Regular",
                       "version": "Version 1.000"})
    fb.setupOS2(sTypoAscender=ascent, sTypoDescender=-descent, sTypoLineGap=0,
                usWinAscent=ascent, usWinDescent=descent, sxHeight=5 * unit,
                sCapHeight=cap_rows * unit, fsType=0, achVendID="VQRY")
    fb.setupPost(isFixedPitch=1 if face["cell"] else 0)
    fb.setupHead(unitsPerEm=upm, created=FIXED_TIMESTAMP, modified=FIXED_TIMESTAMP)
    fb.save(os.path.join(out_dir, face["file"]))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    for face in FONTS:
        build_font(face, out_dir)


if __name__ == "__main__":
    main()
