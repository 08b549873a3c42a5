#!/usr/bin/env python3
"""Draws the nine pieces of the 3D window's group-panel frame into
data/Resources/IconIn3D/ ("Frame_Left_Top.svg" ... "Frame_Right_Bottom.svg").

    scripts/make_frame_images.py [<data folder>]

The frame is one rounded box around a panel icon (28 by 28 at the factor 1),
cut into corners of 4 by 4, edges and a centre of 20: the panel stretches the
middle column along its row and moves the far column with its length, so the
cuts must meet without a seam. Run it after changing the drawing, then commit
what changed.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_ui_images import BG_POPUP, BORDER_LIGHT  # noqa: E402

COLUMNS = [("Left", 0, 4), ("Center", 4, 20), ("Right", 24, 4)]
ROWS = [("_Top", 0, 4), ("", 4, 20), ("_Bottom", 24, 4)]
SIZE = 28


def drawing():
    # Half-transparent so that the scene shows through behind the icons.
    return (f'<rect x="0.5" y="0.5" width="{SIZE - 1}" height="{SIZE - 1}" rx="3.5" '
            f'fill="{BG_POPUP}" fill-opacity="0.72" stroke="{BORDER_LIGHT}"/>')


def piece(x, y, w, h):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="{x} {y} {w} {h}" preserveAspectRatio="none">{drawing()}</svg>\n').encode()


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', 'data')
    folder = os.path.join(data, 'Resources', 'IconIn3D')
    os.makedirs(folder, exist_ok=True)
    for row, y, h in ROWS:
        for column, x, w in COLUMNS:
            name = f'Frame_{column}{row}.svg'
            with open(os.path.join(folder, name), 'wb') as out:
                out.write(piece(x, y, w, h))


if __name__ == '__main__':
    main()
