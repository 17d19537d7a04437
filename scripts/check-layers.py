#!/usr/bin/env python3
"""Fails when a source folder includes a header from a layer above it, or from a sibling it is not built on.

Usage: check-layers.py [ROOT]   (ROOT defaults to the project root)
Prints one line per violation and exits 1 when there is any.
"""

import re
import sys
from pathlib import Path

# The layers from the bottom up. A folder may include from its own folder, from folders of lower layers and
# from the folders it sits inside. A sub-folder not listed here belongs to the listed folder it sits in: it
# may include that folder, but that folder may not include it. Folders of one layer are siblings.
LAYERS = [
    ["engine/base", "engine/math", "engine/sequence"],
    ["engine/scene"],
    ["engine/platform", "engine/registry"],
    ["engine/store", "engine/physics", "engine/navigation", "engine/audio", "engine/animation",
     "engine/render", "engine/ui", "engine/input"],
    ["engine/content"],
    ["engine/app"],
    ["engine/app/headless"],
    ["engine/app/window"],
    # The game stacks one folder on the next: a door may ask what the player holds, the enemy hunts the
    # player through the world, and the menus show all of it.
    ["core"],
    ["services"],
    ["player"],
    ["world"],
    ["enemy"],
    ["ui"],
    ["app/catalog"],
    ["app/bench"],
    ["app/commands"],
    ["app"],
]

# Siblings plainly built on one another: (the folder, with its sub-folders; the sibling it may include,
# without that sibling's sub-folders; why).
BUILT_ON = [
    ("engine/render", "engine/animation", "render draws the models animation poses"),
    ("engine/ui", "engine/render", "ui lays out on the screen that render owns"),
    ("engine/ui/draw", "engine/render/gl", "the ui is drawn with render's OpenGL calls and textures"),
    ("engine/input/touch", "engine/ui", "the on-screen controls are ui rect transforms"),
    ("engine/navigation", "engine/physics", "the navmesh is built from the physics colliders"),
]

SOURCE_ROOTS = ["engine", "core", "player", "world", "enemy", "ui", "services", "app"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')

RANK = {folder: rank for rank, layer in enumerate(LAYERS) for folder in layer}


def within(folder, ancestor):
    return folder == ancestor or folder.startswith(ancestor + "/")


def owner(folder):
    """The listed folder `folder` belongs to: itself or the nearest listed folder it sits in."""
    listed = [f for f in RANK if within(folder, f)]
    return max(listed, key=len) if listed else None


def short(folder):
    return folder.removeprefix("engine/")


def problem(includer, header):
    """Why `includer` may not include a header of folder `header`, or None when it may."""
    if within(includer, header):
        return None
    mine, theirs = owner(includer), owner(header)
    if mine is None or theirs is None:
        return None  # outside the layered folders
    if mine != theirs and RANK[theirs] < RANK[mine]:
        return None
    if mine != theirs and RANK[theirs] == RANK[mine]:
        if any(within(includer, folder) and header == base for folder, base, _ in BUILT_ON):
            return None
    return f"{short(header)} is not below {short(includer)}"


def violations(root):
    for top in SOURCE_ROOTS:
        for path in sorted((root / top).rglob("*")):
            if path.suffix not in (".h", ".cpp") or not path.is_file():
                continue
            includer = path.parent.relative_to(root).as_posix()
            for number, line in enumerate(path.read_text().splitlines(), 1):
                match = INCLUDE.match(line)
                if not match or "/" not in match.group(1):
                    continue
                header = match.group(1).rsplit("/", 1)[0]
                why = problem(includer, header)
                if why:
                    yield f"{path.relative_to(root).as_posix()}:{number}: {includer} includes {match.group(1)} ({why})"


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent)
    found = list(violations(root))
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
