"""Builds the manor's furniture and props, one function per model, each written to content/models/.

Run inside Blender: blender -b -P scripts/assets/props.py -- [NAME...]   (no names: all of them)
Sizes are in game units (the player stands 3 tall); each model's origin is the floor centre of its
footprint, except hinged leaves (door, gate, wardrobe doors), whose origin is the hinge's bottom end.
Models face -y in Blender (+z in the file).
"""

import math
import sys
from pathlib import Path
from types import SimpleNamespace

sys.path.insert(0, str(Path(__file__).resolve().parent))

import kit  # noqa: E402
from kit import MeshBuilder  # noqa: E402


def materials():
    """The shared palette; made afresh for each model's scene."""
    m = kit.material
    return SimpleNamespace(
        wood=m("wood", texture="wood", roughness=0.7),
        fabric=m("fabric", texture="fabric", roughness=0.95),
        paper=m("paper", texture="paper", roughness=0.9),
        stone=m("stone", texture="stone", roughness=0.9),
        plaster=m("plaster", texture="plaster", roughness=0.9),
        rust=m("rust", texture="rust", roughness=0.8, metallic=0.4),
        metal=m("metal", texture="metal", roughness=0.45, metallic=0.9),
        brass=m("brass", colour=(0.55, 0.42, 0.18), roughness=0.35, metallic=1.0),
        black=m("black iron", colour=(0.05, 0.05, 0.05), roughness=0.6, metallic=0.6),
        glass=m("green glass", colour=(0.08, 0.2, 0.1), roughness=0.1),
        linen=m("linen", colour=(0.62, 0.6, 0.54), roughness=0.95),
        wax=m("wax", colour=(0.82, 0.78, 0.66), roughness=0.6),
        glow=m("glow", colour=(1.0, 0.8, 0.45), roughness=0.5, emission=(1.0, 0.75, 0.35)),
        water=m("water", colour=(0.03, 0.07, 0.07), roughness=0.05),
        ceramic=m("ceramic", colour=(0.25, 0.32, 0.42), roughness=0.3),
        bakelite=m("bakelite", colour=(0.12, 0.07, 0.04), roughness=0.4),
    )


def book_colours():
    return [kit.material(f"book {i}", colour=c, roughness=0.8) for i, c in
            enumerate([(0.3, 0.06, 0.05), (0.08, 0.15, 0.1), (0.1, 0.1, 0.2), (0.35, 0.25, 0.12), (0.15, 0.1, 0.1)])]


# Furniture ----------------------------------------------------------------------------------------

def bed(M):
    b = MeshBuilder()
    L, W = 3.4, 2.3
    for x in (-W / 2 + 0.1, W / 2 - 0.1):
        for y, h in ((-L / 2 + 0.1, 1.3), (L / 2 - 0.1, 2.3)):
            b.box((0.2, 0.2, h), M.wood, at=(x, y, h / 2))
    b.box((W - 0.2, 0.1, 0.3), M.wood, at=(0, -L / 2 + 0.1, 0.55))
    b.box((W - 0.2, 0.12, 1.2), M.wood, at=(0, L / 2 - 0.1, 1.35))
    for x in (-W / 2 + 0.1, W / 2 - 0.1):
        b.box((0.1, L - 0.3, 0.3), M.wood, at=(x, 0, 0.55))
    b.box((W - 0.3, L - 0.3, 0.3), M.linen, at=(0, 0, 0.8))
    b.box((W - 0.2, L * 0.62, 0.08), M.fabric, at=(0, -L * 0.17, 0.98))
    b.box((W - 0.6, 0.6, 0.2), M.linen, at=(0, L / 2 - 0.55, 1.05))
    b.make("bed", bevel=0.02)


