#!/usr/bin/env python3
"""Draws the mouse cursors of the 2D and 3D windows into data/Resources/Cursors/.

    scripts/make_cursor_images.py [<data folder>]

The windows load them as ":/Quilvanix/Resources/Cursors/<name>"; the build
compiles data/Resources into the program's resources. Run it after changing a
drawing here, then commit what changed.

Every cursor is 32 by 32 pixels. Most are the arrow pointer with its tip at
(0, 0) and a badge in the lower right that shows the tool's family, in the
colour of its window (orange for the 2D window, blue for the 3D window, green
for tools of both); a small mark in the upper right tells the variants of a
family apart (add, edit, remove, avatar ...). Cursors whose hot spot is not
(0, 0) are drawn around it: the windows set the same hot spots.

The names are the windows' own: ".png" and extension-less names are PNG data,
".svg" names the same drawing as SVG.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_ui_images import (  # noqa: E402
    Circle, Drawing, Path, Rect, arc, circular_arrow, cross, line, pencil, plus, straight_arrow, text)

SIZE = 32
INK = "#1A1A1A"
PAPER = "#FFFFFF"
BADGE = "#252526"
DOMAIN = {"2D": "#E89F0C", "3D": "#3D8FD9", "Common": "#5DB85D"}


# --- Bases: the part of a cursor that holds its hot spot. ---

def arrow_base(dx=0.0):
    tip = [(0, 0), (0, 17), (4, 13.2), (7, 19.5), (9.6, 18.4), (6.8, 12.2), (12, 12.2)]
    points = [(x + 0.5 + dx, y + 0.5) for x, y in tip]
    return [Path(points, closed=True, fill=PAPER, stroke=INK, width=1.0)]


def crosshair(cx, cy, half=4.0):
    """A two-colour cross: readable on light and dark backgrounds."""
    shapes = []
    for colour, width in ((PAPER, 3.0), (INK, 1.0)):
        shapes += [line([(cx - half, cy), (cx + half, cy)], colour, width),
                   line([(cx, cy - half), (cx, cy + half)], colour, width)]
    return shapes


def outlined(shapes_of):
    """The shapes twice: a wide white halo, then the ink."""
    return shapes_of(PAPER, 3.0) + shapes_of(INK, 1.2)


def base_rotate_2d():
    return (crosshair(10.5, 9.5, 3) +
            outlined(lambda c, w: circular_arrow(10.5, 9.5, 7.5, 120, -160, c, w)))


def base_move_shape():
    def arrows(c, w):
        centre = (11.5, 11.5)
        out = []
        for head in ((11.5, 1.5), (11.5, 21.5), (1.5, 11.5), (21.5, 11.5)):
            out += straight_arrow(centre, head, c, w, 3)
        return out
    return outlined(arrows)


def base_left_pointer():
    """An arrow pointing left at (0, 12)."""
    return [Path([(0.5, 12.5), (9, 5), (9, 9.5), (16, 9.5), (16, 15.5), (9, 15.5), (9, 20)], closed=True,
                 fill=PAPER, stroke=INK, width=1.0)]


def base_steam(pressed):
    """The brush disc centred on the hot spot (20, 22 pressed, 20, 21 not) with steam above it."""
    cy = 22.5 if pressed else 21.5
    disc = Circle(20.5, cy, 6.5, fill=DOMAIN["Common"] if pressed else None, stroke=INK, width=1.2)
    halo = Circle(20.5, cy, 6.5, stroke=PAPER, width=3.0)
    puffs = []
    for x in (16.5, 20.5, 24.5):
        wave = [(x + 1.2 * ((i % 2) * 2 - 1), 2 + i * 2.2) for i in range(5)]
        puffs += [line(wave, PAPER, 2.6), line(wave, INK, 1.0)]
    return [halo, disc] + puffs + crosshair(20.5, cy, 2)


def base_rotate_3d():
    def orbit(c, w):
        return circular_arrow(10.5, 14.5, 8, 200, -100, c, w)
    return crosshair(10.5, 14.5, 3) + outlined(orbit)


# --- Badges: a dark rounded square in the lower right with the family's pictogram. ---

BADGE_BOX = (15.5, 15.5, 16, 16)


def badge_frame():
    x, y, w, h = BADGE_BOX
    return [Rect(x, y, w, h, radius=3, fill=BADGE, stroke=PAPER, width=1.0)]


def at(points, ox=16.0, oy=16.0):
    return [(ox + x, oy + y) for x, y in points]


def pictogram(kind, colour):
    """The family's drawing in the badge's 14 by 14 inside, (17, 17) to (31, 31)."""
    c, w = colour, 1.3

    def L(points, width=w):
        return line(at(points), c, width)

    def zigzag(y, x0=1.5, x1=14.5, n=5, amp=1.5):
        step = (x1 - x0) / n
        return [(x0 + i * step, y + (amp if i % 2 else -amp)) for i in range(n + 1)]

    def wave(y, x0=1.5, x1=14.5, amp=1.6, steps=12):
        import math
        return [(x0 + (x1 - x0) * i / steps, y + amp * math.sin(i / steps * 2 * math.pi * 1.5)) for i in
                range(steps + 1)]

    d = {
        "pan": lambda: (straight_arrow(at([(8, 8)])[0], at([(8, 1.8)])[0], c, w, 2.2)
                        + straight_arrow(at([(8, 8)])[0], at([(8, 14.2)])[0], c, w, 2.2)
                        + straight_arrow(at([(8, 8)])[0], at([(1.8, 8)])[0], c, w, 2.2)
                        + straight_arrow(at([(8, 8)])[0], at([(14.2, 8)])[0], c, w, 2.2)),
        "zoom": lambda: [Circle(16 + 6.5, 16 + 6.5, 4, stroke=c, width=w), L([(9.5, 9.5), (14, 14)], 2.0)],
        "move_point": lambda: [Circle(16 + 8, 16 + 8, 2.2, fill=c)] + straight_arrow(at([(8, 8)])[0],
                                                                                      at([(14, 2)])[0], c, w, 2.5),
        "polygon": lambda: [Path(at([(2, 13), (4, 3), (12, 2), (14, 10), (8, 14)]), closed=True, stroke=c,
                                 width=w)],
        "rectangle": lambda: [Rect(16 + 2, 16 + 4, 12, 8, stroke=c, width=w)],
        "circle": lambda: [Circle(16 + 8, 16 + 8, 5.5, stroke=c, width=w)],
        "dart": lambda: [L([(2, 3), (8, 13), (14, 3)]), L([(1, 3), (15, 3)], 1.0)],
        "curve_add": lambda: [L(arc(8, 14, 7, 160, 20, 12))] + plus(16 + 8, 16 + 11, 2.5, c, w),
        "curve_modi": lambda: [L(arc(8, 14, 7, 160, 20, 12)), Circle(16 + 8, 16 + 7, 1.8, fill=c)],
        "curve_point": lambda: [L(arc(8, 14, 7, 160, 20, 12)), Rect(16 + 6.5, 16 + 5.5, 3, 3, fill=c)],
        "round_corner": lambda: [L([(2, 14), (2, 8)] + arc(8, 8, 6, 180, 90, 8) + [(14, 2)])],
        "sewing": lambda: [L([(1.5, 3), (14.5, 3)]), L([(1.5, 13), (14.5, 13)])]
        + [L([(x, 4.5), (x, 11.5)], 1.0) for x in (4, 8, 12)],
        "sewing_free": lambda: [L(wave(3, amp=1.2)), L([(1.5, 13), (14.5, 13)])]
        + [L([(x, 5), (x, 11.5)], 1.0) for x in (4, 8, 12)],
        "stitch": lambda: [L([(x, 8), (x + 2.2, 8)], 1.6) for x in (1.5, 5.5, 9.5, 13.2)],
        "stitch_free": lambda: [L(wave(8, amp=2.5))],
        "stitch_sewing": lambda: [L([(x, 5), (x + 2.2, 5)], 1.6) for x in (1.5, 5.5, 9.5, 13.2)]
        + [L([(1.5, 11), (14.5, 11)])],
        "texture": lambda: [Rect(16 + 2, 16 + 2, 12, 12, stroke=c, width=1.0)]
        + [Rect(16 + x, 16 + y, 3, 3, fill=c) for x, y in ((2, 2), (8, 2), (5, 5), (11, 5), (2, 8), (8, 8),
                                                           (5, 11), (11, 11))],
        "print": lambda: [Rect(16 + 2, 16 + 2, 12, 8, stroke=c, width=w), L([(5, 10), (5, 14), (11, 14), (11, 10)])],
        "camera": lambda: [Rect(16 + 1.5, 16 + 4.5, 13, 9, radius=1.5, stroke=c, width=w),
                           Circle(16 + 8, 16 + 9, 2.5, stroke=c, width=w), L([(5, 4.5), (6.5, 2.5), (9.5, 2.5),
                                                                               (11, 4.5)])],
        "save": lambda: [Path(at([(2, 2), (12, 2), (14, 4), (14, 14), (2, 14)]), closed=True, stroke=c, width=w),
                         Rect(16 + 5, 16 + 2, 6, 4, fill=c), Rect(16 + 4.5, 16 + 9, 7, 5, stroke=c, width=1.0)],
        "selvage": lambda: [L([(1.5, 4), (14.5, 4)], 2.0)] + [L([(x, 6), (x - 1.5, 13)], 1.0)
                                                             for x in (3, 6, 9, 12, 15)],
        "tape": lambda: [Rect(16 + 1.5, 16 + 5, 13, 6, stroke=c, width=w)] + [L([(x, 5), (x, 7.5)], 1.0)
                                                                             for x in (4.5, 8, 11.5)],
        "button": lambda: [Circle(16 + 8, 16 + 8, 6, stroke=c, width=w)]
        + [Circle(16 + x, 16 + y, 1.1, fill=c) for x, y in ((6, 6), (10, 6), (6, 10), (10, 10))],
        "button_hole": lambda: [Rect(16 + 2, 16 + 6, 12, 4, radius=2, stroke=c, width=w), L([(4, 8), (12, 8)], 1.0)],
        "lock": lambda: [Rect(16 + 3, 16 + 7, 10, 7, stroke=c, width=w, fill=c), L(arc(8, 7, 3.5, 180, 0, 8))],
        "box": lambda: [L([(2, 2), (6, 2)]), L([(10, 2), (14, 2)]), L([(14, 2), (14, 6)]), L([(14, 10), (14, 14)]),
                        L([(14, 14), (10, 14)]), L([(6, 14), (2, 14)]), L([(2, 14), (2, 10)]), L([(2, 6), (2, 2)])],
        "lasso": lambda: [L(arc(8, 6.5, 5.5, 0, 330, 16) + [(7, 12), (6, 14.5)])],
        "point": lambda: [Circle(16 + 8, 16 + 8, 4.5, stroke=c, width=w), Circle(16 + 8, 16 + 8, 1.6, fill=c)],
        "tack": lambda: cross(16 + 8, 16 + 8, 5, c, 1.6),
        "sublayer": lambda: [Path(at([(2, 6), (8, 3), (14, 6), (8, 9)]), closed=True, stroke=c, width=w),
                             L([(2, 10), (8, 13), (14, 10)])],
        "uv": lambda: text(16 + 2, 16 + 4, 7, "UV", c, 1.2),
        "pleat": lambda: [L(zigzag(8, amp=4))],
        "pleat_sewing": lambda: [L(zigzag(6, amp=3)), L([(1.5, 13), (14.5, 13)], 1.0)],
        "puckering": lambda: [L(wave(5)), L(wave(11))],
        "puckering_segment": lambda: [L(wave(8)), L([(1.5, 4), (1.5, 12)], 1.0), L([(14.5, 4), (14.5, 12)], 1.0)],
        "puckering_seamline": lambda: [L(wave(5)), L([(1.5, 12), (14.5, 12)])],
        "steam": lambda: [L([(x - 1, 2), (x + 1, 5), (x - 1, 8), (x + 1, 11)], 1.1) for x in (4, 8, 12)]
        + [L([(2, 14), (14, 14)], 1.6)],
        "slash_spread": lambda: [L([(8, 14), (2, 3)]), L([(8, 14), (14, 3)]), L([(8, 14), (8, 2)], 1.0)],
        "annotation": lambda: [Path(at([(2, 2), (14, 2), (14, 10), (7, 10), (4, 14), (4, 10), (2, 10)]),
                                    closed=True, stroke=c, width=w)],
        "seam_allowance": lambda: [L([(2, 4), (14, 4)], 1.6), L([(2, 11), (5, 11)], 1.0), L([(7, 11), (10, 11)], 1.0),
                                   L([(12, 11), (14, 11)], 1.0)],
        "notch": lambda: [L([(1.5, 5), (14.5, 5)], 1.6), L([(8, 5), (8, 13)], 1.6)],
        "symbol": lambda: [Path(at([(8, 1.5), (9.8, 6), (14.5, 6.3), (10.9, 9.3), (12, 14), (8, 11.4), (4, 14),
                                    (5.1, 9.3), (1.5, 6.3), (6.2, 6)]), closed=True, stroke=c, width=1.1)],
        "grading": lambda: [Rect(16 + 1.5, 16 + 1.5, 13, 13, stroke=c, width=1.0),
                            Rect(16 + 4, 16 + 4, 8, 8, stroke=c, width=1.0), Rect(16 + 6.5, 16 + 6.5, 3, 3, fill=c)],
        "pattern": lambda: [Path(at([(3, 2), (13, 2), (14, 8), (11, 14), (5, 14), (2, 8)]), closed=True, stroke=c,
                                 width=w)],
        "dot_transform": lambda: [Rect(16 + 3, 16 + 3, 10, 10, stroke=c, width=1.0)]
        + [Circle(16 + x, 16 + y, 1.4, fill=c) for x, y in ((3, 3), (13, 3), (3, 13), (13, 13), (8, 8))],
        "transform": lambda: [Rect(16 + 3, 16 + 3, 10, 10, stroke=c, width=1.0)]
        + [Rect(16 + x - 1.5, 16 + y - 1.5, 3, 3, fill=c) for x, y in ((3, 3), (13, 3), (3, 13), (13, 13))],
        "trace": lambda: [L([(2, 13), (2, 3), (14, 3)], 1.0)] + [L([(x, 7), (x + 2, 7)], 1.4)
                                                                  for x in (4, 8, 12)],
        "gizmo": lambda: straight_arrow(at([(3, 13)])[0], at([(3, 2)])[0], c, w, 2.5)
        + straight_arrow(at([(3, 13)])[0], at([(14, 13)])[0], c, w, 2.5)
        + straight_arrow(at([(3, 13)])[0], at([(11, 5)])[0], c, w, 2.5),
        "play": lambda: [Path(at([(4, 2), (13, 8), (4, 14)]), closed=True, fill=c)],
        "pause": lambda: [Rect(16 + 3.5, 16 + 2, 3, 12, fill=c), Rect(16 + 9.5, 16 + 2, 3, 12, fill=c)],
        "ruler": lambda: [Rect(16 + 1.5, 16 + 5, 13, 6, stroke=c, width=w)] + [L([(x, 5), (x, 8)], 1.0)
                                                                              for x in (4, 6.5, 9, 11.5)],
        "avatar_tape": lambda: [Circle(16 + 8, 16 + 3.2, 2.2, stroke=c, width=1.1),
                                L([(8, 5.5), (8, 14)], 1.1), L([(3, 8), (13, 8)], 1.1)],
        "circum": lambda: [L(arc(8, 8, 6, 0, 360, 16)), L([(2, 8), (14, 8)], 1.0)],
        "height": lambda: straight_arrow(at([(8, 8)])[0], at([(8, 1.5)])[0], c, w, 2.5)
        + straight_arrow(at([(8, 8)])[0], at([(8, 14.5)])[0], c, w, 2.5),
        "basic_line": lambda: [L([(2, 13), (14, 3)], 1.6), Circle(16 + 2, 16 + 13, 1.5, fill=c),
                               Circle(16 + 14, 16 + 3, 1.5, fill=c)],
        "glue": lambda: [Path(at([(8, 1.5), (12.5, 9), (11, 13), (8, 14.5), (5, 13), (3.5, 9)]), closed=True,
                              fill=c)],
        "fold": lambda: [Path(at([(2, 2), (10, 2), (14, 6), (14, 14), (2, 14)]), closed=True, stroke=c, width=w),
                         L([(10, 2), (10, 6), (14, 6)], 1.0)],
        "cut_line": lambda: [Circle(16 + 4, 16 + 11, 2.3, stroke=c, width=1.1),
                             Circle(16 + 11, 16 + 11, 2.3, stroke=c, width=1.1),
                             L([(5.5, 9), (12, 2)], 1.1), L([(9.5, 9), (3, 2)], 1.1)],
        "line_avatar": lambda: [L(arc(8, 14, 7, 160, 20, 12), 1.6), Circle(16 + 8, 16 + 4, 1.6, fill=c)],
        "flatten": lambda: [L(arc(8, 12, 6, 160, 20, 10)), L([(1.5, 14), (14.5, 14)], 1.6)],
        "iron": lambda: [Path(at([(1.5, 12), (4, 5), (12, 5), (14.5, 12)]), closed=True, stroke=c, width=w),
                         L([(5, 5), (7, 2), (12, 2)], 1.1)],
        "piping": lambda: [L(wave(8, amp=3), 3.2)],
        "zipper": lambda: [L([(8, 1.5), (8, 14.5)], 1.0)] + [L([(5.5, y), (7.5, y)], 1.4) for y in (3, 7, 11)]
        + [L([(8.5, y), (10.5, y)], 1.4) for y in (5, 9, 13)],
        "line_pin": lambda: [L([(1.5, 12), (14.5, 12)], 1.6), Circle(16 + 8, 16 + 4, 2.5, fill=c),
                             L([(8, 6), (8, 12)], 1.1)],
        "garment_measure": lambda: [Path(at([(4, 2), (12, 2), (14, 6), (12, 6), (12, 14), (4, 14), (4, 6), (2, 6)]),
                                         closed=True, stroke=c, width=1.1), L([(5, 10), (11, 10)], 1.0)],
        "linear_measure": lambda: [L([(2, 8), (14, 8)], 1.0)] + straight_arrow(at([(8, 8)])[0], at([(2, 8)])[0], c,
                                                                                 1.0, 2)
        + straight_arrow(at([(8, 8)])[0], at([(14, 8)])[0], c, 1.0, 2) + [L([(2, 4), (2, 12)], 1.0),
                                                                           L([(14, 4), (14, 12)], 1.0)],
        "round_measure": lambda: [L(arc(8, 8, 6, 0, 360, 16))] + straight_arrow(at([(8, 8)])[0], at([(14, 8)])[0], c,
                                                                                 1.0, 2),
        "tack_line": lambda: cross(16 + 5, 16 + 8, 3, c, 1.4) + cross(16 + 11, 16 + 8, 3, c, 1.4)
        + [L([(1.5, 14), (14.5, 14)], 1.0)],
        "binding": lambda: [Rect(16 + 1.5, 16 + 4, 13, 8, radius=3, stroke=c, width=w), L([(1.5, 8), (14.5, 8)], 1.0)],
        "point3d": lambda: [Circle(16 + 8, 16 + 8, 3, fill=c)],
        "move_sign": lambda: plus(16 + 8, 16 + 8, 5, c, 1.6),
    }
    return d[kind]()


# --- Marks: small signs in the upper right that tell a family's variants apart. ---

def mark(kind):
    if not kind:
        return []
    bg = [Circle(26.5, 5.5, 5, fill=PAPER, stroke=INK, width=0.8)]
    ink = INK
    shapes = {
        "plus": lambda: plus(26.5, 5.5, 3, ink, 1.4),
        "minus": lambda: [line([(23.5, 5.5), (29.5, 5.5)], ink, 1.4)],
        "plusminus": lambda: plus(26.5, 4.2, 2.2, ink, 1.2) + [line([(24.3, 8.6), (28.7, 8.6)], ink, 1.2)],
        "edit": lambda: pencil((23.3, 8.7), 8.5, 1.3, ink, 0.9),
        "free": lambda: [line(arc(26.5, 8, 3, 170, 10, 6), ink, 1.2)],
        "avatar": lambda: [Circle(26.5, 3.3, 1.4, fill=ink), line([(26.5, 5), (26.5, 8.5)], ink, 1.3),
                           line([(24, 6), (29, 6)], ink, 1.0)],
        "pattern": lambda: [Path([(24, 3), (29, 3), (29.5, 6), (28, 8.5), (25, 8.5), (23.5, 6)], closed=True,
                                 fill=ink)],
        "mn": lambda: text(22.8, 3.2, 4.6, "MN", ink, 0.8),
        "over": lambda: [Rect(23.5, 2.5, 4, 4, stroke=ink, width=0.9), Rect(25.5, 4.5, 4, 4, fill=ink)],
        "press": lambda: [Circle(26.5, 5.5, 2.6, fill=ink)],
        "lines": lambda: [line([(23.5, y), (29.5, y)], ink, 0.9) for y in (3.8, 5.5, 7.2)],
        "off": lambda: [line([(23.5, 2.5), (29.5, 8.5)], ink, 1.2)],
        "drop": lambda: cross(26.5, 5.5, 2.6, ink, 1.3),
    }
    return bg + shapes[kind]()


def cursor(domain, kind, variant=None, base=None):
    shapes = list(base if base is not None else arrow_base())
    if kind:
        shapes += badge_frame() + pictogram(kind, DOMAIN[domain])
    shapes += mark(variant)
    return Drawing(SIZE, SIZE, shapes)


FORMS = {"": None, "_Plus": "plus", "_Minus": "minus", "_PlusMinus": "plusminus"}


def cursors():
    """Every cursor by its file name."""
    c = {}
    shapes_base = crosshair(4.5, 4.5)

    # Navigation and the 2D moves.
    c["3D_Pan.png"] = cursor("3D", "pan")
    c["3D_Zoom.png"] = cursor("3D", "zoom")
    c["3D_Rotate.png"] = Drawing(SIZE, SIZE, base_rotate_3d())
    c["2D_Move_Rotate.png"] = Drawing(SIZE, SIZE, base_rotate_2d())
    c["2D_Move_Point.png"] = cursor("2D", "move_point")
    c["2D_Move_Shape.png"] = Drawing(SIZE, SIZE, base_move_shape())

    # 2D shape creation, with the hot spot on the cross at (4, 4).
    c["2D_Shape_Polygon"] = cursor("2D", "polygon", base=shapes_base)
    c["2D_InnerShape_Polygon.png"] = cursor("2D", "polygon", "pattern", base=shapes_base)
    c["2D_Shape_Rectangle.png"] = cursor("2D", "rectangle", base=shapes_base)
    c["2D_InnerShape_Rectangle.png"] = cursor("2D", "rectangle", "pattern", base=shapes_base)
    c["2D_InnerShape_Dart.png"] = cursor("2D", "dart", "pattern", base=shapes_base)
    c["2D_Shape_Circle.png"] = cursor("2D", "circle", base=shapes_base)
    c["2D_InnerShape_Circle.png"] = cursor("2D", "circle", "pattern", base=shapes_base)
    c["2D_Shape_Trace.png"] = cursor("2D", "trace")

    # Curves and points.
    c["2D_Curve_Add.png"] = cursor("2D", "curve_add")
    c["2D_Curve_Modi.png"] = cursor("2D", "curve_modi")
    c["2D_Curve_Point.png"] = cursor("2D", "curve_point")
    c["2D_Curve_RoundCorner.png"] = cursor("2D", "round_corner")

    # Sewing and topstitches.
    c["Common_Sewing_Normal.png"] = cursor("Common", "sewing")
    c["Common_Sewing_Free.png"] = cursor("Common", "sewing_free")
    c["Common_Sewing_Edit.png"] = cursor("Common", "sewing", "edit")
    c["Common_Sewing_Normal_MN.png"] = cursor("Common", "sewing", "mn")
    c["Common_Sewing_Free_MN.png"] = cursor("Common", "sewing_free", "mn")
    c["Common_Stitch_Edit.png"] = cursor("Common", "stitch", "edit")
    c["Common_Stitch_Free.png"] = cursor("Common", "stitch_free")
    c["Common_Stitch_Normal.png"] = cursor("Common", "stitch")
    c["Common_Stitch_Sewing.png"] = cursor("Common", "stitch_sewing")
    c["Common_Selvage.png"] = cursor("Common", "selvage")

    # Textures and graphics.
    c["Common_Texture_Sel.png"] = cursor("Common", "texture")
    c["Common_Texture_Print.png"] = cursor("Common", "print")
    c["Common_Texture_Snap.png"] = cursor("Common", "camera")
    c["Common_Texture_Save.png"] = cursor("Common", "save")
    c["2D_Edit_Transform.png"] = cursor("2D", "transform")
    c["2D_Edit_Pattern.png"] = cursor("2D", "pattern")
    c["2D_Pattern_DotTransform.png"] = cursor("2D", "dot_transform")
    c["2D_UV_Edit.png"] = cursor("2D", "uv")
    c["2D_Slash_And_Spread.svg"] = cursor("2D", "slash_spread")

    # Selection and pinning families, plain and with their add/remove forms.
    for window in ("2D", "3D"):
        for family, kind in (("Selection_Box", "box"), ("Selection_Lasso", "lasso"),
                             ("Selection_Point", "point"), ("Pinning_Box", "box"),
                             ("Pinning_Lasso", "lasso"), ("Pinning_Point", "point")):
            for suffix, variant in FORMS.items():
                drawing = cursor(window, kind, variant)
                if family.startswith("Pinning"):
                    # A pin stuck into the badge's corner.
                    drawing.shapes += [line([(18, 29.5), (21.5, 26)], PAPER, 1.2), Circle(22.5, 25, 2.2, fill=PAPER)]
                c[f"{window}_{family}{suffix}.png"] = drawing

    # Trims and 3D tools.
    c["3D_SimTape.png"] = cursor("3D", "tape")
    c["3D_Button_Edit.png"] = cursor("3D", "button", "edit")
    c["3D_Button.png"] = cursor("3D", "button")
    c["3D_Button_Hole.png"] = cursor("3D", "button_hole")
    c["3D_Button_Lock.png"] = cursor("3D", "lock")
    c["3D_Tack_Edit.png"] = cursor("3D", "tack", "edit")
    c["3D_Tack_Pattern.png"] = cursor("3D", "tack", "pattern")
    c["3D_Tack_Avatar.png"] = cursor("3D", "tack", "avatar")
    c["3D_Obj_Transform.png"] = cursor("3D", "gizmo")
    c["3D_Simulation_On.png"] = Drawing(SIZE, SIZE, crosshair(6.5, 11.5) + badge_frame()
                                        + pictogram("play", DOMAIN["3D"]))
    c["3D_Simulation_Off.png"] = Drawing(SIZE, SIZE, crosshair(6.5, 11.5) + badge_frame()
                                         + pictogram("pause", DOMAIN["3D"]))
    c["3D_Measure.png"] = cursor("3D", "ruler")
    c["3D_AvatarTape_Edit.png"] = cursor("3D", "avatar_tape", "edit")
    c["3D_AvatarTape_Circum.png"] = cursor("3D", "circum", "avatar")
    c["3D_AvatarTape_Height.png"] = cursor("3D", "height", "avatar")
    c["3D_BasicLine.png"] = cursor("3D", "basic_line")
    c["3D_BasicLine_Edit.png"] = cursor("3D", "basic_line", "edit")
    c["3D_Glue.png"] = cursor("3D", "glue")
    c["3D_Fold.png"] = cursor("3D", "fold")
    c["3D_Cut_Line_Draw.png"] = cursor("3D", "cut_line")
    c["3D_Cut_Line_Edit.png"] = cursor("3D", "cut_line", "edit")
    c["3D_Line_Avatar_Add.svg"] = cursor("3D", "line_avatar", "plus")
    c["3D_Line_Avatar_Edit.svg"] = cursor("3D", "line_avatar", "edit")
    c["3D_Line_Avatar_Flattening.svg"] = cursor("3D", "flatten", "avatar")
    c["3D_Press.png"] = cursor("3D", "iron")
    c["3D_Piping.svg"] = cursor("3D", "piping")
    c["3D_Zipper_Add.png"] = cursor("3D", "zipper", "plus")
    c["3D_AddLinePin.png"] = cursor("3D", "line_pin", "plus")
    c["3D_Edit_3D_Garment_Measure.png"] = cursor("3D", "garment_measure", "edit")
    c["3D_Add_Linear_Distance_Measure.png"] = cursor("3D", "linear_measure", "plus")
    c["3D_Round_Garment_Measure.png"] = cursor("3D", "round_measure")
    c["3D_Tack_Line_Add.svg"] = cursor("3D", "tack_line", "plus")
    c["3D_Tack_Line_Avatar.svg"] = cursor("3D", "tack_line", "avatar")
    c["3D_Tack_Line_Edit.svg"] = cursor("3D", "tack_line", "edit")
    c["3D_Binding.svg"] = cursor("3D", "binding")
    # The 3D window's default: the arrow with its tip at (2, 0).
    c["3D_Point.png"] = Drawing(SIZE, SIZE, arrow_base(2.0))

    # 2D tools of the later modes.
    c["2D_Sublayer.png"] = cursor("2D", "sublayer")
    c["2D_Pleat_Fold"] = cursor("2D", "pleat")
    c["2D_Pleat_Sewing"] = cursor("2D", "pleat_sewing")
    c["2D_Puckering_Edit.png"] = cursor("2D", "puckering", "edit")
    c["2D_Puckering_Segment.png"] = cursor("2D", "puckering_segment")
    c["2D_Puckering_Seamline.png"] = cursor("2D", "puckering_seamline")
    c["2D_Seam_Edit.svg"] = cursor("2D", "seam_allowance", "edit")
    c["2D_Nouch_Edit.svg"] = cursor("2D", "notch", "edit")
    c["2D_Grading_Edit.svg"] = cursor("2D", "grading", "edit")

    # The steam brush: the disc around the hot spot; removing strokes is an arrow.
    c["Common_Steam_Press.png"] = Drawing(SIZE, SIZE, base_steam(True))
    c["Common_Steam_None.png"] = Drawing(SIZE, SIZE, base_steam(False))
    c["Common_Steam_Del.png"] = cursor("Common", "steam", "minus")

    # Annotations and pattern symbols point left, at (0, 12).
    left = base_left_pointer()
    c["2D_Annotation_Edit.png"] = cursor("2D", "annotation", "edit")
    c["2D_Annotation_Add.png"] = cursor("2D", "annotation", "plus", base=left)
    c["2D_Annotation_Add_Over.png"] = cursor("2D", "annotation", "over", base=left)
    c["2D_Pattern_Symbol.svg"] = cursor("2D", "symbol", base=left)
    c["2D_Pattern_Symbol_Instruction.svg"] = cursor("2D", "symbol", "lines")

    # The colour dialog's eyedropper: the pipette's tip at the left edge,
    # half way down (the dialog's hot spot), its bulb to the upper right.
    c["spoid.png"] = Drawing(SIZE, SIZE, base_eyedropper())
    return c


def base_eyedropper():
    tube = [(0.5, 16.5), (2.5, 12.5), (13.5, 4.5), (16.5, 7.5), (5.5, 15.5)]
    shapes = [Path(tube, closed=True, fill=PAPER, stroke=INK, width=1.0),
              line([(11.5, 2.5), (18.5, 9.5)], INK, 2.0),
              Circle(18.5, 2.5, 3.2, fill=INK)]
    return shapes


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
    folder = os.path.join(data, "Resources", "Cursors")
    os.makedirs(folder, exist_ok=True)
    seen = {}
    for name, drawing in cursors().items():
        content = drawing.svg() if name.endswith(".svg") else drawing.png()
        # Two names with one picture would make the windows' tables untestable.
        assert content not in seen, f"{name} looks like {seen.get(content)}"
        seen[content] = name
        with open(os.path.join(folder, name), "wb") as out:
            out.write(content)
    return 0


if __name__ == "__main__":
    sys.exit(main())
