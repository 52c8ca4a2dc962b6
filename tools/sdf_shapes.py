"""Signed distance shapes shared by the sprite and icon generators: each returns a function of (x, y)
that is negative inside the shape, in the units of the picture."""

import math


def circle(cx, cy, radius):
    return lambda x, y: math.hypot(x - cx, y - cy) - radius


def ellipse(cx, cy, rx, ry):
    # Approximate distance: good enough for one-pixel edges on mild ellipses.
    def sdf(x, y):
        k = math.hypot((x - cx) / rx, (y - cy) / ry)
        return (k - 1) * min(rx, ry)
    return sdf


def rounded_rect(x0, y0, x1, y1, radius):
    def sdf(x, y):
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius
        dx, dy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(dx, 0), max(dy, 0)) + min(max(dx, dy), 0) - radius
    return sdf


def segment(ax, ay, bx, by, width):
    def sdf(x, y):
        vx, vy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
        return math.hypot(x - ax - t * vx, y - ay - t * vy) - width / 2
    return sdf


def intersect(a, b):
    return lambda x, y: max(a(x, y), b(x, y))