def wardrobe(M):
    W, D, H = 2.4, 1.3, 3.8
    b = MeshBuilder()
    b.box((W, D, 0.15), M.wood, at=(0, 0, 0.2))
    b.box((W + 0.1, D + 0.1, 0.15), M.wood, at=(0, 0, H - 0.075))
    for x in (-W / 2 + 0.05, W / 2 - 0.05):
        b.box((0.1, D, H - 0.15), M.wood, at=(x, 0, (H - 0.15) / 2))
    b.box((W, 0.08, H - 0.15), M.wood, at=(0, D / 2 - 0.04, (H - 0.15) / 2))
    for x in (-W / 2 + 0.15, W / 2 - 0.15):
        b.box((0.15, 0.15, 0.15), M.wood, at=(x, -D / 2 + 0.15, 0.075))
    b.box((W - 0.2, 0.06, 0.06), M.brass, at=(0, 0.1, H - 0.5))
    body = b.make("wardrobe", bevel=0.015)
    leaf_w, leaf_h = W / 2 - 0.1, H - 0.55
    for side, sx in (("left", -1), ("right", 1)):
        d = MeshBuilder()
        # The leaf runs from its hinge (origin) towards the middle: x grows away from the hinge on the left.
        mid = -sx * leaf_w / 2
        d.box((leaf_w, 0.06, leaf_h), M.wood, at=(mid, -0.03, leaf_h / 2))
        for z in (leaf_h * 0.3, leaf_h * 0.72):
            d.box((leaf_w - 0.3, 0.04, leaf_h * 0.35), M.wood, at=(mid, -0.07, z))
        d.cylinder(0.035, 0.08, M.brass, at=(-sx * (leaf_w - 0.12), -0.1, leaf_h * 0.5), rot=(math.pi / 2, 0, 0))
        d.make(f"door_{side}", bevel=0.01, parent=body, location=(sx * (W / 2 - 0.1), -D / 2, 0.3))


def table(M):
    b = MeshBuilder()
    L, W, H = 3.2, 1.8, 1.25
    b.box((L, W, 0.1), M.wood, at=(0, 0, H - 0.05))
    for x in (-L / 2 + 0.2, L / 2 - 0.2):
        for y in (-W / 2 + 0.2, W / 2 - 0.2):
            b.cylinder(0.07, H - 0.1, M.wood, at=(x, y, (H - 0.1) / 2), segments=8, radius_top=0.09)
    for y in (-W / 2 + 0.2, W / 2 - 0.2):
        b.box((L - 0.4, 0.06, 0.18), M.wood, at=(0, y, H - 0.19))
    for x in (-L / 2 + 0.2, L / 2 - 0.2):
        b.box((0.06, W - 0.4, 0.18), M.wood, at=(x, 0, H - 0.19))
    b.make("table", bevel=0.015)


def chair(M):
    b = MeshBuilder()
    S, seat = 0.8, 0.75
    for x in (-S / 2 + 0.05, S / 2 - 0.05):
        b.box((0.08, 0.08, seat), M.wood, at=(x, -S / 2 + 0.05, seat / 2))
        b.box((0.08, 0.08, 1.65), M.wood, at=(x, S / 2 - 0.05, 0.825))
    b.box((S, S, 0.08), M.wood, at=(0, 0, seat))
    for z in (1.15, 1.45):
        b.box((S - 0.1, 0.05, 0.12), M.wood, at=(0, S / 2 - 0.05, z))
    b.box((S - 0.15, 0.04, 0.05), M.wood, at=(0, -S / 2 + 0.05, 0.25))
    b.box((S - 0.2, S - 0.2, 0.05), M.fabric, at=(0, 0, seat + 0.06))
    b.make("chair", bevel=0.01)


