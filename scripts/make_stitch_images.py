#!/usr/bin/env python3
"""Draws the default stitch pictures into data/Preset/Sewing/Topstitch_Image/Tz/.

    scripts/make_stitch_images.py [<data folder>]

A new stitch takes "None_0956821e_tz.png" as its texture; a stitch record
whose picture is missing falls back to "Basic.png". Each picture is one
stitch of thread, drawn in light grey on a transparent ground so that the
stitch material's colour tints it; the stitch band repeats it along the line.
Run it after changing a drawing here, then commit what changed.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_ui_images import png, write_data_images  # noqa: E402

WIDTH = 64
HEIGHT = 16


def thread(twists, margin):
    """One stitch: a capsule across the picture, lit from above, with the
    thread's twist as faint diagonal grooves."""
    half = (HEIGHT - 2 * margin) / 2.0
    cy = HEIGHT / 2.0
    x0 = margin + half
    x1 = WIDTH - margin - half

    def pixel(x, y):
        px = x + 0.5
        py = y + 0.5
        cx = min(max(px, x0), x1)
        d = math.hypot(px - cx, py - cy)
        coverage = min(max(half - d + 0.5, 0.0), 1.0)
        if coverage <= 0.0:
            return (0, 0, 0, 0)
        # Round across the thread: brightest along its upper third.
        across = (py - cy) / half
        light = 0.55 + 0.45 * math.cos(min(abs(across + 0.3), 1.0) * math.pi / 2)
        if twists > 0:
            phase = (px + (py - cy)) * twists * 2 * math.pi / (x1 - x0 + 2 * half)
            light *= 0.85 + 0.15 * math.cos(phase)
        value = int(round(255 * min(light, 1.0)))
        return (value, value, value, int(round(255 * coverage)))

    return png(WIDTH, HEIGHT, pixel)


def images():
    return {
        "None_0956821e_tz.png": thread(twists=6, margin=2),
        "Basic.png": thread(twists=6, margin=2),
    }


def main():
    return write_data_images(images(), "Preset", "Sewing", "Topstitch_Image", "Tz")


if __name__ == "__main__":
    sys.exit(main())
