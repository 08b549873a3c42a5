#!/usr/bin/env python3
"""Checks that the icons of the main window's actions can be told apart.

    check_toolbar_icons.py <form.ui> <Resources folder> [<expected faults>]

Reads every action's icon files from the form (":/Quilvanix/Resources/<path>")
and names, one a line:
- "same <file> <file>": two files of different actions with the same bytes in
  the plain state, so two tools look alike;
- "text <file>": an SVG icon with a text element or a font, which the
  toolkit draws with whatever font the machine has;
- "letters <file>": an icon whose marks are only strokes of the label stroke
  font (scripts/make_ui_images.py), a word where a picture belongs: in an
  SVG file every mark is a polyline of a glyph; in a PNG file the marks
  match a row of glyphs drawn over the tile;
- "missing <file>": a file the form names that is not there.

Without an expected list it fails on any fault; with one it fails unless
the faults are exactly those listed.
"""

import math
import os
import re
import struct
import sys
import xml.etree.ElementTree as ElementTree
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))

from make_ui_images import GLYPHS, LETTER_GAP  # noqa: E402

PREFIX = ":/Quilvanix/Resources/"
PLAIN = "normaloff"


def form_icons(form):
    """{action: {state: path}} of every action with an icon."""
    icons = {}
    for action in ElementTree.parse(form).getroot().iter("action"):
        for iconset in action.iter("iconset"):
            for state in iconset:
                text = (state.text or "").strip()
                if text.startswith(PREFIX):
                    icons.setdefault(action.get("name"), {})[state.tag] = text[len(PREFIX):]
    return icons


def same_plain_icons(icons, resources):
    """Pairs of distinct plain-state files of different actions with equal bytes."""
    by_bytes = {}
    for action, states in sorted(icons.items()):
        path = states.get(PLAIN)
        full = os.path.join(resources, path) if path else None
        if full and os.path.isfile(full):
            with open(full, "rb") as image:
                by_bytes.setdefault(image.read(), {}).setdefault(path, set()).add(action)
    faults = []
    for paths in by_bytes.values():
        names = sorted(paths)
        for i, first in enumerate(names):
            for second in names[i + 1:]:
                if paths[first] != paths[second]:
                    faults.append(f"same {first} {second}")
    return faults


def polyline(d):
    """The points of a path of M and L commands only; None for any other path."""
    if re.search(r"[^MLZ0-9eE.\-\s,]", d):
        return None
    numbers = [float(n) for n in re.findall(r"-?[0-9.]+(?:[eE]-?[0-9]+)?", d)]
    if len(numbers) < 4 or len(numbers) % 2:
        return None
    return list(zip(numbers[::2], numbers[1::2])), "Z" in d


def is_glyph_stroke(points):
    """Whether the polyline is a stroke of the label font, at some size and place."""
    for _, strokes in GLYPHS.values():
        for glyph in strokes:
            if len(glyph) != len(points):
                continue
            gx, gy = glyph[-1][0] - glyph[0][0], glyph[-1][1] - glyph[0][1]
            px, py = points[-1][0] - points[0][0], points[-1][1] - points[0][1]
            if abs(gx) + abs(gy) < 1e-9:
                gx, gy = glyph[1][0] - glyph[0][0], glyph[1][1] - glyph[0][1]
                px, py = points[1][0] - points[0][0], points[1][1] - points[0][1]
            glyph_length, length = math.hypot(gx, gy), math.hypot(px, py)
            if glyph_length < 1e-9 or length < 1e-9:
                continue
            unit = length / glyph_length
            ox, oy = points[0][0] - glyph[0][0] * unit, points[0][1] - glyph[0][1] * unit
            tolerance = 0.02 + 0.01 * unit
            if all(math.hypot(ox + g[0] * unit - p[0], oy + g[1] * unit - p[1]) <= tolerance
                   for g, p in zip(glyph, points)):
                return True
    return False


def backdrop(element, width, height):
    """The tile the icon lies on, or the thin stripe of its window's colour."""
    if element.tag.split("}")[-1] != "rect":
        return False
    w, h = float(element.get("width", 0)), float(element.get("height", 0))
    return (w >= width * 0.8 and h >= height * 0.8) or h <= 2.0


