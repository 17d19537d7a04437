#!/usr/bin/env python3
"""Builds content/scenes/game.json, the manor, from the description of its rooms, walls, doors, props and
mechanisms below.

Units are the game's: the player stands 3 tall (eye 2.7), rooms are 5.5 high, doorways 3.2 wide and 4.4
high, the ground floor is at y 0, the basement at y -4.5 and the attic at y 6. The description is plain
data and helper calls; the output is deterministic (same input, same bytes).

Save ids (OpenDoor.saveId, HeldItem.id and id2, Update_SE.saveId) are kept from the current game.json for
every object whose path is unchanged, so saved games survive a regeneration; new objects get a stable id
derived from their path, 11 characters of the save-id pool.

Letter texts come from scripts/level/letters.json (six letters and the prison note, six languages each).

Usage: build_manor.py [--out content/scenes/game.json] [--letters scripts/level/letters.json]
"""

import argparse
import hashlib
import json
import math
import sys
from pathlib import Path

from button_keys import shortcuts
from icon_image import icon_image

ROOT = Path(__file__).resolve().parents[2]
LETTERS = ROOT / "scripts/level/letters.json"
POOL = "QWE-RTYUIO-PASD-FGHJKL-ZXCVB-NMqw-ertyu-iopasd-fghjkl-zxcv-bnm1-2-3-456-78-90"
ID_LENGTH = 11
LANGUAGES = ["english", "french", "spanish", "german", "portuguese", "russian"]

ROOM_HEIGHT = 5.5
WALL = 0.4  # wall thickness
DOOR_WIDTH = 3.2
DOOR_HEIGHT = 4.4
BASEMENT = -4.5
TILE = 12.0  # longest side of one floor, ceiling or wall piece
LINING = 0.02  # thickness of a drawn-only layer over a wall's face
ATTIC = 6.0


def look(texture, tint, size):
    """A surface: content/textures/TEXTURE.png tinted by `tint`, repeating every `size` units of the world
    whatever the piece's size. Tints are dark: the rooms are seen by a few lamps and the torch."""
    return {"color": tint, "texture": f"textures/{texture}.png", "textureWorldSize": size}


PLASTER = look("plaster", [0.52, 0.48, 0.42, 1.0], 4.0)
PLASTER_COLD = look("plaster", [0.4, 0.43, 0.45, 1.0], 4.0)
WALLPAPER = look("wallpaper", [0.72, 0.62, 0.55, 1.0], 2.2)
WALLPAPER_DARK = look("wallpaper", [0.5, 0.42, 0.46, 1.0], 2.2)
WALLPAPER_RED = look("wallpaper", [0.95, 0.45, 0.42, 1.0], 2.2)
WALLPAPER_GOLD = look("wallpaper", [0.9, 0.72, 0.45, 1.0], 2.2)
STONE = look("stone", [0.58, 0.56, 0.53, 1.0], 3.0)
BRICK = look("brick", [0.85, 0.78, 0.74, 1.0], 2.0)
FLOOR_WOOD = look("floorboards", [0.62, 0.55, 0.5, 1.0], 2.5)
FLOOR_STONE = look("stone", [0.46, 0.45, 0.44, 1.0], 3.0)
MOSSY_FLAGS = look("stone", [0.34, 0.4, 0.31, 1.0], 4.0)  # the courtyard's overgrown paving
CEILING = look("plaster", [0.3, 0.28, 0.26, 1.0], 4.0)
BEAMS = look("wood", [0.55, 0.5, 0.45, 1.0], 2.0)
CARPET = look("fabric", [0.8, 0.45, 0.45, 1.0], 1.5)
ICON = [1.0, 1.0, 1.0, 0.9]  # icons on the player's buttons and panels

# The ground floor's rooms: (name, x0, x1, z0, z1, surface). They tile x -70..29, z -40..74.
GROUND_FLOORS = [
    ("Bedroom", -70, -58, -40, -28, "Wood"), ("Guest Wing", -70, -58, -28, 40, "Wood"),
    ("Corridor", -58, -52, -40, 40, "Stone"), ("Pantry", -52, -40, -40, -10, "Stone"),
    ("Dining Room", -40, -25, -40, -10, "Wood"), ("Entrance Hall", -25, -10, -40, -10, "Stone"),
    ("Kitchen", -10, 29, -40, -10, "Stone"), ("Courtyard", -52, -10, -10, 40, "Dirt"),
    ("Portico", -10, 0, -10, 40, "Stone"), ("Workshop", 0, 29, -10, 30, "Stone"),
    ("Garage North", 0, 14, 30, 40, "Stone"), ("Prison Block", 14, 29, 30, 74, "Stone"),
    ("Chapel", -70, -40, 40, 74, "Stone"), ("Library", -40, -10, 40, 74, "Wood"),
    ("Study", -10, 14, 40, 74, "Wood")]
# The walls of each room where an outer wall closes it.
ROOM_WALLS = {"Bedroom": WALLPAPER, "Guest Wing": WALLPAPER_DARK, "Corridor": WALLPAPER_DARK, "Pantry": PLASTER,
              "Dining Room": WALLPAPER_GOLD, "Entrance Hall": PLASTER, "Kitchen": PLASTER_COLD, "Courtyard": BRICK,
              "Portico": STONE, "Workshop": BRICK, "Garage North": BRICK, "Prison Block": STONE, "Chapel": STONE,
              "Library": WALLPAPER_RED, "Study": WALLPAPER_GOLD, "Stairwell": BRICK, "Wine Cellar": BRICK,
              "Store": STONE, "Laundry": PLASTER_COLD, "Attic": BEAMS}
# The stairwell cut out of the kitchen floor, walled by its rails; the basement's rooms under the east side;
# the attic over the courtyard's covered east side and the garage.
STAIRWELL = ("Stairwell", 22, 26, -30, -13)
BASEMENT_ROOMS = [("Wine Cellar", 0, 29, -40, -10), ("Store", 0, 29, -10, 10), ("Laundry", 0, 29, 10, 30)]
ATTIC_ROOM = ("Attic", -10, 8, -10, 30)
# The ground floor's ceilings (drawn only); what no ceiling or attic covers is open to the sky.
CEILINGS = [("Bedroom", -70, -58, -40, -28), ("Guest Wing", -70, -58, -28, 40), ("Corridor", -58, -52, -40, 40),
            ("Chapel", -70, -40, 40, 74), ("Pantry", -52, -40, -40, -10), ("Dining", -40, -25, -40, -10),
            ("Hall", -25, -10, -40, -10), ("Kitchen", -10, 29, -40, -10), ("Garage East", 8, 29, -10, 30),
            ("Garage North", 0, 14, 30, 40), ("Prison", 14, 29, 30, 74), ("Library", -40, -10, 40, 74),
            ("Study", -10, 14, 40, 74)]
# Carpet runners: down the guest wing and between the library's bookcases and its door.
RUNNERS = [("Guest Wing Runner", -65.0, -63.0, -26.0, 38.0), ("Library Runner", -28.0, -24.0, 41.0, 72.0)]
RUNNER_HEIGHT = 0.03

# The reverb of each room: (zone, preset, x0, x1, floor, height, z0, z1). Each box reaches half a fade
# width past the room's walls, so neighbouring rooms overlap by one fade width at their doorways and the
# reverb cross-fades there. The courtyard is open air and has none.
REVERB_FADE = 2.0
REVERBS = [
    ("Bedroom", "SmallRoom", -70, -58, 0.0, 5.5, -40, -28), ("Guest Wing", "SmallRoom", -70, -58, 0.0, 5.5, -28, 40),
    ("Corridor", "StoneCorridor", -58, -52, 0.0, 5.5, -40, 40), ("Pantry", "SmallRoom", -52, -40, 0.0, 5.5, -40, -10),
    ("Dining Room", "SmallRoom", -40, -25, 0.0, 5.5, -40, -10), ("Entrance Hall", "Hall", -25, -10, 0.0, 5.5, -40, -10),
    ("Kitchen", "SmallRoom", -10, 29, 0.0, 5.5, -40, -10), ("Workshop", "SmallRoom", 0, 29, 0.0, 5.5, -10, 40),
    ("Prison Block", "StoneCorridor", 14, 29, 0.0, 5.5, 30, 74), ("Chapel", "Hall", -70, -40, 0.0, 5.5, 40, 74),
    ("Library", "SmallRoom", -40, -10, 0.0, 5.5, 40, 74), ("Study", "SmallRoom", -10, 14, 0.0, 5.5, 40, 74),
    ("Basement", "Cellar", 0, 29, -4.5, 4.0, -40, 30), ("Attic", "SmallRoom", -10, 8, 6.0, 4.5, -10, 30)]
# The ambient light while the flickering lamps burn (each sets it when it starts): the dark between lamps,
# where the textures can just be made out.
AMBIENT = [0.07, 0.07, 0.095, 1.0]

PLAYER = "Player Rig/Player"
PLAYER_INTERACTION = PLAYER + "#PlayerInteraction"
HOLD_POINT = PLAYER + "/Main Camera/Hold Point"
CAMERA = PLAYER + "/Main Camera"
UI = "Player Rig/Player UI"
MONSTER = "Monster"
LETTER_TEXT = "Letter View/Paper/Letter Text#Text"


def r3(values):
    return [round(float(v), 4) for v in values]


class Level:
    """Collects the scene's top-level objects and the zone groups that hold the rest."""

    def __init__(self, old_ids):
        self.objects = []
        self.zones = {}
        self.old_ids = old_ids

    def zone(self, name):
        if name not in self.zones:
            group = {"name": name, "children": []}
            self.zones[name] = group
            self.objects.append(group)
        return self.zones[name]

    def add(self, zone, obj):
        self.zone(zone)["children"].append(obj)
        return f"{zone}/{obj['name']}"

    def save_id(self, path, component, field):
        kept = self.old_ids.get((path, component, field))
        if kept:
            return kept
        digest = hashlib.sha256(f"{path}|{component}|{field}".encode()).digest()
        return "".join(POOL[b % len(POOL)] for b in digest[:ID_LENGTH])


# ---------------------------------------------------------------------------------------------------
# Building blocks

