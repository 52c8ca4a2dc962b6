#!/usr/bin/env python3
"""Draws the sprites of the shop, sign-in and main-menu controls into assets/Atlas/Progress/
(RGBA PNG): panels and tiles drawn at the size they are shown, a coin, a balloon to tint in
an item's colour (round, long and box shapes, with stripe and dot overlays to tint in the
pattern's colour), a gun in two parts to tint in a gun skin's colours, a padlock, a tick, a
close button, the five round menu buttons, the red dot of a day to sign, and the stars of
a level's result (a gold star and the empty slot it fills).

Shapes are signed-distance functions; each pixel's coverage comes from the distance at its
centre (smooth one-pixel edges), and layers are painted over each other in order.
Regenerate with: python3 tools/gen_progress_sprites.py
"""
import math
import os
import struct
import zlib

from sdf_shapes import circle, ellipse, intersect, rounded_rect, segment

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "Atlas", "Progress")


def write_png(name, width, height, rows):
    raw = b"".join(b"\x00" + b"".join(struct.pack("4B", *p) for p in row) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name + ".png"), "wb") as f:
        f.write(png)
    print(name, width, "x", height)


def render(width, height, layers):
    """layers: (sdf(x, y), (r, g, b, a)); y grows downward; negative distance is inside."""
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            x, y = px + 0.5, py + 0.5
            r = g = b = a = 0.0
            for sdf, (cr, cg, cb, ca) in layers:
                cov = min(max(0.5 - sdf(x, y), 0.0), 1.0) * ca
                if cov <= 0:
                    continue
                na = cov + a * (1 - cov)
                r = (cr * cov + r * a * (1 - cov)) / na
                g = (cg * cov + g * a * (1 - cov)) / na
                b = (cb * cov + b * a * (1 - cov)) / na
                a = na
            row.append((int(round(r)), int(round(g)), int(round(b)), int(round(a * 255))))
        rows.append(row)
    return rows


def ring(cx, cy, radius, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - radius) - width / 2


def union(*sdfs):
    return lambda x, y: min(s(x, y) for s in sdfs)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def gear(cx, cy, radius, teeth):
    def sdf(x, y):
        ang = math.atan2(y - cy, x - cx)
        bump = 0.16 * radius * (1 if math.cos(ang * teeth) > 0.2 else -0.2)
        return math.hypot(x - cx, y - cy) - (radius + bump)
    return subtract(sdf, circle(cx, cy, radius * 0.42))


def polygon(points):
    """Signed distance to a closed polygon (negative inside, even-odd rule)."""
    edges = list(zip(points, points[1:] + points[:1]))

    def sdf(x, y):
        best = float("inf")
        inside = False
        for (ax, ay), (bx, by) in edges:
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            best = min(best, math.hypot(x - ax - t * dx, y - ay - t * dy))
            if (ay > y) != (by > y) and x < ax + (y - ay) * dx / (by - ay):
                inside = not inside
        return -best if inside else best
    return sdf


def star_points(cx, cy, outer, inner):
    pts = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded(sdf, radius):
    return lambda x, y: sdf(x, y) - radius


WHITE = (255, 255, 255, 1.0)
EDGE = (232, 220, 198, 1.0)
INK = (58, 42, 20, 1.0)


def panel(w, h, radius):
    return render(w, h, [(rounded_rect(0, 0, w, h, radius), EDGE), (rounded_rect(4, 4, w - 4, h - 4, radius - 4), WHITE)])


def tile(w, h, radius):
    return render(w, h, [(rounded_rect(0, 0, w, h, radius), (214, 200, 176, 1.0)),
                         (rounded_rect(3, 3, w - 3, h - 6, radius - 3), WHITE)])


def coin():
    s = 64
    return render(s, s, [(circle(32, 32, 30), (196, 128, 0, 1.0)), (circle(32, 32, 25), (255, 196, 40, 1.0)),
                         (ring(32, 32, 18, 3), (226, 150, 0, 1.0)),
                         (ellipse(24, 22, 6, 4), (255, 240, 170, 0.9))])


