#!/usr/bin/env python3
"""The manor generator: the same input gives the same scene, save ids survive a regeneration for objects
whose path is unchanged, new ids come from the save-id pool, and missing letter texts stop it with one
line naming the file."""

import json
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

PROJECT = Path(__file__).resolve().parent.parent.parent
GENERATOR = PROJECT / "scripts" / "level" / "build_manor.py"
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


if __name__ == "__main__":
    unittest.main()