def solid(name, centre, size, color, navigation=True, collide=True, tag=None):
    """A box; `color` is a plain colour or a look()."""
    components = []
    if collide:
        box = {"type": "BoxCollider"}
        if navigation:
            box["navigationStatic"] = True
        components.append(box)
    components.append(dict({"type": "MeshRenderer", "mesh": "box"}, **(color if isinstance(color, dict) else {"color": color})))
    obj = {"name": name, "position": r3(centre), "scale": r3(size), "components": components}
    if tag:
        obj["tag"] = tag
    return obj


def model(name, file, scale, yaw=0.0):
    """A glTF model from content/models standing on its object's floor, scaled to the space it fills."""
    obj = {"name": name, "scale": list(scale), "components": [{"type": "MeshRenderer", "model": f"models/{file}.glb"}]}
    if yaw:
        obj["rotation"] = [0.0, yaw, 0.0]
    return obj


def spans(lo, hi, openings):
    """The stretches of [lo, hi] left between the openings (each (a, b, top))."""
    pieces, at = [], lo
    for a, b, _top in sorted(openings):
        if a > at:
            pieces.append((at, a))
        at = max(at, b)
    if hi > at:
        pieces.append((at, hi))
    return pieces


def inside(room, x, z):
    return room[1] < x < room[2] and room[3] < z < room[4]


def room_at(x, y, z):
    """The name of the room a point lies in, or None outside the house: below the ground floor the
    basement's rooms; up to the attic floor the stairwell and the ground floor's rooms; above it the attic
    and the open air over what no ceiling covers, which belongs to the room beneath (the courtyard)."""
    if y < 0.0:
        rooms = BASEMENT_ROOMS
    elif y < ATTIC:
        rooms = [STAIRWELL] + GROUND_FLOORS
    elif inside(ATTIC_ROOM, x, z):
        return ATTIC_ROOM[0]
    elif any(inside(ceiling, x, z) for ceiling in CEILINGS):
        return None
    else:
        rooms = GROUND_FLOORS
    return next((room[0] for room in rooms if inside(room, x, z)), None)


# Every edge a room (or ceiling) has along x and along z: where the room beside a wall may change.
OUTLINES = GROUND_FLOORS + CEILINGS + BASEMENT_ROOMS + [STAIRWELL, ATTIC_ROOM]
ROOM_EDGES = {"x": sorted({v for room in OUTLINES for v in room[1:3]}),
              "z": sorted({v for room in OUTLINES for v in room[3:5]})}


def wall(level, zone, name, axis, line, lo, hi, openings=(), floor=0.0, height=ROOM_HEIGHT):
    """A wall along `axis` ("x": runs along x at z = line; "z": runs along z at x = line) from lo to hi,
    with openings (a, b, top) that leave a lintel above `top`. Each face shows the walls of the room it
    faces (ROOM_WALLS): a piece takes the look of the room on its lower side (or the upper one where the
    lower is outside the house), and a lining LINING thick and without a collider covers its other face
    where that room's walls look different. Pieces end wherever the room on either side changes."""
    middle = floor + height / 2

    def rooms_beside(along):
        def at(side):
            across = line + side * (WALL / 2 + LINING)
            return room_at(along, middle, across) if axis == "x" else room_at(across, middle, along)
        return at(-1), at(1)

    def box(part, a, b, y0, y1, across, thickness, look, collide):
        mid, length = (a + b) / 2, b - a
        if axis == "x":
            centre, size = (mid, (y0 + y1) / 2, across), (length, y1 - y0, thickness)
        else:
            centre, size = (across, (y0 + y1) / 2, mid), (thickness, y1 - y0, length)
        level.add(zone, solid(f"{name} {part}", centre, size, look, collide=collide))

    def block(part, a, b, y0, y1):
        looks = [ROOM_WALLS.get(room) for room in rooms_beside((a + b) / 2)]
        own = looks[0] or looks[1]
        if own is None:
            sys.exit(f"{name}: no room on either side of it at {a}..{b}")
        box(part, a, b, y0, y1, line, WALL, own, True)
        for side, seen in zip((-1, 1), looks):
            if seen and seen != own:
                box(f"Lining {part}", a, b, y0, y1, line + side * (WALL + LINING) / 2, LINING, seen, False)

    top = floor + height
    pieces = []
    for a, b in spans(lo, hi, openings):
        cuts = [a] + [v for v in ROOM_EDGES[axis] if a < v < b] + [b]
        # Neighbouring stretches with the same rooms on both sides make one piece.
        stretches = []
        for c0, c1 in zip(cuts, cuts[1:]):
            if stretches and rooms_beside((stretches[-1][0] + stretches[-1][1]) / 2) == rooms_beside((c0 + c1) / 2):
                stretches[-1] = (stretches[-1][0], c1)
            else:
                stretches.append((c0, c1))
        for c0, c1 in stretches:
            count = max(1, math.ceil((c1 - c0) / TILE))
            pieces += [(c0 + (c1 - c0) * i / count, c0 + (c1 - c0) * (i + 1) / count) for i in range(count)]
    for index, (a, b) in enumerate(pieces):
        block(index + 1, a, b, floor, top)
    for index, (a, b, lintel) in enumerate(sorted(openings)):
        if floor + lintel < top:
            block(f"Lintel {index + 1}", a, b, floor + lintel, top)


def slab(level, zone, name, x0, x1, z0, z1, top, color, holes=(), collide=True, navigation=True, thickness=0.5,
         tag=None):
    """A floor (or ceiling) slab whose upper face is at `top`, cut around rectangular holes. A floor's `tag`
    (Wood, Stone, Carpet, Dirt) names its surface for the footsteps, which read the collider under the feet."""
    rects = [(x0, x1, z0, z1)]
    for hx0, hx1, hz0, hz1 in holes:
        cut = []
        for ax0, ax1, az0, az1 in rects:
            if hx1 <= ax0 or hx0 >= ax1 or hz1 <= az0 or hz0 >= az1:
                cut.append((ax0, ax1, az0, az1))
                continue
            if hz0 > az0:
                cut.append((ax0, ax1, az0, hz0))
            if hz1 < az1:
                cut.append((ax0, ax1, hz1, az1))
            if hx0 > ax0:
                cut.append((ax0, hx0, max(az0, hz0), min(az1, hz1)))
            if hx1 < ax1:
                cut.append((hx1, ax1, max(az0, hz0), min(az1, hz1)))
        rects = cut
    # Tiles of at most TILE a side: the renderer lights each object by the lights nearest its bounds, so a
    # floor as large as the house would be lit by lamps of other rooms.
    tiles = []
    for a0, a1, b0, b1 in rects:
        nx, nz = max(1, math.ceil((a1 - a0) / TILE)), max(1, math.ceil((b1 - b0) / TILE))
        for i in range(nx):
            for j in range(nz):
                tiles.append((a0 + (a1 - a0) * i / nx, a0 + (a1 - a0) * (i + 1) / nx,
                              b0 + (b1 - b0) * j / nz, b0 + (b1 - b0) * (j + 1) / nz))
    rects = tiles
    for index, (a0, a1, b0, b1) in enumerate(rects):
        part = name if len(rects) == 1 else f"{name} {index + 1}"
        level.add(zone, solid(part, ((a0 + a1) / 2, top - thickness / 2, (b0 + b1) / 2),
                              (a1 - a0, thickness, b1 - b0), color, navigation=navigation, collide=collide,
                              tag=tag))


def prop(template, name, position, yaw=0.0, **extra):
    obj = {"template": f"props/{template}", "name": name, "position": r3(position)}
    if yaw:
        obj["rotation"] = [0.0, float(yaw), 0.0]
    obj.update(extra)
    return obj


def audio(clip, loop=False, volume=1.0, spatial=True, play=False, near=None, far=None):
    """An AudioSource of `clip`; a spatial one is at full volume within `near` units and falls off (inverse
    distance) until `far`, beyond which it stays at its quietest."""
    source = {"type": "AudioSource", "clip": clip, "playOnAwake": play}
    if loop:
        source["loop"] = True
    if volume != 1.0:
        source["volume"] = volume
    if spatial:
        source["spatialBlend"] = 1.0
        if near is not None:
            source["minDistance"] = float(near)
        if far is not None:
            source["maxDistance"] = float(far)
    return source


def sound(name, clip, loop=False, volume=1.0, spatial=True, position=None, play=False, near=None, far=None,
          caption=None):
    """A child object with one sound source, captioned with `caption` (a caption key) when it starts."""
    components = [audio(clip, loop, volume, spatial, play, near, far)]
    if caption:
        components.append({"type": "SoundCaption", "key": caption})
    obj = {"name": name, "components": components}
    if position is not None:
        obj["position"] = r3(position)
    return obj


# The sound a thrown item makes where it lands, by what it is made of, and its caption.
IMPACTS = {"glass": ("sounds/impact_glass.wav", "glass"), "metal": ("sounds/impact_metal.wav", "thud"),
           "wood": ("sounds/impact_wood.wav", "thud"), "soft": ("sounds/impact.wav", "thud")}


def item(level, zone, name, position, size, color, material, holder=None, active=True, starting=False, mesh="box"):
    """A HeldItem of `material` (a key of IMPACTS) lying at `position` (its bottom), under `zone` or under
    `zone/holder`. Its collider is the box of `size`; it looks like `mesh` in `color` (a colour or a look()),
    or, when `color` is an object (a model template from look_of()), like that child."""
    clip, caption = IMPACTS[material]
    path = f"{zone}/{holder}/{name}" if holder else f"{zone}/{name}"
    centre = (position[0], position[1] + size[1] / 2 + 0.01, position[2])
    held = {"type": "HeldItem", "enabled": False,
            "id": level.save_id(path, "HeldItem", "id"), "id2": level.save_id(path, "HeldItem", "id2"),
            "target": HOLD_POINT, "rb": f"{path}#Rigidbody", "col": f"{path}#BoxCollider",
            "player": PLAYER_INTERACTION}
    if starting:
        held["startingItem"] = True
    shown_by_child = isinstance(color, dict) and "name" in color
    renderer = [] if shown_by_child else [
        dict({"type": "MeshRenderer", "mesh": mesh}, **(color if isinstance(color, dict) else {"color": color}))]
    obj = {"name": name, "position": r3(centre), "scale": r3(size),
           "components": [{"type": "Rigidbody", "mass": 1.0}, {"type": "BoxCollider"}] + renderer +
                         [audio(clip, near=2.0, far=30.0), {"type": "SoundCaption", "key": caption}, held]}
    if shown_by_child:
        obj["children"] = [color]
    if not active:
        obj["active"] = False
    if holder:
        return obj, path
    level.add(zone, obj)
    return obj, path


