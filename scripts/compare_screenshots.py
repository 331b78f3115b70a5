#!/usr/bin/env python3
"""Compares two folders of PNG screenshots pixel for pixel: compare_screenshots.py BEFORE AFTER [AGAIN...].

Pictures are matched by their path below each folder; the script prints how many pixels differ and the box that holds
them, and exits 1 on any difference and on a picture that only one folder has. The walk shows the time of day, live
video and what the service answers at that moment, so two walks of one build already differ in places: each AGAIN is
another walk of the BEFORE build, and a 16-pixel cell (with its neighbours) in which it differs from BEFORE is left
out of the comparison and counted apart. A picture over more than half of whose cells the walks differ is left with
too little to compare, and counts as differing unless BEFORE and AFTER are the same to the byte.
"""
import struct
import sys
import zlib
from pathlib import Path


def chunks(data):
    at = 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at : at + 8])
        yield kind, data[at + 8 : at + 8 + length]
        at += 12 + length


def decode(path):
    """Returns width, height, bytes per pixel and the unfiltered rows of an 8-bit, non-interlaced PNG."""
    data = path.read_bytes()
    idat = b""
    for kind, body in chunks(data):
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or interlace:
                sys.exit(f"{path}: only 8-bit, non-interlaced pictures are read")
            channels = {0: 1, 2: 3, 4: 2, 6: 4}[colour]
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1 : start + 1 + stride])
        unfilter(kind, line, previous, channels)
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def unfilter(kind, line, previous, bpp):
    if kind == 0:
        return
    for i in range(len(line)):
        left = line[i - bpp] if i >= bpp else 0
        up = previous[i]
        if kind == 1:
            line[i] = (line[i] + left) & 0xFF
        elif kind == 2:
            line[i] = (line[i] + up) & 0xFF
        elif kind == 3:
            line[i] = (line[i] + ((left + up) >> 1)) & 0xFF
        else:
            corner = previous[i - bpp] if i >= bpp else 0
            estimate = left + up - corner
            a, b, c = abs(estimate - left), abs(estimate - up), abs(estimate - corner)
            line[i] = (line[i] + (left if a <= b and a <= c else up if b <= c else corner)) & 0xFF


CELL = 16
# The share of a picture's cells past which what is left out leaves the comparison saying nothing.
MOST_UNSTEADY = 0.5


def differing(a, b):
    """The pixels at which two decoded pictures of one size differ, as (x, y)."""
    width, _, channels, rows1 = a
    rows2 = b[3]
    for y, (one, two) in enumerate(zip(rows1, rows2)):
        if one != two:
            for x in range(width):
                if one[x * channels : (x + 1) * channels] != two[x * channels : (x + 1) * channels]:
                    yield x, y


def unsteady_cells(before, others):
    """The cells of a grid, and their neighbours, in which walks of the same build already differ."""
    cells = set()
    for other in others:
        for x, y in differing(before, other):
            cx, cy = x // CELL, y // CELL
            cells.update((cx + dx, cy + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1))
    return cells


def difference(name, before, after, noise):
    """None when the pictures match outside the unsteady cells, else a line that says where they differ."""
    if (before / name).read_bytes() == (after / name).read_bytes():
        return None
    one, two = decode(before / name), decode(after / name)
    if one[:3] != two[:3]:
        return f"size {one[0]}x{one[1]}x{one[2]} became {two[0]}x{two[1]}x{two[2]}"
    others = [decode(folder / name) for folder in noise if (folder / name).exists()]
    unsteady = unsteady_cells(one, [o for o in others if o[:3] == one[:3]])
    columns, rows = -(-one[0] // CELL), -(-one[1] // CELL)
    share = sum(1 for x, y in unsteady if 0 <= x < columns and 0 <= y < rows) / (columns * rows)
    if share > MOST_UNSTEADY:
        return f"walks differ over {share:.0%} of it, too much to compare"
    count, ignored, box = 0, 0, [one[0], one[1], -1, -1]
    for x, y in differing(one, two):
        if (x // CELL, y // CELL) in unsteady:
            ignored += 1
            continue
        count += 1
        box = [min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y)]
    if not count:
        return None
    return f"{count} pixels differ, within ({box[0]}, {box[1]})-({box[2]}, {box[3]}); {ignored} more where walks differ"


def main():
    arguments = sys.argv[1:]
    if len(arguments) < 2:
        sys.exit(__doc__)
    before, after, noise = Path(arguments[0]), Path(arguments[1]), [Path(a) for a in arguments[2:]]
    names = {p.relative_to(before) for p in before.rglob("*.png")} | {p.relative_to(after) for p in after.rglob("*.png")}
    faults = 0
    for name in sorted(names):
        if not (before / name).exists() or not (after / name).exists():
            print(f"{name}: only in {'after' if (after / name).exists() else 'before'}")
            faults += 1
        elif reason := difference(name, before, after, noise):
            print(f"{name}: {reason}")
            faults += 1
    print(f"{len(names)} pictures, {faults} differ")
    sys.exit(1 if faults else 0)


main()
