"""Renders every content/models/*.glb (read back through Blender's glTF importer) into docs/models.png.

Run inside Blender: blender -b -P scripts/assets/contact_sheet.py [-- NAME...]
Naming models renders only those, into build/previews/sheet.png, for a quick look while editing.
Each tile is a Workbench render from the model's front-right, framed on its bounds; the creatures also
get a tile per clip, posed part-way through it. Tiles are labelled with the file name and triangle count.
"""

import math
import sys
from pathlib import Path

import bpy
import numpy
from mathutils import Vector
from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, str(Path(__file__).resolve().parent))

import check_assets  # noqa: E402
import glb  # noqa: E402
import kit  # noqa: E402

# Blender 3.4's glTF importer still uses numpy's removed `bool` alias; give it back for the import.
if not hasattr(numpy, "bool"):
    numpy.bool = bool

TILE = 384
COLUMNS = 6
WORK = kit.ROOT / "build" / "previews"
SHEET = kit.ROOT / "docs" / "models.png"
# Creature clips to show, and how far through each clip (0..1) the pose is taken.
POSES = {"monster": [("crawl", 0.3), ("kill pose", 1.0)], "scare_figure": [("scare", 0.6)]}


def import_model(path):
    kit.reset()
    bpy.ops.import_scene.gltf(filepath=str(path))


def pose(clip, fraction):
    for obj in bpy.data.objects:
        if obj.type != "ARMATURE" or not obj.animation_data:
            continue
        ad = obj.animation_data
        for track in ad.nla_tracks:
            track.mute = True
        action = next(a for a in bpy.data.actions if a.name.split("_")[0] == clip or a.name == clip)
        ad.action = action
        start, end = action.frame_range
        bpy.context.scene.frame_set(int(round(start + (end - start) * fraction)))


def bounds():
    depsgraph = bpy.context.evaluated_depsgraph_get()
    lo, hi = Vector((1e9,) * 3), Vector((-1e9,) * 3)
    for obj in bpy.data.objects:
        if obj.type != "MESH":
            continue
        evaluated = obj.evaluated_get(depsgraph)
        mesh = evaluated.to_mesh()
        for v in mesh.vertices:
            p = evaluated.matrix_world @ v.co
            lo = Vector(map(min, lo, p))
            hi = Vector(map(max, hi, p))
        evaluated.to_mesh_clear()
    return lo, hi


def render(out):
    scene = bpy.context.scene
    lo, hi = bounds()
    centre, radius = (lo + hi) / 2, max((hi - lo).length / 2, 0.05)
    cam_data = bpy.data.cameras.new("preview")
    cam_data.lens = 50
    cam = bpy.data.objects.new("preview", cam_data)
    scene.collection.objects.link(cam)
    # Imported models face -y in Blender: look from front right, a little above.
    direction = Vector((0.75, -1.0, 0.45)).normalized()
    distance = radius / math.sin(math.atan(18 / 50)) * 1.05
    cam.location = centre + direction * distance
    cam.rotation_euler = (-direction).to_track_quat("-Z", "Y").to_euler()
    cam_data.clip_end = distance * 4
    scene.camera = cam
    scene.render.engine = "BLENDER_WORKBENCH"
    scene.display.shading.light = "STUDIO"
    scene.display.shading.color_type = "TEXTURE"
    scene.display.shading.show_cavity = True
    scene.render.resolution_x = scene.render.resolution_y = TILE
    scene.render.film_transparent = False
    scene.world = bpy.data.worlds.new("preview") if scene.world is None else scene.world
    scene.render.filepath = str(out)
    bpy.ops.render.render(write_still=True)


def label(image, text):
    draw = ImageDraw.Draw(image)
    font = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 14)
    draw.rectangle((0, TILE - 20, TILE, TILE), fill=(20, 20, 24))
    draw.text((6, TILE - 18), text, fill=(235, 235, 235), font=font)


def main(names):
    WORK.mkdir(parents=True, exist_ok=True)
    tiles = []
    paths = [kit.MODELS / f"{n}.glb" for n in names] if names else sorted(kit.MODELS.glob("*.glb"))
    for path in paths:
        gltf, _ = glb.read(path)
        tris = check_assets.triangles(gltf)
        shots = [(None, 0.0)] + POSES.get(path.stem, [])
        for clip, fraction in shots:
            import_model(path)
            if clip:
                pose(clip, fraction)
            out = WORK / f"{path.stem}{'-' + clip.replace(' ', '_') if clip else ''}.png"
            render(out)
            tile = Image.open(out).convert("RGB")
            label(tile, f"{path.stem}{' / ' + clip if clip else ''}  {tris} tris")
            tiles.append(tile)
    rows = math.ceil(len(tiles) / COLUMNS)
    sheet = Image.new("RGB", (COLUMNS * TILE, rows * TILE), (40, 40, 44))
    for i, tile in enumerate(tiles):
        sheet.paste(tile, ((i % COLUMNS) * TILE, (i // COLUMNS) * TILE))
    target = WORK / "sheet.png" if names else SHEET
    target.parent.mkdir(parents=True, exist_ok=True)
    sheet.save(target, optimize=True)
    print("wrote", target)


main(sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else [])
