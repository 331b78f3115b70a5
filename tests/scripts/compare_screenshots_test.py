#!/usr/bin/env python3
"""The screenshot comparer, run on small pictures that it writes: what it passes, and what it must not."""
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts" / "compare_screenshots.py"
SIDE = 160
CELL = 16
GRAY, RED = (40, 40, 40), (255, 0, 0)


def png(path, pixels):
    """Writes an 8-bit RGB picture of SIDE x SIDE, every row unfiltered; `pixels` maps (x, y) to a colour."""
    rows = b"".join(b"\0" + b"".join(bytes(pixels.get((x, y), GRAY)) for x in range(SIDE)) for y in range(SIDE))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", SIDE, SIDE, 8, 2, 0, 0, 0)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def block(left, top, width, height, colour=RED):
    return {(x, y): colour for x in range(left, left + width) for y in range(top, top + height)}


class CompareScreenshots(unittest.TestCase):
    def run_on(self, before, after, *again):
        """Writes each picture as shot.png of a folder of its own and runs the comparer on the folders."""
        with tempfile.TemporaryDirectory() as root:
            folders = []
            for index, pixels in enumerate((before, after) + again):
                folder = Path(root) / str(index)
                png(folder / "shot.png", pixels)
                folders.append(str(folder))
            done = subprocess.run([sys.executable, SCRIPT, *folders], capture_output=True, text=True)
            return done.returncode, done.stdout

    def test_verdicts(self):
        cases = [
            ("same pictures", {}, {}, [], 0),
            ("one pixel moved", {}, block(10, 10, 1, 1), [], 1),
            ("a change where another walk also differs", {}, block(30, 30, 2, 2), [block(31, 31, 1, 1)], 0),
            ("a change away from the cells where walks differ", {}, block(2, 2, 2, 2), [block(150, 150, 1, 1)], 1),
            # A walk that differs all over leaves nothing to compare: the picture cannot be passed on it.
            ("a change hidden by a walk that differs everywhere", {}, block(2, 2, 2, 2), [block(0, 0, SIDE, SIDE)], 1),
            ("a walk that differs over most of it", {}, block(2, 2, 2, 2), [block(0, 0, SIDE, SIDE // 2 + CELL)], 1),
            ("a walk that differs everywhere, and pictures alike to the byte", {}, {}, [block(0, 0, SIDE, SIDE)], 0),
        ]
        for name, before, after, again, expected in cases:
            with self.subTest(name):
                code, output = self.run_on(before, after, *again)
                self.assertEqual(code, expected, output)

    def test_report_says_how_much_was_left_out(self):
        code, output = self.run_on({}, block(2, 2, 2, 2), block(0, 0, SIDE, SIDE))
        self.assertIn("shot.png", output)
        self.assertIn("100%", output)


if __name__ == "__main__":
    unittest.main()