def look_of(template):
    """An item's look from a model template of content/templates/props (it fills the item's box)."""
    return {"template": f"props/{template}", "name": "Model"}


# Items drawn as primitives: keys of brass or rusted iron, a brass medallion (a disc standing up), the
# gargoyle's glass eyes, a lump of meat.
BRASS_KEY = look("metal", [0.95, 0.75, 0.35, 1.0], 0.5)
IRON_KEY = look("rust", [0.7, 0.6, 0.55, 1.0], 0.5)
MEDALLION = {"name": "Disc", "rotation": [90.0, 0.0, 0.0],
             "components": [dict({"type": "MeshRenderer", "mesh": "cylinder"}, **BRASS_KEY)]}
EYE = [0.6, 0.1, 0.1, 1.0]
MEAT = look("fabric", [1.0, 0.55, 0.5, 1.0], 0.4)
PORCELAIN = look("plaster", [0.95, 0.93, 0.88, 1.0], 0.6)
LADDER_PIECE = look_of("item-ladder-piece")


def holder(level, zone, name, objects, active=True):
    group = {"name": name, "children": list(objects)}
    if not active:
        group["active"] = False
    level.add(zone, group)
    return f"{zone}/{name}"


def letter(level, zone, name, position, texts, yaw=0.0, active=True):
    path = f"{zone}/{name}"
    obj = prop("letter", name, position, yaw,
               components=[
                   {"type": "Interactable", "isLetter": True, "letterUI": LETTER_TEXT,
                    "message": texts["english"], "sound": f"{path}#AudioSource"},
                   dict({"type": "TranslationLetter", "letter": f"{path}#Interactable"},
                        **{language: texts[language] for language in LANGUAGES})])
    if not active:
        obj["active"] = False
    level.add(zone, obj)
    return path


def hiding_place(level, zone, name, template, position, yaw, out_yaw, eye, spawn, special=None):
    """A hiding place: the tap target `template` with a look-only camera inside that looks out (`eye`,
    local, turned to `out_yaw` in the world) and the spot where the player comes out (`spawn`, local)."""
    path = f"{zone}/{name}"
    interactable = {"type": "Interactable", "isHidingPlace": True, "cam": f"{path}/Hiding View",
                    "spawnTransform": f"{path}/Spawn"}
    if special is not None:
        interactable.update({"specialHide": True, "specialPlace": r3(special)})
    obj = prop(template, name, position, yaw, components=[interactable], children=[
        {"template": "props/hiding-view", "name": "Hiding View", "position": r3(eye),
         "rotation": [0.0, float(out_yaw - yaw), 0.0]},
        {"name": "Spawn", "position": r3(spawn), "rotation": [0.0, float(out_yaw - yaw), 0.0]}])
    level.add(zone, obj)
    return path


def door(level, zone, name, hinge, yaw, open_yaw, key, destroy_key=True,
         call_enemy=None):
    path = f"{zone}/{name}"
    opener = {"type": "OpenDoor", "saveId": level.save_id(path, "OpenDoor", "saveId"), "id": key,
              "door": True, "doorTarget": float(open_yaw), "sound": f"{path}/Creak#AudioSource",
              "destroyKey": destroy_key}
    if call_enemy is not None:
        opener.update({"callEnemy": True, "enemyTarget": r3(call_enemy)})
    level.add(zone, prop("door", name, hinge, yaw, components=[opener],
                         children=[sound("Creak", "sounds/door_creak.wav", near=3.0, far=35.0,
                                              caption="door_creak")]))
    return path


def lamp(level, zone, name, position, intensity=1.2, light_range=18.0, color=(1.0, 0.78, 0.5), flicker=False,
         fixture="lamp", yaw=0.0):
    """A point light at `position`, shown by the prop `fixture` (its bulb or flame there; None for light
    without a source, such as the moon): "lamp" hangs from the ceiling, "lamp-wall" is mounted on the wall
    behind it (turned by `yaw` to face the room), "lamp-table" and "candle" stand below it."""
    components = [{"type": "Light", "lightType": "Point", "intensity": intensity * 1.6, "range": light_range,
                   "color": list(color) + [1.0]}]
    if flicker:
        components.append({"type": "LightFlicker", "intervalRange": [0.05, 0.4], "intensityRange": [-0.9, 0.3],
                           "smoothing": 0.35, "enabledColour": AMBIENT,
                           "disabledColour": [0.03, 0.03, 0.04, 1.0]})
    if fixture:
        level.add(zone, prop(fixture, name, position, yaw, components=components))
    else:
        level.add(zone, {"name": name, "position": r3(position), "components": components})


# ---------------------------------------------------------------------------------------------------
# The manor

def build_structure(level):
    g = "Structure"
    # Ground floor: a floor per room, each tagged with its surface for the footsteps; together they cover
    # the whole house, the stairwell cut out of the kitchen (x 22..26, z -30..-14).
    for name, x0, x1, z0, z1, surface in GROUND_FLOORS:
        color = {"Wood": FLOOR_WOOD, "Stone": FLOOR_STONE, "Dirt": MOSSY_FLAGS}[surface]
        holes = [(22, 26, -30, -14)] if name == "Kitchen" else []
        slab(level, g, f"{name} Floor", x0, x1, z0, z1, 0.0, color, holes=holes, tag=surface)
    # Carpet runners laid on the floor: their colliders are what the footsteps' ray meets first.
    for name, x0, x1, z0, z1 in RUNNERS:
        slab(level, g, name, x0, x1, z0, z1, RUNNER_HEIGHT, CARPET, thickness=RUNNER_HEIGHT, tag="Carpet")
    slab(level, g, "Basement Floor", 0, 29, -40, 30, BASEMENT, FLOOR_STONE, tag="Stone")
    # Ceilings are drawn only; nothing reaches them. The attic floor is solid (with its hatch).
    for name, x0, x1, z0, z1 in CEILINGS:
        slab(level, g, f"{name} Ceiling", x0, x1, z0, z1, ROOM_HEIGHT + 0.5, CEILING, collide=False)
    _, ax0, ax1, az0, az1 = ATTIC_ROOM
    slab(level, g, "Attic Floor", ax0, ax1, az0, az1, ATTIC, FLOOR_WOOD, holes=[(2, 6.5, 11, 15)], thickness=0.5,
         tag="Wood")
    slab(level, g, "Attic Roof", ax0, ax1, az0, az1, ATTIC + 4.5, BEAMS, collide=False)

    door_top = DOOR_HEIGHT
    # Outer walls.
    wall(level, g, "South Wall", "x", -40, -70, 29, [(-19.1, -15.9, door_top)])
    wall(level, g, "North Wall", "x", 74, -70, 29)
    wall(level, g, "West Wall", "z", -70, -40, 74)
    wall(level, g, "East Wall", "z", 29, -40, 74)
    # West wing.
    wall(level, g, "Bedroom North Wall", "x", -28, -70, -58)
    wall(level, g, "Corridor West Wall", "z", -58, -40, 40, [(-35.6, -32.4, door_top), (3.0, 6.2, door_top)])
    # The corridor's east wall closes the pantry, then the open courtyard.
    wall(level, g, "Corridor East Wall", "z", -52, -40, 40, [(-30.0, -26.8, door_top)])
    # The chapel's south wall; its middle (x -58..-52) is the monster's gate at the corridor's end.
    wall(level, g, "Chapel South Wall", "x", 40, -70, -40, [(-58.0, -52.0, door_top)])
    wall(level, g, "Chapel East Wall", "z", -40, 40, 74)
    # South range: pantry, dining room, entrance hall, kitchen.
    wall(level, g, "Pantry East Wall", "z", -40, -40, -10, [(-20.0, -16.8, door_top)])
    wall(level, g, "Dining East Wall", "z", -25, -40, -10, [(-27.0, -23.8, door_top)])
    wall(level, g, "Hall East Wall", "z", -10, -40, -10, [(-26.0, -22.8, door_top)])
    wall(level, g, "South Range North Wall", "x", -10, -52, 29, [(-19.6, -14.4, door_top)])
    # Courtyard, garage and the attic hatch.
    wall(level, g, "Garage West Wall", "z", 0, -10, 40, [(10.0, 13.2, door_top)])
    wall(level, g, "Garage North Wall", "x", 30, 14, 29, [(19.0, 22.2, door_top)])
    # North range: library (behind the gargoyle), study, prison block.
    wall(level, g, "Library South Wall", "x", 40, -40, 14, [(-28.2, -23.8, door_top)])
    wall(level, g, "Study West Wall", "z", -10, 40, 74, [(55.0, 58.2, door_top)])
    wall(level, g, "Prison West Wall", "z", 14, 30, 74)
    # Basement: wine cellar (south), store (middle), laundry (north); the stairs come down at x 22..26.
    b = dict(floor=BASEMENT, height=4.0)
    wall(level, g, "Basement West Wall", "z", 0, -40, 30, **b)
    wall(level, g, "Basement East Wall", "z", 29, -40, 30, **b)
    wall(level, g, "Basement South Wall", "x", -40, 0, 29, **b)
    wall(level, g, "Basement North Wall", "x", 30, 0, 29, **b)
    wall(level, g, "Cellar North Wall", "x", -10, 0, 29, [(12.0, 15.2, 3.6)], **b)
    wall(level, g, "Laundry South Wall", "x", 10, 0, 29, [(12.0, 15.2, 3.6)], **b)
    # Stairwell rails on the kitchen floor, the basement door at their top end.
    wall(level, g, "Stairwell West Rail", "z", 22, -30, -13)
    wall(level, g, "Stairwell East Rail", "z", 26, -30, -13)
    wall(level, g, "Stairwell South Rail", "x", -30, 22, 26)
    level.add(g, {"name": "Basement Stairs", "position": [24.0, -2.43, -22.0], "rotation": [-15.71, 0.0, 0.0],
                  "scale": [3.6, 0.4, 16.7],
                  "tag": "Wood",
                  "components": [{"type": "BoxCollider", "navigationStatic": True}]})
    # The steps over that ramp: two flights of the stairs model (nine steps each, rising towards -z, so
    # turned round), each 2.25 down over 8 of the ramp's 16.
    for index, (bottom, middle) in enumerate([(-2.25, -18.0), (BASEMENT, -26.0)]):
        flight = model(f"Basement Steps {index + 1}", "stairs", (1.125, 1.0, 2.2222), yaw=180.0)
        flight["position"] = [24.0, bottom, middle]
        level.add(g, flight)
    # Attic walls, above the courtyard's covered east side and the garage.
    a = dict(floor=ATTIC, height=4.5)
    wall(level, g, "Attic South Wall", "x", -10, -10, 8, **a)
    wall(level, g, "Attic North Wall", "x", 30, -10, 8, **a)
    wall(level, g, "Attic West Wall", "z", -10, -10, 30, **a)
    wall(level, g, "Attic East Wall", "z", 8, -10, 30, **a)
    # Pillars that carry the attic over the open courtyard.
    for index, z in enumerate([-6, 6, 18, 28]):
        level.add(g, solid(f"Portico Pillar {index + 1}", (-9.5, ATTIC / 2, z), (0.8, ATTIC, 0.8), STONE))