def svg_faults(path, content):
    if re.search(rb"<(?:\w+:)?(?:text|tspan|textPath|font)\b|font-family", content):
        return [f"text {path}"]
    root = ElementTree.fromstring(content)
    width = float(re.sub(r"[a-z]+$", "", root.get("width", "24")))
    height = float(re.sub(r"[a-z]+$", "", root.get("height", "24")))
    marks = [e for e in root.iter() if e is not root and e.tag.split("}")[-1] not in ("g", "defs", "title", "desc")
             and not backdrop(e, width, height)]
    if not marks:
        return []
    for mark in marks:
        if mark.tag.split("}")[-1] != "path" or mark.get("fill", "none") != "none":
            return []
        line = polyline(mark.get("d", ""))
        if line is None or line[1] or not is_glyph_stroke(line[0]):
            return []
    return [f"letters {path}"]


def decode_png(content):
    """(width, height, rows of RGBA tuples) of an 8-bit, non-interlaced PNG; None for any other."""
    if not content.startswith(b"\x89PNG\r\n\x1a\n"):
        return None
    at, header, data = 8, None, b""
    while at + 8 <= len(content):
        length, kind = struct.unpack(">I4s", content[at:at + 8])
        body = content[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            data += body
        at += 12 + length
    if header is None:
        return None
    width, height, depth, colour, _, _, interlace = header
    channels = {6: 4, 2: 3, 4: 2, 0: 1}.get(colour)
    if depth != 8 or interlace or channels is None:
        return None
    raw = zlib.decompress(data)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - corner
                near = min((abs(guess - left), left), (abs(guess - up), up), (abs(guess - corner), corner),
                           key=lambda pair: pair[0])
                line[i] = (line[i] + near[1]) & 0xFF
        previous = line
        pixels = []
        for x in range(width):
            value = line[x * channels:(x + 1) * channels]
            if channels == 4:
                pixels.append(tuple(value))
            elif channels == 3:
                pixels.append((*value, 255))
            elif channels == 2:
                pixels.append((value[0], value[0], value[0], value[1]))
            else:
                pixels.append((value[0], value[0], value[0], 255))
        rows.append(pixels)
    return width, height, rows


def ink_coverage(rows, box):
    """{(x, y): 0..1} of the pixels of the box that differ from the tile, by how far they are from its colour."""
    x0, y0, x1, y1 = box
    counts = {}
    for y in range(y0, y1):
        for x in range(x0, x1):
            counts[rows[y][x]] = counts.get(rows[y][x], 0) + 1
    tile = max(counts, key=counts.get)

    def distance(colour):
        return math.sqrt(sum((a - b) ** 2 for a, b in zip(colour, tile)))
    far = max(distance(colour) for colour in counts)
    if far < 40:
        return {}
    return {(x, y): min(1.0, distance(rows[y][x]) / far) for y in range(y0, y1) for x in range(x0, x1)
            if distance(rows[y][x]) > 0.12 * far}


SAMPLES = [(i + 0.5) / 4 for i in range(4)]


def stroke_coverage(segments, half, area):
    """{(x, y): 0..1} of the pixels the round-capped strokes cover, sampled 4 by 4."""
    out = {}
    for x, y in area:
        hits = 0
        for sx in SAMPLES:
            for sy in SAMPLES:
                px, py = x + sx, y + sy
                for (ax, ay), (bx, by) in segments:
                    dx, dy = bx - ax, by - ay
                    length = dx * dx + dy * dy
                    t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length))
                    if (px - ax - t * dx) ** 2 + (py - ay - t * dy) ** 2 <= half * half:
                        hits += 1
                        break
        if hits:
            out[(x, y)] = hits / 16
    return out


def mismatch(seen, drawn, columns):
    """How unlike the two coverages are over the columns: 0 alike, 1 apart."""
    keys = {k for k in list(seen) + list(drawn) if columns[0] <= k[0] < columns[1]}
    total = sum(max(seen.get(k, 0), drawn.get(k, 0)) for k in keys)
    return sum(abs(seen.get(k, 0) - drawn.get(k, 0)) for k in keys) / total if total else 1.0


