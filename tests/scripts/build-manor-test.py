#!/usr/bin/env python3
"""The manor generator: the same input gives the same scene, save ids survive a regeneration for objects
whose path is unchanged, new ids come from the save-id pool, missing letter texts stop it with one line
naming the file, and every wall face shows the walls of the room it faces without adding a collider or
a face drawn over another."""

import json
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

PROJECT = Path(__file__).resolve().parent.parent.parent
GENERATOR = PROJECT / "scripts" / "level" / "build_manor.py"
sys.path.insert(0, str(GENERATOR.parent))
from build_manor import ROOM_WALLS  # noqa: E402  (the rooms' looks are the description's data)

POOL = set("QWE-RTYUIO-PASD-FGHJKL-ZXCVB-NMqw-ertyu-iopasd-fghjkl-zxcv-bnm1-2-3-456-78-90")


def generate(out, *extra):
    return subprocess.run([sys.executable, GENERATOR, "--out", str(out), *extra], capture_output=True, text=True)


def find(objects, path):
    head, _, rest = path.partition("/")
    for obj in objects:
        if obj.get("name") == head:
            return find(obj.get("children", []), rest) if rest else obj
    return None


def component(obj, kind):
    return next(c for c in obj["components"] if c["type"] == kind)


def structure_boxes(scene):
    """(low corner, high corner, look or None, collides) of every unturned box of the manor's structure."""
    boxes = []
    for obj in find(scene["objects"], "Structure")["children"]:
        if "rotation" in obj or "scale" not in obj:
            continue
        kinds = {c["type"]: c for c in obj.get("components", [])}
        renderer = kinds.get("MeshRenderer")
        look = ({k: renderer[k] for k in ("color", "texture", "textureWorldSize")}
                if renderer and renderer.get("mesh") == "box" else None)
        low = [p - s / 2 for p, s in zip(obj["position"], obj["scale"])]
        high = [p + s / 2 for p, s in zip(obj["position"], obj["scale"])]
        boxes.append((low, high, look, "BoxCollider" in kinds))
    return boxes


def ray_distance(origin, direction, low, high):
    """How far along the ray it enters the box, or None when it misses."""
    near, far = 0.0, float("inf")
    for o, d, lo, hi in zip(origin, direction, low, high):
        if d == 0:
            if not lo <= o <= hi:
                return None
            continue
        t0, t1 = sorted(((lo - o) / d, (hi - o) / d))
        near, far = max(near, t0), min(far, t1)
    return near if near <= far else None


def first_hit(boxes, origin, direction, keep):
    hits = [(t, box) for box in boxes if keep(box) for t in [ray_distance(origin, direction, box[0], box[1])]
            if t is not None]
    return min(hits, key=lambda hit: hit[0], default=(None, None))