def build_bedroom(level, texts):
    z = "Bedroom"
    level.add(z, prop("bed", "Bed Frame", (-66.5, 0, -36.0), components=[]))
    hiding_place(level, z, "Under The Bed", "bed", (-66.5, 0, -31.0), 0, 90, eye=(0.0, 0.35, 0.0),
                 spawn=(2.2, 1.52, 0.0))
    level.add(z, prop("nightstand", "Nightstand", (-68.5, 0, -38.8)))
    hiding_place(level, z, "Wardrobe", "wardrobe", (-62.0, 0, -39.1), 0, 0, eye=(0.0, 2.5, 0.0),
                 spawn=(0.0, 1.52, 1.8))
    letter(level, z, "Letter 1", (-68.5, 1.25, -38.6), texts[1], yaw=20)
    level.add(z, {"name": "Torch", "position": [-68.4, 1.32, -39.1],
                  "components": [{"type": "BoxCollider", "size": [0.3, 0.3, 0.6]},
                                 {"type": "AudioSource", "clip": "sounds/torch.wav", "playOnAwake": False},
                                 {"type": "Light", "lightType": "Spot", "intensity": 2.2, "range": 22.0,
                                  "spotAngle": 48.0, "color": [1.0, 0.95, 0.82, 1.0], "shadows": True},
                                 {"type": "HoldTorch", "target": PLAYER + "/Main Camera/Torch Point",
                                  "col": "Bedroom/Torch#BoxCollider", "pickUpSound": "Bedroom/Torch#AudioSource"}],
                  "children": [{"name": "Body", "position": [0.0, -0.085, 0.0], "rotation": [0.0, 180.0, 0.0],
                                "components": [{"type": "MeshRenderer", "model": "models/torch.glb"}]}]})
    lamp(level, z, "Bedside Glow", (-69.4, 3.2, -36.0), intensity=0.9, light_range=12.0, fixture="lamp-wall",
         yaw=90.0)


def build_west_wing(level):
    z = "Corridor"
    # Sconces on the west wall, between its doors; the first far enough up the corridor that its light,
    # which walls do not stop, leaves the bedroom to its own lamp and the torch.
    for index, zz in enumerate([-20, -5, 20]):
        lamp(level, z, f"Corridor Lamp {index + 1}", (-57.4, 3.8, zz), intensity=0.6, light_range=14.0,
             flicker=index == 1, fixture="lamp-wall", yaw=90.0)
    # The scare: a figure crawls out of the guest wing across the corridor and away north.
    scare = "Corridor/Crawl Scare"
    level.add(z, {"name": "Crawl Scare", "position": [-55.0, 0.0, -2.0],
                  "components": [{"type": "BoxCollider", "isTrigger": True, "center": [0.0, 1.5, 0.0],
                                  "size": [6.0, 3.0, 2.0]},
                                 {"type": "ScriptedEvent", "monsterScare": True, "monster": f"{scare}/Figure",
                                  "target": f"{scare}/Figure Target", "delay": 0.5, "duration": 8.0,
                                  "breathingSound": f"{scare}/Figure/Breathing#AudioSource",
                                  "crawlingSound": f"{scare}/Figure/Crawling#AudioSource",
                                  "skinnedRenderer": f"{scare}/Figure/Body#SkinnedMeshRenderer"}],
                  "children": [
                      {"name": "Figure", "position": [-7.0, 0.0, 6.6], "rotation": [0.0, 90.0, 0.0],
                       "components": [{"type": "NavMeshAgent", "speed": 4.0}],
                       # The crawling figure again: idle until the scare sets it moving.
                       "children": [{"name": "Body", "components": [
                                        {"type": "SkinnedMeshRenderer", "model": "models/monster.glb"},
                                        {"type": "Animator", "controller": "animations/monster.controller.json"}]},
                                    sound("Breathing", "sounds/breathing.wav", volume=0.8, near=3.0, far=30.0,
                                          caption="breathing"),
                                    sound("Crawling", "sounds/crawling.wav", near=3.0, far=30.0,
                                          caption="crawling")]},
                      {"name": "Figure Target", "position": [0.0, 0.0, 30.0]}]})
    # The gate crash: three volumes up the corridor; the third throws the chapel gate open.
    crash = "Corridor/Gate Crash"
    level.add(z, {"name": "Gate Crash", "position": [-55.0, 0.0, 25.0],
                  "components": [{"type": "BoxCollider", "isTrigger": True, "center": [0.0, 1.5, -15.0],
                                  "size": [6.0, 3.0, 2.0]},
                                 {"type": "BoxCollider", "isTrigger": True, "enabled": False,
                                  "center": [0.0, 1.5, 0.0], "size": [6.0, 3.0, 2.0]},
                                 {"type": "BoxCollider", "isTrigger": True, "enabled": False,
                                  "center": [0.0, 1.5, 11.0], "size": [6.0, 3.0, 2.0]},
                                 {"type": "ScriptedEvent", "gateCrash": True,
                                  "gateCrashAudio": f"{crash}/Crash#AudioSource", "enemy": MONSTER,
                                  "enemyAudio": f"{crash}/Behind The Gate", "enemyAudio2": f"{crash}/Chains",
                                  "enemyTarget": f"{crash}/Release Point",
                                  "gateCrashCol0": f"{crash}#BoxCollider[0]",
                                  "gateCrashCol1": f"{crash}#BoxCollider[1]",
                                  "gateCrashCol2": f"{crash}#BoxCollider[2]",
                                  "closedGate": "Chapel/Chapel Gate", "openGate": "Chapel/Broken Gate"}],
                  "children": [sound("Crash", "sounds/gate_crash.wav", position=(0.0, 2.0, 15.0), near=8.0,
                                     far=80.0, caption="gate_crash"),
                               sound("Behind The Gate", "sounds/breathing.wav", position=(0.0, 1.0, 20.0), near=4.0,
                                     far=40.0, caption="breathing"),
                               sound("Chains", "sounds/chains.wav", loop=True, position=(0.0, 2.0, 15.0), near=4.0,
                                     far=40.0, caption="chains"),
                               {"name": "Release Point", "position": [0.0, 0.0, -5.0]}]})
    # The guest wing: a long dark room the monster roams through.
    g = "Guest Wing"
    level.add(g, prop("bed", "Guest Bed", (-67.0, 0, 20.0)))
    level.add(g, prop("wardrobe", "Guest Wardrobe", (-69.2, 0, 0.0), yaw=90))
    level.add(g, prop("crate", "Guest Crate", (-62.0, 0, -20.0)))
    lamp(level, g, "Guest Lamp", (-69.4, 3.6, 10.0), intensity=0.4, fixture="lamp-wall", yaw=90.0)


# The bars model stretched to the chapel gate's height of 5.5.
GATE_BARS = (1.0, 1.2222, 1.0)


def build_chapel(level, texts):
    z = "Chapel"
    # The monster's gate: intact (bars and chain) until the crash, then broken open.
    level.add(z, {"name": "Chapel Gate", "position": [-55.0, 0.0, 40.0],
                  "components": [{"type": "BoxCollider", "center": [0.0, 2.75, 0.0], "size": [6.0, 5.5, 0.3]},
                                 {"type": "NavMeshObstacle", "center": [0.0, 2.75, 0.0], "size": [6.0, 5.5, 0.8]}],
                  # Two spans of the bars model (3 wide, 4.5 high) and the chain locked across them.
                  "children": [{"name": "Bars", "children": [
                                   dict(model("Left", "bars", GATE_BARS), position=[-1.5, 0.0, 0.0]),
                                   dict(model("Right", "bars", GATE_BARS), position=[1.5, 0.0, 0.0])]},
                               dict(model("Chain", "chain", (1.5, 1.5, 1.5)), position=[0.0, 1.6, -0.15])]})
    level.add(z, {"name": "Broken Gate", "active": False, "position": [-57.5, 0.0, 41.5],
                  "rotation": [0.0, -70.0, 0.0],
                  "children": [dict(model("Bars", "bars", GATE_BARS, yaw=90.0), position=[0.0, 0.0, 1.5])]})
    for index, zz in enumerate([48, 53, 58, 63]):
        level.add(z, prop("pew", f"Pew West {index + 1}", (-63.0, 0, zz)))
        level.add(z, prop("pew", f"Pew East {index + 1}", (-47.0, 0, zz)))
    level.add(z, prop("altar", "Altar", (-55.0, 0, 70.0)))
    letter(level, z, "Letter 2", (-55.0, 1.6, 70.0), texts[2], yaw=-10)
    lamp(level, z, "Altar Candles", (-56.4, 2.03, 70.4), intensity=0.7, light_range=10.0, flicker=True,
         fixture="candle")
    level.add(z, prop("candle", "Altar Candle 2", (-53.6, 2.03, 70.4)))