def nightstand(M):
    b = MeshBuilder()
    W, D, H = 0.9, 0.75, 1.0
    b.box((W, D, 0.06), M.wood, at=(0, 0, H - 0.03))
    b.box((W - 0.1, D - 0.1, 0.6), M.wood, at=(0, 0, H - 0.36))
    for x in (-W / 2 + 0.07, W / 2 - 0.07):
        for y in (-D / 2 + 0.07, D / 2 - 0.07):
            b.box((0.07, 0.07, H - 0.06), M.wood, at=(x, y, (H - 0.06) / 2))
    b.box((W - 0.2, 0.03, 0.22), M.wood, at=(0, -D / 2 + 0.04, H - 0.2))
    b.sphere(0.03, M.brass, at=(0, -D / 2 + 0.02, H - 0.2), segments=8, rings=4)
    b.box((W - 0.15, D - 0.15, 0.04), M.wood, at=(0, 0, 0.2))
    b.make("nightstand", bevel=0.01)


def bookshelf(M):
    W, D, H = 2.4, 0.6, 3.6
    b = MeshBuilder()
    for x in (-W / 2 + 0.04, W / 2 - 0.04):
        b.box((0.08, D, H), M.wood, at=(x, 0, H / 2))
    b.box((W, 0.04, H), M.wood, at=(0, D / 2 - 0.02, H / 2))
    shelves = [0.1, 0.85, 1.6, 2.35, 3.1, H - 0.04]
    for z in shelves:
        b.box((W - 0.16, D - 0.04, 0.06), M.wood, at=(0, -0.02, z))
    books = book_colours()
    state = 7  # a small fixed congruential sequence keeps every run's books the same
    for lo, hi in zip(shelves, shelves[1:-1] + [None]):
        if hi is None:
            break
        x = -W / 2 + 0.12
        while x < W / 2 - 0.25:
            state = (state * 1103515245 + 12345) % (1 << 31)
            width = 0.06 + (state % 7) * 0.012
            height = (hi - lo) * (0.62 + (state % 5) * 0.06)
            if state % 11 == 0:
                x += 0.15  # a gap on the shelf
                continue
            b.box((width, D * 0.75, height), books[state % len(books)], at=(x + width / 2, -0.04, lo + 0.03 + height / 2))
            x += width + 0.005
    b.make("bookshelf", bevel=0.008)


def door(M):
    """A panelled door leaf, 2.2 wide and 4.2 high; the origin is its hinge edge at the floor."""
    W, H, T = 2.2, 4.2, 0.12
    b = MeshBuilder()
    b.box((W, T, H), M.wood, at=(W / 2, 0, H / 2))
    for face in (-1, 1):
        for lo, hi in ((0.35, 1.75), (2.05, 3.85)):  # two rows of raised panels, a rail between them
            for x in (W * 0.28, W * 0.72):
                b.box((W * 0.34, 0.05, hi - lo), M.wood, at=(x, face * (T / 2 + 0.025), (lo + hi) / 2))
        b.cylinder(0.06, 0.05, M.brass, at=(W - 0.2, face * (T / 2 + 0.025), 1.75), rot=(math.pi / 2, 0, 0))
        b.sphere(0.07, M.brass, at=(W - 0.2, face * (T / 2 + 0.1), 1.75), segments=10, rings=6)
    for z in (0.5, H - 0.5):
        b.cylinder(0.035, 0.3, M.black, at=(0, -T / 2 - 0.01, z), segments=8)
    b.make("door", bevel=0.012)


def iron_bars(b, M, width, height, x0, spacing=0.24, finials=False):
    """Vertical round bars between two flat rails, from x0 across `width`."""
    count = int(width / spacing)
    for i in range(count + 1):
        x = x0 + 0.06 + i * (width - 0.12) / count
        b.cylinder(0.03, height, M.rust, at=(x, 0, height / 2), segments=8)
        if finials:
            b.cylinder(0.06, 0.2, M.rust, at=(x, 0, height + 0.1), segments=6, radius_top=0.0)
    for z in (0.15, height * 0.5, height - 0.1):
        b.box((width, 0.08, 0.1), M.rust, at=(x0 + width / 2, 0, z))


