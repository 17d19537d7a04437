#!/usr/bin/env python3
"""Paints the game's tileable surface textures into content/textures/ as PNG files.

Every pattern is built from periodic pieces (spectral noise, wrapped cell distances, whole numbers of
planks, bricks and motifs per tile), so each image tiles without a seam. Fixed seeds: the same run gives
the same files.
"""

import sys
from pathlib import Path

import numpy as np
from PIL import Image, ImageFilter

OUT = Path(__file__).resolve().parents[2] / "content" / "textures"


def spectral_noise(size, rng, beta=2.0, stretch=(1.0, 1.0), low_cut=1.0):
    """Tileable noise with a 1/f^beta spectrum, scaled to 0..1; stretch > 1 smooths (elongates) the noise along that axis."""
    white = rng.standard_normal((size, size))
    fy = np.fft.fftfreq(size)[:, None] * size * stretch[1]
    fx = np.fft.fftfreq(size)[None, :] * size * stretch[0]
    f = np.sqrt(fx * fx + fy * fy)
    f[0, 0] = 1.0
    amp = 1.0 / np.maximum(f, low_cut) ** (beta / 2.0)
    amp[0, 0] = 0.0
    field = np.real(np.fft.ifft2(np.fft.fft2(white) * amp))
    return normalise(field)


def normalise(a):
    lo, hi = np.percentile(a, 0.5), np.percentile(a, 99.5)
    return np.clip((a - lo) / max(hi - lo, 1e-9), 0.0, 1.0)


def grid(size):
    y, x = np.mgrid[0:size, 0:size].astype(np.float64) / size
    return x, y


def ramp(t, colours):
    """Maps t in 0..1 through evenly spaced RGB stops."""
    stops = np.asarray(colours, dtype=np.float64)
    pos = np.clip(t, 0.0, 1.0) * (len(stops) - 1)
    i = np.minimum(pos.astype(int), len(stops) - 2)
    frac = (pos - i)[..., None]
    return stops[i] * (1.0 - frac) + stops[i + 1] * frac


def wrapped_cells(size, count, rng):
    """Nearest and second-nearest distances to points on a torus, plus the nearest point's index.

    The points sit one per cell of a count x count grid, jittered, so no two crowd into a sliver of a cell.
    """
    cy, cx = np.mgrid[0:count, 0:count].reshape(2, -1)
    pts = (np.stack([cx, cy], axis=1) + 0.15 + 0.7 * rng.random((count * count, 2))) / count
    x, y = grid(size)
    d1 = np.full((size, size), 9.0)
    d2 = np.full((size, size), 9.0)
    idx = np.zeros((size, size), dtype=int)
    for k, (px, py) in enumerate(pts):
        dx = np.abs(x - px)
        dy = np.abs(y - py)
        dx = np.minimum(dx, 1.0 - dx)
        dy = np.minimum(dy, 1.0 - dy)
        d = np.sqrt(dx * dx + dy * dy)
        closer = d < d1
        d2 = np.where(closer, d1, np.minimum(d2, d))
        idx = np.where(closer, k, idx)
        d1 = np.where(closer, d, d1)
    return d1, d2, idx


def grain(size, rng, rings=18.0):
    """Wood grain running along x: stretched noise warps a set of rings."""
    x, y = grid(size)
    warp = spectral_noise(size, rng, beta=2.4, stretch=(8.0, 1.0))
    fine = spectral_noise(size, rng, beta=1.8, stretch=(24.0, 1.0))
    rings_t = 0.5 + 0.5 * np.sin(2 * np.pi * (rings * y + 4.0 * warp))
    return normalise(0.6 * rings_t ** 2 + 0.3 * fine + 0.1 * warp)


WOOD = [(0.16, 0.09, 0.05), (0.30, 0.18, 0.10), (0.42, 0.27, 0.15), (0.52, 0.35, 0.20)]


def wood(size, rng):
    return ramp(1.0 - grain(size, rng), WOOD)


def floorboards(size, rng):
    x, y = grid(size)
    rows = 6
    row = np.minimum((y * rows).astype(int), rows - 1)
    # Each row is split into two boards; the seam moves row by row and wraps so the tile repeats.
    offsets = rng.random(rows)
    u = (x + offsets[row]) % 1.0
    board = (u * 2).astype(int) + 2 * row
    tint = 0.8 + 0.4 * rng.random(2 * rows)
    g = grain(size, rng, rings=40.0)
    colour = ramp(1.0 - g, WOOD) * tint[board][..., None]
    v = (y * rows) % 1.0
    seam = np.minimum(v, 1.0 - v) * size / rows
    joint = np.minimum(u * 2 % 1.0, 1.0 - u * 2 % 1.0) * size / 2
    gap = np.minimum(seam, joint)
    shade = np.clip(gap / 2.5, 0.25, 1.0)
    wear = 0.85 + 0.15 * spectral_noise(size, rng, beta=2.5)
    return colour * (shade * wear)[..., None]