def stroke_width_of(seen):
    """The width of the strokes: the coverage across a typical short run of a row."""
    runs = []
    for (x, y), value in seen.items():
        if (x - 1, y) in seen:
            continue
        total, at = 0.0, x
        while (at, y) in seen:
            total += seen[(at, y)]
            at += 1
        runs.append(total)
    runs.sort()
    return runs[len(runs) // 4] if runs else 0.0


def edges(seen):
    """Where the marks begin and end, to a part of a pixel: left, top, right, bottom."""
    xs = [x for x, _ in seen]
    ys = [y for _, y in seen]
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)

    def most(keys):
        return max(seen[k] for k in keys)
    return (x0 + 1 - most([k for k in seen if k[0] == x0]), y0 + 1 - most([k for k in seen if k[1] == y0]),
            x1 + most([k for k in seen if k[0] == x1]), y1 + most([k for k in seen if k[1] == y1]))


def raster_letters(rows, width, height):
    """Whether the marks inside the tile are a row of glyphs of the label font."""
    seen = ink_coverage(rows, (3, 3, width - 3, height - 6))
    if len(seen) < 6:
        return False
    stroke_width = stroke_width_of(seen)
    left, top, right, bottom = edges(seen)
    half = stroke_width / 2
    cap = bottom - top - stroke_width
    if stroke_width < 0.5 or cap < 3:
        return False
    unit = cap / 6
    columns = (int(left), int(math.ceil(right)))
    rows_span = range(int(top), int(math.ceil(bottom)))
    glyphs = [(name, advance, strokes) for name, (advance, strokes) in GLYPHS.items() if strokes]
    # Each state: (mismatch so far, next letter's x, coverage drawn); the
    # best three go on to the next letter.
    beam, finished = [(0.0, left + half, {})], []
    while beam:
        grown = []
        for _, x, drawn in beam:
            for _, advance, strokes in glyphs:
                end = x + advance * unit + half
                if end > right + 0.6:
                    continue
                segments = [((x + a[0] * unit, top + half + a[1] * unit), (x + b[0] * unit, top + half + b[1] * unit))
                            for stroke in strokes for a, b in zip(stroke, stroke[1:])]
                area = [(px, py) for px in range(int(x - half), int(math.ceil(end))) for py in rows_span]
                both = dict(drawn)
                for key, value in stroke_coverage(segments, half, area).items():
                    both[key] = max(both.get(key, 0), value)
                grown.append((mismatch(seen, both, (columns[0], int(math.ceil(end)))),
                              end - half + LETTER_GAP * unit, both))
                if end > right - 0.6:
                    finished.append(mismatch(seen, both, columns))
        beam = sorted(grown, key=lambda state: state[0])[:3]
    return bool(finished) and min(finished) < 0.3


def faults(form, resources):
    icons = form_icons(form)
    found = same_plain_icons(icons, resources)
    for path in sorted({p for states in icons.values() for p in states.values()}):
        full = os.path.join(resources, path)
        if not os.path.isfile(full):
            found.append(f"missing {path}")
            continue
        with open(full, "rb") as image:
            content = image.read()
        if path.endswith(".svg"):
            found += svg_faults(path, content)
        elif path.endswith(".png"):
            decoded = decode_png(content)
            if decoded is not None and raster_letters(decoded[2], decoded[0], decoded[1]):
                found.append(f"letters {path}")
    return found


def main():
    if len(sys.argv) not in (3, 4):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    found = faults(sys.argv[1], sys.argv[2])
    for fault in found:
        print(fault)
    if len(sys.argv) == 4:
        with open(sys.argv[3], encoding="utf-8") as listed:
            expected = [line.strip() for line in listed if line.strip() and not line.startswith("#")]
        if sorted(found) != sorted(expected):
            print("expected:\n  " + "\n  ".join(sorted(expected)), file=sys.stderr)
            return 1
        return 0
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
