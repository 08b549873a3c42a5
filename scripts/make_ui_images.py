#!/usr/bin/env python3
"""Draws the images of the widget style sheets into data/Resources/.

    scripts/make_ui_images.py [<data folder>]

The style sheets name them as ":/Quilvanix/Resources/<group>/<file>"; the
build compiles data/Resources into the program's resources. Run it after
changing a drawing here, then commit what changed. Every image is drawn from
the theme's default colours; nothing is copied from elsewhere. The chrome's
icons are vector drawings written as SVG, or rasterised here into PNG where a
widget loads a PNG (the per-scale images carry their image-scale index 3, 4
or 5 in their names).
"""

import math
import os
import struct
import sys
import zlib

# The theme's default colours.
BG_INPUT = "#363638"
BG_POPUP = "#19191a"
BG_BASE = "#252526"
BORDER_LIGHT = "#4a4a4c"
BORDER_DARK = "#141414"
TEXT = "#949499"
TEXT_OFF = "#4A4A4C"
ACCENT = "#E89F0C"
WHITE = "#FFFFFF"


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{body}</svg>\n').encode()


def checkbox(fill, border, mark):
    box = f'<rect x="0.5" y="0.5" width="12" height="12" rx="2" fill="{fill}" stroke="{border}"/>'
    if mark:
        box += f'<path d="M3 6.5 L5.5 9 L10 3.5" fill="none" stroke="{mark}" stroke-width="1.8"/>'
    return svg(13, 13, box)


def radio(fill, border, dot):
    body = f'<circle cx="7.5" cy="7.5" r="6.5" fill="{fill}" stroke="{border}"/>'
    if dot:
        body += f'<circle cx="7.5" cy="7.5" r="3" fill="{dot}"/>'
    return svg(15, 15, body)


def frame(size, radius, fill, border):
    """A rounded box for border-image slicing: the corners stay, the middle stretches."""
    inner = size - 1
    return svg(size, size, f'<rect x="0.5" y="0.5" width="{inner}" height="{inner}" rx="{radius}" '
                           f'fill="{fill}" stroke="{border}"/>')


def arrow(size, direction, colour):
    c = size / 2
    d = size * 0.2
    points = {
        "up": f"{c - d * 1.4},{c + d * 0.7} {c + d * 1.4},{c + d * 0.7} {c},{c - d * 0.9}",
        "down": f"{c - d * 1.4},{c - d * 0.7} {c + d * 1.4},{c - d * 0.7} {c},{c + d * 0.9}",
        "left": f"{c + d * 0.7},{c - d * 1.4} {c + d * 0.7},{c + d * 1.4} {c - d * 0.9},{c}",
        "right": f"{c - d * 0.7},{c - d * 1.4} {c - d * 0.7},{c + d * 1.4} {c + d * 0.9},{c}",
    }[direction]
    return svg(size, size, f'<polygon points="{points}" fill="{colour}"/>')


def sign(plus, colour):
    body = f'<rect x="4" y="7" width="7" height="1.5" fill="{colour}"/>'
    if plus:
        body += f'<rect x="6.75" y="4.25" width="1.5" height="7" fill="{colour}"/>'
    return svg(15, 15, body)


def bar(horizontal, fill):
    if horizontal:
        return svg(8, 4, f'<rect x="0" y="1" width="8" height="2" fill="{fill}"/>')
    return svg(4, 8, f'<rect x="1" y="0" width="2" height="8" fill="{fill}"/>')


def handle():
    return svg(12, 12, f'<circle cx="6" cy="6" r="5" fill="{TEXT}" stroke="{BORDER_DARK}"/>')


# PNG images: RGBA rows drawn by a function of (x, y).

def rgba(colour, alpha=255):
    colour = colour.lstrip("#")
    return (int(colour[0:2], 16), int(colour[2:4], 16), int(colour[4:6], 16), alpha)


CLEAR = (0, 0, 0, 0)


def png(width, height, pixel):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9))
            + chunk(b"IEND", b""))


def write_data_images(images, *folder):
    """Writes the named PNG contents into the given folder below the data
    folder (the first argument, else the tree's data/); for the scripts that
    draw the program's shipped pictures."""
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
    target = os.path.join(data, *folder)
    os.makedirs(target, exist_ok=True)
    for name, content in images.items():
        with open(os.path.join(target, name), "wb") as out:
            out.write(content)
    return 0


def button_png(fill, border):
    """A 20 by 20 button face with a 1-pixel border and cut corners."""
    def pixel(x, y):
        edge = x in (0, 19) or y in (0, 19)
        corner = (x in (0, 19)) and (y in (0, 19))
        if corner:
            return CLEAR
        return rgba(border) if edge else rgba(fill)
    return png(20, 20, pixel)


def grip_png(horizontal):
    """Three short grip lines across the scroll-bar handle."""
    def pixel(x, y):
        along, across = (x, y) if horizontal else (y, x)
        return rgba(TEXT) if along in (1, 3, 5) and 1 <= across <= 5 else CLEAR
    return png(7, 7, pixel)


def tree_png(kind):
    """Branch lines and open/closed boxes of the tree views, 16 by 16."""
    line = rgba(BORDER_LIGHT)
    mark = rgba(TEXT)

    def pixel(x, y):
        vertical = x == 7 and (kind == "line" or kind == "more" or (kind == "end" and y <= 7))
        horizontal = y == 7 and x >= 7 and kind in ("more", "end")
        if kind in ("close", "close2", "open"):
            if 3 <= x <= 11 and 3 <= y <= 11:
                if x in (3, 11) or y in (3, 11):
                    return line
                if y == 7 and 5 <= x <= 9:
                    return mark
                if kind != "open" and x == 7 and 5 <= y <= 9:
                    return mark
                return CLEAR
            if kind == "close2" and x == 7:
                return line
            return CLEAR
        return line if vertical or horizontal else CLEAR
    return png(16, 16, pixel)


# Vector drawings. A drawing is a list of shapes in its own pixel units; the
# same drawing becomes an SVG file or, through the small rasteriser below, a
# PNG file at any scale, so that the per-scale images and the PNG twins of an
# SVG icon come from one description.

BG_HOVER = "#2F2F31"
BORDER_MID = "#313133"
HIGHLIGHT = "#FFC44C"


def number(value):
    return f"{round(value, 3):g}"


class Shape:
    """Fill and stroke of one outline; strokes have round caps and joins."""

    def __init__(self, fill=None, stroke=None, width=1.0, opacity=1.0):
        self.fill, self.stroke, self.width, self.opacity = fill, stroke, width, opacity

    def paint(self):
        style = f'fill="{self.fill or "none"}"'
        if self.stroke:
            style += (f' stroke="{self.stroke}" stroke-width="{number(self.width)}"'
                      ' stroke-linecap="round" stroke-linejoin="round"')
        if self.opacity != 1.0:
            style += f' opacity="{number(self.opacity)}"'
        return style

    def layers(self):
        """(colour, opacity, bounds, covers) in painting order: the fill, then the stroke."""
        out = []
        if self.fill:
            out.append((self.fill, self.opacity, self.bounds(0.0), self.inside))
        if self.stroke:
            half = self.width / 2
            out.append((self.stroke, self.opacity, self.bounds(half), lambda x, y: self.on_outline(x, y, half)))
        return out


