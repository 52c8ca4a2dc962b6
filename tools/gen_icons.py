#!/usr/bin/env python3
"""Draws the application icon of the desktop menu into packaging/icons/<N>x<N>/liftshot.png
(RGBA PNG, the sizes of the freedesktop icon theme): a red balloon on a sky tile lifting a
grey enemy off the green ground, the moment the game is about. The browser build's page gets
the same icon in the sizes a home screen asks for, in web/icons/<N>x<N>.png, and a full-bleed
one (web/icons/maskable-512x512.png) that a phone may cut to its own shape: the picture
shrunk into the middle, where every such shape keeps it, over sky and ground to the edges.

Shapes are signed-distance functions in a unit square (y down), sampled several times per
pixel for smooth edges at every size, so the icon is ours and can be redrawn or tweaked:
python3 tools/gen_icons.py
"""
import math
import os
import struct
import zlib

from sdf_shapes import circle, ellipse, intersect, rounded_rect, segment

OUT = os.path.join(os.path.dirname(__file__), "..", "packaging", "icons")
SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
WEB_OUT = os.path.join(os.path.dirname(__file__), "..", "web", "icons")
WEB_SIZES = (180, 192, 512)  # a home-screen icon on phones; the web manifest's two sizes
MASKABLE_SIZE = 512
# A cut-to-shape icon keeps at least the circle of 40 % of its width around the middle; the
# picture's parts reach about 0.45 from the middle, so it is drawn at 0.85 of its size.
MASKABLE_SCALE = 0.85


def write_png(path, size, pixels):
    """pixels: rows top to bottom of (r, g, b, a) tuples, 0..255."""
    raw = b"".join(b"\x00" + b"".join(struct.pack("4B", *p) for p in row) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)
    print(path)


# ---- shapes beyond the shared ones (tools/sdf_shapes.py), in units of the icon's width -------

def triangle(ax, ay, bx, by, cx, cy):
    def sdf(x, y):
        def side(px, py, qx, qy):
            return (qx - px) * (y - py) - (qy - py) * (x - px)
        s1, s2, s3 = side(ax, ay, bx, by), side(bx, by, cx, cy), side(cx, cy, ax, ay)
        inside = (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)
        return -0.001 if inside else 0.001
    return sdf


# ---- the picture -------------------------------------------------------------------------------

TILE = rounded_rect(0.03, 0.03, 0.97, 0.97, 0.2)


def sky(x, y):
    t = min(max((y - 0.03) / 0.94, 0.0), 1.0)
    return (70 + 110 * t, 150 + 80 * t, 235 + 20 * t, 1.0)


BALLOON_X, BALLOON_Y, BALLOON_RX, BALLOON_RY = 0.58, 0.29, 0.18, 0.215
KNOT_Y = BALLOON_Y + BALLOON_RY
ENEMY_X, ENEMY_Y = 0.41, 0.68

