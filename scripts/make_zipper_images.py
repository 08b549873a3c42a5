#!/usr/bin/env python3
"""Draws the zipper teeth texture into data/Preset/Zipper/.

    scripts/make_zipper_images.py [<data folder>]

A new zipper's teeth take "Plastic.png" as the base texture of their front
and side faces; the zipper tiles it twice its width across. The tile is a
light grey moulded plastic: one tooth per tile, rounded and lit from above,
with a soft sheen, and it repeats without seams. Run it after changing the
drawing here, then commit what changed.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_ui_images import png, write_data_images  # noqa: E402

SIZE = 64
BASE = 196
GAP = 150


def plastic():
    """A tooth across the tile's middle: bright where its rounded top faces
    the light, darker in the gaps between teeth at the top and bottom."""

    def pixel(x, y):
        v = (y + 0.5) / SIZE
        # 0 in the gap (the tile's edges), 1 on the tooth's crest.
        crest = math.sin(math.pi * v)
        shade = GAP + (BASE - GAP) * min(1.0, crest * 1.6)
        sheen = 28.0 * max(0.0, math.cos(2.0 * math.pi * (v - 0.38))) ** 8
        grain = 3.0 * math.sin(2.0 * math.pi * x / SIZE * 2.0)
        value = int(round(max(0.0, min(255.0, shade + sheen + grain))))
        return (value, value, value, 255)

    return png(SIZE, SIZE, pixel)


def images():
    return {"Plastic.png": plastic()}


def main():
    return write_data_images(images(), "Preset", "Zipper")


if __name__ == "__main__":
    sys.exit(main())