def in_rounded_rect(x, y, x0, y0, x1, y1, radius):
    if x < x0 or x > x1 or y < y0 or y > y1:
        return False
    radius = max(0.0, min(radius, (x1 - x0) / 2, (y1 - y0) / 2))
    cx = min(max(x, x0 + radius), x1 - radius)
    cy = min(max(y, y0 + radius), y1 - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


class Rect(Shape):
    def __init__(self, x, y, w, h, radius=0.0, **style):
        super().__init__(**style)
        self.x, self.y, self.w, self.h, self.radius = x, y, w, h, radius

    def svg(self):
        corner = f' rx="{number(self.radius)}"' if self.radius else ""
        return (f'<rect x="{number(self.x)}" y="{number(self.y)}" width="{number(self.w)}" '
                f'height="{number(self.h)}"{corner} {self.paint()}/>')

    def bounds(self, grow):
        return (self.x - grow, self.y - grow, self.x + self.w + grow, self.y + self.h + grow)

    def inside(self, x, y, grow=0.0):
        return in_rounded_rect(x, y, self.x - grow, self.y - grow, self.x + self.w + grow,
                               self.y + self.h + grow, self.radius + grow if self.radius else 0.0)

    def on_outline(self, x, y, half):
        return self.inside(x, y, half) and not self.inside(x, y, -half)


class Circle(Shape):
    def __init__(self, cx, cy, r, **style):
        super().__init__(**style)
        self.cx, self.cy, self.r = cx, cy, r

    def svg(self):
        return f'<circle cx="{number(self.cx)}" cy="{number(self.cy)}" r="{number(self.r)}" {self.paint()}/>'

    def bounds(self, grow):
        r = self.r + grow
        return (self.cx - r, self.cy - r, self.cx + r, self.cy + r)

    def inside(self, x, y):
        return (x - self.cx) ** 2 + (y - self.cy) ** 2 <= self.r ** 2

    def on_outline(self, x, y, half):
        return abs(math.hypot(x - self.cx, y - self.cy) - self.r) <= half


def segment_distance(x, y, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((x - a[0]) * dx + (y - a[1]) * dy) / length))
    return math.hypot(x - a[0] - t * dx, y - a[1] - t * dy)


class Path(Shape):
    """A polyline, or a polygon when closed (filled by the even-odd rule)."""

    def __init__(self, points, closed=False, **style):
        super().__init__(**style)
        self.points, self.closed = list(points), closed

    def svg(self):
        d = "M" + " L".join(f"{number(x)} {number(y)}" for x, y in self.points) + (" Z" if self.closed else "")
        rule = ' fill-rule="evenodd"' if self.fill else ""
        return f'<path d="{d}"{rule} {self.paint()}/>'

    def bounds(self, grow):
        xs = [p[0] for p in self.points]
        ys = [p[1] for p in self.points]
        return (min(xs) - grow, min(ys) - grow, max(xs) + grow, max(ys) + grow)

    def segments(self):
        pairs = list(zip(self.points, self.points[1:]))
        if self.closed:
            pairs.append((self.points[-1], self.points[0]))
        return pairs

    def inside(self, x, y):
        crossings = 0
        for (x0, y0), (x1, y1) in zip(self.points, self.points[1:] + self.points[:1]):
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                crossings += 1
        return crossings % 2 == 1

    def on_outline(self, x, y, half):
        return any(segment_distance(x, y, a, b) <= half for a, b in self.segments())


class Drawing:
    def __init__(self, width, height, shapes):
        self.width, self.height, self.shapes = width, height, list(shapes)

    def svg(self):
        return svg(number(self.width), number(self.height), "".join(shape.svg() for shape in self.shapes))

    def png(self, scale=1.0):
        """Rasterised at int(size × scale), each pixel sampled 4 × 4 times."""
        width, height = int(self.width * scale + 1e-6), int(self.height * scale + 1e-6)
        image = [(0.0, 0.0, 0.0, 0.0)] * (width * height)
        steps = [(i + 0.5) / 4 for i in range(4)]
        for shape in self.shapes:
            for colour, opacity, (bx0, by0, bx1, by1), covers in shape.layers():
                red, green, blue, _ = (c / 255 for c in rgba(colour))
                for py in range(max(0, int(math.floor(by0 * scale))), min(height, int(math.ceil(by1 * scale)))):
                    for px in range(max(0, int(math.floor(bx0 * scale))), min(width, int(math.ceil(bx1 * scale)))):
                        hits = sum(covers((px + sx) / scale, (py + sy) / scale) for sx in steps for sy in steps)
                        if not hits:
                            continue
                        alpha = opacity * hits / 16
                        r0, g0, b0, a0 = image[py * width + px]
                        out = alpha + a0 * (1 - alpha)
                        mix = (lambda new, old: (new * alpha + old * a0 * (1 - alpha)) / out)
                        image[py * width + px] = (mix(red, r0), mix(green, g0), mix(blue, b0), out)

        def pixel(x, y):
            return tuple(int(round(c * 255)) for c in image[y * width + x])
        return png(width, height, pixel)


# Reusable pieces of the icons.

def line(points, colour, width=1.0):
    return Path(points, stroke=colour, width=width)


def cross(cx, cy, half, colour, width=1.2):
    return [line([(cx - half, cy - half), (cx + half, cy + half)], colour, width),
            line([(cx - half, cy + half), (cx + half, cy - half)], colour, width)]


def plus(cx, cy, half, colour, width=1.2):
    return [line([(cx - half, cy), (cx + half, cy)], colour, width),
            line([(cx, cy - half), (cx, cy + half)], colour, width)]


def chevron(cx, cy, half, direction, colour, width=1.2):
    """An open arrow head; half is half its span across the pointing direction."""
    depth = half / 2
    points = {
        "down": [(cx - half, cy - depth), (cx, cy + depth), (cx + half, cy - depth)],
        "up": [(cx - half, cy + depth), (cx, cy - depth), (cx + half, cy + depth)],
        "left": [(cx + depth, cy - half), (cx - depth, cy), (cx + depth, cy + half)],
        "right": [(cx - depth, cy - half), (cx + depth, cy), (cx - depth, cy + half)],
    }[direction]
    return [line(points, colour, width)]


def box(x, y, w, h, colour, width=1.0):
    """A window outline with a doubled top edge, the way title bars show a window."""
    return [Rect(x, y, w, h, stroke=colour, width=width),
            line([(x, y + width), (x + w, y + width)], colour, width)]


def restore_boxes(x, y, size, offset, colour, width=1.0):
    """Two overlapping windows: the front one whole, of the back one what shows."""
    back = line([(x + offset, y + offset), (x + offset, y), (x + size + offset, y),
                 (x + size + offset, y + size), (x + size, y + size)], colour, width)
    return [back] + box(x, y + offset, size, size, colour, width)


def straight_arrow(tail, head, colour, width=1.2, barb=3.0):
    """A straight arrow from tail to head with a two-stroke head."""
    dx, dy = head[0] - tail[0], head[1] - tail[1]
    length = math.hypot(dx, dy)
    ux, uy = dx / length * barb, dy / length * barb
    wing = [(head[0] - ux + uy, head[1] - uy - ux), head, (head[0] - ux - uy, head[1] - uy + ux)]
    return [line([tail, head], colour, width), line(wing, colour, width)]


def arc(cx, cy, r, start, end, steps=24):
    """Points along a circle from start to end degrees (0 = right, counter-clockwise on screen)."""
    return [(cx + r * math.cos(math.radians(start + (end - start) * i / steps)),
             cy - r * math.sin(math.radians(start + (end - start) * i / steps))) for i in range(steps + 1)]


def circular_arrow(cx, cy, r, start, end, colour, width=1.2):
    """An arc from start to end degrees with its head at start, pointing away from the arc."""
    step = 10 if start > end else -10
    tail, head = arc(cx, cy, r, start - step, start + step, 1)
    return [line(arc(cx, cy, r, start, end), colour, width)] + straight_arrow(tail, head, colour, width, 3)


def double_chevron(cx, cy, half, direction, colour, width=1.2):
    gap = half * 0.6
    return (chevron(cx - gap, cy, half, direction, colour, width)
            + chevron(cx + gap, cy, half, direction, colour, width))


def open_window(colour, width=1.0):
    """A 20 by 20 window outline open at its top-right corner, for an arrow to pass."""
    return [line([(9, 5.5), (5.5, 5.5), (5.5, 14.5), (14.5, 14.5), (14.5, 11)], colour, width)]


def pencil(tip, length, half, colour, width=1.2):
    """A pencil lying at 45 degrees with its point at tip."""
    ux, uy = 1 / math.sqrt(2), -1 / math.sqrt(2)
    vx, vy = -uy, ux

    def at(along, across):
        return (tip[0] + ux * along + vx * across, tip[1] + uy * along + vy * across)
    cone = length * 0.25
    return [Path([tip, at(cone, half), at(length, half), at(length, -half), at(cone, -half)], closed=True,
                 stroke=colour, width=width),
            line([at(cone, half), at(cone, -half)], colour, width),
            line([at(length - cone * 0.7, half), at(length - cone * 0.7, -half)], colour, width)]


