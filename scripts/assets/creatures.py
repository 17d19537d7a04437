"""Builds the skinned, animated creatures: the crawling monster and the standing scare figure.

Run inside Blender: blender -b -P scripts/assets/creatures.py -- [monster] [scare_figure]
The monster's rest pose is its crawl stance (on all fours, facing -y in Blender, +z in the file).
"""

import math
import sys
from pathlib import Path

from mathutils import Vector

sys.path.insert(0, str(Path(__file__).resolve().parent))

import kit  # noqa: E402
from rig import Rig, mark_part, part_layer  # noqa: E402

FPS = 30


def mirrored(bones):
    """Expands ".X" bones into ".L" (x > 0) and ".R" (x mirrored) bones."""
    out = []
    for name, head, tail, parent in bones:
        if name.endswith(".X"):
            for side, sx in (("L", 1), ("R", -1)):
                out.append((name[:-1] + side, (head[0] * sx, head[1], head[2]), (tail[0] * sx, tail[1], tail[2]),
                            parent[:-1] + side if parent and parent.endswith(".X") else parent))
        else:
            out.append((name, head, tail, parent))
    return out


def ease(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


def lerp(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


class Body:
    """A MeshBuilder whose parts each record the bones they may follow."""

    def __init__(self):
        self.mesh = kit.MeshBuilder()
        self.layer = part_layer(self.mesh)
        self.part_bones = []

    def add(self, bones, faces):
        mark_part(self.mesh, self.layer, faces, len(self.part_bones))
        self.part_bones.append(bones)

    def limb(self, points, radii, mat, segments, steps=2, squash=(1, 1, 1)):
        """A tube through the points on a Catmull-Rom curve, `steps` rings a span: rounder bends."""
        pts = [Vector(p) for p in points]
        ends = [pts[0] * 2 - pts[1]] + pts + [pts[-1] * 2 - pts[-2]]
        path, widths = [], []
        for i in range(len(pts) - 1):
            p0, p1, p2, p3 = ends[i:i + 4]
            for k in range(steps):
                t = k / steps
                path.append(0.5 * ((2 * p1) + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t * t
                                   + (3 * p1 - p0 - 3 * p2 + p3) * t * t * t))
                widths.append(radii[i] + (radii[i + 1] - radii[i]) * t)
        path.append(pts[-1])
        widths.append(radii[-1])
        return self.mesh.tube(path, widths, mat, segments=segments, squash=squash)

    def side(self, sx, p):
        return (p[0] * sx, p[1], p[2])


# The monster --------------------------------------------------------------------------------------

MONSTER_BONES = mirrored([
    ("Root", (0, 0, 0), (0, 0, 0.4), None),
    ("Hips", (0, 1.0, 1.45), (0, 0.55, 1.6), "Root"),
    ("Spine", (0, 0.55, 1.6), (0, 0.05, 1.7), "Hips"),
    ("Spine1", (0, 0.05, 1.7), (0, -0.45, 1.6), "Spine"),
    ("Chest", (0, -0.45, 1.6), (0, -0.85, 1.4), "Spine1"),
    # The neck runs on along the chest, so its rest pose is no turn from the chest: the head look holds it
    # there whenever it is not turning it towards the player.
    ("Neck", (0, -0.85, 1.4), (0, -1.17, 1.24), "Chest"),
    ("Head", (0, -1.17, 1.24), (0, -1.9, 1.14), "Neck"),
    ("Jaw", (0, -1.22, 1.25), (0, -1.74, 1.02), "Head"),
    ("Clavicle.X", (0.08, -0.72, 1.47), (0.42, -0.8, 1.38), "Chest"),
    ("UpperArm.X", (0.42, -0.8, 1.38), (0.95, -1.05, 1.25), "Clavicle.X"),
    ("Forearm.X", (0.95, -1.05, 1.25), (0.8, -1.55, 0.1), "UpperArm.X"),
    ("Hand.X", (0.8, -1.55, 0.1), (0.8, -1.95, 0.03), "Forearm.X"),
    ("Thigh.X", (0.2, 0.95, 1.35), (0.75, 0.45, 1.05), "Hips"),
    ("Shin.X", (0.75, 0.45, 1.05), (0.7, 1.15, 0.12), "Thigh.X"),
    ("Foot.X", (0.7, 1.15, 0.12), (0.72, 0.78, 0.02), "Shin.X"),
])


def monster_mesh(skin, eye, tooth):
    body = Body()
    m = body.mesh
    # Torso: narrow waist, ribs as alternating rings, flattened top to bottom.
    spine = [((0, 1.2, 1.42), 0.12), ((0, 1.04, 1.46), 0.23), ((0, 0.8, 1.55), 0.22), ((0, 0.54, 1.62), 0.16),
             ((0, 0.3, 1.67), 0.17)]
    for i in range(9):
        t = i / 8
        y = 0.12 - 0.95 * t
        z = 1.70 - 0.25 * t * t
        r = (0.22 + 0.12 * math.sin(math.pi * min(1.0, t * 1.3))) * (0.93 if i % 2 else 1.0)
        spine.append(((0, y, z), r))
    spine += [((0, -0.93, 1.39), 0.12), ((0, -0.99, 1.37), 0.05)]
    body.add(["Hips", "Spine", "Spine1", "Chest"],
             body.limb([p for p, _ in spine], [r for _, r in spine], skin, segments=18, squash=(1.15, 1, 0.8)))
    for i in range(9):  # the spine's ridge of vertebrae
        y = 0.9 - 0.21 * i
        z = 1.62 + 0.1 * math.sin(math.pi * (i + 1) / 10) + 0.08
        body.add(["Hips", "Spine", "Spine1", "Chest"],
                 m.cylinder(0.035, 0.09, skin, at=(0, y, z), segments=6, radius_top=0.005))
    body.add(["Chest", "Neck", "Head"],
             m.tube([(0, -0.8, 1.43), (0, -1.0, 1.37), (0, -1.22, 1.31)], [0.11, 0.075, 0.085], skin, segments=12))
    # The elongated skull, tapering into a snout.
    skull = [((0, -1.08, 1.38), 0.07), ((0, -1.16, 1.41), 0.17), ((0, -1.3, 1.42), 0.21), ((0, -1.48, 1.37), 0.18),
             ((0, -1.64, 1.29), 0.12), ((0, -1.8, 1.2), 0.07), ((0, -1.9, 1.15), 0.03), ((0, -1.94, 1.13), 0.01)]
    body.add(["Head", "Neck"], body.limb([p for p, _ in skull], [r for _, r in skull], skin, segments=16,
                                         squash=(0.85, 1, 1)))
    for sx in (1, -1):
        body.add(["Head"], m.sphere(0.045, eye, at=(0.11 * sx, -1.5, 1.43), segments=10, rings=6))
    jaw = [((0, -1.24, 1.25), 0.09), ((0, -1.5, 1.14), 0.075), ((0, -1.73, 1.03), 0.04)]
    body.add(["Jaw", "Head"], m.tube([p for p, _ in jaw], [r for _, r in jaw], skin, segments=10,
                                     squash=(1.1, 1, 0.6)))
    for i in range(6):  # teeth along the jaw's rim
        t = 0.15 + i * 0.14
        y, z = -1.3 - 0.4 * t, 1.21 - 0.18 * t
        for sx in (1, -1):
            body.add(["Jaw"], m.cylinder(0.012, 0.07, tooth, at=(0.04 * sx, y, z + 0.05), segments=5,
                                         radius_top=0.001))
    for sx in (1, -1):
        s = lambda p: body.side(sx, p)  # noqa: E731
        side = "L" if sx > 0 else "R"
        arm = [(0.3, -0.76, 1.42), (0.42, -0.8, 1.38), (0.7, -0.93, 1.33), (0.95, -1.05, 1.25), (0.9, -1.25, 0.8),
               (0.85, -1.42, 0.42), (0.8, -1.55, 0.1)]
        body.add([f"Clavicle.{side}", f"UpperArm.{side}", f"Forearm.{side}", "Chest"],
                 body.limb([s(p) for p in arm], [0.12, 0.095, 0.065, 0.07, 0.055, 0.045, 0.036], skin, segments=10))
        body.add([f"Hand.{side}", f"Forearm.{side}"],
                 m.tube([s((0.8, -1.53, 0.11)), s((0.8, -1.62, 0.07)), s((0.8, -1.72, 0.05))], [0.035, 0.05, 0.045],
                        skin, segments=8, squash=(1.2, 1, 0.55)))
        for f in range(4):
            dx = (f - 1.5) * 0.03
            finger = [(0.8 + dx, -1.7, 0.05), (0.8 + dx * 1.8, -1.86, 0.055), (0.8 + dx * 2.4, -2.02, 0.025),
                      (0.8 + dx * 2.6, -2.12, 0.0)]
            body.add([f"Hand.{side}"], m.tube([s(p) for p in finger], [0.018, 0.015, 0.01, 0.002], skin,
                                              segments=6))
        leg = [(0.14, 1.0, 1.38), (0.45, 0.72, 1.22), (0.75, 0.45, 1.05), (0.73, 0.8, 0.6), (0.7, 1.15, 0.12)]
        body.add(["Hips", f"Thigh.{side}", f"Shin.{side}"],
                 body.limb([s(p) for p in leg], [0.16, 0.11, 0.08, 0.055, 0.04], skin, segments=10))
        body.add([f"Foot.{side}", f"Shin.{side}"],
                 m.tube([s((0.7, 1.17, 0.13)), s((0.71, 0.98, 0.05)), s((0.72, 0.86, 0.03))], [0.035, 0.045, 0.035],
                        skin, segments=8, squash=(1.2, 1, 0.6)))
        for toe in range(3):
            dx = (toe - 1) * 0.035
            body.add([f"Foot.{side}"], m.tube([s((0.72 + dx, 0.88, 0.03)), s((0.72 + dx * 1.6, 0.74, 0.02)),
                                               s((0.72 + dx * 1.8, 0.66, 0.0))], [0.014, 0.01, 0.002], skin,
                                              segments=5))
    return body


def monster_idle(f, pose, rig):
    t = 2 * math.pi * f / 60
    for limb, bone in (("ik_hand", "Forearm"), ("ik_foot", "Shin")):
        for side in "LR":
            pose.target(f"{limb}.{side}", rig.tail(f"{bone}.{side}"))
    pose.shift("Hips", (0, 0, 0.025 * math.sin(t)))
    pose.turn("Spine1", (1, 0, 0), 0.03 * math.sin(t))
    pose.turn("Head", (0, 1, 0), 0.15 * math.sin(2 * t))
    pose.turn("Jaw", (1, 0, 0), 0.12 * (0.5 + 0.5 * math.sin(2 * t)))


CRAWL_FRAMES = 36


def gait(u, stride, lift, stance=0.65):
    """A foot's offset (dy, dz) over one step: planted and sliding back, then lifted and swung ahead."""
    if u < stance:
        return -stride / 2 + stride * (u / stance), 0.0
    t = (u - stance) / (1 - stance)
    return stride / 2 - stride * (0.5 - 0.5 * math.cos(math.pi * t)), lift * math.sin(math.pi * t)


def monster_crawl(f, pose, rig):
    p = f / CRAWL_FRAMES
    # A walking sequence: left hand, right foot, right hand, left foot, a quarter step apart.
    for limb, bone, side, offset, stride, lift in (("ik_hand", "Forearm", "L", 0.0, 0.8, 0.3),
                                                   ("ik_foot", "Shin", "R", 0.25, 0.7, 0.2),
                                                   ("ik_hand", "Forearm", "R", 0.5, 0.8, 0.3),
                                                   ("ik_foot", "Shin", "L", 0.75, 0.7, 0.2)):
        dy, dz = gait((p + offset) % 1.0, stride, lift)
        x, y, z = rig.tail(f"{bone}.{side}")
        pose.target(f"{limb}.{side}", (x, y + dy, z + dz))
    t = 2 * math.pi * p
    pose.shift("Hips", (0.04 * math.sin(t), 0, 0.04 * math.sin(2 * t)))
    pose.turn("Spine", (0, 0, 1), 0.1 * math.sin(t))
    pose.turn("Chest", (0, 0, 1), -0.14 * math.sin(t))
    pose.turn("Head", (1, 0, 0), 0.06 * math.sin(2 * t))


KILL_FRAMES = 45


def monster_kill(f, pose, rig):
    a = ease(f / 18)
    tremble = 0.0 if f < 18 else math.sin(f * 2.3) * 0.5 + math.sin(f * 3.7) * 0.5
    pose.turn("Hips", (1, 0, 0), -math.radians(72) * a)
    pose.shift("Hips", (0, 0.35 * a, 0.05 * a))
    pose.turn("Spine1", (1, 0, 0), -math.radians(12) * a)
    pose.turn("Head", (1, 0, 0), math.radians(30) * a + 0.04 * tremble)
    pose.turn("Head", (0, 1, 0), 0.06 * tremble)
    pose.turn("Jaw", (1, 0, 0), math.radians(35) * a)
    for side, sx in (("L", 1), ("R", -1)):
        rest = rig.tail(f"Forearm.{side}")
        spread = (1.6 * sx, -0.7, 3.3 + 0.04 * tremble)
        pose.target(f"ik_hand.{side}", lerp(rest, spread, a))
        pose.target(f"ik_foot.{side}", rig.tail(f"Shin.{side}"))


def build_monster():
    kit.reset()
    skin = kit.material("monster skin", texture="flesh", roughness=0.55)
    eye = kit.material("monster eye", colour=(0.55, 0.5, 0.2), roughness=0.2, emission=(0.25, 0.22, 0.05))
    tooth = kit.material("monster tooth", colour=(0.45, 0.42, 0.33), roughness=0.4)
    rig = Rig("monster rig", MONSTER_BONES)
    body = monster_mesh(skin, eye, tooth)
    obj = body.mesh.make("monster", smooth_angle=80)
    rig.skin(obj, body.part_bones)
    for side in "LR":
        rig.add_ik(f"Forearm.{side}", f"ik_hand.{side}", 2)
        rig.add_ik(f"Shin.{side}", f"ik_foot.{side}", 2)
    clips = [rig.key_clip("idle", 60, lambda f, p: monster_idle(f, p, rig)),
             rig.key_clip("crawl", CRAWL_FRAMES, lambda f, p: monster_crawl(f, p, rig)),
             rig.key_clip("kill pose", KILL_FRAMES, lambda f, p: monster_kill(f, p, rig))]
    rig.finish(clips)
    # The game turns the neck towards the player (its head look), so no clip may hold it.
    return kit.export("monster", animations=True, unanimated=("Neck",))


# The scare figure ---------------------------------------------------------------------------------

FIGURE_BONES = mirrored([
    ("Root", (0, 0, 0), (0, 0, 0.3), None),
    ("Hips", (0, 0, 1.9), (0, 0, 2.2), "Root"),
    ("Spine", (0, 0, 2.2), (0, 0.0, 2.65), "Hips"),
    ("Chest", (0, 0.0, 2.65), (0, -0.1, 3.15), "Spine"),
    ("Neck", (0, -0.1, 3.15), (0, -0.18, 3.4), "Chest"),
    ("Head", (0, -0.18, 3.4), (0, -0.22, 3.9), "Neck"),
    ("Clavicle.X", (0.06, -0.06, 3.1), (0.3, -0.06, 3.07), "Chest"),
    ("UpperArm.X", (0.3, -0.06, 3.07), (0.4, 0.0, 2.3), "Clavicle.X"),
    ("Forearm.X", (0.4, 0.0, 2.3), (0.46, -0.06, 1.5), "UpperArm.X"),
    ("Hand.X", (0.46, -0.06, 1.5), (0.48, -0.08, 1.05), "Forearm.X"),
    ("Thigh.X", (0.15, 0, 1.9), (0.19, -0.1, 1.0), "Hips"),
    ("Shin.X", (0.19, -0.1, 1.0), (0.21, 0.02, 0.1), "Thigh.X"),
    ("Foot.X", (0.21, 0.02, 0.1), (0.23, -0.28, 0.02), "Shin.X"),
])


def figure_mesh(skin, hollow, cloth):
    body = Body()
    m = body.mesh
    torso = [((0, 0.0, 1.85), 0.13), ((0, 0.0, 2.0), 0.17), ((0, 0.0, 2.25), 0.12), ((0, 0.0, 2.45), 0.14),
             ((0, -0.02, 2.7), 0.19), ((0, -0.06, 2.95), 0.21), ((0, -0.09, 3.12), 0.14), ((0, -0.1, 3.18), 0.06)]
    body.add(["Hips", "Spine", "Chest"], m.tube([p for p, _ in torso], [r for _, r in torso], skin, segments=12,
                                               squash=(1.3, 0.8, 1)))
    # A torn shroud hanging from the shoulders to the knees.
    shroud = [((0, -0.08, 3.1), 0.2), ((0, -0.05, 2.7), 0.26), ((0, -0.02, 2.2), 0.27), ((0, 0.0, 1.6), 0.3),
              ((0, 0.0, 1.15), 0.33)]
    body.add(["Chest", "Spine", "Hips"], m.tube([p for p, _ in shroud], [r for _, r in shroud], cloth,
                                               segments=14, squash=(1.25, 0.9, 1)))
    body.add(["Chest", "Neck", "Head"], m.tube([(0, -0.1, 3.12), (0, -0.15, 3.3), (0, -0.18, 3.45)],
                                               [0.07, 0.055, 0.06], skin, segments=10))
    head = [((0, -0.18, 3.42), 0.05), ((0, -0.19, 3.48), 0.12), ((0, -0.2, 3.62), 0.14), ((0, -0.21, 3.78), 0.13),
            ((0, -0.22, 3.9), 0.08), ((0, -0.22, 3.95), 0.02)]
    body.add(["Head"], m.tube([p for p, _ in head], [r for _, r in head], skin, segments=12, squash=(0.85, 1, 1)))
    for sx in (1, -1):
        body.add(["Head"], m.sphere(0.035, hollow, at=(0.05 * sx, -0.3, 3.68), scale=(1, 0.6, 1.5), segments=8,
                                    rings=6))
    body.add(["Head"], m.sphere(0.03, hollow, at=(0, -0.31, 3.53), scale=(1.2, 0.5, 2.2), segments=8, rings=6))
    for sx in (1, -1):
        s = lambda p: body.side(sx, p)  # noqa: E731
        side = "L" if sx > 0 else "R"
        arm = [(0.15, -0.06, 3.1), (0.3, -0.06, 3.07), (0.35, -0.03, 2.7), (0.4, 0.0, 2.3), (0.43, -0.03, 1.9),
               (0.46, -0.06, 1.5)]
        body.add([f"Clavicle.{side}", f"UpperArm.{side}", f"Forearm.{side}", "Chest"],
                 body.limb([s(p) for p in arm], [0.07, 0.06, 0.045, 0.05, 0.038, 0.03], skin, segments=8))
        body.add([f"Hand.{side}", f"Forearm.{side}"],
                 m.tube([s((0.46, -0.06, 1.52)), s((0.47, -0.07, 1.42)), s((0.47, -0.07, 1.33))],
                        [0.03, 0.045, 0.04], skin, segments=8, squash=(0.5, 1.2, 1)))
        for f in range(4):
            dy = (f - 1.5) * 0.025
            finger = [(0.47, -0.07 + dy, 1.34), (0.48, -0.07 + dy * 1.5, 1.2), (0.485, -0.07 + dy * 1.8, 1.07),
                      (0.49, -0.07 + dy * 1.9, 1.0)]
            body.add([f"Hand.{side}"], m.tube([s(p) for p in finger], [0.013, 0.011, 0.008, 0.002], skin,
                                              segments=5))
        leg = [(0.12, 0, 1.95), (0.17, -0.05, 1.45), (0.19, -0.1, 1.0), (0.2, -0.04, 0.55), (0.21, 0.02, 0.1)]
        body.add(["Hips", f"Thigh.{side}", f"Shin.{side}"],
                 body.limb([s(p) for p in leg], [0.1, 0.07, 0.055, 0.045, 0.035], skin, segments=8))
        body.add([f"Foot.{side}", f"Shin.{side}"],
                 m.tube([s((0.21, 0.04, 0.1)), s((0.22, -0.12, 0.04)), s((0.23, -0.3, 0.02))], [0.04, 0.05, 0.03],
                        skin, segments=8, squash=(1, 1, 0.6)))
    return body


def figure_idle(f, pose, rig):
    t = 2 * math.pi * f / 60
    for side in "LR":
        x, y, z = rig.tail(f"Forearm.{side}")
        pose.target(f"ik_hand.{side}", (x + 0.03 * math.sin(t), y, z))
        pose.target(f"ik_foot.{side}", rig.tail(f"Shin.{side}"))
    pose.shift("Hips", (0.03 * math.sin(t), 0, 0))
    pose.turn("Chest", (0, 1, 0), -0.04 * math.sin(t))
    pose.turn("Head", (0, 1, 0), 0.25 + 0.08 * math.sin(t))


SCARE_FRAMES = 30
# Fixed jerks of the head (roll, turn) every third frame: the twitch repeats exactly each export.
TWITCH = [(0.0, 0.0), (0.35, -0.2), (-0.3, 0.15), (0.4, 0.25), (-0.2, -0.3), (0.3, 0.1), (-0.4, 0.2), (0.25, -0.25),
          (-0.35, 0.3), (0.3, -0.1), (-0.2, 0.2)]


def figure_scare(f, pose, rig):
    a = ease(f / 6)
    roll, turn = TWITCH[min(f // 3, len(TWITCH) - 1)] if f >= 6 else (0.0, 0.0)
    pose.shift("Hips", (0, -0.45 * a, -0.15 * a))
    pose.turn("Spine", (1, 0, 0), math.radians(18) * a)
    pose.turn("Chest", (1, 0, 0), math.radians(14) * a)
    pose.turn("Neck", (1, 0, 0), -math.radians(25) * a)
    pose.turn("Head", (0, 1, 0), roll)
    pose.turn("Head", (0, 0, 1), turn)
    for side, sx in (("L", 1), ("R", -1)):
        reach = (0.4 * sx, -1.8, 2.6 + 0.05 * roll * sx)
        pose.target(f"ik_hand.{side}", lerp(rig.tail(f"Forearm.{side}"), reach, a))
        x, y, z = rig.tail(f"Shin.{side}")
        pose.target(f"ik_foot.{side}", (x, y - (0.45 * a if side == "L" else 0.0), z))


def build_scare_figure():
    kit.reset()
    skin = kit.material("figure skin", colour=(0.42, 0.41, 0.38), roughness=0.6)
    hollow = kit.material("figure hollow", colour=(0.01, 0.01, 0.01), roughness=1.0)
    cloth = kit.material("figure shroud", colour=(0.07, 0.065, 0.06), roughness=0.95)
    rig = Rig("scare figure rig", FIGURE_BONES)
    body = figure_mesh(skin, hollow, cloth)
    obj = body.mesh.make("scare figure", smooth_angle=80)
    rig.skin(obj, body.part_bones)
    for side in "LR":
        rig.add_ik(f"Forearm.{side}", f"ik_hand.{side}", 2)
        rig.add_ik(f"Shin.{side}", f"ik_foot.{side}", 2)
    clips = [rig.key_clip("idle", 60, lambda f, p: figure_idle(f, p, rig)),
             rig.key_clip("scare", SCARE_FRAMES, lambda f, p: figure_scare(f, p, rig))]
    rig.finish(clips)
    return kit.export("scare_figure", animations=True)


BUILDERS = {"monster": build_monster, "scare_figure": build_scare_figure}


if __name__ == "__main__":
    args = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    for name in args or BUILDERS:
        print("wrote", BUILDERS[name]())
