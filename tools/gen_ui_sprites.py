#!/usr/bin/env python3
"""Draws the window sprites into assets/Atlas/UI/ (RGBA PNG): the smiling and the crying face of
the game-over window, white rounded shapes that windows tint (panel, button, bar) and the
pause button of the play screen, the pointing finger of the first level's lesson and a ring.

Shapes are signed-distance functions sampled 4x4 per pixel for smooth edges, so the sprites are
ours and can be regenerated or tweaked: python3 tools/gen_ui_sprites.py
"""
import math
import os
import struct
import zlib

from sdf_shapes import circle, rounded_rect, segment

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "Atlas", "UI")
SS = 4  # samples per pixel along each axis


def write_png(name, width, height, pixels):
    """pixels: rows top to bottom of (r, g, b, a) tuples, 0..255."""
    raw = b"".join(b"\x00" + b"".join(struct.pack("4B", *p) for p in row) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    os.makedirs(OUT, exist_ok=True)
    path = os.path.join(OUT, name + ".png")
    with open(path, "wb") as f:
        f.write(png)
    print(path, width, "x", height)


def render(width, height, layers):
    """layers: list of (sdf(x, y) -> distance, colour); later layers paint over earlier ones.
    Coordinates are in pixels with y down; a negative distance is inside."""
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    x = px + (sx + 0.5) / SS
                    y = py + (sy + 0.5) / SS
                    c = (0.0, 0.0, 0.0, 0.0)
                    for sdf, colour in layers:
                        if sdf(x, y) <= 0:
                            c = colour
                    a = c[3]
                    acc[0] += c[0] * a
                    acc[1] += c[1] * a
                    acc[2] += c[2] * a
                    acc[3] += a
            n = SS * SS
            alpha = acc[3] / n
            if alpha > 0:
                rgb = [acc[i] / acc[3] for i in range(3)]
            else:
                rgb = [0, 0, 0]
            row.append(tuple(int(round(v)) for v in rgb) + (int(round(alpha * 255)),))
        rows.append(row)
    return rows


def ring_arc(cx, cy, r, thickness, a0, a1):
    """An arc of a ring from angle a0 to a1 (radians, 0 = right, growing clockwise on screen)."""
    def sdf(x, y):
        ang = math.atan2(y - cy, x - cx)
        if not (a0 <= ang <= a1):
            return 1.0
        return abs(math.hypot(x - cx, y - cy) - r) - thickness / 2
    return sdf


def teardrop(cx, cy, r):
    """A drop with its point up: a circle plus a cone above it."""
    def sdf(x, y):
        d = math.hypot(x - cx, y - cy) - r
        if y < cy:
            # cone: width shrinks linearly to 0 at 2.2 r above the centre
            h = cy - y
            if h < 2.2 * r:
                half = r * (1 - h / (2.2 * r))
                d = min(d, abs(x - cx) - half)
        return d
    return sdf


S = 256
C = S / 2
OUTLINE = (60, 40, 20, 1.0)
EYE = (50, 35, 25, 1.0)


def face(fill):
    return [(circle(C, C, 120), OUTLINE), (circle(C, C, 112), fill)]


def smile():
    layers = face((255, 205, 60, 1.0))
    layers += [(circle(C - 40, C - 28, 14), EYE), (circle(C + 40, C - 28, 14), EYE)]
    layers += [(circle(C - 70, C + 18, 16), (255, 150, 120, 0.8)), (circle(C + 70, C + 18, 16), (255, 150, 120, 0.8))]
    layers += [(ring_arc(C, C + 5, 58, 14, math.radians(20), math.radians(160)), EYE)]
    return layers


def cry():
    layers = face((150, 195, 235, 1.0))
    # eyes squeezed shut
    layers += [(ring_arc(C - 40, C - 24, 18, 10, math.radians(-160), math.radians(-20)), EYE)]
    layers += [(ring_arc(C + 40, C - 24, 18, 10, math.radians(-160), math.radians(-20)), EYE)]
    layers += [(ring_arc(C, C + 80, 44, 14, math.radians(-150), math.radians(-30)), EYE)]
    tear = (70, 140, 230, 1.0)
    layers += [(teardrop(C - 44, C + 8, 11), tear), (teardrop(C + 44, C + 22, 11), tear)]
    return layers


def pause_button():
    """The pause button of the play screen: two white bars on a dark round face with a white rim."""
    c = 44
    return [(circle(c, c + 2, 42), (0, 0, 0, 0.25)), (circle(c, c, 41), (255, 255, 255, 1.0)),
            (circle(c, c, 36), (38, 50, 72, 0.92)),
            (rounded_rect(c - 15, c - 17, c - 5, c + 17, 3), (255, 255, 255, 1.0)),
            (rounded_rect(c + 5, c - 17, c + 15, c + 17, 3), (255, 255, 255, 1.0))]


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def grow(shape, by):
    return lambda x, y: shape(x, y) - by


def finger():
    """A hand pointing up with its index finger, white with a dark rim: the tip is at the
    top, 40 % across (the templates put the pivot there)."""
    hand = union(rounded_rect(42, 8, 70, 92, 14),                     # index finger
                 rounded_rect(34, 62, 100, 146, 24),                  # palm and the folded fingers
                 segment(40, 104, 14, 80, 24))                        # thumb
    knuckles = union(segment(70, 76, 70, 98, 2.5), segment(85, 80, 85, 100, 2.5))
    return [(grow(hand, 5), (35, 38, 48, 0.9)), (hand, (255, 255, 255, 1.0)), (knuckles, (190, 196, 208, 1.0))]


def ring():
    """A white ring that windows tint: the press under the finger, the mark around a target."""
    c = 64
    return [(lambda x, y: abs(math.hypot(x - c, y - c) - 54) - 7, (255, 255, 255, 1.0))]


def main():
    write_png("Smile", S, S, render(S, S, smile()))
    write_png("Cry", S, S, render(S, S, cry()))
    white = (255, 255, 255, 1.0)
    # Drawn at the size the templates show them, so the corners are not stretched.
    write_png("Panel", 460, 720, render(460, 720, [(rounded_rect(0, 0, 460, 720, 36), white)]))
    write_png("PanelSmall", 440, 380, render(440, 380, [(rounded_rect(0, 0, 440, 380, 36), white)]))
    write_png("Button", 340, 110, render(340, 110, [(rounded_rect(0, 0, 340, 110, 55), white)]))
    write_png("Bar", 400, 28, render(400, 28, [(rounded_rect(0, 0, 400, 28, 14), white)]))
    write_png("BtnPause", 88, 88, render(88, 88, pause_button()))
    write_png("Finger", 128, 160, render(128, 160, finger()))
    write_png("Ring", 128, 128, render(128, 128, ring()))


if __name__ == "__main__":
    main()