def build_south_range(level, texts):
    p = "Pantry"
    level.add(p, prop("shelf", "Pantry Shelf", (-46.0, 0, -39.4)))
    hiding_place(level, p, "Pantry Cupboard", "wardrobe", (-51.2, 0, -16.0), 90, 90, eye=(0.0, 2.4, 0.0),
                 spawn=(0.0, 1.52, 1.8))
    d = "Dining Room"
    level.add(d, prop("table", "Dining Table", (-32.5, 0, -25.0)))
    # Chairs at its ends and its west side, facing it; the east side is left clear.
    for index, (x, zz, yaw) in enumerate([(-32.5, -27.6, 0.0), (-32.5, -22.4, 180.0), (-34.1, -26.0, 90.0),
                                          (-34.1, -24.0, 90.0)]):
        level.add(d, prop("chair", f"Dining Chair {index + 1}", (x, 0, zz), yaw))
    item(level, d, "Basement Key", (-32.3, 1.3, -24.0), (0.2, 0.08, 0.5), BRASS_KEY, "metal")
    for name, x, zz, size, color, mesh in [
            ("Bottle", -33.0, -28.0, (0.25, 0.6, 0.25), look_of("item-bottle"), "box"),
            ("Plate", -32.0, -26.5, (0.5, 0.08, 0.5), PORCELAIN, "cylinder"),
            ("Vase", -32.8, -24.0, (0.25, 0.5, 0.25), look_of("item-vase"), "box")]:
        item(level, d, name, (x, 1.3, zz), size, color, "glass", mesh=mesh)
    lamp(level, d, "Chandelier", (-32.5, 5.0, -25.0), intensity=0.8)
    h = "Entrance Hall"
    level.add(h, {"name": "Lion", "position": [-13.5, 0.0, -24.0], "rotation": [0.0, -90.0, 0.0],
                  "components": [{"type": "BoxCollider", "center": [0.0, 1.2, 0.0], "size": [2.0, 2.4, 3.0],
                                  "navigationStatic": True},
                                 {"type": "BoxCollider", "isTrigger": True, "center": [0.0, 1.5, 2.2],
                                  "size": [3.0, 3.0, 1.6]},
                                 {"type": "Update_SE", "saveId": level.save_id("Entrance Hall/Lion", "Update_SE", "saveId"),
                                  "type_": "Lion", "keyName": "Lion Medallion",
                                  "placeKeySound": "Entrance Hall/Lion/Place#AudioSource",
                                  "lionRevealKey": "Entrance Hall/Gate Key",
                                  "lionSound": "Entrance Hall/Lion/Roar#AudioSource"}],
                  "children": [{"name": "Statue", "children": [model("Model", "lion_statue", (0.85, 0.75, 0.95))]},
                               {"name": "Medallion", "active": False, "position": [0.0, 2.7, 1.55],
                                "scale": [0.5, 0.5, 0.08],
                                "components": [dict({"type": "MeshRenderer", "mesh": "cylinder"}, **BRASS_KEY)]},
                               sound("Place", "sounds/pickup.wav", near=2.0, far=20.0),
                               sound("Roar", "sounds/lion_click.wav", near=4.0, far=40.0, caption="lion_click")]})
    item(level, h, "Gate Key", (-17.5, 0.0, -21.0), (0.2, 0.08, 0.6), IRON_KEY, "metal", active=False)
    door(level, h, "Front Door", (-19.1, 0.0, -40.0), 0.0, -90.0, "Front Door", destroy_key=False)
    level.add(h, {"name": "Exit", "position": [-17.5, 1.5, -37.5],
                  "components": [{"type": "BoxCollider", "isTrigger": True, "size": [4.0, 3.0, 2.0]},
                                 {"type": "WinTrigger", "door": "Entrance Hall/Front Door#OpenDoor"}]})
    # The courtyard gate, chained from the hall side.
    gate = "Entrance Hall/Courtyard Gate"
    level.add(h, prop("gate", "Courtyard Gate", (-17.0, 0.0, -10.0),
                      components=[{"type": "OpenDoor", "saveId": level.save_id(gate, "OpenDoor", "saveId"),
                                   "id": "Gate Key", "gate": True, "chain": f"{gate}/Chain",
                                   "sound": f"{gate}/Grind#AudioSource"}],
                      children=[{"name": "Chain", "active": False, "position": [0.0, 1.0, -0.3],
                                 "children": [dict(model("Links", "chain", (1.2, 1.2, 1.2)), position=[0.0, -0.4, 0.0])]},
                                sound("Grind", "sounds/chains.wav", near=4.0, far=40.0, caption="chains")]))
    lamp(level, h, "Hall Lamp", (-17.5, 5.0, -25.0), intensity=1.0, flicker=True)
    k = "Kitchen"
    level.add(k, prop("counter", "Counter West", (-9.0, 0, -30.0)))
    level.add(k, prop("counter", "Counter Middle", (8.0, 0, -26.0)))
    level.add(k, prop("table", "Kitchen Table", (4.0, 0, -18.0), yaw=90))
    level.add(k, prop("chair", "Kitchen Chair 1", (3.0, 0, -20.1)))
    level.add(k, prop("chair", "Kitchen Chair 2", (5.0, 0, -15.9), yaw=180))
    item(level, k, "Meat", (8.0, 1.4, -25.0), (0.5, 0.3, 0.4), MEAT, "soft", mesh="sphere")
    door(level, k, "Basement Door", (22.4, 0.0, -13.0), 0.0, 90.0, "Basement Key")
    hiding_place(level, k, "Larder", "wardrobe", (-4.0, 0, -10.8), 180, 180, eye=(0.0, 2.4, 0.0),
                 spawn=(0.0, 1.52, 1.8))
    # The radio is loud only while it faces the listener.
    level.add(k, {"name": "Radio", "position": [-8.6, 1.6, -34.0], "rotation": [0.0, 90.0, 0.0],
                  # Its grille faces the way the radio faces; it stands on the counter.
                  "children": [dict(model("Model", "radio", (1.0, 1.0, 1.0)), position=[0.0, -0.2, 0.0])],
                  "components": [# Not captioned: it starts with the scene, wherever the player is.
                                 audio("sounds/radio.wav", loop=True, volume=0.6, play=True, near=2.0, far=25.0),
                                 {"type": "TweakSound", "audioSource": "Kitchen/Radio#AudioSource",
                                  "listener": CAMERA}]})
    lamp(level, k, "Kitchen Lamp", (8.0, 5.0, -25.0), intensity=0.9)


def build_basement(level):
    z = "Basement"
    y = BASEMENT
    for index, (x, zz) in enumerate([(3.0, -37.0), (3.0, -33.0), (3.0, -29.0), (3.0, -25.0)]):
        level.add(z, prop("barrel", f"Wine Barrel {index + 1}", (x, y, zz)))
    level.add(z, prop("shelf", "Wine Rack", (12.0, y, -39.4)))
    item(level, z, "Lion Medallion", (12.0, y, -37.5), (0.5, 0.5, 0.08), MEDALLION, "metal")
    item(level, z, "Gargoyle Eye", (6.0, y, -20.0), (0.35, 0.35, 0.35), EYE, "soft", mesh="sphere")
    level.add(z, prop("crate", "Store Crate", (4.0, y, 0.0)))
    level.add(z, prop("washer", "Washer", (26.0, y, 27.0)))
    level.add(z, prop("washer", "Mangle", (22.0, y, 27.0)))
    hiding_place(level, z, "Linen Press", "wardrobe", (4.0, y, 28.9), 180, 180, eye=(0.0, 2.4, 0.0),
                 spawn=(0.0, 1.52, 1.8))
    lamp(level, z, "Cellar Bulb", (14.0, y + 3.6, -25.0), intensity=0.7, light_range=12.0, flicker=True)
    lamp(level, z, "Laundry Bulb", (14.0, y + 3.6, 20.0), intensity=0.6, light_range=12.0)


MOON_HEIGHT = 8.0
MOON_RANGE = 19.0
MOON_INTENSITY = 0.8
MOON_COLOUR = (0.62, 0.68, 0.9)


def socket_eye(name, x):
    """A glass eye set in the gargoyle's socket (shown once the player has placed it): a flat red bead."""
    return {"name": name, "active": False, "position": r3((x, 4.2, -0.72)), "scale": [0.25, 0.25, 0.05],
            "components": [{"type": "MeshRenderer", "mesh": "sphere", "color": [0.8, 0.1, 0.1, 1.0]}]}