def plaster(size, rng):
    blotch = spectral_noise(size, rng, beta=3.0)
    fine = spectral_noise(size, rng, beta=0.8)
    stain = np.clip((spectral_noise(size, rng, beta=3.5) - 0.7) * 3.0, 0.0, 1.0)
    base = ramp(0.6 * blotch + 0.4 * fine, [(0.58, 0.55, 0.50), (0.70, 0.67, 0.61), (0.76, 0.73, 0.67)])
    stain_colour = np.array([0.45, 0.38, 0.28])
    return base * (1 - 0.5 * stain[..., None]) + stain_colour * 0.5 * stain[..., None]


def damask_motif(u, v):
    """One damask cell, mirrored left to right: a lobed medallion with leaves inside a lens-shaped frame.

    Returns 1 inside the ink and 0 outside; u and v run 0..1 across the cell.
    """
    cx, cy = np.abs(u - 0.5) * 2.0, (v - 0.5) * 2.0
    frame_edge = 0.95 * (1.0 - cy * cy)
    frame = np.abs(cx - frame_edge) < 0.035
    ry = cy / 1.35
    r = np.sqrt(cx * cx + ry * ry)
    theta = np.arctan2(ry, cx)
    medallion = r < 0.42 * (0.62 + 0.38 * np.abs(np.cos(3 * theta)))
    hollow = (r < 0.2 * (0.7 + 0.3 * np.abs(np.cos(2 * theta)))) & (r > 0.07)
    leaf = ((cx - 0.38) ** 2 / 0.02 + (np.abs(cy) - 0.62 - 0.3 * (cx - 0.38)) ** 2 / 0.004) < 1.0
    tip = (cx * cx / 0.006 + (np.abs(cy) - 0.86) ** 2 / 0.01) < 1.0
    return ((medallion & ~hollow) | frame | leaf | tip).astype(np.float64)


def wallpaper(size, rng):
    x, y = grid(size)
    cells = 2
    # Half-drop repeat: alternate columns shift by half a cell.
    col = (x * cells).astype(int)
    u = (x * cells) % 1.0
    v = (y * cells + 0.5 * (col % 2)) % 1.0
    motif = damask_motif(u, v)
    fade = spectral_noise(size, rng, beta=3.0)
    ground = ramp(fade, [(0.20, 0.26, 0.22), (0.29, 0.34, 0.28)])
    ink = ramp(fade, [(0.40, 0.40, 0.31), (0.50, 0.49, 0.38)])
    soft = np.asarray(Image.fromarray((motif * 255).astype(np.uint8)).filter(ImageFilter.GaussianBlur(1.0)),
                      dtype=np.float64) / 255.0
    m = np.clip(soft, 0.0, 1.0)[..., None]
    colour = ground * (1 - m) + ink * m
    water = np.clip((spectral_noise(size, rng, beta=3.2) - 0.65) * 2.5, 0.0, 1.0)[..., None]
    return colour * (1 - 0.35 * water) + np.array([0.33, 0.28, 0.18]) * 0.35 * water


def stone(size, rng):
    d1, d2, idx = wrapped_cells(size, 5, rng)
    edge = d2 - d1
    mortar = np.clip(edge * size / 5.0, 0.0, 1.0)
    tint = 0.8 + 0.35 * rng.random(25)
    rough = spectral_noise(size, rng, beta=1.6)
    face = ramp(rough, [(0.25, 0.25, 0.24), (0.40, 0.39, 0.36), (0.50, 0.49, 0.45)]) * tint[idx][..., None]
    joint_colour = np.array([0.17, 0.16, 0.15])
    return face * mortar[..., None] + joint_colour * (1 - mortar[..., None])


def brick(size, rng):
    x, y = grid(size)
    rows, cols = 8, 4
    row = np.minimum((y * rows).astype(int), rows - 1)
    u = (x * cols + 0.5 * (row % 2)) % cols
    col = u.astype(int)
    v = (y * rows) % 1.0
    fu = u % 1.0
    gap = np.minimum(np.minimum(v, 1 - v) * size / rows, np.minimum(fu, 1 - fu) * size / cols)
    mortar = np.clip((gap - 1.5) / 1.5, 0.0, 1.0)[..., None]
    tint = 0.75 + 0.4 * rng.random((rows, cols))
    rough = spectral_noise(size, rng, beta=1.4)
    face = ramp(rough, [(0.30, 0.13, 0.09), (0.45, 0.21, 0.14), (0.52, 0.30, 0.22)]) * tint[row, col][..., None]
    soot = spectral_noise(size, rng, beta=3.0)[..., None]
    face *= 0.7 + 0.3 * soot
    return face * mortar + np.array([0.36, 0.34, 0.30]) * (1 - mortar)