LAYERS = [
    (TILE, sky),
    (intersect(TILE, lambda x, y: 0.84 - y), (90, 180, 80, 1.0)),  # the ground
    (intersect(TILE, lambda x, y: abs(y - 0.845) - 0.012), (60, 140, 60, 1.0)),
    # the shadow the lifted enemy leaves on the ground
    (ellipse(ENEMY_X, 0.875, 0.08, 0.018), (40, 90, 40, 0.5)),
    # the string from the knot down to the enemy's head
    (segment(BALLOON_X - 0.005, KNOT_Y + 0.04, ENEMY_X + 0.01, ENEMY_Y - 0.1, 0.018), (60, 50, 45, 1.0)),
    # the enemy: a grey body with a head and two legs, off its feet
    (segment(ENEMY_X - 0.035, ENEMY_Y + 0.09, ENEMY_X - 0.045, ENEMY_Y + 0.14, 0.03), (60, 68, 95, 1.0)),
    (segment(ENEMY_X + 0.035, ENEMY_Y + 0.09, ENEMY_X + 0.05, ENEMY_Y + 0.135, 0.03), (60, 68, 95, 1.0)),
    (rounded_rect(ENEMY_X - 0.075, ENEMY_Y - 0.02, ENEMY_X + 0.075, ENEMY_Y + 0.1, 0.03), (75, 85, 115, 1.0)),
    (circle(ENEMY_X, ENEMY_Y - 0.06, 0.055), (95, 105, 135, 1.0)),
    (circle(ENEMY_X - 0.02, ENEMY_Y - 0.065, 0.012), (250, 250, 250, 1.0)),
    (circle(ENEMY_X + 0.022, ENEMY_Y - 0.065, 0.012), (250, 250, 250, 1.0)),
    # the balloon with its knot and a highlight
    (triangle(BALLOON_X - 0.035, KNOT_Y + 0.045, BALLOON_X + 0.03, KNOT_Y + 0.045, BALLOON_X, KNOT_Y - 0.02),
     (200, 45, 50, 1.0)),
    (ellipse(BALLOON_X, BALLOON_Y, BALLOON_RX, BALLOON_RY), (200, 45, 50, 1.0)),
    (ellipse(BALLOON_X, BALLOON_Y - 0.005, BALLOON_RX - 0.015, BALLOON_RY - 0.015), (235, 70, 70, 1.0)),
    (ellipse(BALLOON_X - 0.07, BALLOON_Y - 0.09, 0.04, 0.065), (255, 255, 255, 0.55)),
]


def over(dst, src):
    """src over dst, both (r, g, b, a) with a in 0..1 and colours not premultiplied."""
    sa = src[3]
    a = sa + dst[3] * (1 - sa)
    if a <= 0:
        return (0.0, 0.0, 0.0, 0.0)
    return tuple((src[i] * sa + dst[i] * dst[3] * (1 - sa)) / a for i in range(3)) + (a,)


GROUND_Y = 0.84


def full_bleed(x, y):
    """What lies behind the tile in the cut-to-shape icon: the tile's sky, ground and its edge
    line carried on to the icon's edges."""
    if abs(y - 0.845) <= 0.012:
        return (60, 140, 60, 1.0)
    if y >= GROUND_Y:
        return (90, 180, 80, 1.0)
    return sky(x, y)


def render(size, maskable=False):
    ss = 4 if size <= 64 else 3 if size <= 256 else 2  # samples per pixel along each axis
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(ss):
                for sx in range(ss):
                    x = (px + (sx + 0.5) / ss) / size
                    y = (py + (sy + 0.5) / ss) / size
                    c = (0.0, 0.0, 0.0, 0.0)
                    if maskable:
                        x = 0.5 + (x - 0.5) / MASKABLE_SCALE
                        y = 0.5 + (y - 0.5) / MASKABLE_SCALE
                        c = full_bleed(x, y)
                    for sdf, colour in LAYERS:
                        if sdf(x, y) <= 0:
                            col = colour(x, y) if callable(colour) else colour
                            c = over(c, col)
                    for i in range(3):
                        acc[i] += c[i] * c[3]
                    acc[3] += c[3]
            alpha = acc[3] / (ss * ss)
            rgb = [acc[i] / acc[3] for i in range(3)] if acc[3] > 0 else [0, 0, 0]
            row.append(tuple(int(round(min(max(v, 0), 255))) for v in rgb) + (int(round(alpha * 255)),))
        rows.append(row)
    return rows


if __name__ == "__main__":
    for n in SIZES:
        write_png(os.path.join(OUT, "%dx%d" % (n, n), "liftshot.png"), n, render(n))
    for n in WEB_SIZES:
        write_png(os.path.join(WEB_OUT, "%dx%d.png" % (n, n)), n, render(n))
    write_png(os.path.join(WEB_OUT, "maskable-%dx%d.png" % (MASKABLE_SIZE, MASKABLE_SIZE)), MASKABLE_SIZE,
              render(MASKABLE_SIZE, maskable=True))
