#!/usr/bin/env python3
"""Draws the images of the main window's tool bars into data/Resources/ToolBar/.

    scripts/make_toolbar_images.py [<data folder>]

- toolbar_bg_left.png, toolbar_bg_right.png: the two end pieces of a
  horizontal tool bar, 44 x 28, sliced 1 pixel from each edge.
- Toolbar_Handle.svg, Toolbar_Handle_Vertical.svg: the grip of a
  horizontal and of a vertical tool bar.
- Toolbar_More.svg, Toolbar_More_Over.svg: the extension button that opens
  the buttons that do not fit.
- Toolbar_MouseAction_{None,Over,On,Press}.svg: the faces of a tool button
  (normal, hovered, checked, pressed), 32 x 28, sliced 1 pixel from each edge.
- toolbar_common_drop_{none,over,on}.png: the drop-down arrow of a button
  with a menu, 7 x 7.

Every drawing is made here from the theme's default colours; run it after
changing one, then commit what changed.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_ui_images import (ACCENT, BG_BASE, BG_HOVER, BG_POPUP, BORDER_DARK, BORDER_LIGHT,  # noqa: E402
                            BORDER_MID, CLEAR, TEXT, WHITE, png, rgba, svg)


def end_piece(left):
    """A cap that closes the tool bar's row of buttons on one side."""
    width, height = 44, 28

    def pixel(x, y):
        edge = x if left else width - 1 - x
        if edge == 0:
            return CLEAR
        if edge == 1:
            return rgba(BORDER_DARK)
        if edge == 2:
            return rgba(BORDER_MID)
        if y in (0, height - 1):
            return rgba(BORDER_DARK, 160)
        return rgba(BG_BASE)
    return png(width, height, pixel)


def grip(horizontal):
    """Two columns of dots along the bar's short side."""
    dots = []
    for i in range(6):
        along = 5 + i * 3.5
        for across in (2.5, 5.5):
            x, y = (across, along) if horizontal else (along, across)
            dots.append(f'<circle cx="{x}" cy="{y}" r="0.9" fill="{TEXT}"/>')
    return svg(8, 28, "".join(dots)) if horizontal else svg(28, 8, "".join(dots))


def more(colour):
    body = "".join(f'<path d="M{x} 4.5 L{x + 3.5} 8 L{x} 11.5" fill="none" stroke="{colour}" '
                   'stroke-width="1.4" stroke-linejoin="round"/>' for x in (4, 8.5))
    return svg(16, 16, body)


def face(fill, border, fill_opacity=1.0):
    return svg(32, 28, f'<rect x="0.5" y="0.5" width="31" height="27" rx="2" fill="{fill}" '
                       f'fill-opacity="{fill_opacity}" stroke="{border}"/>')


def drop(colour):
    def pixel(x, y):
        # A downward triangle in the lower rows.
        row = y - 2
        return rgba(colour) if 0 <= row <= 3 and row <= x <= 6 - row else CLEAR
    return png(7, 7, pixel)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
    folder = "Resources/ToolBar/"
    images = {
        "toolbar_bg_left.png": end_piece(True),
        "toolbar_bg_right.png": end_piece(False),
        "Toolbar_Handle.svg": grip(True),
        "Toolbar_Handle_Vertical.svg": grip(False),
        "Toolbar_More.svg": more(TEXT),
        "Toolbar_More_Over.svg": more(WHITE),
        "Toolbar_MouseAction_None.svg": face(BG_BASE, BG_BASE, 0.0),
        "Toolbar_MouseAction_Over.svg": face(BG_HOVER, BORDER_LIGHT),
        "Toolbar_MouseAction_On.svg": face(BG_POPUP, ACCENT),
        "Toolbar_MouseAction_Press.svg": face(BG_POPUP, BORDER_DARK),
        "toolbar_common_drop_none.png": drop(TEXT),
        "toolbar_common_drop_over.png": drop(WHITE),
        "toolbar_common_drop_on.png": drop(ACCENT),
    }
    for name, data in images.items():
        path = os.path.join(root, folder + name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
