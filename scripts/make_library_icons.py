#!/usr/bin/env python3
"""Draws the pictures of the asset browser into data/Resources/Library/.

    scripts/make_library_icons.py [<data folder>]

- Tool-bar buttons: ":/Quilvanix/Resources/Library/<name>_none.svg" (the
  normal state, grey) and "<name>_over.svg" (active and selected, bright).
  Each is a pictogram on a transparent 18 by 18 field, as the buttons are
  auto-raised.
- Kind icons: "library_img_file_<kind>.svg", a document sheet of 35 by 45
  with a band coloured by the kind's family and the extension in it;
  "library_img_file_other.svg" is the plain sheet of every other kind.
- Folder images: "library_img_folder_<n>.png" and, for the avatar folders,
  "library_img_folder_<code>_<n>.png" with a figure on the folder. They are
  shown at their own pixel size, so level n (the interface scale level 1 to
  5) is drawn at its own side.

Run it after changing a drawing here, then commit what changed. Python 3
only: the PNGs are written with zlib and struct.
"""

import os
import struct
import sys
import zlib

# Stroke colours of the two states.
COLOURS = {"_none": "#949499", "_over": "#E8E8EA"}

# Pictograms by file name without the state's ending; {c} is the colour.
PICTOGRAMS = {
    "icon_search": '<circle cx="7.5" cy="7.5" r="4.5" fill="none" stroke="{c}" stroke-width="1.6"/>'
                   '<path d="M10.8 10.8 L15.5 15.5" stroke="{c}" stroke-width="2" stroke-linecap="round"/>',
    "btn_icon_stop": '<circle cx="9" cy="9" r="6.5" fill="none" stroke="{c}" stroke-width="1.4"/>'
                     '<rect x="6.2" y="6.2" width="5.6" height="5.6" fill="{c}"/>',
    "btn_icon_refresh": '<path d="M14.2 9 A5.2 5.2 0 1 1 12.7 5.3" fill="none" stroke="{c}" stroke-width="1.6"'
                        ' stroke-linecap="round"/><path d="M11 2.6 L14.6 4.6 L11.8 7.6 Z" fill="{c}"/>',
    "btn_icon_viewlist": "".join(
        '<rect x="3" y="{y}" width="2.2" height="2.2" fill="{{c}}"/>'
        '<path d="M7 {m} L15 {m}" stroke="{{c}}" stroke-width="1.6"/>'.format(y=y, m=y + 1.1)
        for y in (3.9, 7.9, 11.9)),
    "btn_icon_viewthumb": "".join(
        '<rect x="{x}" y="{y}" width="5" height="5" rx="0.8" fill="{{c}}"/>'.format(x=x, y=y)
        for x in (3, 10) for y in (3, 10)),
}


# ---------------------------------------------------------------- kind icons

# The kind icon's field: FinderFile::kKindIconWidth by kKindIconHeight.
KIND_WIDTH = 35
KIND_HEIGHT = 45

SHEET_FILL = "#DADCE1"
SHEET_EDGE = "#8C9099"
FOLD_FILL = "#B2B6BF"
LINE_COLOUR = "#B8BCC4"
BAND_TEXT = "#FFFFFF"

# Band colour by family; each kind of the browser's kind table belongs to one.
FAMILIES = {
    "#D9822B": ("zprj", "vadi", "pac", "pacx", "amx", "dxf"),               # garments and projects
    "#3F86C9": ("avt", "avs", "mea", "arr", "pan", "pos", "mtn", "anm"),    # avatars and motion
    "#3FA27A": ("fab", "zfab", "xtex"),                                     # fabrics and materials
    "#8A62C4": ("obj", "dae", "fbx", "stl", "zip"),                         # 3D exchange
    "#C9504F": ("mc", "pc2", "mdd"),                                        # point caches
    "#6F7785": ("cmp", "cmt", "tco", "smp", "rdp", "cfg", "pdf", "ai"),     # other documents
}

# The sheet with its top-right corner folded over, and a few text lines.
SHEET = ('<path d="M4.5 1.5 H23.5 L31.5 9.5 V43.5 H4.5 Z" fill="' + SHEET_FILL + '" stroke="' + SHEET_EDGE
         + '" stroke-width="1" stroke-linejoin="round"/>'
         '<path d="M23.5 1.5 V9.5 H31.5 Z" fill="' + FOLD_FILL + '" stroke="' + SHEET_EDGE
         + '" stroke-width="1" stroke-linejoin="round"/>')