def build_courtyard_and_garage(level, texts):
    c = "Courtyard"
    level.add(c, prop("fountain", "Fountain", (-25.0, 0, 15.0)))
    # The gargoyle stands in the passage to the library; with both eyes it steps aside.
    garg = "Courtyard/Gargoyle"
    level.add(c, {"name": "Gargoyle", "position": [-26.0, 0.0, 40.0],
                  "components": [{"type": "BoxCollider", "center": [0.0, 2.2, 0.0], "size": [4.8, 4.4, 1.6]},
                                 {"type": "NavMeshObstacle", "center": [0.0, 2.2, 0.0], "size": [4.8, 4.4, 1.6]},
                                 {"type": "BoxCollider", "isTrigger": True, "center": [0.0, 1.5, -2.0],
                                  "size": [4.0, 3.0, 2.4]},
                                 {"type": "Update_SE", "saveId": level.save_id(garg, "Update_SE", "saveId"),
                                  "type_": "Gargoyle", "keyName": "Gargoyle Eye",
                                  "placeKeySound": f"{garg}/Place#AudioSource",
                                  "gargoyleTarget": "Courtyard/Gargoyle Target",
                                  "gargoyleSound": f"{garg}/Grind#AudioSource",
                                  "gargoyleSound2": f"{garg}/Thud#AudioSource"}],
                  # The model faces +z; the gargoyle faces the courtyard, towards -z.
                  "children": [{"name": "Statue", "children": [model("Model", "gargoyle", (1.4, 1.3, 0.8), yaw=180.0)]},
                               socket_eye("Left Eye", -0.3),
                               socket_eye("Right Eye", 0.3),
                               sound("Place", "sounds/pickup.wav", near=2.0, far=20.0),
                               sound("Grind", "sounds/gargoyle_grind.wav", near=5.0, far=50.0, caption="gargoyle"),
                               sound("Thud", "sounds/door_bang.wav", near=5.0, far=50.0, caption="thud")]})
    level.add(c, {"name": "Gargoyle Target", "position": [-33.0, 0.0, 37.5]})
    # Moonlight: a grid of pale blue lights high over the open yard, each far enough from the walls that
    # its reach ends about where the rooms behind them begin, and near enough to light their faces.
    for index, (x, zz) in enumerate([(x, zz) for zz in (-1.0, 15.0, 31.0) for x in (-43.0, -31.0, -19.0)]):
        lamp(level, c, f"Moonlight {index + 1}", (x, MOON_HEIGHT, zz), intensity=MOON_INTENSITY, light_range=MOON_RANGE,
             color=MOON_COLOUR, fixture=None)
    lamp(level, c, "Gate Lantern", (-17.0, 4.2, -9.4), intensity=1.0, light_range=12.0, flicker=True,
         fixture="lamp-wall")
    # The wandering voice that drifts through the house.
    level.add(c, {"name": "Wandering Whisper", "position": [-30.0, 0.0, 5.0],
                  "components": [{"type": "NavMeshAgent", "speed": 2.0},
                                 {"type": "WanderingAmbience", "agent": "Courtyard/Wandering Whisper#NavMeshAgent"},
                                 audio("sounds/drone.wav", loop=True, volume=0.35, play=True, near=3.0, far=25.0)]})
    w = "Workshop"
    level.add(w, prop("workbench", "Workbench", (20.0, 0, -8.6)))
    level.add(w, prop("crate", "Garage Crate 1", (26.0, 0, 5.0)))
    level.add(w, prop("crate", "Garage Crate 2", (26.0, 0, 7.0)))
    hiding_place(level, w, "Tool Cupboard", "wardrobe", (28.2, 0, 20.0), -90, -90, eye=(0.0, 2.4, 0.0),
                 spawn=(0.0, 1.52, 1.8))
    lamp(level, w, "Workshop Lamp", (16.0, 5.0, 10.0), intensity=0.8)
    # The ladder place under the attic hatch: four slots, the last carries the climbable volume.
    ladder = "Workshop/Ladder Place"
    slots = []
    for index in range(4):
        slot = {"name": f"Slot {index + 1}", "active": False,
                "children": [dict(model("Rails", "ladder_piece", (1.4, 1.0909, 1.5)),
                                  position=[0.0, 1.8 * index, 0.0])]}
        if index == 3:
            slot["tag"] = "Ladder"
            slot["components"] = [{"type": "BoxCollider", "isTrigger": True, "center": [0.0, 3.6, 0.0],
                                   "size": [2.0, 7.2, 1.4]}]
        slots.append(slot)
    level.add(w, {"name": "Ladder Place", "position": [4.2, 0.0, 14.3],
                  "components": [{"type": "BoxCollider", "isTrigger": True, "center": [0.0, 1.5, -1.6],
                                  "size": [3.0, 3.0, 3.0]},
                                 {"type": "BuildLadder", "sound": f"{ladder}/Fit#AudioSource"}],
                  "children": slots + [sound("Fit", "sounds/pickup.wav", near=2.0, far=20.0)]})
    level.add(w, {"name": "bs", "position": [4.2, 1.5, 8.0],
                  "components": [{"type": "BoxCollider", "isTrigger": True, "size": [6.0, 3.0, 1.0]}]})
    # Ladder pieces: layout A lies in the basement, layout B in the courtyard and the workshop. The fourth
    # piece is the prisoner's.
    layouts = "Ladder Layouts"
    layout_a, layout_b = [], []
    for spot, position in [("Cellar Corner", (26.0, BASEMENT, -37.0)), ("Store", (16.0, BASEMENT, 2.0)),
                           ("Laundry", (18.0, BASEMENT, 24.0))]:
        obj, _ = item(level, f"{layouts}/Layout A", "Ladder Piece", position, (0.3, 0.3, 2.0), LADDER_PIECE,
                      "wood", holder=spot)
        layout_a.append({"name": spot, "children": [obj]})
    for spot, position in [("Fountain", (-21.0, 0.0, 15.0)), ("Portico", (-6.0, 0.0, 28.0)),
                           ("Workbench", (14.0, 0.0, -6.0))]:
        obj, _ = item(level, f"{layouts}/Layout B", "Ladder Piece", position, (0.3, 0.3, 2.0), LADDER_PIECE,
                      "wood", holder=spot)
        layout_b.append({"name": spot, "children": [obj]})
    level.objects.append({"name": layouts, "components": [{"type": "LadderGroup"}],
                          "children": [{"name": "Layout A", "active": False, "children": layout_a},
                                       {"name": "Layout B", "active": False, "children": layout_b}]})


def build_attic(level, texts):
    z = "Attic"
    y = ATTIC
    item(level, z, "Gargoyle Eye", (-6.0, y, 2.0), (0.35, 0.35, 0.35), EYE, "soft", mesh="sphere")
    letter(level, z, "Letter 3", (-8.0, y + 0.05, 24.0), texts[3], yaw=35)
    level.add(z, prop("crate", "Attic Crate", (-2.0, y, -6.0)))
    # The chute drops the player into the laundry.
    hiding_place(level, z, "Laundry Chute", "crate", (-7.0, y, 28.0), 0, 180, eye=(0.0, 0.8, 0.0),
                 spawn=(0.0, 1.52, -1.8), special=(20.0, BASEMENT + 1.55, 22.0))
    level.add(z, {"name": "Big Monster", "position": [-2.0, y + 1.5, 20.0],
                  "components": [{"type": "SphereCollider", "isTrigger": True, "radius": 4.0},
                                 {"type": "ScriptedEvent", "bigMonster": True,
                                  "scream": "Attic/Big Monster/Scream#AudioSource",
                                  "breathing": "Attic/Big Monster/Breathing#AudioSource"}],
                  "children": [sound("Scream", "sounds/scream.wav", position=(0.0, 0.0, 8.0), near=8.0, far=60.0,
                                     caption="scream"),
                               sound("Breathing", "sounds/breathing.wav", position=(0.0, 0.0, 8.0), near=4.0,
                                     far=30.0, caption="breathing")]})
    # A tall figure stands in the dark at the far end, where the scream comes from.
    level.add(z, {"name": "Tall Figure", "position": [3.0, y, 28.6], "rotation": [0.0, 180.0, 0.0],
                  "components": [{"type": "SkinnedMeshRenderer", "model": "models/scare_figure.glb"},
                                 {"type": "Animator", "controller": "animations/scare_figure.controller.json"}]})
    lamp(level, z, "Attic Skylight", (-1.0, y + 4.0, 10.0), intensity=0.5, light_range=16.0,
         color=(0.55, 0.6, 0.8), fixture=None)


def build_north_range(level, texts, note):
    p = "Prison Block"
    # The cell door rests at yaw 90, facing the corridor (west); the prisoner waits behind it.
    cell = "Prison Block/Cell Door"
    level.add(p, {"name": "Cell Door", "position": [24.0, 2.2, 52.0], "rotation": [0.0, 90.0, 0.0],
                  "components": [{"type": "BoxCollider", "size": [4.0, 4.4, 0.3]},
                                 {"type": "BoxCollider", "isTrigger": True, "center": [0.0, -0.7, -1.4],
                                  "size": [2.0, 3.0, 2.0]},
                                 {"type": "Update_SE", "saveId": level.save_id(cell, "Update_SE", "saveId"),
                                  "type_": "Prisoner", "keyName": "Meat",
                                  "placeKeySound": f"{cell}/Served#AudioSource",
                                  "ladderReveal": "Prison Block/Ladder Piece",
                                  "meatNoteReveal": "Prison Block/Meat Note",
                                  "shakeDuration": 2.5, "shakeIntervalRange": [0.08, 0.25], "shakeSpeed": 0.3,
                                  "doorBangSound": f"{cell}/Bang#AudioSource"}],
                  "children": [dict(model("Bars", "bars", (1.3333, 0.9778, 1.0)), position=[0.0, -2.2, 0.0]),
                               sound("Served", "sounds/pickup.wav", near=2.0, far=20.0),
                               sound("Bang", "sounds/prisoner_bang.wav", near=5.0, far=50.0,
                                     caption="prisoner_bang")]})
    wall(level, p, "Cell Wall", "z", 24, 46, 74, [(50.0, 54.0, 4.4)])
    item(level, p, "Ladder Piece", (18.0, 0.0, 52.0), (0.3, 0.3, 2.0), LADDER_PIECE, "wood", active=False)
    letter(level, p, "Meat Note", (17.0, 0.05, 40.0), note, yaw=15, active=False)
    lamp(level, p, "Prison Lamp", (14.6, 3.8, 44.0), intensity=0.6, flicker=True, fixture="lamp-wall", yaw=90.0)
    lib = "Library"
    for index, zz in enumerate([46, 54, 62, 70]):
        level.add(lib, prop("shelf", f"Bookcase {index + 1}", (-30.0, 0, zz)))
    hiding_place(level, lib, "Library Cabinet", "wardrobe", (-39.2, 0, 50.0), 90, 90, eye=(0.0, 2.4, 0.0),
                 spawn=(0.0, 1.52, 1.8))
    hiding_place(level, lib, "Reading Nook", "wardrobe", (-20.0, 0, 73.2), 180, 180, eye=(0.0, 2.4, 0.0),
                 spawn=(0.0, 1.52, 1.8))
    letter(level, lib, "Letter 4", (-22.0, 0.05, 46.0), texts[4], yaw=-25)
    letter(level, lib, "Letter 5", (-36.0, 0.05, 68.0), texts[5], yaw=60)
    level.add(lib, {"name": "Study Switch", "position": [-12.0, 2.0, 62.0],
                    "scale": [0.3, 0.8, 0.5],
                    "components": [{"type": "Rigidbody", "isKinematic": True, "mass": 1.0},
                                   {"type": "BoxCollider"},
                                   dict({"type": "MeshRenderer", "mesh": "box"}, **BRASS_KEY),
                                   {"type": "ActivateDoor", "door": "Library/Study Door#OpenDoor"}]})
    door(level, lib, "Study Door", (-10.0, 0.0, 55.0), -90.0, 0.0, "Study Door", destroy_key=False)
    lamp(level, lib, "Reading Lamp", (-25.0, 5.0, 58.0), intensity=0.7)
    s = "Study"
    level.add(s, prop("desk", "Desk", (2.0, 0, 66.0)))
    item(level, s, "Key", (2.0, 1.3, 66.0), (0.2, 0.08, 0.6), BRASS_KEY, "metal")
    letter(level, s, "Letter 6", (3.0, 1.35, 66.3), texts[6], yaw=10)
    lamp(level, s, "Desk Lamp", (0.9, 2.05, 66.4), intensity=0.6, light_range=9.0, flicker=True,
         fixture="lamp-table")


