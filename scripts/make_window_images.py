#!/usr/bin/env python3
"""Draws the images of the main window's start-up and view hosts into data/Resources/.

    scripts/make_window_images.py [<data folder>]

- Install/splash.svg: the start-up splash, a 400 x 400 square drawn at the
  factor 1 (the splash renders it at its scaled size); the version number is
  a label over its top right corner, so the picture leaves that corner free.
- Property/icon_save_none.svg: the icon of the 2D view's "Save Image" button.

Every drawing is made here from the theme's default colours; run it after
changing one, then commit what changed.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

# The theme's default colours and the SVG frame of the style sheets' images.
from make_ui_images import ACCENT, BG_BASE, BORDER_LIGHT, HIGHLIGHT, TEXT, WHITE, svg  # noqa: E402
from make_ui_images import BG_POPUP as BG_DEEP  # noqa: E402


def shirt_front(cx, top, scale):
    """A flat shirt pattern piece, as the 2D window shows one: outline points in order."""
    points = [(-60, 0), (-25, -8), (0, 12), (25, -8), (60, 0), (100, 38), (78, 62), (52, 42),
              (52, 150), (-52, 150), (-52, 42), (-78, 62), (-100, 38)]
    return [(cx + x * scale, top + y * scale) for x, y in points]


def path_of(points):
    head = f"M{points[0][0]:.1f} {points[0][1]:.1f}"
    return head + "".join(f" L{x:.1f} {y:.1f}" for x, y in points[1:]) + " Z"


def splash():
    body = []
    body.append('<defs><linearGradient id="bg" x1="0" y1="0" x2="0" y2="1">'
                f'<stop offset="0" stop-color="{BG_BASE}"/><stop offset="1" stop-color="{BG_DEEP}"/>'
                '</linearGradient>'
                '<radialGradient id="glow" cx="0.5" cy="0.42" r="0.5">'
                f'<stop offset="0" stop-color="{ACCENT}" stop-opacity="0.22"/>'
                f'<stop offset="1" stop-color="{ACCENT}" stop-opacity="0"/></radialGradient></defs>')
    body.append(f'<rect x="0.5" y="0.5" width="399" height="399" rx="14" fill="url(#bg)" '
                f'stroke="{BORDER_LIGHT}"/>')
    body.append('<rect x="40" y="40" width="320" height="250" fill="url(#glow)"/>')
    # The flat piece (left) and its draped form (right), joined by a seam.
    flat = shirt_front(128, 92, 0.62)
    body.append(f'<path d="{path_of(flat)}" fill="none" stroke="{TEXT}" stroke-width="1.6"/>')
    body.append(f'<path d="{path_of(flat)}" fill="none" stroke="{TEXT}" stroke-width="0.8" '
                'stroke-dasharray="3 3" transform="translate(128 150) scale(0.9) translate(-128 -150)"/>')
    draped = shirt_front(272, 92, 0.62)
    wave = [(x + 3.0 * math.sin(y / 9.0), y) for x, y in draped]
    body.append(f'<path d="{path_of(wave)}" fill="{ACCENT}" fill-opacity="0.85" stroke="{HIGHLIGHT}" '
                'stroke-width="1.6" stroke-linejoin="round"/>')
    for i in range(5):
        y = 130 + i * 16
        body.append(f'<path d="M243 {y} Q272 {y + 6} 301 {y}" fill="none" stroke="{BG_DEEP}" '
                    'stroke-opacity="0.35" stroke-width="1.2"/>')
    # The seam between the two.
    body.append(f'<path d="M170 150 C195 128 205 172 230 150" fill="none" stroke="{HIGHLIGHT}" '
                'stroke-width="1.4" stroke-dasharray="4 3"/>')
    body.append(f'<circle cx="170" cy="150" r="3" fill="{HIGHLIGHT}"/>'
                f'<circle cx="230" cy="150" r="3" fill="{HIGHLIGHT}"/>')
    body.append(f'<text x="200" y="306" text-anchor="middle" font-family="DejaVu Sans, sans-serif" '
                f'font-size="40" font-weight="bold" fill="{WHITE}" letter-spacing="1">Quilvanix</text>')
    body.append(f'<text x="200" y="334" text-anchor="middle" font-family="DejaVu Sans, sans-serif" '
                f'font-size="13" fill="{TEXT}">Pattern design and cloth simulation</text>')
    body.append(f'<rect x="150" y="352" width="100" height="3" rx="1.5" fill="{ACCENT}"/>')
    return svg(400, 400, "".join(body))


def save_icon():
    body = (f'<path d="M2.5 2.5 H11 L13.5 5 V13.5 H2.5 Z" fill="none" stroke="{TEXT}" stroke-width="1.2" '
            'stroke-linejoin="round"/>'
            f'<rect x="5" y="2.5" width="5" height="3.5" fill="none" stroke="{TEXT}" stroke-width="1"/>'
            f'<rect x="4.5" y="8.5" width="7" height="5" fill="{TEXT}"/>')
    return svg(16, 16, body)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
    images = {
        "Resources/Install/splash.svg": splash(),
        "Resources/Property/icon_save_none.svg": save_icon(),
    }
    for name, data in images.items():
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