def text_lines(ys):
    return "".join('<path d="M8.5 {y} H{end}" stroke="{c}" stroke-width="1.5" stroke-linecap="round"/>'
                   .format(y=y, end=26.5 if i % 2 else 20.5, c=LINE_COLOUR) for i, y in enumerate(ys))


def kind_svg(kind, colour):
    body = SHEET
    if kind is None:
        body += text_lines((14, 18.5, 23, 27.5, 32, 36.5))
    else:
        label = kind.upper()
        # Four capitals fill the band; shorter texts get a larger size.
        size = 7.5 if len(label) > 3 else 9.5
        body += (text_lines((14, 18.5))
                 + '<rect x="5" y="24" width="26" height="12" fill="{c}"/>'.format(c=colour)
                 + '<text x="18" y="33.3" text-anchor="middle" font-family="sans-serif" font-weight="bold"'
                   ' font-size="{s}" fill="{t}">{l}</text>'.format(s=size, t=BAND_TEXT, l=label))
    return ('<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" width="{w}" height="{h}"'
            ' viewBox="0 0 {w} {h}">'.format(w=KIND_WIDTH, h=KIND_HEIGHT) + body + "</svg>\n")


def write_kind_icons(folder):
    for colour, kinds in FAMILIES.items():
        for kind in kinds:
            write_text(folder, "library_img_file_{}.svg".format(kind), kind_svg(kind, colour))
    write_text(folder, "library_img_file_other.svg", kind_svg(None, None))


# ------------------------------------------------------------- folder images

# The item's thumbnail side at scale 1, and the factor of each scale level.
THUMBNAIL_SIZE = 70
LEVEL_FACTORS = {1: 0.5, 2: 0.75, 3: 1.0, 4: 1.3, 5: 2.0}
# Samples per pixel along each axis for the antialiasing.
SUPERSAMPLE = 4

FOLDER_BACK = "#5B6577"
FOLDER_FRONT = "#7D889B"
FOLDER_RIM = "#919CAF"
FIGURE = "#485163"

# The avatar folders' image codes: W female, M male, C kid.
AVATAR_CODES = ("W02", "W01", "W03", "C01", "M02", "M01", "M03")


def level_side(level):
    # The browser truncates the scaled size the same way (52.5 → 52).
    return int(THUMBNAIL_SIZE * LEVEL_FACTORS[level] + 1e-6)


def rgb(colour):
    colour = colour.lstrip("#")
    return tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4))


class RoundedRect:
    def __init__(self, x0, y0, x1, y1, radius=0.0):
        self.box = (x0, y0, x1, y1)
        self.radius = radius

    def inside(self, x, y):
        x0, y0, x1, y1 = self.box
        if x < x0 or x > x1 or y < y0 or y > y1:
            return False
        r = self.radius
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


class Circle:
    def __init__(self, cx, cy, r):
        self.centre = (cx, cy)
        self.r = r
        self.box = (cx - r, cy - r, cx + r, cy + r)

    def inside(self, x, y):
        return (x - self.centre[0]) ** 2 + (y - self.centre[1]) ** 2 <= self.r ** 2


class Polygon:
    def __init__(self, points):
        self.points = points
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.box = (min(xs), min(ys), max(xs), max(ys))

    def inside(self, x, y):
        x0, y0, x1, y1 = self.box
        if x < x0 or x > x1 or y < y0 or y > y1:
            return False
        hit = False
        n = len(self.points)
        for i in range(n):
            (ax, ay), (bx, by) = self.points[i], self.points[(i + 1) % n]
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                hit = not hit
        return hit


class Scaled:
    """A shape shrunk by a factor towards an anchor point (the kid's figure)."""

    def __init__(self, shape, factor, anchor):
        self.shape, self.factor, self.anchor = shape, factor, anchor
        ax, ay = anchor
        x0, y0, x1, y1 = shape.box
        self.box = (ax + (x0 - ax) * factor, ay + (y0 - ay) * factor,
                    ax + (x1 - ax) * factor, ay + (y1 - ay) * factor)

    def inside(self, x, y):
        ax, ay = self.anchor
        return self.shape.inside(ax + (x - ax) / self.factor, ay + (y - ay) / self.factor)


def mirrored(points):
    return [(1.0 - x, y) for x, y in points]


# The folder in unit coordinates: the back with its tab, the front lower.
FOLDER = [
    (FOLDER_BACK, RoundedRect(0.08, 0.17, 0.44, 0.32, 0.035)),
    (FOLDER_BACK, RoundedRect(0.08, 0.23, 0.92, 0.82, 0.05)),
    (FOLDER_RIM, RoundedRect(0.08, 0.33, 0.92, 0.82, 0.05)),
    (FOLDER_FRONT, RoundedRect(0.08, 0.345, 0.92, 0.82, 0.05)),
]