def gate(M):
    """An iron gate leaf, 3 wide and 4.5 high with spear tips; the origin is its hinge edge at the floor."""
    W, H = 3.0, 4.3
    b = MeshBuilder()
    iron_bars(b, M, W, H, 0.0, finials=True)
    b.cylinder(0.06, H + 0.2, M.rust, at=(0.0, 0, (H + 0.2) / 2), segments=10)
    b.tube([(0.2, 0, 0.45 * H), (1.2, 0, 0.95 * H), (2.8, 0, 0.95 * H)], 0.025, M.rust, segments=6)
    for z in (0.6, H - 0.6):
        b.cylinder(0.09, 0.25, M.black, at=(0.0, 0, z), segments=10)
    b.make("gate", bevel=0.0)


def bars(M):
    """A run of cell bars, 3 wide and 4.5 high."""
    b = MeshBuilder()
    iron_bars(b, M, 3.0, 4.5, -1.5, spacing=0.22)
    b.make("bars")


def chain(M):
    """A loop of chain links with a padlock, as wound round a gate's bars; 0.7 across."""
    b = MeshBuilder()
    links, R, centre = 14, 0.33, 0.5
    for i in range(links):
        a = 2 * math.pi * i / links
        cx, cz = R * math.cos(a), centre + R * 0.9 * math.sin(a)
        # A link is a closed stadium-shaped tube; alternate links turn a quarter about the loop's path.
        shape = []
        for k in range(12):
            t = 2 * math.pi * k / 12
            shape.append((0.07 * math.cos(t) + (0.035 if math.cos(t) > 0 else -0.035), 0.035 * math.sin(t)))
        tangent = (-math.sin(a), math.cos(a) * 0.9)
        norm = math.hypot(*tangent)
        tx, tz = tangent[0] / norm, tangent[1] / norm
        twist = i % 2
        pts = []
        for u, v in shape:
            side = (0, v, 0) if twist else (-tz * v, 0, tx * v)
            pts.append((cx + tx * u + side[0], side[1], cz + tz * u + side[2]))
        b.tube(pts, 0.014, M.rust, segments=6, closed=True)
    lock = centre - R * 0.9 - 0.1  # the padlock hangs from the loop's lowest link, resting on the floor
    b.box((0.22, 0.08, 0.2), M.metal, at=(0, -0.05, lock))
    b.tube([(-0.07, -0.05, lock + 0.1), (-0.07, -0.05, lock + 0.18), (0.0, -0.05, lock + 0.24),
            (0.07, -0.05, lock + 0.18), (0.07, -0.05, lock + 0.1)], 0.015, M.metal, segments=6)
    b.make("chain")


def ladder_rungs(b, M, height, rungs):
    for x in (-0.45, 0.45):
        b.box((0.1, 0.08, height), M.wood, at=(x, 0, height / 2))
    for i in range(rungs):
        b.cylinder(0.035, 0.9, M.wood, at=(0, 0, height * (i + 0.5) / rungs), rot=(0, math.pi / 2, 0), segments=8)


def ladder(M):
    """The assembled ladder, 6.6 long: floor to the attic hatch."""
    b = MeshBuilder()
    ladder_rungs(b, M, 6.6, 16)
    for k in range(1, 4):
        b.box((1.02, 0.1, 0.08), M.rust, at=(0, 0, 6.6 * k / 4))
    b.make("ladder", bevel=0.01)


def ladder_piece(M):
    """One quarter of the ladder (1.65 long, four rungs), as picked up and fitted."""
    b = MeshBuilder()
    ladder_rungs(b, M, 1.65, 4)
    b.box((1.02, 0.1, 0.08), M.rust, at=(0, 0, 1.61))
    b.make("ladder_piece", bevel=0.01)


