#!/usr/bin/env python3
"""Checks that the icons of the main window's actions can be told apart.

    check_toolbar_icons.py <form.ui> <Resources folder> [<expected faults>]

Reads every action's icon files from the form (":/Quilvanix/Resources/<path>")
and names, one a line:
- "same <file> <file>": two files of different actions with the same bytes in
  the plain state, so two tools look alike;
- "text <file>": an SVG icon with a text element or a font, which the
  toolkit draws with whatever font the machine has;
- "letters <file>": an SVG icon whose marks are only strokes of the label
  stroke font (scripts/make_ui_images.py): a word where a picture belongs;
- "missing <file>": a file the form names that is not there.

Without an expected list it fails on any fault; with one it fails unless
the faults are exactly those listed.
"""

import math
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))

from make_ui_images import GLYPHS  # noqa: E402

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


def faults(form, resources):
    icons = form_icons(form)
    found = same_plain_icons(icons, resources)
    for path in sorted({p for states in icons.values() for p in states.values()}):
        full = os.path.join(resources, path)
        if not os.path.isfile(full):
            found.append(f"missing {path}")
            continue
        if path.endswith(".svg"):
            with open(full, "rb") as image:
                found += svg_faults(path, image.read())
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
