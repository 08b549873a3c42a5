#!/usr/bin/env python3
"""Draws the lock icons of placed buttons into data/Preset/DefaultImage/.

    scripts/make_button_images.py [<data folder>]

Every button style loads "Button_Lock.png" (a button fastened through its
buttonhole), "Button_Unlock.png" (a button that can be fastened) and
"Button_Lock_Move.png" (a fastened button being moved); the 3D window draws
the icon beside the button. Each is a 32 by 32 padlock, dark with a white
halo so that it reads on any cloth. Run it after changing a drawing here,
then commit what changed.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_ui_images import Drawing, Rect, arc, line, straight_arrow, write_data_images  # noqa: E402

SIZE = 32
INK = "#1A1A1A"
HALO = "#FFFFFF"
BODY = "#E8A33C"
MOVE = "#3D8FD9"


def padlock(cx, cy, open_shackle):
    """A padlock whose body is centred on (cx, cy); an open shackle swings
    its right leg up and out of the body."""
    shapes = []
    shackle = arc(cx, cy - 4.5, 4.0, 0, 180, 16)
    left = [(cx - 4.0, cy - 0.5), (cx - 4.0, cy - 4.5)]
    if open_shackle:
        shackle = [(x, y - 3.0) for x, y in shackle]
        left = [(cx - 4.0, cy - 0.5), (cx - 4.0, cy - 7.5)]
        right = [(cx + 4.0, cy - 7.5), (cx + 4.0, cy - 5.5)]
    else:
        right = [(cx + 4.0, cy - 4.5), (cx + 4.0, cy - 0.5)]
    for colour, width in ((HALO, 4.2), (INK, 2.0)):
        shapes += [line(shackle, colour, width), line(left, colour, width), line(right, colour, width)]
    shapes.append(Rect(cx - 7.0, cy - 1.0, 14.0, 11.0, radius=1.5, fill=BODY, stroke=INK, width=1.2))
    shapes.append(Rect(cx - 1.0, cy + 2.5, 2.0, 4.0, radius=1.0, fill=INK))
    return shapes


def move_arrows(cx, cy, reach):
    """Four arrows out of (cx, cy): the button follows the pointer."""
    shapes = []
    for colour, width in ((HALO, 3.0), (MOVE, 1.3)):
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            shapes += straight_arrow((cx, cy), (cx + dx * reach, cy + dy * reach), colour, width, 2.2)
    return shapes


def images():
    return {
        "Button_Lock.png": Drawing(SIZE, SIZE, padlock(16, 17, False)).png(),
        "Button_Unlock.png": Drawing(SIZE, SIZE, padlock(16, 19, True)).png(),
        "Button_Lock_Move.png": Drawing(SIZE, SIZE, padlock(12, 15, False) + move_arrows(25, 25, 5.5)).png(),
    }


def main():
    return write_data_images(images(), "Preset", "DefaultImage")


if __name__ == "__main__":
    sys.exit(main())
