#!/usr/bin/env python3
"""Draws the organizer's bar icons as SVG files.

Every button icon comes in four states drawn from one glyph: normal (dark
grey), disabled (light grey), hover (blue glyph on a light blue plate) and
pressed (near-black glyph on a grey plate). A state set is numbered as the
program loads it: the normal icon at n, disabled n + 1, hover n + 2 and
pressed n + 3. Single icons (the folder-combo marks) have one picture only.

Run from the repository root: python3 tools/bar-icons/make-bar-icons.py
"""

import os

NORMAL = "#5a5a5a"
DISABLED = "#bdbdbd"
HOVER = "#1f6fbf"
PRESSED = "#2f2f2f"
PLATE_HOVER = "#e3edf8"
PLATE_PRESSED = "#cfd6de"
PLATE_EDGE = "#9aa7b4"











def keyword_view(c):
    return (f'<path d="M4 5.5h6.5l6 6-5 5-6-6z" fill="none" stroke="{c}" stroke-width="1.4" stroke-linejoin="round"/>'
            f'<circle cx="7.5" cy="8.5" r="1.2" fill="{c}"/>')


def folder_view(c):
    return (f'<path d="M3.5 6h4.5l1.5 1.5h7v8.5h-13z" fill="none" stroke="{c}" stroke-width="1.4" stroke-linejoin="round"/>'
            f'<rect x="5.5" y="10" width="3" height="3" fill="{c}"/><rect x="10" y="10" width="3" height="3" fill="{c}"/>')



def button_set(glyph, width, height):
    """The normal, disabled, hover and pressed pictures of one button."""
    def plate(fill):
        return (f'<rect x="0.5" y="0.5" width="{width - 1}" height="{height - 1}" rx="3" '
                f'fill="{fill}" stroke="{PLATE_EDGE}"/>')
    return [glyph(NORMAL), glyph(DISABLED), plate(PLATE_HOVER) + glyph(HOVER), plate(PLATE_PRESSED) + glyph(PRESSED)]


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{body}</svg>\n')



# The photo bars' other buttons (add, turn, remove, sort, captions, list and
# large views, zoom steps, search mode) are the automatic layout's artwork,
# which the organizer shares.
SETS = [
    (544, 20, 20, keyword_view),
    (548, 20, 20, folder_view),
]




def all_folders(c):
    return (f'<path d="M3.5 3.5h3l1 1h5v6h-9z" fill="none" stroke="{c}" stroke-width="1"/>'
            f'<path d="M1.5 5.5h3l1 1h5v1" fill="none" stroke="{c}" stroke-width="1"/>'
            f'<path d="M1.5 5.5v7h2" fill="none" stroke="{c}" stroke-width="1"/>'
            f'<path d="M5.5 6.5h3l1 1h5v6.5h-9z" fill="{c}"/>')


def one_folder(c):
    return f'<path d="M1.5 3.5h4.5l1.5 1.5h7v8h-13z" fill="{c}"/><path d="M1.5 6.5h13" stroke="#ffffff" stroke-width="0.8"/>'


def favourite(c):
    return f'<path d="M8 1.5l1.9 4.1 4.5.5-3.3 3.1.9 4.5L8 11.5l-4 2.2.9-4.5L1.6 6.1l4.5-.5z" fill="{c}"/>'


SINGLE = [
    ("panes", 496, 16, 15, lambda: all_folders("#6a8fb5")),
    ("panes", 497, 16, 15, lambda: one_folder("#d9a53f")),
    ("panes", 498, 16, 15, lambda: favourite("#e0a30b")),
]


def main():
    written = []
    for base, width, height, glyph in SETS:
        for offset, body in enumerate(button_set(glyph, width, height)):
            path = os.path.join("resources", "organizer", f"{base + offset}.svg")
            with open(path, "w") as out:
                out.write(svg(width, height, body))
            written.append(path)
    for folder, number, width, height, draw in SINGLE:
        path = os.path.join("resources", folder, f"{number}.svg")
        with open(path, "w") as out:
            out.write(svg(width, height, draw()))
        written.append(path)
    print("\n".join(written))


if __name__ == "__main__":
    main()