class BuildManorTest(unittest.TestCase):
    def setUp(self):
        self.folder = Path(tempfile.mkdtemp(prefix="nightwake-build-manor-"))
        self.out = self.folder / "game.json"

    def tearDown(self):
        shutil.rmtree(self.folder)

    def test_the_same_description_gives_the_same_bytes(self):
        self.assertEqual(generate(self.out).returncode, 0)
        first = self.out.read_bytes()
        self.out.unlink()
        self.assertEqual(generate(self.out).returncode, 0)
        self.assertEqual(self.out.read_bytes(), first)

    def test_save_ids_are_kept_by_path_and_new_ones_come_from_the_pool(self):
        self.assertEqual(generate(self.out).returncode, 0)
        scene = json.loads(self.out.read_text(encoding="utf-8"))
        key = component(find(scene["objects"], "Dining Room/Basement Key"), "HeldItem")
        door = component(find(scene["objects"], "Kitchen/Basement Door"), "OpenDoor")
        for save_id in (key["id"], key["id2"], door["saveId"]):
            self.assertEqual(len(save_id), 11)
            self.assertTrue(set(save_id) <= POOL, save_id)
        self.assertNotEqual(key["id"], key["id2"])
        # Ids given since (by hand or by a tool) stay through the next regeneration.
        key["id"], door["saveId"] = "kept-item-1", "kept-door-1"
        self.out.write_text(json.dumps(scene), encoding="utf-8")
        self.assertEqual(generate(self.out).returncode, 0)
        again = json.loads(self.out.read_text(encoding="utf-8"))
        self.assertEqual(component(find(again["objects"], "Dining Room/Basement Key"), "HeldItem")["id"], "kept-item-1")
        self.assertEqual(component(find(again["objects"], "Kitchen/Basement Door"), "OpenDoor")["saveId"], "kept-door-1")

    def test_missing_letter_texts_stop_it_naming_the_file(self):
        absent = self.folder / "letters.json"
        run = generate(self.out, "--letters", str(absent))
        self.assertNotEqual(run.returncode, 0)
        self.assertIn(f"{absent}: the letter texts are missing", run.stderr)
        self.assertFalse(self.out.exists())
        absent.write_text(json.dumps({"letters": [], "notes": []}), encoding="utf-8")
        run = generate(self.out, "--letters", str(absent))
        self.assertIn("letter 1 is missing", run.stderr)

    def test_each_wall_face_shows_the_walls_of_the_room_it_faces(self):
        self.assertEqual(generate(self.out).returncode, 0)
        boxes = structure_boxes(json.loads(self.out.read_text(encoding="utf-8")))
        # (where the eye is, which way it looks, the room whose walls it should see there, how far the
        # first collider is: the wall's own face, LINING nearer than what is drawn when it is lined).
        cases = [
            ("library at its courtyard wall", (-35, 2, 45), (0, 0, -1), "Library", 4.8),
            ("courtyard at the library wall", (-35, 2, 35), (0, 0, 1), "Courtyard", 4.8),
            ("study at the library wall", (0, 2, 50), (-1, 0, 0), "Study", 9.8),
            ("library at the study wall", (-20, 2, 50), (1, 0, 0), "Library", 9.8),
            ("pantry at the corridor wall", (-46, 2, -20), (-1, 0, 0), "Pantry", 5.8),
            ("corridor at the courtyard wall", (-55, 2, 20), (1, 0, 0), "Corridor", 2.8),
            ("courtyard at the corridor wall", (-45, 2, 20), (-1, 0, 0), "Courtyard", 6.8),
            ("kitchen at the hall wall", (0, 2, -30), (-1, 0, 0), "Kitchen", 9.8),
            ("hall at its courtyard wall", (-20, 2, -20), (0, 0, 1), "Entrance Hall", 9.8),
            ("guest wing at the bedroom wall", (-64, 2, -20), (0, 0, -1), "Guest Wing", 7.8),
            ("study under the lintel of its door", (0, 5, 56.6), (-1, 0, 0), "Study", 9.8),
            ("laundry at the store wall", (10, -2.5, 20), (0, 0, -1), "Laundry", 9.8),
            ("attic at its courtyard wall", (0, 8, 10), (-1, 0, 0), "Attic", 9.8),
            ("courtyard up at the attic wall", (-20, 8, 10), (1, 0, 0), "Courtyard", 9.8),
            # Through the library's doorway to its far wall: the opening stays open, lining and all.
            ("courtyard through the library door", (-26, 2, 35), (0, 0, 1), "Library", 38.8),
        ]
        for what, origin, direction, room, collider_at in cases:
            with self.subTest(what):
                _, drawn = first_hit(boxes, origin, direction, lambda box: box[2] is not None)
                self.assertIsNotNone(drawn)
                self.assertEqual(drawn[2], ROOM_WALLS[room])
                distance, _ = first_hit(boxes, origin, direction, lambda box: box[3])
                self.assertAlmostEqual(distance, collider_at, places=3)

    def test_no_two_drawn_wall_faces_lie_over_each_other(self):
        self.assertEqual(generate(self.out).returncode, 0)
        boxes = [box for box in structure_boxes(json.loads(self.out.read_text(encoding="utf-8"))) if box[2]]

        def buried(point):
            return any(all(lo < v < hi for v, lo, hi in zip(point, low, high)) for low, high, _l, _c in boxes)

        # The upright faces, keyed by the plane they lie in and the way they face: two boxes' faces sharing
        # a plane and a way would flicker as the depth test picks one or the other, unless the place where
        # they overlap is buried in a third box (the ends of pieces meeting inside a wall or the roof).
        faces = {}
        for index, (low, high, _look, _collides) in enumerate(boxes):
            for axis, along in ((0, 2), (2, 0)):
                for way, plane in ((-1, low[axis]), (1, high[axis])):
                    faces.setdefault((axis, along, way, round(plane, 3)), []).append(
                        (index, low[along], high[along], low[1], high[1]))
        for (axis, along, way, plane), here in faces.items():
            for i, (a, a0, a1, y0, y1) in enumerate(here):
                for b, b0, b1, v0, v1 in here[i + 1:]:
                    lo, hi, bottom, top = max(a0, b0), min(a1, b1), max(y0, v0), min(y1, v1)
                    if hi - lo < 1e-3 or top - bottom < 1e-3:
                        continue
                    outside = [0.0, (bottom + top) / 2, 0.0]
                    outside[axis], outside[along] = plane + way * 1e-3, (lo + hi) / 2
                    self.assertTrue(buried(outside), f"boxes {boxes[a][:2]} and {boxes[b][:2]} share a face at {plane}")

if __name__ == "__main__":
    unittest.main()
