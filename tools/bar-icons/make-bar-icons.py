#!/usr/bin/env python3
"""Draws the organizer's bar icons as SVG files.

Every button icon comes in four states drawn from one glyph: normal (dark
grey), disabled (light grey), hover (blue glyph on a light blue plate) and
pressed (near-black glyph on a grey plate). A state set is numbered as the
program loads it: the normal icon at n, disabled n + 1, hover n + 2 and
pressed n + 3. Single icons (the zoom steps, the search-mode button and the
folder-combo marks) have one picture only.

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


def photo(c, x, y, w, h):
    """A small picture: frame, hill and sun."""
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="1" fill="none" stroke="{c}" stroke-width="1.4"/>'
            f'<path d="M{x + 1.5} {y + h - 1.5}l{w * 0.3} {-h * 0.4} {w * 0.2} {h * 0.25} '
            f'{w * 0.15} {-h * 0.15} {w * 0.25 - 1.5} {h * 0.3 - 0.2}z" fill="{c}"/>'
            f'<circle cx="{x + w * 0.72}" cy="{y + h * 0.3}" r="1.2" fill="{c}"/>')


def plus(c, cx, cy, r=3.5):
    return (f'<circle cx="{cx}" cy="{cy}" r="{r + 1.2}" fill="#ffffff" stroke="{c}" stroke-width="1"/>'
            f'<path d="M{cx - r + 1} {cy}h{2 * r - 2}M{cx} {cy - r + 1}v{2 * r - 2}" stroke="{c}" stroke-width="1.6"/>')


def add_folder(c):
    return (f'<path d="M5 7.5h6l2 2h9.5v10H5z" fill="none" stroke="{c}" stroke-width="1.5" stroke-linejoin="round"/>'
            f'<path d="M5 11.5h17.5" stroke="{c}" stroke-width="1.2"/>' + plus(c, 24.5, 8, 3.2))


def add_files(c):
    return photo(c, 5, 8, 15, 11) + plus(c, 23, 8, 3.2)


def rotate(c, left):
    # An open circle with an arrow head at its start, turning the given way.
    arc = '<path d="M9 16a5.5 5.5 0 1 0 0-7" fill="none" stroke="{c}" stroke-width="1.7"/>' \
          '<path d="M6 6.5l4 0.4-1.3 3.7z" fill="{c}"/>'
    body = arc.format(c=c)
    if not left:
        body = f'<g transform="translate(26 0) scale(-1 1)">{body}</g>'
    return body.replace('"M9 16', '"M9 16')


def remove(c):
    return (photo(c, 5, 6, 13, 10) +
            f'<circle cx="18" cy="16.5" r="4.6" fill="#ffffff" stroke="{c}" stroke-width="1"/>'
            f'<path d="M16 14.5l4 4M20 14.5l-4 4" stroke="{c}" stroke-width="1.5"/>')


def sort(c, ascending):
    bars = (f'<rect x="14" y="6" width="3" height="1.6" fill="{c}"/>'
            f'<rect x="14" y="10" width="5" height="1.6" fill="{c}"/>'
            f'<rect x="14" y="14" width="7" height="1.6" fill="{c}"/>'
            f'<rect x="14" y="18" width="9" height="1.6" fill="{c}"/>')
    if ascending:
        arrow = f'<path d="M8 19V7" stroke="{c}" stroke-width="1.6"/><path d="M4.5 9.5L8 5l3.5 4.5z" fill="{c}"/>'
    else:
        arrow = f'<path d="M8 5v12" stroke="{c}" stroke-width="1.6"/><path d="M4.5 14.5L8 19l3.5-4.5z" fill="{c}"/>'
    return arrow + bars


def captions(c, shown):
    body = photo(c, 8, 3, 14, 11)
    if shown:
        body += (f'<path d="M8 17.5h14M10 20.5h10" stroke="{c}" stroke-width="1.4"/>'
                 f'<text x="26" y="14" font-family="sans-serif" font-size="9" font-weight="bold" fill="{c}">Aa</text>')
    else:
        body += (f'<path d="M8 17.5h14M10 20.5h10" stroke="{c}" stroke-width="1.2" stroke-dasharray="1.5 1.5"/>'
                 f'<text x="26" y="14" font-family="sans-serif" font-size="9" fill="{c}" opacity="0.6">Aa</text>'
                 f'<path d="M25.5 6.5l11 9" stroke="{c}" stroke-width="1.2"/>')
    return body


def list_view(c):
    cells = ''.join(f'<rect x="{4 + 4.5 * i}" y="{4 + 4.5 * j}" width="3.2" height="3.2" fill="{c}"/>'
                    for i in range(3) for j in range(3))
    return cells


def keyword_view(c):
    return (f'<path d="M4 5.5h6.5l6 6-5 5-6-6z" fill="none" stroke="{c}" stroke-width="1.4" stroke-linejoin="round"/>'
            f'<circle cx="7.5" cy="8.5" r="1.2" fill="{c}"/>')


def folder_view(c):
    return (f'<path d="M3.5 6h4.5l1.5 1.5h7v8.5h-13z" fill="none" stroke="{c}" stroke-width="1.4" stroke-linejoin="round"/>'
            f'<rect x="5.5" y="10" width="3" height="3" fill="{c}"/><rect x="10" y="10" width="3" height="3" fill="{c}"/>')


def large_view(c):
    return photo(c, 3.5, 4.5, 13, 11)


def button_set(glyph, width, height):
    """The normal, disabled, hover and pressed pictures of one button."""
    def plate(fill):
        return (f'<rect x="0.5" y="0.5" width="{width - 1}" height="{height - 1}" rx="3" '
                f'fill="{fill}" stroke="{PLATE_EDGE}"/>')
    return [glyph(NORMAL), glyph(DISABLED), plate(PLATE_HOVER) + glyph(HOVER), plate(PLATE_PRESSED) + glyph(PRESSED)]


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{body}</svg>\n')


def scaled(glyph, width, height, base_w, base_h):
    return lambda c: f'<g transform="scale({width / base_w} {height / base_h})">{glyph(c)}</g>'


SETS = [
    (558, 32, 24, add_folder),
    (562, 32, 24, add_files),
    (566, 26, 24, lambda c: rotate(c, True)),
    (570, 26, 24, lambda c: rotate(c, False)),
    (574, 26, 24, remove),
    (665, 26, 24, lambda c: sort(c, False)),
    (578, 26, 24, lambda c: sort(c, True)),
    (582, 40, 24, lambda c: captions(c, False)),
    (586, 40, 24, lambda c: captions(c, True)),
    (540, 20, 20, list_view),
    (544, 20, 20, keyword_view),
    (548, 20, 20, folder_view),
    (552, 20, 20, large_view),
]


def zoom(c, larger):
    size = 10 if larger else 6
    offset = (18 - size) / 2
    return f'<rect x="{offset}" y="{offset}" width="{size}" height="{size}" fill="none" stroke="{c}" stroke-width="1.4"/>' + \
        (f'<path d="M7 9h4M9 7v4" stroke="{c}" stroke-width="1.2"/>' if larger else '')


def search_mode(c):
    return (f'<circle cx="6.5" cy="6.5" r="3.8" fill="none" stroke="{c}" stroke-width="1.5"/>'
            f'<path d="M9.3 9.3l3.4 3.4" stroke="{c}" stroke-width="1.8" stroke-linecap="round"/>'
            f'<path d="M11 2.5h4l-2 2.5z" fill="{c}"/>')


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
    ("organizer", 622, 18, 18, lambda: zoom(NORMAL, True)),
    ("organizer", 623, 18, 18, lambda: zoom(NORMAL, False)),
    ("organizer", 639, 16, 16, lambda: search_mode(NORMAL)),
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