# The neck bone's path inside the monster's model.
MONSTER_NECK = "monster rig/Root/Hips/Spine/Spine1/Chest/Neck"


def build_monster(level):
    m = MONSTER
    level.objects.append({
        "name": "Monster", "active": False, "position": [-55.0, 0.0, 50.0], "rotation": [0.0, 180.0, 0.0],
        "components": [
            {"type": "NavMeshAgent", "speed": 3.5, "acceleration": 20.0, "angularSpeed": 240.0},
            {"type": "Enemy", "agent": f"{m}#NavMeshAgent", "animator": f"{m}/Body#Animator", "waitDuration": 4.0,
             "speed": 3.5, "huntingSpeed": 7.5, "player": PLAYER, "sightDistance": 28.0, "sightFOV": 60.0,
             "hearDistance": 10.0, "hearMovementThreshold": 30.0, "deathDistance": 2.6, "chaseDelay": 1.5,
             "hearingRadius": 20.0, "hidingPlace": [-63.0, 0.0, 68.0],
             "letterClose": "Letter View/Close Button#Button", "letterUI": "Letter View",
             "killSound": f"{m}/Kill#AudioSource", "killSound2": f"{m}/Kill 2#AudioSource",
             "crawlingSound": f"{m}/Crawling#AudioSource", "breathingSound": f"{m}/Breathing#AudioSource",
             "alertedSound": f"{m}/Alerted#AudioSource", "chasingSound": f"{m}/Chasing#AudioSource"},
            {"type": "MonsterHeadLook", "neckBone": f"{m}/Body/{MONSTER_NECK}", "player": PLAYER,
             "skinnedRenderer": f"{m}/Body#SkinnedMeshRenderer"}],
        "children": [
            # The crawling figure: its clips follow the enemy's "moving", and its neck bone (a node of the
            # model, which no clip keys) is the one the head look turns.
            {"name": "Body", "components": [
                {"type": "SkinnedMeshRenderer", "model": "models/monster.glb"},
                {"type": "Animator", "controller": "animations/monster.controller.json"}]},
            # Heard as a presence a room or two away: breathing and crawling fall off from a few units,
            # the scream carries through the house, the chase loop plays as music, not from a place.
            sound("Kill", "sounds/kill.wav", near=4.0, far=40.0, caption="kill"),
            sound("Kill 2", "sounds/door_bang.wav", near=4.0, far=40.0, caption="door_bang"),
            sound("Crawling", "sounds/crawling.wav", loop=True, near=3.0, far=30.0, caption="crawling"),
            sound("Breathing", "sounds/breathing.wav", loop=True, near=3.0, far=30.0, caption="breathing"),
            sound("Alerted", "sounds/scream.wav", near=8.0, far=70.0, caption="scream"),
            sound("Chasing", "sounds/chase_loop.wav", volume=0.7, spatial=False, caption="chase")]})


# ---------------------------------------------------------------------------------------------------
# The player and the interface

