#!/usr/bin/env python3
"""Draws the on-screen control buttons' icons into content/icons/: 256x256, white on transparent.

Drawn larger than any button shows them (a 110-unit button is 220 pixels at 2560x1440, twice the
reference screen), so the drawer only ever scales them down through their mipmaps, which keeps edges
sharp on big screens and steady on small ones.

Each icon is drawn at four times the size and scaled down, which gives smooth, crisp edges.
Drawing coordinates are on a 0..100 canvas so the shapes read plainly.
"""

import math
import sys
from pathlib import Path

from PIL import Image, ImageDraw

OUT = Path(__file__).resolve().parents[2] / "content" / "icons"
SIZE = 256
SUPER = 4
# Shapes are drawn into a coverage mask; the icon is then pure white with that mask as its alpha,
# so scaled edges never pick up a dark fringe.
WHITE = 255
CLEAR = 0


class Pen:
    """Draws on the supersampled canvas in 0..100 coordinates."""

    def __init__(self, draw):
        self.draw = draw
        self.k = SIZE * SUPER / 100.0

    def p(self, pts):
        return [(x * self.k, y * self.k) for x, y in pts]

    def line(self, pts, width, fill=WHITE):
        """A stroke through `pts` with round caps and joins: a quad per segment and a disc at each point.
        (PIL's own wide lines end flat and off their cap discs, which showed as knobs at the ends.)"""
        r = width / 2
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            length = math.hypot(x1 - x0, y1 - y0)
            if length == 0:
                continue
            nx, ny = -(y1 - y0) / length * r, (x1 - x0) / length * r
            self.poly([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], fill)
        for x, y in pts:
            self.disc(x, y, r, fill)

    def poly(self, pts, fill=WHITE):
        self.draw.polygon(self.p(pts), fill=fill)

    def disc(self, x, y, r, fill=WHITE):
        self.draw.ellipse(self.p([(x - r, y - r), (x + r, y + r)]), fill=fill)

    def ring(self, x, y, r, width):
        self.draw.ellipse(self.p([(x - r, y - r), (x + r, y + r)]), outline=WHITE, width=int(width * self.k))

    def rect(self, x0, y0, x1, y1, fill=WHITE, radius=0.0):
        self.draw.rounded_rectangle(self.p([(x0, y0), (x1, y1)]), radius=radius * self.k, fill=fill)

    def arc_points(self, cx, cy, r, a0, a1, steps=40):
        return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
                 cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


def drop(pen):
    pen.line([(50, 14), (50, 58)], 9)
    pen.poly([(30, 50), (70, 50), (50, 72)])
    pen.rect(20, 80, 80, 88, radius=4)


def throw(pen):
    # A ball and its flight: an arc over the top whose arrowhead follows the arc's last direction.
    cx, cy, r, start, end = 52, 67, 34, 208, 322
    head, half = 22, 13
    pen.disc(17, 65, 10)
    pen.line(pen.arc_points(cx, cy, r, start, end + math.degrees(6 / r)), 8)  # its cap hides in the head
    a = math.radians(end)
    bx, by = cx + r * math.cos(a), cy + r * math.sin(a)
    dx, dy = -math.sin(a), math.cos(a)
    pen.poly([(bx + dx * head, by + dy * head), (bx - dy * half, by + dx * half), (bx + dy * half, by - dx * half)])


def leave(pen):
    pen.line([(46, 16), (18, 16), (18, 84), (46, 84)], 8)
    pen.line([(36, 50), (72, 50)], 9)
    pen.poly([(66, 32), (88, 50), (66, 68)])


def close(pen):
    pen.line([(24, 24), (76, 76)], 11)
    pen.line([(76, 24), (24, 76)], 11)


def pause(pen):
    pen.rect(26, 18, 42, 82, radius=4)
    pen.rect(58, 18, 74, 82, radius=4)


def settings(pen):
    teeth = 8
    outline = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = 40 if (i % 4) in (1, 2) else 30
        outline.append((50 + r * math.cos(a + math.pi / (teeth * 4)), 50 + r * math.sin(a + math.pi / (teeth * 4))))
    pen.poly(outline)
    pen.disc(50, 50, 13, fill=CLEAR)


def eye_shape(pen, open_eye):
    # Two arcs of one circle's size that meet at the eye's corners, on its middle line.
    top = pen.arc_points(50, 78, 50, 214, 326)
    bottom = pen.arc_points(50, 22, 50, 34, 146)
    pen.line(top + bottom + [top[0]], 7)
    if open_eye:
        pen.disc(50, 50, 14)
        pen.disc(55, 45, 4, fill=CLEAR)


def look(pen):
    eye_shape(pen, True)


def hide(pen):
    eye_shape(pen, True)
    pen.line([(20, 80), (80, 20)], 15, fill=CLEAR)
    pen.line([(20, 80), (80, 20)], 7)


ICONS = {"drop": drop, "throw": throw, "leave": leave, "close": close, "pause": pause,
         "settings": settings, "hide": hide, "look": look}


def main(names):
    OUT.mkdir(parents=True, exist_ok=True)
    for name in names or ICONS:
        mask = Image.new("L", (SIZE * SUPER, SIZE * SUPER), CLEAR)
        ICONS[name](Pen(ImageDraw.Draw(mask)))
        icon = Image.new("RGBA", (SIZE, SIZE), (255, 255, 255, 0))
        icon.putalpha(mask.resize((SIZE, SIZE), Image.LANCZOS))
        icon.save(OUT / f"{name}.png", optimize=True)
        print(f"icons/{name}.png {SIZE}x{SIZE}")


if __name__ == "__main__":
    main(sys.argv[1:])