def stairs(M):
    """A straight flight: 3 wide, nine steps of 0.25 rise and 0.4 run (2.25 up over 3.6)."""
    b = MeshBuilder()
    steps, rise, run, W = 9, 0.25, 0.4, 3.0
    for i in range(steps):
        h = rise * (i + 1)
        b.box((W, run, h), M.wood, at=(0, -1.8 + run * (i + 0.5), h / 2))
        b.box((W + 0.02, run + 0.04, 0.04), M.wood, at=(0, -1.8 + run * (i + 0.5) - 0.02, h))
    for x in (-W / 2 - 0.06, W / 2 + 0.06):
        b.tube([(x, -1.8, 1.6), (x, 1.8, 1.6 + rise * steps)], 0.05, M.wood, segments=8)
        for i in range(0, steps, 2):
            y = -1.8 + run * (i + 0.5)
            h = rise * (i + 1)
            top = 1.6 + rise * steps * (y + 1.8) / 3.6
            b.cylinder(0.03, top - h, M.wood, at=(x, y, h + (top - h) / 2), segments=6)
    b.make("stairs", bevel=0.0)


def crate(M):
    S = 1.2
    b = MeshBuilder()
    b.box((S - 0.1, S - 0.1, S - 0.1), M.wood, at=(0, 0, S / 2))
    for axis in range(3):
        for a in (-1, 1):
            for c in (-1, 1):
                # The twelve edge battens: each runs along one axis at two offsets.
                pos = [0.0, 0.0, 0.0]
                others = [i for i in range(3) if i != axis]
                pos[others[0]] = a * (S / 2 - 0.06)
                pos[others[1]] = c * (S / 2 - 0.06)
                size = [0.12, 0.12, 0.12]
                size[axis] = S
                b.box(tuple(size), M.wood, at=(pos[0], pos[1], pos[2] + S / 2))
    for y in (-S / 2 + 0.02, S / 2 - 0.02):  # a diagonal brace on the front and the back
        b.box((1.3, 0.06, 0.12), M.wood, at=(0, y, S / 2), rot=(0, math.pi / 4, 0))
    b.make("crate", bevel=0.012)


# Statues and fixtures -----------------------------------------------------------------------------

def lion_statue(M):
    """A seated stone lion on a plinth, 4.2 high; the medallion slot is on the plinth's front."""
    b = MeshBuilder()
    b.box((2.2, 3.0, 1.2), M.stone, at=(0, 0, 0.6))
    b.box((2.4, 3.2, 0.15), M.stone, at=(0, 0, 1.27))
    b.cylinder(0.25, 0.06, M.black, at=(0, -1.52, 0.65), rot=(math.pi / 2, 0, 0), segments=16)
    b.sphere(0.75, M.stone, at=(0, 0.55, 2.05), scale=(0.9, 1.15, 0.8), segments=14, rings=10)
    b.sphere(0.55, M.stone, at=(0, -0.15, 2.55), scale=(0.85, 0.9, 1.3), rot=(-0.4, 0, 0), segments=14, rings=10)
    b.sphere(0.62, M.stone, at=(0, -0.45, 3.35), scale=(1.0, 0.8, 1.0), segments=16, rings=10)  # mane
    for k in range(16):  # locks of the mane fanning out round the face
        a = 2 * math.pi * k / 16
        b.cylinder(0.2, 0.32, M.stone, at=(0.58 * math.cos(a), -0.55, 3.35 + 0.58 * math.sin(a)),
                   rot=(0, math.pi / 2 - a, 0), segments=6, radius_top=0.05)
    b.sphere(0.38, M.stone, at=(0, -0.75, 3.3), scale=(0.9, 1.1, 0.9), segments=12, rings=8)  # face
    b.sphere(0.2, M.stone, at=(0, -1.08, 3.18), scale=(1.0, 1.0, 0.8), segments=10, rings=6)  # muzzle
    for sx in (-1, 1):
        b.sphere(0.12, M.stone, at=(sx * 0.32, -0.5, 3.72), segments=8, rings=6)  # ears
        b.cylinder(0.14, 1.1, M.stone, at=(sx * 0.35, -0.55, 1.85), segments=10, radius_top=0.16)  # forelegs
        b.sphere(0.18, M.stone, at=(sx * 0.35, -0.72, 1.42), scale=(1, 1.5, 0.6), segments=10, rings=6)
        b.sphere(0.42, M.stone, at=(sx * 0.5, 0.75, 1.75), scale=(0.7, 1.3, 0.9), segments=12, rings=8)  # haunch
        b.sphere(0.18, M.stone, at=(sx * 0.55, 0.15, 1.42), scale=(1, 1.6, 0.6), segments=10, rings=6)
    b.tube([(0.3, 1.2, 1.5), (0.7, 1.3, 1.45), (0.9, 0.9, 1.42), (0.95, 0.4, 1.45)], 0.07, M.stone, segments=8)
    b.make("lion_statue", bevel=0.02, smooth_angle=60)