FEET = 0.785
FEMALE_ARM = [(0.452, 0.512), (0.468, 0.514), (0.447, 0.617), (0.432, 0.613)]
FEMALE = [
    Circle(0.5, 0.455, 0.040),
    Polygon([(0.461, 0.507), (0.539, 0.507), (0.523, 0.595), (0.477, 0.595)]),
    Polygon([(0.477, 0.588), (0.523, 0.588), (0.580, 0.690), (0.420, 0.690)]),   # the skirt
    RoundedRect(0.474, 0.685, 0.493, FEET, 0.008),
    RoundedRect(0.507, 0.685, 0.526, FEET, 0.008),
    Polygon(FEMALE_ARM),
    Polygon(mirrored(FEMALE_ARM)),
]
MALE = [
    Circle(0.5, 0.452, 0.042),
    Polygon([(0.446, 0.505), (0.554, 0.505), (0.543, 0.645), (0.457, 0.645)]),
    RoundedRect(0.425, 0.508, 0.445, 0.635, 0.009),
    RoundedRect(0.555, 0.508, 0.575, 0.635, 0.009),
    RoundedRect(0.459, 0.635, 0.496, FEET, 0.009),
    RoundedRect(0.504, 0.635, 0.541, FEET, 0.009),
]
# The kid: a smaller straight figure with a larger head for its height.
KID = [Scaled(shape, 0.74, (0.5, FEET)) for shape in [Circle(0.5, 0.445, 0.050)] + MALE[1:]]
FIGURES = {"W": FEMALE, "M": MALE, "C": KID}


def render_png(side, layers):
    """RGBA rows of the layers (colour, shape) painted in order, supersampled."""
    painted = [(rgb(colour), shape) for colour, shape in layers]
    samples = [(i + 0.5) / SUPERSAMPLE for i in range(SUPERSAMPLE)]
    count = SUPERSAMPLE * SUPERSAMPLE
    rows = bytearray()
    for py in range(side):
        rows.append(0)  # filter type of the row
        vs = [(py + s) / side for s in samples]
        for px in range(side):
            us = [(px + s) / side for s in samples]
            # Only the shapes whose box meets this pixel can cover a sample.
            near = [(c, s) for c, s in painted
                    if s.box[0] <= us[-1] and s.box[2] >= us[0] and s.box[1] <= vs[-1] and s.box[3] >= vs[0]]
            covered, red, green, blue = 0, 0, 0, 0
            for v in vs:
                for u in us:
                    hit = None
                    for colour, shape in near:
                        if shape.inside(u, v):
                            hit = colour
                    if hit:
                        covered += 1
                        red += hit[0]
                        green += hit[1]
                        blue += hit[2]
            if covered:
                rows += bytes((red // covered, green // covered, blue // covered, (255 * covered + count // 2) // count))
            else:
                rows += b"\x00\x00\x00\x00"
    return png_bytes(side, side, bytes(rows))


def png_bytes(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8 bits, RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9))
            + chunk(b"IEND", b""))


def write_folder_images(folder):
    for level in LEVEL_FACTORS:
        side = level_side(level)
        write_bytes(folder, "library_img_folder_{}.png".format(level), render_png(side, FOLDER))
        for letter, figure in FIGURES.items():
            image = render_png(side, FOLDER + [(FIGURE, shape) for shape in figure])
            for code in AVATAR_CODES:
                if code.startswith(letter):
                    write_bytes(folder, "library_img_folder_{}_{}.png".format(code, level), image)


# ----------------------------------------------------------------------- main

def write_text(folder, name, text):
    with open(os.path.join(folder, name), "w", encoding="utf-8") as out:
        out.write(text)


def write_bytes(folder, name, data):
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


def write_tool_bar_icons(folder):
    for name, body in PICTOGRAMS.items():
        for ending, colour in COLOURS.items():
            svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="18" height="18" viewBox="0 0 18 18">'
                   + body.format(c=colour) + "</svg>\n")
            write_text(folder, name + ending + ".svg", svg)


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
    folder = os.path.join(data, "Resources", "Library")
    os.makedirs(folder, exist_ok=True)
    write_tool_bar_icons(folder)
    write_kind_icons(folder)
    write_folder_images(folder)

if __name__ == "__main__":
    main()
