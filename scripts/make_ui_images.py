#!/usr/bin/env python3
"""Draws the images of the widget style sheets into data/Resources/.

    scripts/make_ui_images.py [<data folder>]

The style sheets name them as ":/Quilvanix/Resources/<group>/<file>"; the
build compiles data/Resources into the program's resources. Run it after
changing a drawing here, then commit what changed. Every image is drawn from
the theme's default colours; nothing is copied from elsewhere.
"""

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
        "ui_control_hor_bg.svg": bar(True, BORDER_LIGHT),
        "ui_control_hor_point.svg": handle(),
        "ui_control_ver_bar_1.svg": bar(False, ACCENT),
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
    return {"Common": common, "Popup": popup, "Property": property_}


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