def gargoyle(M):
    """A crouching winged gargoyle on a pedestal, 3.6 high, with two empty eye sockets."""
    b = MeshBuilder()
    b.box((1.6, 1.6, 1.0), M.stone, at=(0, 0, 0.5))
    b.box((1.8, 1.8, 0.15), M.stone, at=(0, 0, 1.07))
    b.sphere(0.55, M.stone, at=(0, 0.1, 1.85), scale=(0.9, 0.8, 1.2), rot=(-0.3, 0, 0), segments=14, rings=10)
    b.sphere(0.38, M.stone, at=(0, -0.25, 2.75), scale=(1.0, 1.1, 0.9), segments=14, rings=10)
    b.sphere(0.2, M.stone, at=(0, -0.68, 2.6), scale=(1.1, 1.6, 0.65), segments=10, rings=6)  # snout
    for sx in (-1, 1):
        b.cylinder(0.025, 0.14, M.stone, at=(sx * 0.1, -0.9, 2.5), segments=5, radius_top=0.0, rot=(math.pi, 0, 0))
        b.cylinder(0.09, 0.3, M.stone, at=(sx * 0.36, -0.2, 2.95), rot=(0, sx * 1.1, 0), segments=6,
                   radius_top=0.0)  # pointed ears
    for sx in (-1, 1):
        b.sphere(0.08, M.black, at=(sx * 0.15, -0.55, 2.85), segments=8, rings=6)  # eye sockets
        b.cylinder(0.07, 0.45, M.stone, at=(sx * 0.22, -0.1, 3.18), rot=(0.5, sx * 0.4, 0), segments=8,
                   radius_top=0.0)  # horns
        b.sphere(0.3, M.stone, at=(sx * 0.45, 0.15, 1.45), scale=(0.8, 1.3, 0.9), segments=10, rings=8)  # haunches
        b.sphere(0.15, M.stone, at=(sx * 0.4, -0.45, 1.25), scale=(1, 1.6, 0.5), segments=8, rings=6)  # feet
        b.tube([(sx * 0.4, -0.2, 2.3), (sx * 0.55, -0.45, 1.9), (sx * 0.35, -0.55, 1.35)], [0.11, 0.09, 0.07],
               M.stone, segments=8)  # arms
        root, tips = (sx * 0.35, 0.35, 2.4), [(sx * 1.1, 0.6, 3.3), (sx * 1.6, 0.72, 2.7), (sx * 1.3, 0.62, 1.7)]
        for tip in tips:
            b.tube([root, tip], [0.07, 0.03], M.stone, segments=6)  # wing bones
        # The membrane between the bones, scalloped in between the tips.
        membrane = [root, tips[0], (sx * 1.2, 0.62, 2.85), tips[1], (sx * 1.15, 0.6, 2.15), tips[2],
                    (sx * 0.5, 0.42, 1.9)]
        b.plate(membrane, 0.05, M.stone)
    b.tube([(0, 0.5, 1.3), (0.2, 0.95, 1.2), (0.55, 1.0, 1.16)], [0.1, 0.06, 0.03], M.stone, segments=8)
    b.make("gargoyle", smooth_angle=60)