def balloon():
    w, h = 84, 104
    return render(w, h, [(segment(42, 78, 46, 102, 2.5), (150, 150, 150, 1.0)),
                         (union(ellipse(42, 40, 34, 38), segment(38, 80, 46, 80, 6)), (205, 205, 205, 1.0)),
                         (ellipse(40, 37, 30, 34), (240, 240, 240, 1.0)),
                         (ellipse(29, 24, 8, 12), WHITE)])


# Balloon bodies on the 84 x 104 balloon canvas: the outer edge and the lighter inside.
BODIES = {
    "Round": (ellipse(42, 40, 34, 38), ellipse(40, 37, 30, 34)),
    "Long": (rounded_rect(24, 2, 60, 80, 18), rounded_rect(27, 5, 57, 76, 15)),
    "Box": (rounded_rect(9, 8, 75, 78, 9), rounded_rect(12, 11, 72, 74, 7)),
}


def shaped_balloon(shape):
    outer, inner = BODIES[shape]
    return render(84, 104, [(segment(42, 78, 46, 102, 2.5), (150, 150, 150, 1.0)),
                            (union(outer, segment(38, 80, 46, 80, 6)), (205, 205, 205, 1.0)),
                            (inner, (240, 240, 240, 1.0))])


def stripes(shape):
    _, inner = BODIES[shape]
    bands = union(*[rounded_rect(0, y - 4, 84, y + 4, 0) for y in (22, 40, 58)])
    return render(84, 104, [(intersect(inner, bands), WHITE)])


def dots(shape):
    _, inner = BODIES[shape]
    spots = union(*[circle(x, y, 6) for x, y in ((42, 40), (27, 26), (57, 26), (27, 54), (57, 54), (42, 12), (42, 68))])
    return render(84, 104, [(intersect(inner, spots), WHITE)])


def gun_body():
    return render(96, 64, [(union(rounded_rect(8, 14, 70, 34, 6), rounded_rect(14, 30, 30, 58, 5)), WHITE)])


def gun_accent():
    return render(96, 64, [(union(rounded_rect(66, 17, 92, 31, 4), rounded_rect(14, 9, 62, 15, 2)), WHITE)])


def checklist_icon():
    purple = (126, 87, 194, 1.0)
    page = rounded_rect(26, 22, 70, 74, 7)
    lines = [(segment(46, y, 62, y, 5), purple) for y in (36, 49, 62)]
    ticks = [(union(segment(33, y, 36, y + 3, 4), segment(36, y + 3, 41, y - 3, 4)), (76, 175, 80, 1.0)) for y in (36, 49, 62)]
    return [(page, WHITE)] + lines + ticks


def padlock():
    s = 64
    shackle = subtract(rounded_rect(17, 6, 47, 40, 15), rounded_rect(24, 13, 40, 40, 8))
    return render(s, s, [(shackle, (230, 230, 236, 1.0)), (rounded_rect(10, 28, 54, 60, 8), (250, 250, 252, 1.0)),
                         (circle(32, 41, 5), (90, 90, 110, 1.0)), (segment(32, 44, 32, 52, 4), (90, 90, 110, 1.0))])


def tick():
    s = 96
    return render(s, s, [(circle(48, 48, 44), (46, 160, 67, 1.0)), (circle(48, 48, 38), (76, 190, 90, 1.0)),
                         (union(segment(28, 50, 42, 64, 10), segment(42, 64, 70, 34, 10)), WHITE)])


def close():
    s = 64
    return render(s, s, [(circle(32, 32, 30), (255, 255, 255, 1.0)), (circle(32, 32, 26), (235, 80, 70, 1.0)),
                         (union(segment(22, 22, 42, 42, 7), segment(42, 22, 22, 42, 7)), WHITE)])


def menu_button(fill, icon):
    s = 96
    return render(s, s, [(circle(48, 50, 45), (0, 0, 0, 0.25)), (circle(48, 47, 45), WHITE), (circle(48, 47, 40), fill)] + icon)


