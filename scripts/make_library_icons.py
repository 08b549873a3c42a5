#!/usr/bin/env python3
"""Draws the buttons of the asset browser's tool bar into data/Resources/Library/.

    scripts/make_library_icons.py [<data folder>]

The tool bar names them as ":/Quilvanix/Resources/Library/<name>_none.svg"
(the normal state, grey) and "<name>_over.svg" (active and selected, bright).
Each is a pictogram on a transparent 18 by 18 field, as the buttons are
auto-raised. Run it after changing a drawing here, then commit what changed.
"""

import os
import sys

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


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
    folder = os.path.join(data, "Resources", "Library")
    os.makedirs(folder, exist_ok=True)
    for name, body in PICTOGRAMS.items():
        for ending, colour in COLOURS.items():
            svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="18" height="18" viewBox="0 0 18 18">'
                   + body.format(c=colour) + "</svg>\n")
            with open(os.path.join(folder, name + ending + ".svg"), "w", encoding="utf-8") as out:
                out.write(svg)


if __name__ == "__main__":
    main()