def fountain(M):
    """A round stone fountain, 5 across; basin, pillar and upper bowl hold flat water."""
    b = MeshBuilder()
    b.lathe([(2.5, 0.0), (2.5, 0.8), (2.25, 0.8), (2.25, 0.3), (0.0, 0.3)], M.stone, segments=32)
    b.cylinder(2.26, 0.04, M.water, at=(0, 0, 0.62), segments=32)
    b.lathe([(0.0, 0.3), (0.35, 0.3), (0.22, 0.6), (0.18, 1.6), (0.3, 1.8), (0.9, 2.0), (0.95, 2.2),
             (0.8, 2.2), (0.0, 2.05)], M.stone, segments=20)
    b.cylinder(0.82, 0.03, M.water, at=(0, 0, 2.15), segments=20)
    b.lathe([(0.0, 2.2), (0.12, 2.2), (0.08, 2.6), (0.16, 2.7), (0.0, 2.85)], M.stone, segments=12)
    b.make("fountain", smooth_angle=40)


def lamp_wall(M):
    """A wall lamp standing out 0.4 along -y from its wall plate; the origin is the plate's back centre.

    The bulb is its own node so it can be dimmed or flickered.
    """
    b = MeshBuilder()
    b.box((0.3, 0.05, 0.45), M.brass, at=(0, -0.025, 0.0))
    b.tube([(0, -0.04, -0.1), (0, -0.3, -0.05), (0, -0.4, 0.1)], 0.025, M.brass, segments=6)
    b.lathe([(0.06, 0.08), (0.16, 0.18), (0.2, 0.4), (0.18, 0.45)], M.glass, at=(0, -0.4, 0.0), segments=12)
    body = b.make("lamp_wall", smooth_angle=50)
    bulb = MeshBuilder()
    bulb.sphere(0.08, M.glow, at=(0, -0.4, 0.22), segments=10, rings=6)
    bulb.make("bulb", parent=body)


def lamp_table(M):
    """A table lamp, 1.1 high: turned base, fabric shade; the bulb is its own node."""
    b = MeshBuilder()
    b.lathe([(0.0, 0.0), (0.25, 0.0), (0.25, 0.05), (0.12, 0.12), (0.05, 0.25), (0.05, 0.6), (0.08, 0.65),
             (0.0, 0.66)], M.brass, segments=16)
    b.lathe([(0.35, 0.5), (0.2, 1.05), (0.17, 1.05), (0.32, 0.5)], M.fabric, segments=16)
    body = b.make("lamp_table", smooth_angle=50)
    bulb = MeshBuilder()
    bulb.sphere(0.08, M.glow, at=(0, 0, 0.75), segments=10, rings=6)
    bulb.make("bulb", parent=body)


def candle(M):
    """A candle in a dish holder, 0.45 high; the flame is its own node."""
    b = MeshBuilder()
    b.lathe([(0.0, 0.0), (0.16, 0.0), (0.17, 0.03), (0.05, 0.04), (0.05, 0.08), (0.0, 0.08)], M.brass, segments=16)
    b.tube([(0.15, 0, 0.03), (0.24, 0, 0.06), (0.24, 0, 0.14), (0.18, 0, 0.14)], 0.012, M.brass, segments=6)
    b.lathe([(0.0, 0.07), (0.045, 0.07), (0.045, 0.36), (0.035, 0.38), (0.0, 0.38)], M.wax, segments=12)
    b.cylinder(0.004, 0.04, M.black, at=(0, 0, 0.4), segments=4)
    body = b.make("candle", smooth_angle=50)
    flame = MeshBuilder()
    flame.lathe([(0.0, 0.0), (0.018, 0.02), (0.012, 0.06), (0.0, 0.09)], M.glow, segments=8)
    flame.make("flame", parent=body, location=(0, 0, 0.39))