# A stroke font for the labels of the mode images: capitals on a grid 6 high,
# one polyline list per letter and its advance.
GLYPHS = {
    "A": (4, [[(0, 6), (2, 0), (4, 6)], [(0.7, 4), (3.3, 4)]]),
    "C": (4, [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5)]]),
    "D": (4, [[(0, 0), (0, 6), (2.5, 6), (4, 4.5), (4, 1.5), (2.5, 0), (0, 0)]]),
    "E": (3.5, [[(3.5, 0), (0, 0), (0, 6), (3.5, 6)], [(0, 3), (3, 3)]]),
    "H": (4, [[(0, 0), (0, 6)], [(4, 0), (4, 6)], [(0, 3), (4, 3)]]),
    "I": (0, [[(0, 0), (0, 6)]]),
    "K": (4, [[(0, 0), (0, 6)], [(4, 0), (0, 4)], [(1.4, 2.6), (4, 6)]]),
    "L": (3.5, [[(0, 0), (0, 6), (3.5, 6)]]),
    "M": (5, [[(0, 6), (0, 0), (2.5, 4), (5, 0), (5, 6)]]),
    "N": (4, [[(0, 6), (0, 0), (4, 6), (4, 0)]]),
    "O": (4, [[(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0)]]),
    "P": (4, [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)]]),
    "R": (4, [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)], [(2, 3), (4, 6)]]),
    "S": (4, [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 2), (1, 3), (3, 3), (4, 4), (4, 5), (3, 6), (1, 6),
               (0, 5)]]),
    "T": (4, [[(0, 0), (4, 0)], [(2, 0), (2, 6)]]),
    "U": (4, [[(0, 0), (0, 5), (1, 6), (3, 6), (4, 5), (4, 0)]]),
    "V": (4, [[(0, 0), (2, 6), (4, 0)]]),
    "W": (5, [[(0, 0), (1.25, 6), (2.5, 2), (3.75, 6), (5, 0)]]),
    "Y": (4, [[(0, 0), (2, 3), (4, 0)], [(2, 3), (2, 6)]]),
    " ": (1, []),
}
LETTER_GAP = 1.6


def text(x, top, cap, string, colour, width):
    """The string in the stroke font, cap units high, its top-left at (x, top)."""
    unit = cap / 6
    shapes = []
    for letter in string:
        advance, strokes = GLYPHS[letter]
        shapes += [line([(x + px * unit, top + py * unit) for px, py in stroke], colour, width)
                   for stroke in strokes]
        x += (advance + LETTER_GAP) * unit
    return shapes


# The glyphs of the application modes, in a 16 by 16 box at (x, y).

def mode_glyph(mode, x, y, colour):
    def at(points):
        return [(x + px, y + py) for px, py in points]
    w = 1.3
    if mode == "simulation":
        return [Path(at([(5, 1), (11, 1), (15, 4.5), (13, 7), (11.5, 6), (11.5, 15), (4.5, 15), (4.5, 6),
                         (3, 7), (1, 4.5)]), closed=True, stroke=colour, width=w),
                line(at(arc(8, 1, 2.2, 180, 360, 8)), colour, w)]
    if mode == "animation":
        return [Circle(x + 8, y + 8, 7, stroke=colour, width=w),
                Path(at([(6, 4.5), (11.5, 8), (6, 11.5)]), closed=True, fill=colour)]
    if mode == "modular":
        return [Rect(x + 1.5, y + 1.5, 5.5, 5.5, stroke=colour, width=w),
                Rect(x + 9, y + 1.5, 5.5, 5.5, fill=colour, stroke=colour, width=w),
                Rect(x + 1.5, y + 9, 5.5, 5.5, stroke=colour, width=w),
                Rect(x + 9, y + 9, 5.5, 5.5, stroke=colour, width=w)]
    if mode == "uveditor":
        return [Rect(x + 1.5, y + 1.5, 13, 13, stroke=colour, width=w),
                line(at([(1.5, 8), (14.5, 8)]), colour, 1.0), line(at([(8, 1.5), (8, 14.5)]), colour, 1.0),
                line(at([(1.5, 14.5), (14.5, 1.5)]), colour, 1.0)]
    if mode == "comment":
        return pencil((x + 1.5, y + 14.5), 17, 2.2, colour, w)
    if mode == "printlayout":
        return [Rect(x + 1.5, y + 1.5, 13, 13, stroke=colour, width=w),
                Path(at([(4, 4), (9, 4), (11.5, 7), (9, 12), (4, 12)]), closed=True, fill=colour)]
    if mode == "colorway":
        return [Circle(x + 5, y + 5.5, 3.6, stroke=colour, width=w), Circle(x + 11, y + 5.5, 3.6, fill=colour),
                Circle(x + 8, y + 11.2, 3.6, stroke=colour, width=w)]
    if mode == "emulator":
        return [line(at(arc(8, 10, 6.5, 200, -20)), colour, w), line(at([(8, 10), (11.5, 5.5)]), colour, w),
                Circle(x + 8, y + 10, 1.5, fill=colour)]
    raise KeyError(mode)


MODE_LABELS = {
    "simulation": "SIMULATION", "animation": "ANIMATION", "modular": "MODULAR", "uveditor": "UV EDITOR",
    "comment": "SKETCH", "printlayout": "PRINT LAYOUT", "colorway": "COLORWAY", "emulator": "EMULATOR",
}
MENU_MODES = ("simulation", "animation", "modular", "uveditor")
# Image-scale index of the per-scale images -> interface scale.
SCALE_INDICES = {3: 1.0, 4: 1.3, 5: 2.0}
# The states of the chrome's icons: Normal and Active.
ICON_STATES = {"none": TEXT, "over": WHITE}


def states(name, draw, colours=ICON_STATES):
    """One SVG per state; name holds "{}" where the state goes."""
    return {name.format(state): draw(colour).svg() for state, colour in colours.items()}


def per_scale(name, drawing):
    """One PNG per image-scale index; name holds "{}" where the index goes."""
    return {name.format(index): drawing.png(scale) for index, scale in SCALE_INDICES.items()}


# The mode button of the main title bar: the select image fills the button's
# left part (118 by 37 at scale 1), the drop image its menu part (22 by 37);
# both draw one box across the join, within the 34 pixels the button shows.
MODE_BOX_TOP, MODE_BOX_HEIGHT = 4.5, 26


def mode_select(mode):
    box_ = Rect(0.5, MODE_BOX_TOP, 140, MODE_BOX_HEIGHT, radius=4, fill=BG_POPUP, stroke=BORDER_LIGHT)
    middle = MODE_BOX_TOP + MODE_BOX_HEIGHT / 2
    return Drawing(118, 37, [box_] + mode_glyph(mode, 9, middle - 8, ACCENT)
                   + text(31, middle - 3.5, 7, MODE_LABELS[mode], WHITE, 1.2))


def mode_drop(fill, colour):
    middle = MODE_BOX_TOP + MODE_BOX_HEIGHT / 2
    return Drawing(22, 37, [Rect(-20, MODE_BOX_TOP, 41.5, MODE_BOX_HEIGHT, radius=4, fill=fill, stroke=BORDER_LIGHT),
                            line([(0.5, MODE_BOX_TOP + 4), (0.5, MODE_BOX_TOP + MODE_BOX_HEIGHT - 4)], BORDER_LIGHT)]
                   + chevron(10.5, middle, 3.5, "down", colour, 1.4))


def mode_list(mode, hover):
    """A menu entry of the mode menu, 140 by 37 at scale 1."""
    shapes = [Rect(0, 0, 140, 37, fill=BG_INPUT), Rect(0, 0, 3, 37, fill=ACCENT)] if hover else []
    return Drawing(140, 37, shapes + mode_glyph(mode, 12, 10.5, ACCENT if hover else TEXT)
                   + text(38, 15, 7, MODE_LABELS[mode], WHITE if hover else TEXT, 1.2))


