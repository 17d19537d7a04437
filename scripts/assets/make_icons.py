#!/usr/bin/env python3
"""Draws the on-screen control buttons' icons into content/icons/: 128x128, white on transparent.

Each icon is drawn at four times the size and scaled down, which gives smooth, crisp edges.
Drawing coordinates are on a 0..100 canvas so the shapes read plainly.
"""

import math
import sys
from pathlib import Path

from PIL import Image, ImageDraw

OUT = Path(__file__).resolve().parents[2] / "content" / "icons"
SIZE = 128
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

    def line(self, pts, width):
        w = int(width * self.k)
        self.draw.line(self.p(pts), fill=WHITE, width=w, joint="curve")
        for x, y in (pts[0], pts[-1]):  # round caps
            self.disc(x, y, width / 2)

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
    pen.line(pen.arc_points(62, 80, 46, 200, 292), 8)
    end = pen.arc_points(62, 80, 46, 200, 300)[-1]
    pen.poly([(end[0] + 12, end[1] + 4), (end[0] - 8, end[1] - 10), (end[0] - 4, end[1] + 14)])
    pen.disc(22, 76, 10)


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
    top = pen.arc_points(50, 78, 50, 217, 323)
    bottom = pen.arc_points(50, 22, 50, 37, 143)
    pen.line(top + bottom + [top[0]], 7)
    if open_eye:
        pen.disc(50, 50, 14)
        pen.disc(55, 45, 4, fill=CLEAR)


def look(pen):
    eye_shape(pen, True)


def hide(pen):
    eye_shape(pen, True)
    pen.draw.line(pen.p([(16, 84), (84, 16)]), fill=CLEAR, width=int(15 * pen.k))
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
