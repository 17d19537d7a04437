#!/usr/bin/env python3
"""The layer check flags exactly the one include from above in its fixture tree and lets the rest pass."""

import subprocess
import sys
import unittest
from pathlib import Path

PROJECT = Path(__file__).resolve().parent.parent.parent
CHECK = PROJECT / "scripts" / "check-layers.py"
FIXTURE = PROJECT / "tests" / "fixtures" / "layers"


class CheckLayersTest(unittest.TestCase):
    def test_an_include_from_a_sibling_binding_fails_with_its_line(self):
        run = subprocess.run([sys.executable, CHECK, FIXTURE], capture_output=True, text=True)
        self.assertEqual(run.stdout.splitlines(), [
            "engine/physics/Collider.h:5: engine/physics includes engine/render/Camera.h "
            "(render is not below physics)"
        ])
        self.assertEqual(run.returncode, 1)


if __name__ == "__main__":
    unittest.main()