def share_button(colour):
    """The online-platform mark, three linked nodes, with its drop-down arrow."""
    return Drawing(36, 24, [line([(15, 6), (7, 12), (15, 18)], colour, 1.3),
                            Circle(7, 12, 2.4, fill=colour), Circle(15, 6, 2.4, fill=colour),
                            Circle(15, 18, 2.4, fill=colour)] + chevron(27, 12, 3, "down", colour, 1.3))


# The progress window: a panel 350 by 75 with a groove, and three pieces 6 by
# 75 (start cap, stretched middle, end cap) that fill the groove up to the
# percentage; the painter puts the groove's start at the start piece.
TRACK_TOP, TRACK_HEIGHT, TRACK_START, TRACK_LENGTH = 52, 8, 25, 300


def progress_piece(x):
    """The filled band seen through a 6-pixel window at x of a long rounded bar."""
    r = TRACK_HEIGHT / 2
    return Drawing(6, 75, [Rect(x, TRACK_TOP, 12, TRACK_HEIGHT, radius=r, fill=ACCENT),
                           Rect(x + r / 2, TRACK_TOP + 1, 12 - r, 1, fill=HIGHLIGHT)])


def progress_shadow():
    """The soft dark ground under the progress panel (painted at 30 %)."""
    x0, y0, x1, y1, reach = 19, 17, 369, 92, 17.0

    def pixel(x, y):
        dx = max(x0 - x - 0.5, 0, x + 0.5 - x1)
        dy = max(y0 - y - 0.5, 0, y + 0.5 - y1)
        fade = max(0.0, 1.0 - math.hypot(dx, dy) / reach)
        return rgba(BORDER_DARK, int(round(255 * fade * fade)))
    return png(388, 110, pixel)


# The OK and Cancel icons of the dialog buttons, also as PNG for the small text dialogs.
OK_ICON = Drawing(20, 20, [line([(5, 10.5), (8.5, 14), (15, 6.5)], TEXT, 1.8)])
CANCEL_ICON = Drawing(20, 20, cross(10, 10, 4.5, TEXT, 1.8))


def eyedropper(colour):
    """An eyedropper lying at 45 degrees, its tip at the lower left of a 25 by 25 icon."""
    ux, uy = 1 / math.sqrt(2), -1 / math.sqrt(2)
    vx, vy = -uy, ux

    def at(along, across):
        return (5 + ux * along + vx * across, 20 + uy * along + vy * across)
    return [Path([at(0, 0), at(3, 1.4), at(11, 1.4), at(11, -1.4), at(3, -1.4)], closed=True, stroke=colour,
                 width=1.3),
            line([at(10.5, 3.2), at(10.5, -3.2)], colour, 1.5),
            Circle(*at(14.5, 0), 2.8, fill=colour)]


def magnifier(sign_plus, colour):
    """A 12 by 12 magnifying glass with a plus or minus in its lens."""
    shapes = [Circle(5, 5, 3.8, stroke=colour, width=1.2), line([(7.8, 7.8), (11, 11)], colour, 1.6),
              line([(3.2, 5), (6.8, 5)], colour, 1.1)]
    if sign_plus:
        shapes.append(line([(5, 3.2), (5, 6.8)], colour, 1.1))
    return shapes


def folder(colour):
    return [Path([(3.5, 6.5), (8, 6.5), (9.5, 8), (16.5, 8), (16.5, 15.5), (3.5, 15.5)], closed=True, stroke=colour,
                 width=1.3)]


def tray_arrow(colour):
    """Saving: an arrow down into a tray."""
    return ([line([(4, 12.5), (4, 16), (16, 16), (16, 12.5)], colour, 1.3)]
            + straight_arrow((10, 3.5), (10, 12.5), colour, 1.3, 3))


def list_lines(rows, colour):
    shapes = []
    step = 10.0 / (rows - 1)
    for i in range(rows):
        y = 5 + i * step
        shapes.append(Rect(4, y - 1, 2.5, 2, fill=colour))
        shapes.append(line([(8, y), (16, y)], colour, 1.2))
    return shapes


def thumbnails(colour):
    return [Rect(x, y, 4.5, 4.5, fill=colour) for x in (4, 11.5) for y in (4, 11.5)]


def picture(colour):
    """A framed landscape: the browse mark of an image row."""
    return [Rect(4.5, 5.5, 16, 14, radius=1, stroke=colour, width=1.3),
            Path([(6.5, 17), (11, 11.5), (14, 14.5), (16, 12.5), (18.5, 17)], closed=True, fill=colour),
            Circle(16.5, 9, 1.5, fill=colour)]


def adjust_glyph(colour):
    """Two slider tracks with their knobs: the adjust mark beside a number field."""
    return [line([(4, 7), (15, 7)], colour, 1.2), Circle(7.5, 7, 1.8, fill=colour),
            line([(4, 12.5), (15, 12.5)], colour, 1.2), Circle(12, 12.5, 1.8, fill=colour)]


REFRESH_ICON = Drawing(20, 20, circular_arrow(10, 10.5, 5.5, 120, -150, WHITE, 1.6))


def parameter_dialog_images():
    """The marks of the tool parameter dialogs: the section heading mark and
    the link between width and height, joined while they keep their ratio."""
    return {
        "Popup": {"pop_icon_titlename.svg": Drawing(3, 12, [Rect(0, 0, 3, 12, fill=ACCENT)]).svg()},
        "Common": {
            "img_ratio_1.svg": Drawing(7, 17, [line([(1, 1.5), (4.5, 1.5), (4.5, 15.5), (1, 15.5)], TEXT, 1.3)]).svg(),
            "img_ratio_2.svg": Drawing(7, 17, [line([(1, 1.5), (4.5, 1.5), (4.5, 6)], TEXT, 1.3),
                                               line([(4.5, 11), (4.5, 15.5), (1, 15.5)], TEXT, 1.3)]).svg(),
        },
    }