# Small props --------------------------------------------------------------------------------------

def bottle(M):
    b = MeshBuilder()
    b.lathe([(0.0, 0.0), (0.1, 0.0), (0.11, 0.02), (0.11, 0.32), (0.09, 0.38), (0.04, 0.45), (0.035, 0.56),
             (0.045, 0.58), (0.0, 0.6)], M.glass, segments=14)
    b.cylinder(0.112, 0.14, M.paper, at=(0, 0, 0.19), segments=14)
    b.make("bottle", smooth_angle=50)


def vase(M):
    b = MeshBuilder()
    b.lathe([(0.0, 0.0), (0.13, 0.0), (0.15, 0.04), (0.26, 0.25), (0.27, 0.4), (0.16, 0.62), (0.11, 0.74),
             (0.15, 0.82), (0.0, 0.8)], M.ceramic, segments=20)
    b.make("vase", smooth_angle=50)


def torch(M):
    """A hand-held flashlight, 0.5 long, lying along y with the lens forward (-y); origin under its middle."""
    b = MeshBuilder()
    rot = (math.pi / 2, 0, 0)  # the lathe's z axis turned to -y: the lens end points forward
    b.lathe([(0.0, -0.25), (0.055, -0.25), (0.055, 0.08), (0.085, 0.16), (0.085, 0.25), (0.0, 0.25)], M.metal,
            at=(0, 0, 0.085), rot=rot, segments=16)
    b.cylinder(0.072, 0.01, M.glow, at=(0, -0.252, 0.085), rot=rot, segments=16)
    for k in range(6):
        b.cylinder(0.058, 0.015, M.black, at=(0, 0.15 - k * 0.04, 0.085), rot=rot, segments=16)
    b.box((0.03, 0.05, 0.02), M.black, at=(0, -0.02, 0.145))
    b.make("torch", smooth_angle=50)


def radio(M):
    """A wooden cabinet radio, 0.8 wide; the speaker grille faces -y."""
    b = MeshBuilder()
    W, D, H = 0.8, 0.35, 0.55
    b.box((W, D, H), M.wood, at=(0, 0, H / 2 + 0.03))
    b.box((W * 0.6, 0.02, H * 0.55), M.fabric, at=(-0.08, -D / 2, 0.35))
    for k in range(4):
        b.box((W * 0.6, 0.03, 0.02), M.wood, at=(-0.08, -D / 2 - 0.01, 0.24 + k * 0.07))
    for z in (0.42, 0.24):
        b.cylinder(0.045, 0.04, M.bakelite, at=(0.28, -D / 2 - 0.02, z), rot=(math.pi / 2, 0, 0), segments=12)
    b.box((0.16, 0.01, 0.05), M.glow, at=(0.28, -D / 2 - 0.005, 0.5))
    for x in (-W / 2 + 0.08, W / 2 - 0.08):
        b.box((0.06, 0.06, 0.03), M.bakelite, at=(x, 0, 0.015))
    b.tube([(0.3, 0.1, H + 0.03), (0.45, 0.12, H + 0.5)], 0.008, M.metal, segments=5)
    b.make("radio", bevel=0.01)


MODELS = {f.__name__: f for f in (bed, wardrobe, table, chair, nightstand, bookshelf, door, gate, bars, chain,
                                    ladder, ladder_piece, stairs, crate, lion_statue, gargoyle, fountain, lamp_wall,
                                    lamp_table, candle, bottle, vase, torch, radio)}


# Furniture the player hides in: seen from inside, where the eye may sit within a solid part (the crate
# is one block), so the back faces draw too.
HIDING_PLACES = {"bed", "wardrobe", "crate"}


def build(name):
    kit.reset()
    MODELS[name](materials())
    return kit.export(name, double_sided=name in HIDING_PLACES)


if __name__ == "__main__":
    args = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    for model in args or MODELS:
        print("wrote", build(model))
