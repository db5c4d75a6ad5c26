#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Compares two folders of window screenshots pixel by pixel.

usage: scripts/compare-screenshots.py BEFORE AFTER [MARKED]

For each PNG picture in BEFORE, one for each tab, prints how many pixels
differ, the largest difference of one colour channel (0 to 255) and the box
that holds them; with MARKED, writes a copy of each BEFORE picture, faded, with
the differing pixels in red. Exit status 1 when a picture is missing or of
another size.
"""
import os
import sys

from PIL import Image, ImageChops

def compare(before_path, after_path, marked_path):
    before = Image.open(before_path).convert("RGB")
    after = Image.open(after_path).convert("RGB")
    if before.size != after.size:
        print(f"{os.path.basename(before_path)}: {before.size} against {after.size}")
        return False
    difference = ImageChops.difference(before, after)
    largest = max(max(extrema) for extrema in difference.getextrema())
    red, green, blue = difference.split()
    strongest = ImageChops.lighter(ImageChops.lighter(red, green), blue)
    mask = strongest.point(lambda v: 255 if v else 0)
    count = mask.histogram()[255]
    print(f"{os.path.basename(before_path)}: {count} pixels differ, "
          f"largest channel difference {largest}, in {difference.getbbox()}")
    if marked_path:
        faded = Image.blend(before, Image.new("RGB", before.size, "white"), 0.7)
        faded.paste(Image.new("RGB", before.size, (255, 0, 0)), mask=mask)
        faded.save(marked_path)
    return True


def main(argv):
    if len(argv) not in (3, 4):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    marked = argv[3] if len(argv) == 4 else None
    if marked:
        os.makedirs(marked, exist_ok=True)
    ok = True
    for name in sorted(f for f in os.listdir(argv[1]) if f.endswith(".png")):
        paths = [os.path.join(folder, name) for folder in argv[1:3]]
        if not all(os.path.exists(path) for path in paths):
            print(f"{name}: missing")
            ok = False
            continue
        ok = compare(*paths, os.path.join(marked, name) if marked else None) and ok
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
