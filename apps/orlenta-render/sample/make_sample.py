#!/usr/bin/env python3
"""Writes the bundled sample graph: sample.graphml and the two textures it uses.

A 6 x 6 grid of polygon nodes, each row showing one family (convex, concave, stars, outlines
that cross themselves, textured, turned and stretched), with edges between grid neighbours and a
few longer ones. Standard library only; run it from anywhere, it writes beside itself.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def png(path, width, height, pixel):
    """An 8-bit RGBA PNG whose pixel (x, y), y from the top, is pixel(x, y)."""
    rows = b"".join(
        b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                  chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def checker(x, y):
    return (40, 40, 40, 255) if (x // 8 + y // 8) % 2 else (250, 250, 250, 255)


def rings(x, y):
    d = math.hypot(x - 31.5, y - 31.5)
    return (250, 200, 60, 255) if int(d / 5) % 2 else (200, 40, 120, 255)


def regular(sides, turn=90.0):
    return [(math.cos(math.radians(turn + 360.0 * k / sides)),
             math.sin(math.radians(turn + 360.0 * k / sides))) for k in range(sides)]


def star(tips, inner):
    points = []
    for k in range(2 * tips):
        r = 1.0 if k % 2 == 0 else inner
        a = math.radians(90 + 180.0 * k / tips)
        points.append((r * math.cos(a), r * math.sin(a)))
    return points


def crossing(sides, step):
    """A regular outline visiting every step-th corner: it crosses itself."""
    corners = regular(sides)
    return [corners[(k * step) % sides] for k in range(sides)]


ARROW = [(0, 2), (3, 2), (3, 0), (6, 3), (3, 6), (3, 4), (0, 4)]
L_SHAPE = [(0, 0), (4, 0), (4, 1.5), (1.5, 1.5), (1.5, 4), (0, 4)]
CHEVRON = [(0, 0), (2, 0), (4, 2), (2, 4), (0, 4), (2, 2)]
CROSS = [(1, 0), (2, 0), (2, 1), (3, 1), (3, 2), (2, 2), (2, 3), (1, 3), (1, 2), (0, 2), (0, 1),
         (1, 1)]
COMB = [(0, 0), (5, 0), (5, 3), (4, 3), (4, 1), (3, 1), (3, 3), (2, 3), (2, 1), (1, 1), (1, 3),
        (0, 3)]
HOUSE = [(0, 0), (4, 0), (4, 3), (2, 5), (0, 3)]
BOWTIE = [(0, 0), (4, 4), (4, 0), (0, 4)]

PALETTE = ["#e6194b", "#3cb44b", "#ffe119", "#4363d8", "#f58231", "#911eb4", "#46f0f0",
           "#f032e6", "#bcf60c", "#008080", "#9a6324", "#800000"]

# One row per family: (points, fill, border colour, border width, texture, rotation, size).
ROWS = [
    [(regular(3), 0, "(0,0,0,255)", 1, "", 0, None),
     (regular(4, 45), 1, "(0,0,0,255)", 2, "", 0, None),
     (regular(5), 2, "(0,0,0,255)", 3, "", 0, None),
     (regular(6), 3, "(0,0,0,255)", 1, "", 0, None),
     (regular(8), 4, "(0,0,0,255)", 0, "", 0, None),
     (regular(12), 5, "(255,255,255,255)", 2, "", 0, None)],
    [(ARROW, 6, "(0,0,0,255)", 2, "", 0, None),
     (L_SHAPE, 7, "(0,0,0,255)", 1, "", 0, None),
     (CHEVRON, 8, "(0,0,0,255)", 3, "", 0, None),
     (CROSS, 9, "(255,255,255,255)", 2, "", 0, None),
     (COMB, 10, "(0,0,0,255)", 1, "", 0, None),
     (HOUSE, 11, "(0,0,0,255)", 4, "", 0, None)],
    [(star(5, 0.4), 2, "(128,0,0,255)", 2, "", 0, None),
     (star(6, 0.5), 3, "(0,0,0,255)", 1, "", 0, None),
     (star(8, 0.6), 4, "(0,0,0,255)", 2, "", 0, None),
     (star(4, 0.3), 5, "(0,0,0,255)", 3, "", 0, None),
     (star(12, 0.75), 0, "(0,0,0,255)", 1, "", 0, None),
     (star(3, 0.2), 1, "(0,0,0,255)", 2, "", 0, None)],
    [(crossing(5, 2), 0, "(0,0,0,255)", 2, "", 0, None),
     (crossing(7, 3), 3, "(0,0,0,255)", 1, "", 0, None),
     (BOWTIE, 6, "(0,0,0,255)", 2, "", 0, None),
     (crossing(9, 4), 9, "(0,0,0,255)", 1, "", 0, None),
     (crossing(7, 2), 7, "(0,0,0,255)", 2, "", 0, None),
     (crossing(8, 3), 10, "(0,0,0,255)", 1, "", 0, None)],
    [(regular(4, 45), None, "(0,0,0,255)", 2, "checker.png", 0, None),
     (regular(6), None, "(0,0,0,255)", 1, "rings.png", 0, None),
     (star(5, 0.45), None, "(0,0,0,255)", 2, "checker.png", 0, None),
     (regular(32), None, "(0,0,0,255)", 3, "rings.png", 0, None),
     (ARROW, "(120,200,255,255)", "(0,0,0,255)", 1, "checker.png", 0, None),
     (CROSS, "(255,180,180,255)", "(0,0,0,255)", 2, "rings.png", 0, None)],
    [(ARROW, 0, "(0,0,0,255)", 1, "", 30, None),
     (ARROW, 1, "(0,0,0,255)", 1, "", 90, None),
     (regular(3), 2, "(0,0,0,255)", 2, "", 180, "(7,3.5,1)"),
     (regular(4, 45), 4, "(0,0,0,255)", 1, "", 45, "(3.5,7,1)"),
     (star(5, 0.4), 5, "(0,0,0,255)", 2, "", -20, "(8,5,1)"),
     (HOUSE, "(67,99,216,120)", "(0,0,0,255)", 6, "", 0, None)],
]

SPACING = 10.0
CELL = "(7,7,1)"


def coords_text(points):
    return "(" + ", ".join("(%g,%g,0)" % (round(x, 4), round(y, 4)) for x, y in points) + ")"


def colour_text(fill):
    if fill is None:
        return "(255,255,255,255)"
    return PALETTE[fill] if isinstance(fill, int) else fill


def main():
    png(os.path.join(HERE, "checker.png"), 64, 64, checker)
    png(os.path.join(HERE, "rings.png"), 64, 64, rings)
    keys = [("d0", "viewCoords", "string"), ("d1", "viewLayout", "string"),
            ("d2", "viewSize", "string"), ("d3", "viewColor", "string"),
            ("d4", "viewBorderColor", "string"), ("d5", "viewBorderWidth", "double"),
            ("d6", "viewTexture", "string"), ("d7", "viewRotation", "double")]
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<graphml xmlns="http://graphml.graphdrawing.org/xmlns">']
    for key, name, kind in keys:
        lines.append('  <key id="%s" for="node" attr.name="%s" attr.type="%s"/>' %
                     (key, name, kind))
    lines.append('  <graph id="sample" edgedefault="undirected">')
    ids = {}
    for r, row in enumerate(ROWS):
        for c, (points, fill, border, width, texture, turn, size) in enumerate(row):
            node = "n%d" % (r * len(row) + c)
            ids[(r, c)] = node
            x, y = c * SPACING, (len(ROWS) - 1 - r) * SPACING
            data = [("d0", coords_text(points)), ("d1", "(%g,%g,0)" % (x, y)),
                    ("d2", size or CELL), ("d3", colour_text(fill)), ("d4", border),
                    ("d5", "%g" % width)]
            if texture:
                data.append(("d6", texture))
            if turn:
                data.append(("d7", "%g" % turn))
            lines.append('    <node id="%s">' % node)
            lines.extend('      <data key="%s">%s</data>' % d for d in data)
            lines.append('    </node>')
    edges = []
    for r in range(len(ROWS)):
        for c in range(6):
            if c + 1 < 6:
                edges.append((ids[(r, c)], ids[(r, c + 1)]))
            if r + 1 < len(ROWS) and (r + c) % 2 == 0:
                edges.append((ids[(r, c)], ids[(r + 1, c)]))
    edges += [(ids[(0, 0)], ids[(5, 5)]), (ids[(0, 5)], ids[(5, 0)]), (ids[(2, 2)], ids[(3, 4)])]
    for k, (a, b) in enumerate(edges):
        lines.append('    <edge id="e%d" source="%s" target="%s"/>' % (k, a, b))
    lines += ['  </graph>', '</graphml>', '']
    with open(os.path.join(HERE, "sample.graphml"), "w") as out:
        out.write("\n".join(lines))


if __name__ == "__main__":
    main()