def rust(size, rng):
    base = spectral_noise(size, rng, beta=2.2)
    pits = spectral_noise(size, rng, beta=0.6)
    patches = spectral_noise(size, rng, beta=3.0)
    t = 0.5 * base + 0.3 * patches + 0.2 * pits
    colour = ramp(t, [(0.18, 0.08, 0.04), (0.38, 0.16, 0.06), (0.55, 0.27, 0.10), (0.62, 0.38, 0.18)])
    bare = np.clip((patches - 0.8) * 4.0, 0.0, 1.0)[..., None]
    return colour * (1 - bare) + np.array([0.30, 0.29, 0.28]) * bare


def metal(size, rng):
    brushed = spectral_noise(size, rng, beta=1.5, stretch=(40.0, 1.0))
    cloud = spectral_noise(size, rng, beta=3.0)
    t = 0.5 * brushed + 0.5 * cloud
    return ramp(t, [(0.22, 0.23, 0.24), (0.36, 0.37, 0.38), (0.48, 0.49, 0.50)])


def fabric(size, rng):
    x, y = grid(size)
    threads = 64
    warp = 0.5 + 0.5 * np.sin(2 * np.pi * threads * x)
    weft = 0.5 + 0.5 * np.sin(2 * np.pi * threads * y)
    over = (np.floor(x * threads) + np.floor(y * threads)) % 2
    weave = np.where(over == 0, warp * 0.7 + 0.3, weft * 0.7 + 0.3)
    fade = spectral_noise(size, rng, beta=2.8)
    colour = ramp(fade, [(0.24, 0.10, 0.11), (0.38, 0.17, 0.17)])
    return colour * (0.75 + 0.25 * weave)[..., None]


def paper(size, rng):
    fibres = spectral_noise(size, rng, beta=1.0, stretch=(3.0, 1.0))
    age = spectral_noise(size, rng, beta=3.2)
    t = 0.25 * fibres + 0.75 * age
    return ramp(t, [(0.78, 0.72, 0.58), (0.86, 0.81, 0.68), (0.90, 0.86, 0.74)])


def flesh(size, rng):
    """Grey-green mottled skin with dark veins: the creatures' hide."""
    mottle = spectral_noise(size, rng, beta=2.6)
    fine = spectral_noise(size, rng, beta=1.2)
    veins = np.clip(1.0 - np.abs(spectral_noise(size, rng, beta=2.8) - 0.5) * 40.0, 0.0, 1.0)
    colour = ramp(0.7 * mottle + 0.3 * fine, [(0.10, 0.11, 0.08), (0.20, 0.21, 0.16), (0.31, 0.31, 0.24)])
    return colour * (1.0 - 0.45 * veins[..., None]) + np.array([0.16, 0.05, 0.06]) * 0.45 * veins[..., None]


def normal_map(rgb, relief):
    """Tangent-space normals (red along +u, green up the image) of the painted texture taken as a height
    field: brighter is higher, so mortar, gaps and grain lines sink. `relief` is the height of the
    brightest texel over the darkest, in texels. Differences wrap round the edges, so the map tiles as
    its texture does."""
    height = rgb @ np.array([0.299, 0.587, 0.114]) * relief
    across = (np.roll(height, -1, axis=1) - np.roll(height, 1, axis=1)) / 2.0
    down = (np.roll(height, -1, axis=0) - np.roll(height, 1, axis=0)) / 2.0
    normals = np.stack([-across, down, np.ones_like(height)], axis=-1)
    return normals / np.linalg.norm(normals, axis=-1, keepdims=True) * 0.5 + 0.5


# The textures the models use whose surfaces have relief worth the light: name -> relief in texels.
RELIEF = {"wood": 3.0, "stone": 6.0, "rust": 4.0, "fabric": 2.0, "flesh": 4.0}

# name: (painter, size, seed)
TEXTURES = {
    "wood": (wood, 512, 11),
    "floorboards": (floorboards, 512, 12),
    "plaster": (plaster, 512, 13),
    "wallpaper": (wallpaper, 512, 14),
    "stone": (stone, 512, 15),
    "brick": (brick, 512, 16),
    "rust": (rust, 256, 17),
    "metal": (metal, 256, 18),
    "fabric": (fabric, 256, 19),
    "paper": (paper, 256, 20),
    "flesh": (flesh, 256, 21),
}


def main(names):
    OUT.mkdir(parents=True, exist_ok=True)
    for name in names or TEXTURES:
        painter, size, seed = TEXTURES[name]
        rgb = painter(size, np.random.default_rng(seed))
        save(rgb, f"{name}.png")
        if name in RELIEF:
            save(normal_map(np.clip(rgb, 0.0, 1.0), RELIEF[name]), f"{name}_normal.png")


def save(rgb, file):
    pixels = (np.clip(rgb, 0.0, 1.0) * 255.0 + 0.5).astype(np.uint8)
    Image.fromarray(pixels, "RGB").save(OUT / file, optimize=True)
    print(f"textures/{file} {pixels.shape[1]}x{pixels.shape[0]}")


if __name__ == "__main__":
    main(sys.argv[1:])