def chrome_images():
    """The images of the window chrome, the dialogs and the kit's controls."""
    popup = {
        **states("pop_btn_close_{}.svg", lambda c: Drawing(11, 12, cross(5.5, 6, 3.5, c, 1.3))),
        "pop_txtbtn1_icon_ok_none.svg": OK_ICON.svg(),
        "pop_txtbtn1_icon_ok_none.png": OK_ICON.png(),
        "pop_txtbtn1_icon_cancel_none.svg": CANCEL_ICON.svg(),
        "pop_txtbtn1_icon_cancel_none.png": CANCEL_ICON.png(),
        "pop_txtbtn1_icon_new_none.svg": Drawing(20, 20, [
            Path([(6, 3.5), (11.5, 3.5), (14.5, 6.5), (14.5, 16.5), (6, 16.5)], closed=True, stroke=TEXT,
                 width=1.3), line([(11.5, 3.5), (11.5, 6.5), (14.5, 6.5)], TEXT, 1.3)]).svg(),
        "pop_txtbtn1_icon_reset_none.svg": Drawing(20, 20, circular_arrow(10, 10.5, 5.5, 120, -150, TEXT, 1.6)).svg(),
        "pop_txtbtn1_icon_add_none.svg": Drawing(20, 20, plus(10, 10, 5, TEXT, 1.8)).svg(),
        # A collapsed section offers to open downwards, an open one to close upwards.
        "pop_btn_section_open_none": Drawing(15, 10, chevron(7.5, 5, 3.5, "down", TEXT, 1.4)).png(),
        "pop_btn_section_close_none": Drawing(15, 10, chevron(7.5, 5, 3.5, "up", TEXT, 1.4)).png(),
        # The same arrows as vector icons, with their hover state.
        **states("pop_btn_section_open_{}.svg", lambda c: Drawing(15, 10, chevron(7.5, 5, 3.5, "down", c, 1.4))),
        **states("pop_btn_section_close_{}.svg", lambda c: Drawing(15, 10, chevron(7.5, 5, 3.5, "up", c, 1.4))),
        # The Reset button of the option dialogs.
        "pop_txtbtn2_icon_refresh_over.svg": REFRESH_ICON.svg(),
        "pop_txtbtn2_icon_refresh_over.png": REFRESH_ICON.png(),
        "pop_icon_titlename.png": Drawing(12, 12, [Rect(3, 3, 6, 6, radius=1, fill=ACCENT)]).png(),
        # The colour dialog: the eyedropper button (on while it picks), the
        # palettes' zoom buttons and the copy of a swatch tab into the
        # custom palette.
        **states("icon_spoid_{}.svg", lambda c: Drawing(25, 25, eyedropper(c)),
                 {"none": TEXT, "over": WHITE, "on": ACCENT}),
        "pop_img_colorpalette_view_zoomout.svg": Drawing(12, 12, magnifier(False, TEXT)).svg(),
        "pop_img_colorpalette_view_zoomin.svg": Drawing(12, 12, magnifier(True, TEXT)).svg(),
        **states("btn_colorpalette_{}.svg", lambda c: Drawing(19, 19, restore_boxes(5, 6, 7, 2, c))),
    }
    property_ = {
        "btn_icon_del_over.svg": Drawing(25, 25, [Circle(12.5, 12.5, 9, fill=BORDER_LIGHT)]
                                         + cross(12.5, 12.5, 3.8, WHITE, 1.8)).svg(),
        "btn_icon_del_none.svg": Drawing(25, 25, cross(12.5, 12.5, 3.8, TEXT, 1.8)).svg(),
        # The image row's browse button, and the refresh that puts a
        # generated normal map back in place of a file.
        **states("btn_icon_texture_{}.svg", lambda c: Drawing(25, 25, picture(c))),
        **states("btn_icon_refresh_{}.svg", lambda c: Drawing(25, 25, circular_arrow(12.5, 12.5, 6, 120, -150, c, 1.6))),
        **states("icon_add_{}.svg", lambda c: Drawing(12, 12, plus(6, 6, 4.5, c, 1.5))),
        **states("icon_rename_{}.svg", lambda c: Drawing(19, 19, pencil((3.5, 15.5), 15, 2.2, c, 1.2))),
        # The fold indicator of a property row: a folded row points at its
        # content, an open one down at its children.
        "ui_close.svg": Drawing(19, 19, chevron(9.5, 9.5, 3, "right", TEXT, 1.4)).svg(),
        "ui_open.svg": Drawing(19, 19, chevron(9.5, 9.5, 3, "down", TEXT, 1.4)).svg(),
        "icon_add_over.png": Drawing(12, 12, plus(6, 6, 4.5, WHITE, 1.5)).png(),
        # The mark beside a number field: normal while it rests, active while it is edited.
        **states("icon_adjust_{}.svg", lambda c: Drawing(19, 19, adjust_glyph(c))),
        # The colour palettes' file and view buttons.
        **states("btn_icon_open_{}.svg", lambda c: Drawing(20, 20, folder(c))),
        **states("btn_icon_save_{}.svg", lambda c: Drawing(20, 20, tray_arrow(c))),
        **states("btn_icon_reset_{}.svg", lambda c: Drawing(20, 20, circular_arrow(10, 10.5, 5.5, 120, -150, c, 1.4))),
        **states("btn_icon_viewlist_{}.svg", lambda c: Drawing(20, 20, list_lines(3, c))),
        **states("btn_icon_viewlist_small_{}.svg", lambda c: Drawing(20, 20, list_lines(4, c))),
        **states("btn_icon_viewthumb_{}.svg", lambda c: Drawing(20, 20, thumbnails(c))),
        # The library lists: a row's assign button (an arrow onto the
        # selection), the list's Copy and Assign buttons, and the mark of the
        # library's default element.
        **states("btn_icon_assign_{}.svg", lambda c: Drawing(19, 19, straight_arrow((4.5, 4.5), (12.5, 12.5), c, 1.4)
                                                              + [line([(4.5, 15.5), (15.5, 15.5)], c, 1.4)])),
        **states("icon_copy_{}.svg", lambda c: Drawing(12, 12, restore_boxes(1.5, 1.5, 7, 2, c)),
                 {"none": TEXT, "disable": TEXT_OFF}),
        **states("icon_assignplus_{}.svg", lambda c: Drawing(14, 13, plus(4, 4, 3, c, 1.3)
                                                                  + straight_arrow((6.5, 6.5), (12, 11.5), c, 1.3, 2.5)),
                 {"none": TEXT, "over": WHITE, "disable": TEXT_OFF}),
        "icon_use.svg": Drawing(17, 14, [line([(3.5, 7.5), (7, 11), (13.5, 3.5)], ACCENT, 2.0)]).svg(),
    }
    common = {
        "Progress_01Start.svg": progress_piece(0).svg(),
        "Progress_02Bar.svg": progress_piece(-3).svg(),
        "Progress_03End.svg": progress_piece(-6).svg(),
        "progress_bg.svg": Drawing(350, 75, [
            Rect(0.5, 0.5, 349, 74, radius=4, fill=BG_POPUP, stroke=BORDER_LIGHT),
            Rect(TRACK_START, TRACK_TOP, TRACK_LENGTH, TRACK_HEIGHT, radius=TRACK_HEIGHT / 2, fill=BORDER_DARK,
                 stroke=BORDER_MID, width=1)]).svg(),
        "progressbar_bg.png": progress_shadow(),
    }
    title_bar = {
        # The window buttons, 23 by 30, with a 9-pixel glyph.
        **states("titlebar_btn_win_small_{}.svg", lambda c: Drawing(23, 30, [line([(7, 19.5), (16, 19.5)], c)])),
        **states("titlebar_btn_win_fit_{}.svg", lambda c: Drawing(23, 30, box(7.5, 11.5, 8, 8, c))),
        **states("titlebar_btn_win_resize_{}.svg", lambda c: Drawing(23, 30, restore_boxes(7.5, 11.5, 6, 2, c))),
        **states("titlebar_btn_win_close_{}.svg", lambda c: Drawing(23, 30, cross(11.5, 15.5, 4, c, 1.2))),
        **states("titlebar_btn_store_{}.svg", lambda c: Drawing(20, 20, [
            Path([(4.5, 7.5), (15.5, 7.5), (14.5, 16.5), (5.5, 16.5)], closed=True, stroke=c, width=1.3),
            line(arc(10, 7.5, 3, 180, 0, 12), c, 1.3)])),
        **states("titlebar_btn_support_{}.svg", lambda c: Drawing(20, 20, [
            Rect(3.5, 4, 13, 9.5, radius=2, stroke=c, width=1.3), line([(7, 13.5), (6, 16.5), (10, 13.5)], c, 1.3),
            line([(10, 6.6), (10, 9.6)], c, 1.5), Circle(10, 11.6, 0.85, fill=c)])),
        "ui_separate.svg": Drawing(2, 11, [Rect(0, 0, 1, 11, fill=BORDER_DARK),
                                           Rect(1, 0, 1, 11, fill=BORDER_LIGHT)]).svg(),
        "titlebar_img_logo.svg": Drawing(32, 33, [Rect(2.5, 3, 27, 27, radius=6, fill=ACCENT),
                                                  Circle(15.5, 15.5, 6.5, stroke=WHITE, width=2.6),
                                                  line([(18.5, 19), (24, 24.5)], WHITE, 2.6)]).svg(),
    }
    for state, colour in ICON_STATES.items():
        title_bar.update(per_scale(f"titlebar_btn_traskel_{state}_x{{}}.png", share_button(colour)))
    for mode in MODE_LABELS:
        title_bar.update(per_scale(f"titlebar_mode_{mode}_select_{{}}.png", mode_select(mode)))
    for mode in MENU_MODES:
        title_bar[f"titlebar_mode_{mode}_list_normal_5.png"] = mode_list(mode, False).png(2.0)
        title_bar[f"titlebar_mode_{mode}_list_over_5.png"] = mode_list(mode, True).png(2.0)
    # "nomal" is how the mode button's style sheet spells it.
    for state, (fill, colour) in {"nomal": (BG_POPUP, TEXT), "over": (BG_HOVER, WHITE),
                                  "press": (BORDER_DARK, ACCENT)}.items():
        title_bar.update(per_scale(f"titlebar_mode_drop_{state}_{{}}.png", mode_drop(fill, colour)))
    widget_title_bar = {
        # The dock title buttons, 20 by 20.
        **states("WidgetTitlebar_btn_close_{}.svg", lambda c: Drawing(20, 20, cross(10, 10, 3.5, c, 1.2))),
        **states("WidgetTitlebar_btn_win_fit_{}.svg", lambda c: Drawing(20, 20, box(5.5, 5.5, 9, 9, c))),
        **states("WidgetTitlebar_btn_win_resize_{}.svg", lambda c: Drawing(20, 20, restore_boxes(5.5, 6.5, 7, 2, c))),
        # Floating takes the panel out of its window; refloating puts it back.
        **states("WidgetTitlebar_btn_win_floating_{}.svg", lambda c: Drawing(
            20, 20, open_window(c) + straight_arrow((9.5, 10.5), (15, 5), c))),
        **states("WidgetTitlebar_btn_win_refloating_{}.svg", lambda c: Drawing(
            20, 20, open_window(c) + straight_arrow((15, 5), (9.5, 10.5), c))),
        # Hiding collapses the panel into the docking bar of its side.
        **states("WidgetTitlebar_btn_hidden_left_{}.svg", lambda c: Drawing(20, 20, [
            line([(5.5, 5.5), (5.5, 14.5)], c)] + chevron(10.5, 10, 4, "left", c))),
        **states("WidgetTitlebar_btn_hidden_right_{}.svg", lambda c: Drawing(20, 20, [
            line([(14.5, 5.5), (14.5, 14.5)], c)] + chevron(9.5, 10, 4, "right", c))),
        # The fold buttons of the dialog title bar, 13 by 12: left2 points
        # right, left3 left.
        **states("WidgetTitlebar_btn_hidden_left2_{}.svg",
                 lambda c: Drawing(13, 12, double_chevron(6.5, 6, 3.5, "right", c))),
        **states("WidgetTitlebar_btn_hidden_left3_{}.svg",
                 lambda c: Drawing(13, 12, double_chevron(6.5, 6, 3.5, "left", c))),
    }
    hide_bar = {
        # The line above a docking button: a groove sliced with a 1-pixel border.
        "hidebar_img_bar.png": Drawing(10, 3, [Rect(0, 0, 10, 2, fill=BORDER_DARK),
                                               Rect(0, 2, 10, 1, fill=BORDER_MID)]).png(),
        # The colour dialog's library toggle: open points out to the
        # library, close back. The toggle paints its content turned a
        # quarter clockwise, so up shows as right.
        "hidebar_btn_colorpalette_Open.png": Drawing(11, 9, chevron(5.5, 4.5, 3, "up", TEXT, 1.4)).png(),
        "hidebar_btn_colorpalette_Close.png": Drawing(11, 9, chevron(5.5, 4.5, 3, "down", TEXT, 1.4)).png(),
    }
    icon = {
        # The mode switch of the real-value slider row, off and on.
        "btn_property_modify_none.png": Drawing(19, 19, adjust_glyph(TEXT)).png(),
        "btn_property_modify_on.png": Drawing(19, 19, adjust_glyph(ACCENT)).png(),
    }
    return {"Popup": popup, "Property": property_, "Common": common, "Icon": icon, "TitleBar": title_bar,
            "WidgetTitleBar": widget_title_bar, "HideBar": hide_bar}