def rect(anchor_min, anchor_max, size, pivot=None):
    r = {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def text(value, size=28, align="MiddleCenter", color=(1.0, 1.0, 1.0, 1.0)):
    return {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": list(color)}


def translation(path, translations):
    """Puts the text of `path` in the chosen language."""
    return dict({"type": "TranslationLetter", "rawText": True, "text": f"{path}#Text"}, **translations)


def label(name, value, position, size, font=28, translations=None, path=None):
    obj = {"name": name, "position": list(position), "components": [rect((0.5, 0.5), (0.5, 0.5), size), text(value, font)]}
    if translations:
        obj["components"].append(translation(path, translations))
    return obj


def control_set(name, move_left):
    """A movement pad and a look pad; `move_left` puts the movement pad on the left half."""
    base = f"{UI}/{name}"
    move_anchor = (0.0, 0.0) if move_left else (1.0, 0.0)
    look_anchor = (1.0, 0.0) if move_left else (0.0, 0.0)
    move_x = 220.0 if move_left else -220.0
    return {"name": name, "active": False,
            "components": [rect((0, 0), (1, 1), (0, 0))],
            "children": [
                {"name": "Move Area", "position": [move_x, 220.0, 0.0],
                 "components": [rect(move_anchor, move_anchor, (300, 300)),
                                {"type": "Image", "color": [1, 1, 1, 0.08], "raycastTarget": False},
                                {"type": "TouchJoystick", "movementRange": 100.0,
                                 "knob": f"{base}/Move Area/Knob#RectTransform"}],
                 "children": [{"name": "Knob", "components": [rect((0.5, 0.5), (0.5, 0.5), (90, 90)),
                                                             {"type": "Image", "color": [1, 1, 1, 0.2],
                                                              "raycastTarget": False}]}]},
                {"name": "Look Area", "position": [-move_x, 260.0, 0.0],
                 "components": [rect(look_anchor, look_anchor, (420, 420)),
                                {"type": "Image", "color": [1, 1, 1, 0.04], "raycastTarget": False},
                                {"type": "TouchLookPad", "sensitivity": 0.1}]}]}


def toggle(name, caption, position, handler, path, translations, extra=()):
    return {"name": name, "position": list(position),
            "components": [rect((0.5, 0.5), (0.5, 0.5), (300, 60)), {"type": "Image", "color": [0.2, 0.2, 0.22, 0.9]},
                           {"type": "Toggle", "isOn": True, "graphic": f"{path}/Mark#Image", "onValueChanged": handler}]
                          + list(extra),
            "children": [{"name": "Mark", "position": [-120.0, 0.0, 0.0],
                          "components": [rect((0.5, 0.5), (0.5, 0.5), (36, 36)), {"type": "Image", "color": [0.9, 0.85, 0.6, 1]}]},
                         label("Caption", caption, (30.0, 0.0, 0.0), (220, 50), 24, translations, f"{path}/Caption")]}


def button(name, caption, position, size, clicks, path, translations=None, font=28, icon=None, keys=()):
    """A dark button with its caption; an `icon` sits at its left and the caption takes the rest. Each of
    `keys` clicks it too."""
    inset = size[1] if icon else 0
    caption_obj = label("Caption", caption, (inset / 2, 0.0, 0.0), (size[0] - inset, size[1]), font, translations,
                        f"{path}/Caption")
    icons = [icon_image("Icon", icon, (size[1] * 0.15, 0.0, 0.0), size[1] * 0.7, ICON, anchor=(0.0, 0.5))] if icon else []
    return {"name": name, "position": list(position),
            "components": [rect((0.5, 0.5), (0.5, 0.5), size), {"type": "Image", "color": [0.16, 0.16, 0.18, 0.9]},
                           {"type": "Button", "onClick": clicks}] + shortcuts(keys),
            "children": icons + [caption_obj]}


def build_player(level, labels):
    right, left = f"{UI}/Right Controls", f"{UI}/Left Controls"
    pause_panel = "Pause Panel"
    level.objects.append({
        "template": "player", "position": [-64.0, 1.52, -34.0],
        "children": [
            {"name": "Player", "rotation": [0.0, 90.0, 0.0],
             "components": [
                 {"type": "CharacterController", "stepOffset": 0.45},
                 {"type": "FirstPersonController", "headBobberToggle": f"{pause_panel}/Head Bob#Toggle"},
                 {"type": "PlayerInteraction", "torch": "Bedroom/Torch#HoldTorch", "enemy": MONSTER,
                  "letterUI": "Letter View"}]},
            {"name": "Player UI", "children": [
                {"name": "Move Area", "active": False},
                {"name": "Look Area", "active": False},
                # The pause panel's switch stands in for the template's; its caption is translated all the same.
                {"name": "Head Bob Toggle", "active": False, "children": [
                    {"name": "Label", "components": [translation(f"{UI}/Head Bob Toggle/Label", labels["head bob"])]}]},
                # The template's captions of the item and hiding buttons, in the chosen language.
                {"name": "Drop Button", "children": [
                    {"name": "Label", "components": [translation(f"{UI}/Drop Button/Label", labels["drop"])]}]},
                {"name": "Throw Button", "children": [
                    {"name": "Label", "components": [translation(f"{UI}/Throw Button/Label", labels["throw"])]}]},
                {"name": "Hiding Controls", "children": [{"name": "Leave Button", "children": [
                    {"name": "Label", "components": [translation(f"{UI}/Hiding Controls/Leave Button/Label",
                                                                 labels["leave hiding"])]}]}]},
                control_set("Right Controls", move_left=True),
                control_set("Left Controls", move_left=False),
                {"name": "Control Layout",
                 "components": [{"type": "FreeMoveInput",
                                 "moveInputRight": f"{right}/Move Area#RectTransform",
                                 "lookInputRight": f"{right}/Look Area#RectTransform",
                                 "moveInputLeft": f"{left}/Move Area#RectTransform",
                                 "lookInputLeft": f"{left}/Look Area#RectTransform"}]},
                {"name": "Pause Button", "position": [-60.0, -60.0, 0.0],
                 "components": [rect((1, 1), (1, 1), (80, 80)),
                                {"type": "Image", "color": [1, 1, 1, 0.5], "sprite": "icons/pause.png",
                                 "preserveAspect": True},
                                {"type": "Button", "onClick": [f"{pause_panel}.SetActive(true)",
                                                               f"{UI}/Pause Button.SetActive(false)"]}]
                                + shortcuts(["escape", "gamepad start"])},
                {"name": "Fade", "components": [rect((0, 0), (1, 1), (0, 0)),
                                                {"type": "Image", "color": [0, 0, 0, 1], "raycastTarget": False}]},
                # Drawn over the pause and letter panels, which may open while it shows; presses pass it.
                {"name": "Intro Message", "components": [rect((0.5, 0.5), (0.5, 0.5), (900, 160)),
                                                         {"type": "Canvas", "sortingOrder": 1},
                                                         {"type": "CanvasGroup", "alpha": 0.0,
                                                          "blocksRaycasts": False},
                                                         {"type": "HeadphonesMessage",
                                                          "canvasGroup": f"{UI}/Intro Message#CanvasGroup"}],
                 # A dark band keeps the words readable over the panels' own captions.
                 "children": [{"name": "Band", "components": [rect((0.5, 0.5), (0.5, 0.5), (900, 76)),
                                                              {"type": "Image", "color": [0, 0, 0, 0.6],
                                                               "raycastTarget": False}]},
                              label("Caption", labels["headphones"]["english"], (0.0, 0.0, 0.0), (900, 160), 34,
                                    labels["headphones"], f"{UI}/Intro Message/Caption")]}]}]})
    level.objects.append({"name": "Fade In",
                          "components": [{"type": "ScriptedEvent", "fadeIn": True,
                                          "fadeInCurve": [{"time": 0.0, "value": 1.0}, {"time": 1.0, "value": 0.0}],
                                          "fadeInImage": f"{UI}/Fade#Image", "fadeInSpeed": 0.3,
                                          "rightUI": right, "leftUI": left}]})
    # The letter view (taps are ignored while it is open; the monster's catch presses its close button).
    # It frees a desktop's pointer to click its button while it is open, as the pause panel does.
    level.objects.append({
        "name": "Letter View", "active": False,
        "components": [rect((0, 0), (1, 1), (0, 0)),
                       {"type": "CanvasScaler", "referenceResolution": [1280, 720], "screenMatchMode": "Expand"},
                       {"type": "CanvasGroup", "alpha": 0.0}, {"type": "FreePointer"}],
        "children": [{"name": "Sheet", "components": [rect((0.5, 0.5), (0.5, 0.5), (700, 640)),
                                                      {"type": "Image", "color": [0.9, 0.87, 0.78, 1.0]}]},
                     {"name": "Paper", "components": [rect((0.5, 0.5), (0.5, 0.5), (620, 560))],
                      "children": [{"name": "Letter Text",
                                    "components": [rect((0.5, 1.0), (0.5, 1.0), (600, 0), pivot=(0.5, 0.5)),
                                                   {"type": "Text", "fontSize": 22, "color": [0.1, 0.1, 0.1, 1.0]},
                                                   {"type": "ContentSizeFitter"}]}]},
                     button("Close Button", labels["close"]["english"], (0.0, -330.0, 0.0), (200, 60),
                            ["Letter View#CanvasGroup.SetAlpha(0)", "Letter View.SetActive(false)"],
                            "Letter View/Close Button", labels["close"], icon="close", keys=["gamepad y"])]})
    # The pause panel: holds the monster while shown.
    pp = pause_panel
    opacity_images = [f"{right}/Move Area#Image", f"{right}/Move Area/Knob#Image", f"{right}/Look Area#Image",
                      f"{left}/Move Area#Image", f"{left}/Move Area/Knob#Image", f"{left}/Look Area#Image",
                      f"{UI}/Drop Button#Image", f"{UI}/Throw Button#Image", f"{UI}/Pause Button#Image"]
    level.objects.append({
        "name": pp, "active": False,
        "components": [rect((0, 0), (1, 1), (0, 0)),
                       {"type": "CanvasScaler", "referenceResolution": [1280, 720], "screenMatchMode": "Expand"},
                       {"type": "PauseMenu", "enemy": f"{MONSTER}#Enemy", "pauseButton": f"{UI}/Pause Button",
                        "opacitySlider": f"{pp}/Opacity#Slider", "opacityUI": opacity_images,
                        "rightLeftToggle": f"{pp}/Right Left#Toggle", "rightLeftOnUI": f"{pp}/Right Left/Mark#Image",
                        "LeftUI": left, "rightUI": right, "soundToggle": f"{pp}/Sound#Toggle",
                        "headBobToggle": f"{pp}/Head Bob#Toggle", "headBobber": f"{CAMERA}#HeadBobber"},
                       {"type": "FreePointer"}, {"type": "FocusNavigator"}],
        "children": [
            {"name": "Backdrop", "components": [rect((0, 0), (1, 1), (0, 0)), {"type": "Image", "color": [0, 0, 0, 0.75]}]},
            label("Title", labels["paused"]["english"], (0.0, 270.0, 0.0), (600, 80), 44, labels["paused"], f"{pp}/Title"),
            icon_image("Settings Icon", "settings", (-190.0, 85.0, 0.0), 48, ICON),
            toggle("Sound", labels["sound"]["english"], (0.0, 190.0, 0.0), f"{pp}#PauseMenu.SoundToggle", f"{pp}/Sound",
                   labels["sound"]),
            toggle("Right Left", labels["right handed"]["english"], (0.0, 120.0, 0.0), f"{pp}#PauseMenu.RightLeftToggle",
                   f"{pp}/Right Left", labels["right handed"]),
            toggle("Head Bob", labels["head bob"]["english"], (0.0, 50.0, 0.0), f"{pp}#PauseMenu.HeadBobToggle",
                   f"{pp}/Head Bob", labels["head bob"]),
            toggle("Captions", labels["captions"]["english"], (0.0, -20.0, 0.0), f"{pp}/Captions#CaptionToggle.Apply",
                   f"{pp}/Captions", labels["captions"], extra=[{"type": "CaptionToggle"}]),
            {"name": "Opacity", "position": [0.0, -100.0, 0.0],
             "components": [rect((0.5, 0.5), (0.5, 0.5), (300, 30)), {"type": "Image", "color": [0.3, 0.3, 0.32, 0.9]},
                            {"type": "Slider", "value": 1.0, "onValueChanged": f"{pp}#PauseMenu.ChangeOpacity"}],
             "children": [label("Caption", labels["controls opacity"]["english"], (0.0, 30.0, 0.0), (300, 26), 20,
                                labels["controls opacity"], f"{pp}/Opacity/Caption")]},
            button("Resume", labels["resume"]["english"], (0.0, -180.0, 0.0), (300, 70), f"{pp}#PauseMenu.Resume",
                   f"{pp}/Resume", labels["resume"], keys=["escape", "gamepad start"]),
            button("Quit", labels["quit"]["english"], (0.0, -270.0, 0.0), (300, 70), f"{pp}#PauseMenu.Quit",
                   f"{pp}/Quit", labels["quit"], icon="leave")]})


def build_settings(level):
    level.objects[:0] = [
        {"name": "Settings",
         # Tone mapped, with a vignette and a little grain; drawn at a smaller scale when frames run late.
         "components": [{"type": "RenderSettings", "ambientLight": [0.2, 0.19, 0.23, 1.0], "fog": True,
                         "fogColor": [0.03, 0.035, 0.06, 1.0], "fogStartDistance": 8.0, "fogEndDistance": 55.0,
                         "toneMapping": True, "gammaCorrection": True, "brightness": 1.5, "vignette": True,
                         "vignetteIntensity": 0.45, "filmGrain": True, "grainIntensity": 0.03,
                         "adaptiveRenderScale": True, "minRenderScale": 0.6},
                        {"type": "NavMeshSettings", "agentRadius": 0.6, "agentHeight": 2.4, "agentMaxClimb": 0.5,
                         "cellSize": 0.3, "cellHeight": 0.2},
                        {"type": "GameTimer"}, {"type": "Translation"}]},
        {"name": "Night Drone", "components": [audio("sounds/drone_deep.wav", loop=True, volume=0.2, spatial=False,
                                                      play=True)]}]


# ---------------------------------------------------------------------------------------------------

def read_old_ids(path):
    """(object path, component type, field) -> id, from the current scene file."""
    ids = {}
    if not path.exists():
        return ids

    def walk(obj, parent):
        name = obj.get("name")
        if name is None:
            return
        here = f"{parent}/{name}" if parent else name
        for component in obj.get("components", []):
            for field in ("saveId", "id", "id2"):
                kind = component.get("type")
                if kind in ("OpenDoor", "HeldItem", "Update_SE") and field in component and component[field]:
                    if kind != "HeldItem" and field != "saveId":
                        continue
                    ids[(here, kind, field)] = component[field]
        for child in obj.get("children", []):
            walk(child, here)

    for obj in json.loads(path.read_text(encoding="utf-8")).get("objects", []):
        walk(obj, "")
    return ids


def read_letters(path):
    if not path.exists():
        sys.exit(f"{path}: the letter texts are missing (six letters and the prison note in six languages)")
    data = json.loads(path.read_text(encoding="utf-8"))
    letters = {entry["id"]: entry for entry in data.get("letters", [])}
    notes = {entry["id"]: entry for entry in data.get("notes", [])}
    problems = [f"letter {i} is missing" for i in range(1, 7) if i not in letters]
    problems += ["the note \"meat\" is missing"] if "meat" not in notes else []
    for entry in list(letters.values()) + list(notes.values()):
        problems += [f"{entry['id']}: no {language} text" for language in LANGUAGES if not entry.get(language)]
    if problems:
        sys.exit(f"{path}: " + "; ".join(problems))
    return letters, notes["meat"]


def read_labels():
    return json.loads((ROOT / "scripts/level/labels.json").read_text(encoding="utf-8"))


def build_reverbs(level):
    for zone, preset, x0, x1, floor, height, z0, z1 in REVERBS:
        level.add(zone, {"name": "Reverb", "position": r3(((x0 + x1) / 2, floor + height / 2, (z0 + z1) / 2)),
                         "components": [{"type": "ReverbZone", "preset": preset,
                                         "size": r3((x1 - x0 + REVERB_FADE, height + REVERB_FADE,
                                                     z1 - z0 + REVERB_FADE)),
                                         "fadeWidth": REVERB_FADE}]})


def build(old_ids, letters_path=LETTERS):
    letters, note = read_letters(letters_path)
    labels = read_labels()
    level = Level(old_ids)
    build_structure(level)
    build_bedroom(level, letters)
    build_west_wing(level)
    build_chapel(level, letters)
    build_south_range(level, letters)
    build_basement(level)
    build_courtyard_and_garage(level, letters)
    build_attic(level, letters)
    build_north_range(level, letters, note)
    build_reverbs(level)
    build_monster(level)
    build_player(level, labels)
    build_settings(level)
    return {"objects": level.objects}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=str(ROOT / "content/scenes/game.json"))
    parser.add_argument("--letters", default=str(LETTERS))
    args = parser.parse_args()
    out = Path(args.out)
    scene = build(read_old_ids(out), Path(args.letters))
    out.write_text(json.dumps(scene, indent=1, ensure_ascii=False) + "\n", encoding="utf-8")
    print(f"{out}: {sum(1 for _ in iter_objects(scene['objects']))} objects")


def iter_objects(objects):
    for obj in objects:
        yield obj
        yield from iter_objects(obj.get("children", []))


if __name__ == "__main__":
    main()