def cart_icon():
    basket = subtract(rounded_rect(30, 34, 72, 60, 6), rounded_rect(36, 40, 66, 54, 2))
    orange = (255, 152, 0, 1.0)
    return [(segment(20, 28, 30, 28, 6), WHITE), (segment(30, 28, 36, 62, 6), WHITE),
            (rounded_rect(30, 34, 72, 60, 6), WHITE), (segment(42, 40, 42, 54, 3), orange),
            (segment(51, 40, 51, 54, 3), orange), (segment(60, 40, 60, 54, 3), orange),
            (segment(36, 62, 68, 62, 5), WHITE), (circle(41, 70, 5), WHITE), (circle(65, 70, 5), WHITE)]


def calendar_icon():
    page = rounded_rect(24, 28, 72, 74, 7)
    top = rounded_rect(24, 28, 72, 40, 5)
    green = (76, 175, 80, 1.0)
    return [(page, WHITE), (top, (255, 230, 150, 1.0)), (segment(34, 22, 34, 34, 5), WHITE),
            (segment(62, 22, 62, 34, 5), WHITE),
            (union(segment(36, 57, 45, 65, 6), segment(45, 65, 61, 48, 6)), green)]


def star(rim, body, shine):
    s = 128
    outer = rounded(polygon(star_points(64, 68, 54, 23)), 5)
    inner = rounded(polygon(star_points(64, 68, 44, 18)), 3)
    layers = [(outer, rim), (inner, body)]
    if shine:
        layers.append((ellipse(50, 48, 9, 6), (255, 250, 220, 0.8)))
    return render(s, s, layers)


def star_icon():
    return [(rounded(polygon(star_points(48, 50, 27, 11)), 2), WHITE)]


def gear_icon():
    return [(gear(48, 47, 22, 8), WHITE)]


def main():
    write_png("ShopPanel", 500, 800, panel(500, 800, 36))
    write_png("SignPanel", 500, 560, panel(500, 560, 36))
    write_png("InfoPanel", 420, 380, panel(420, 380, 30))
    write_png("Tile", 140, 176, tile(140, 176, 20))
    write_png("DayTile", 104, 150, tile(104, 150, 16))
    write_png("Pill", 220, 56, render(220, 56, [(rounded_rect(0, 0, 220, 56, 28), WHITE)]))
    write_png("Badge", 110, 30, render(110, 30, [(rounded_rect(0, 0, 110, 30, 15), WHITE)]))
    write_png("Btn", 160, 70, render(160, 70, [(rounded_rect(0, 0, 160, 70, 22), WHITE)]))
    write_png("BtnSmall", 92, 34, render(92, 34, [(rounded_rect(0, 0, 92, 34, 14), WHITE)]))
    write_png("Coin", 64, 64, coin())
    write_png("Balloon", 84, 104, balloon())
    write_png("Lock", 64, 64, padlock())
    write_png("Check", 96, 96, tick())
    write_png("Close", 64, 64, close())
    write_png("Dot", 32, 32, render(32, 32, [(circle(16, 16, 15), WHITE), (circle(16, 16, 11), (235, 64, 52, 1.0))]))
    write_png("BtnShop", 96, 96, menu_button((255, 152, 0, 1.0), cart_icon()))
    write_png("BtnSign", 96, 96, menu_button((76, 175, 80, 1.0), calendar_icon()))
    write_png("BtnSetting", 96, 96, menu_button((66, 133, 244, 1.0), gear_icon()))
    write_png("BtnTask", 96, 96, menu_button((126, 87, 194, 1.0), checklist_icon()))
    write_png("BtnLevels", 96, 96, menu_button((233, 84, 60, 1.0), star_icon()))
    write_png("Star", 128, 128, star((224, 128, 0, 1.0), (255, 201, 60, 1.0), True))
    write_png("StarSlot", 128, 128, star((176, 164, 146, 1.0), (222, 212, 194, 1.0), False))
    for shape in BODIES:
        write_png("Balloon" + shape, 84, 104, shaped_balloon(shape))
        write_png("Stripes" + shape, 84, 104, stripes(shape))
        write_png("Dots" + shape, 84, 104, dots(shape))
    write_png("GunBody", 96, 64, gun_body())
    write_png("GunAccent", 96, 64, gun_accent())


if __name__ == "__main__":
    main()