# Digits of a seven-segment display in a 9 by 13 box, the figures of the
# capture panel's recording time.
SEGMENTS = {"a": [(1.5, 1.5), (7.5, 1.5)], "b": [(7.5, 1.5), (7.5, 6.5)], "c": [(7.5, 6.5), (7.5, 11.5)],
            "d": [(1.5, 11.5), (7.5, 11.5)], "e": [(1.5, 6.5), (1.5, 11.5)], "f": [(1.5, 1.5), (1.5, 6.5)],
            "g": [(1.5, 6.5), (7.5, 6.5)]}
DIGIT_SEGMENTS = ["abcdef", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc", "abcdefg", "abcdfg"]


def digit(value, colour):
    return [line(SEGMENTS[name], colour, 1.4) for name in DIGIT_SEGMENTS[value]]


def fit_frame(colour):
    """Fitting to the body: four corners closing in on a dot."""
    shapes = [Circle(12.5, 12.5, 1.8, fill=colour)]
    for sx, sy in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
        cx, cy = 12.5 + sx * 7, 12.5 + sy * 7
        shapes.append(line([(cx, cy - sy * 3.5), (cx, cy), (cx - sx * 3.5, cy)], colour, 1.4))
    return shapes


def camera_drawing(colour):
    return Drawing(20, 20, [Rect(3, 6.5, 14, 10, radius=1.5, stroke=colour, width=1.3), Rect(7, 4, 6, 2.5, fill=colour),
                            Circle(10, 11.5, 2.8, stroke=colour, width=1.3)])


def thumbnail_line(colour):
    """The colourway viewer's pictures in one row."""
    return [Rect(x, 7.5, 4, 5, fill=colour) for x in (3, 8, 13)]


def capture_images():
    """The video capture panel's record, pause and stop buttons and its time
    figures; the animation editor's speed button, zoom marks and separator;
    the avatar editor's file and list buttons."""
    red = "#E8500C"
    animation = {
        **states("capture_01rec_{}.svg", lambda c: Drawing(42, 43, [Circle(21, 21.5, 15, stroke=c, width=1.6),
                                                                     Circle(21, 21.5, 8, fill=red)]),
                 {"none": TEXT, "over": WHITE, "on": ACCENT}),
        **states("capture_01rec_pause_{}.svg", lambda c: Drawing(42, 43, [Circle(21, 21.5, 15, stroke=c, width=1.6),
                                                                           Rect(15.5, 15, 4, 13, fill=c),
                                                                           Rect(22.5, 15, 4, 13, fill=c)]),
                 {"none": TEXT, "over": WHITE, "on": ACCENT}),
        **states("capture_01rec_stop_{}.svg", lambda c: Drawing(42, 43, [Circle(21, 21.5, 15, stroke=c, width=1.6),
                                                                          Rect(15.5, 16, 11, 11, fill=c)]),
                 {"none": TEXT, "over": WHITE, "on": ACCENT}),
        **{"ani_img_num_0%d.svg" % value: Drawing(9, 13, digit(value, WHITE)).svg() for value in range(10)},
        "ani_img_num_colon.svg": Drawing(9, 13, [Circle(4.5, 4, 1.1, fill=WHITE), Circle(4.5, 9, 1.1, fill=WHITE)]).svg(),
        # The play speed: "1x" in the stroke figures.
        **states("ani_btn_1x_{}.svg", lambda c: Drawing(24, 21, [line([(8, 7), (10, 5.5), (10, 15.5)], c, 1.4),
                                                                  line([(13, 9), (17.5, 15.5)], c, 1.4),
                                                                  line([(17.5, 9), (13, 15.5)], c, 1.4)]),
                 {"none": TEXT, "over": WHITE, "on": ACCENT}),
        "ani_img_zoomin.svg": Drawing(12, 12, magnifier(True, TEXT)).svg(),
        "ani_img_zoomout.svg": Drawing(12, 12, magnifier(False, TEXT)).svg(),
        "ani_img_separate.svg": Drawing(3, 21, [line([(1.5, 3), (1.5, 18)], BORDER_LIGHT, 1.0)]).svg(),
    }
    popup = {
        "pop_txtbtn1_icon_open_none.svg": Drawing(20, 20, folder(TEXT)).svg(),
        "pop_txtbtn1_icon_save_none.svg": Drawing(20, 20, tray_arrow(TEXT)).svg(),
        # A view's capture of the 3D window's camera: a camera.
        "btn_icon_snap_none.svg": camera_drawing(TEXT).svg(),
        # The line under a section heading, repeated across.
        "pop_ui_line.svg": Drawing(8, 1, [Rect(0, 0, 8, 1, fill=BORDER_LIGHT)]).svg(),
    }
    property_ = {
        **states("btn_icon_add_{}.svg", lambda c: Drawing(25, 25, plus(12.5, 12.5, 5, c, 1.6))),
        **states("btn_icon_fit_{}.svg", lambda c: Drawing(25, 25, fit_frame(c))),
        **states("btn_avatar_sizeload_{}.svg", lambda c: Drawing(20, 20, folder(c))),
        # The colourway editor's Update (a new snapshot) and its viewer's
        # row-of-pictures mode; a row's delete button while it cannot delete.
        "icon_snap_none.svg": camera_drawing(TEXT).svg(),
        **states("btn_icon_viewthumbLine_{}.svg", lambda c: Drawing(20, 20, thumbnail_line(c))),
        "property_btn_viewthumbLine_on.svg": Drawing(20, 20, thumbnail_line(ACCENT)).svg(),
        "btn_icon_del_disable.svg": Drawing(25, 25, cross(12.5, 12.5, 3.8, TEXT_OFF, 1.8)).svg(),
        **states("btn_icon_rename_{}.svg", lambda c: Drawing(25, 25, pencil((5.5, 19.5), 18, 2.4, c, 1.3))),
    }
    return {"Animation": animation, "Popup": popup, "Property": property_}


# The fabric emulator wizard: its title, the step bar of six steps (picture k
# lights the steps up to k), the name editor's pencil, the guide drawings of
# its pages (swatches, the scale, the bending and stretch tests), the texture
# field's three states and the progress bar's pieces.

EMULATOR_SWATCH = "#5A6E8C"


def swatch(x, y, w, h, hatch_angle, colour=EMULATOR_SWATCH):
    """A cut swatch with its threads drawn at the angle (0 weft, 90 warp, 45 bias)."""
    shapes = [Rect(x, y, w, h, fill=colour, stroke=WHITE, width=1.0)]
    if hatch_angle == 0:
        shapes += [line([(x + 3, y + t), (x + w - 3, y + t)], WHITE, 0.6) for t in range(4, int(h) - 2, 6)]
    elif hatch_angle == 90:
        shapes += [line([(x + t, y + 3), (x + t, y + h - 3)], WHITE, 0.6) for t in range(4, int(w) - 2, 6)]
    else:
        step = 8
        for t in range(-int(h), int(w), step):
            a = (x + max(t, 0), y + max(-t, 0))
            b = (x + min(t + h, w), y + min(h, w - t))
            if b[0] > a[0]:
                shapes.append(line([a, b], WHITE, 0.6))
    return shapes


def step_bar(reached):
    shapes = [line([(14, 14), (910, 14)], TEXT_OFF, 2.0)]
    for step in range(6):
        cx = 14 + step * (896 / 5)
        on = step < reached
        if on and step + 1 < reached:
            shapes.append(line([(cx, 14), (cx + 896 / 5, 14)], ACCENT, 2.0))
        shapes.append(Circle(cx, 14, 9, fill=ACCENT if on else BG_BASE, stroke=ACCENT if on else TEXT_OFF, width=2.0))
    return Drawing(924, 28, shapes)


def texture_field(state):
    border = {"none": TEXT_OFF, "over": TEXT, "press": ACCENT}[state]
    return Drawing(200, 200, [Rect(1, 1, 198, 198, 6, fill=BG_INPUT, stroke=border, width=2.0),
                              *plus(100, 100, 22, border, 4.0)])


def bending_picture(width, height, droop):
    """A strip pushed over a table's edge until it touches the slope."""
    edge = width * 0.45
    return Drawing(width, height, [
        Rect(0, height * 0.35, edge, height * 0.12, fill=BORDER_LIGHT),
        line([(edge, height * 0.47), (width - 6, height - 6)], TEXT, 1.2),
        line([(8, height * 0.33), (edge, height * 0.33), (edge + (width - edge) * 0.5, height * 0.33 + droop)],
             ACCENT, 3.0),
    ])


def emulator_images():
    folder_images = {
        "FabricEmulator_img_title.svg": Drawing(300, 15, text(1.5, 2, 11, "PHYSICAL PROPERTY EMULATOR", WHITE,
                                                              1.3)).svg(),
        "FabricEmulator_btn_icon_edit_none.svg": Drawing(20, 20, pencil((4, 16), 16, 2.2, TEXT, 1.3)).svg(),
        "FabricEmulator_btn_icon_edit_on.svg": Drawing(20, 20, pencil((4, 16), 16, 2.2, ACCENT, 1.3)).svg(),
        **{"FabricEmulator_img_step_%d.svg" % k: step_bar(k).svg() for k in range(7)},
        "icon_tutorial_over.svg": Drawing(15, 15, [Circle(7.5, 7.5, 6.3, stroke=WHITE, width=1.2),
                                                   line([(7.5, 6.5), (7.5, 11)], WHITE, 1.4),
                                                   Circle(7.5, 4.2, 0.9, fill=WHITE)]).svg(),
        **{"FabricEmulator_img_texturesave_%s.png" % state: texture_field(state).png()
           for state in ("none", "over", "press")},
        "FabricEmulator_img_dot.svg": Drawing(4, 4, [Circle(2, 2, 1.6, fill=TEXT)]).svg(),
        "FabricEmulator_img_info.svg": Drawing(16, 16, [Circle(8, 8, 6.5, stroke=TEXT, width=1.2),
                                                        line([(8, 7), (8, 11.5)], TEXT, 1.4),
                                                        Circle(8, 4.6, 0.9, fill=TEXT)]).svg(),
        "FabricEmulator_img_note.svg": Drawing(32, 13, [Rect(0.5, 0.5, 31, 12, 3, fill=ACCENT),
                                                        *text(6, 3.5, 6, "NOTE", BG_BASE, 1.0)]).svg(),
        "FabricEmulator_img_swatch_02weft.svg": Drawing(230, 70, swatch(5, 20, 220, 30, 0)).svg(),
        "FabricEmulator_img_swatch_03warp.svg": Drawing(230, 70, swatch(5, 20, 220, 30, 90)).svg(),
        "FabricEmulator_img_swatch_04bias.svg": Drawing(230, 70, swatch(5, 20, 220, 30, 45)).svg(),
        "FabricEmulator_img_emulator_weft.svg": Drawing(120, 120, swatch(10, 45, 100, 30, 0)).svg(),
        "FabricEmulator_img_emulator_warp.svg": Drawing(120, 120, swatch(10, 45, 100, 30, 90)).svg(),
        "FabricEmulator_img_emulator_bias.svg": Drawing(120, 120, swatch(10, 45, 100, 30, 45)).svg(),
        "FabricEmulator_img_detailview.svg": Drawing(360, 156, [
            line([(20, 130), (340, 20)], TEXT, 1.4),
            *[Circle(20 + i * 64, 130 - i * 22, 4, fill=ACCENT) for i in range(6)],
            line([(20, 20), (20, 136), (346, 136)], BORDER_LIGHT, 1.0)]).svg(),
        "FabricEmulator_img_scale.svg": Drawing(260, 250, [
            Rect(30, 150, 200, 70, 10, fill=BORDER_LIGHT, stroke=TEXT, width=1.5),
            Rect(70, 130, 120, 20, 4, fill=TEXT),
            *swatch(80, 100, 100, 30, 0),
            Rect(95, 170, 70, 30, 3, fill=BG_POPUP)]).svg(),
        "FabricEmulator_img_step_0_5.svg": Drawing(250, 250, [
            Rect(40, 60, 60, 150, 8, fill=BORDER_LIGHT, stroke=TEXT, width=1.5),
            Rect(100, 90, 90, 12, fill=TEXT), Rect(100, 130, 90, 12, fill=TEXT),
            *swatch(110, 104, 110, 24, 0)]).svg(),
        "FabricEmulator_img_step_0_2.svg": Drawing(180, 120, swatch(10, 40, 160, 40, 0)).svg(),
        "FabricEmulator_img_step_0_3.svg": Drawing(120, 120, swatch(10, 10, 100, 100, 45)).svg(),
        "FabricEmulator_img_step_0_2x3.png": Drawing(220, 120, swatch(5, 10, 210, 28, 0) + swatch(5, 46, 210, 28, 90)
                                                     + swatch(5, 82, 210, 28, 45)).png(),
        "FabricEmulator_img_step_0_3x3.png": Drawing(325, 80, swatch(5, 25, 100, 30, 0) + swatch(112, 25, 100, 30, 90)
                                                     + swatch(219, 25, 100, 30, 45)).png(),
        "FabricEmulator_img_step_0_1x3_EN.png": Drawing(300, 160, swatch(10, 20, 280, 30, 0)
                                                        + swatch(10, 65, 280, 30, 90)
                                                        + swatch(10, 110, 280, 30, 45)).png(),
        "FabricEmulator_img_step_0_1x3_KR.png": Drawing(300, 160, swatch(10, 20, 280, 30, 0)
                                                        + swatch(10, 65, 280, 30, 90)
                                                        + swatch(10, 110, 280, 30, 45)).png(),
        "FabricEmulator_img_step_3_1x3.png": bending_picture(240, 145, 0).png(),
        "FabricEmulator_img_step_3_2x3.png": bending_picture(240, 140, 30).png(),
        "FabricEmulator_img_step_3_3x3.png": bending_picture(240, 120, 45).png(),
        "FabricEmulator_img_step_3_4x3.png": bending_picture(240, 145, 55).png(),
        "FabricEmulator_img_step_3_5x3.png": bending_picture(240, 145, 70).png(),
        "FabricEmulator_bg_progressbar.png": Drawing(318, 25, [Rect(0.5, 0.5, 317, 24, 4, fill=BG_POPUP,
                                                                    stroke=BORDER_LIGHT)]).png(),
        "FabricEmulator_progressbar_left.png": Drawing(3, 19, [Rect(0, 0, 3, 19, 1.5, fill=ACCENT)]).png(),
        "FabricEmulator_progressbar_middle.png": Drawing(3, 19, [Rect(0, 0, 3, 19, fill=ACCENT)]).png(),
        "FabricEmulator_progressbar_right.png": Drawing(3, 19, [Rect(0, 0, 3, 19, 1.5, fill=ACCENT)]).png(),
    }
    popup = {
        "pop_txtbtn1_icon_back_over.svg": Drawing(20, 20, chevron(10, 10, 4, "left", WHITE, 1.6)).svg(),
        "pop_txtbtn1_icon_next_over.svg": Drawing(20, 20, chevron(10, 10, 4, "right", WHITE, 1.6)).svg(),
        "pop_img_preference_check.svg": Drawing(20, 20, [line([(4.5, 10.5), (8.5, 14.5), (15.5, 6)], WHITE,
                                                              1.8)]).svg(),
    }
    property_ = {
        **states("icon_del_{}.svg", lambda c: Drawing(10, 12, cross(5, 6, 3.2, c, 1.5))),
        "icon_del_disable.svg": Drawing(10, 12, cross(5, 6, 3.2, TEXT_OFF, 1.5)).svg(),
        "btn_bg_disable.svg": frame(8, 1, BG_BASE, TEXT_OFF),
    }
    return {"Physical Propety Emulator": folder_images, "Popup": popup, "Property": property_}


# The start-up settings dialog: the fold button of its graphic section, a
# chevron pointing down while the section is folded ("open") and up while it
# is unfolded ("close").


def preference_images():
    return {"Popup": {
        "pop_btn_img_login_%s_%s.svg" % (fold, state): Drawing(21, 22, chevron(10.5, 11, 4,
                                                                                "down" if fold == "open" else "up",
                                                                                colour, 1.6)).svg()
        for fold in ("open", "close") for state, colour in (("none", TEXT), ("over", WHITE))
    }}


def images():
    common = {
        "btn_checkbox_off.svg": checkbox(BG_INPUT, TEXT, None),
        "btn_checkbox_on.svg": checkbox(ACCENT, ACCENT, WHITE),
        "btn_checkbox_off_deactivate.svg": checkbox(BG_BASE, TEXT_OFF, None),
        "btn_checkbox_on_deactivate.svg": checkbox(BG_BASE, TEXT_OFF, TEXT_OFF),
        "btn_radio_off.svg": radio(BG_INPUT, TEXT, None),
        "btn_radio_on.svg": radio(BG_INPUT, ACCENT, ACCENT),
        "btn_radio_deact_off.svg": radio(BG_BASE, TEXT_OFF, None),
        "btn_radio_deact_on.svg": radio(BG_BASE, TEXT_OFF, TEXT_OFF),
        "ui_control_hor_bar_1.svg": bar(True, ACCENT),
        "ui_control_hor_bar_2.svg": bar(True, TEXT),
        "ui_control_hor_bg.svg": bar(True, BORDER_LIGHT),
        "ui_control_hor_point.svg": handle(),
        "ui_control_ver_bar_1.svg": bar(False, ACCENT),
        "ui_control_ver_bar_2.svg": bar(False, TEXT),
        "ui_control_ver_bg.svg": bar(False, BORDER_LIGHT),
        "ui_control_ver_point.svg": handle(),
        "ui_dropbox_none.svg": arrow(15, "down", TEXT),
        "ui_dropbox_over.svg": arrow(15, "down", WHITE),
        "ui_scroll_bg_back.svg": frame(4, 0, BG_POPUP, BG_POPUP),
        "ui_scroll_bg_back2.svg": frame(4, 0, BG_POPUP, BG_POPUP),
        "ui_scroll_bg_none.svg": frame(12, 3, BG_INPUT, BORDER_LIGHT),
        "ui_scroll_bg_over.svg": frame(12, 3, BORDER_LIGHT, TEXT),
        "ui_scroll_icon_up.svg": arrow(18, "up", TEXT),
        "ui_scroll_icon_down.svg": arrow(18, "down", TEXT),
        "ui_scroll_icon_left.svg": arrow(18, "left", TEXT),
        "ui_scroll_icon_right.svg": arrow(18, "right", TEXT),
        "ui_spin_bg_none.svg": frame(4, 0, BG_INPUT, BORDER_LIGHT),
        "ui_spin_bg_disable.svg": frame(4, 0, BG_BASE, TEXT_OFF),
        "ui_spin_icon_plus_none.svg": sign(True, TEXT),
        "ui_spin_icon_plus_over.svg": sign(True, WHITE),
        "ui_spin_icon_minus_none.svg": sign(False, TEXT),
        "ui_spin_icon_minus_over.svg": sign(False, WHITE),
        "ui_line.svg": svg(8, 2, f'<rect x="0" y="0" width="8" height="1" fill="{BORDER_DARK}"/>'
                                 f'<rect x="0" y="1" width="8" height="1" fill="{BORDER_LIGHT}"/>'),
        "scroll_img_handle_none.png": grip_png(False),
        "scroll_img_handle_horizontal_none.png": grip_png(True),
    }
    popup = {
        "pop_txtbtn1_bg_none.png": button_png(BG_INPUT, BORDER_LIGHT),
        "pop_txtbtn1_bg_over.png": button_png(BORDER_LIGHT, TEXT),
        "pop_txtbtn1_bg_press.png": button_png(BG_POPUP, ACCENT),
    }
    property_ = {
        "btn_bg_none.svg": frame(8, 1, BG_INPUT, BORDER_LIGHT),
        "btn_bg_press.svg": frame(8, 1, BG_POPUP, ACCENT),
        "ui_tab_next.svg": arrow(12, "right", TEXT),
        "ui_tab_prev.svg": arrow(12, "left", TEXT),
        "obj_img_tree_line.png": tree_png("line"),
        "obj_img_tree_more.png": tree_png("more"),
        "obj_img_tree_end.png": tree_png("end"),
        "obj_img_tree_close.png": tree_png("close"),
        "obj_img_tree_close2.png": tree_png("close2"),
        "obj_img_tree_open.png": tree_png("open"),
    }
    groups = {"Common": common, "Popup": popup, "Property": property_}
    for source in (chrome_images(), parameter_dialog_images(), capture_images(), emulator_images(),
                   preference_images()):
        for group, files in source.items():
            files_of_group = groups.setdefault(group, {})
            assert not files_of_group.keys() & files.keys(), group
            files_of_group.update(files)
    return groups


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
    for group, files in images().items():
        folder = os.path.join(data, "Resources", group)
        os.makedirs(folder, exist_ok=True)
        for name, content in files.items():
            with open(os.path.join(folder, name), "wb") as out:
                out.write(content)
    return 0


if __name__ == "__main__":
    sys.exit(main())
