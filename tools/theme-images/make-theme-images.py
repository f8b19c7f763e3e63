#!/usr/bin/env python3
"""Draws the theme's PNG image strips into resources/theme/png/.

The pictures are plain geometric shapes in the theme's greys, so they are
written here pixel by pixel with nothing but the standard library. Strips
taller than wide stack their frames from the top, wider ones from the left.
Images whose style element names a transparent key use magenta (255, 0, 255)
where nothing is drawn; the others use alpha.

Run from the repository root: python3 tools/theme-images/make-theme-images.py
"""

import os
import struct
import zlib

MAGENTA = (255, 0, 255, 255)
CLEAR = (0, 0, 0, 0)
OUT = os.path.join("resources", "theme", "png")
PREFIX = "QVX_IDB_OFFICE2007_"


class Canvas:
    def __init__(self, width, height, background):
        self.width = width
        self.height = height
        if len(background) == 3:
            background = background + (255,)
        self.pixels = [[background] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour if len(colour) == 4 else colour + (255,)

    def fill(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.put(x, y, colour)

    def gradient(self, x0, y0, x1, y1, top, bottom):
        span = max(1, y1 - y0 - 1)
        for y in range(y0, y1):
            t = (y - y0) / span
            c = tuple(round(a + (b - a) * t) for a, b in zip(top, bottom))
            for x in range(x0, x1):
                self.put(x, y, c)

    def frame(self, x0, y0, x1, y1, colour):
        for x in range(x0, x1):
            self.put(x, y0, colour)
            self.put(x, y1 - 1, colour)
        for y in range(y0, y1):
            self.put(x0, y, colour)
            self.put(x1 - 1, y, colour)

    def round_corners(self, x0, y0, x1, y1, outside):
        for x, y in ((x0, y0), (x1 - 1, y0), (x0, y1 - 1), (x1 - 1, y1 - 1)):
            self.put(x, y, outside)

    def write(self, name):
        raw = b"".join(b"\x00" + b"".join(struct.pack("4B", *p) for p in row) for row in self.pixels)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        with open(os.path.join(OUT, PREFIX + name + ".png"), "wb") as f:
            f.write(png)


def frames(canvas, count, fw, fh):
    """Origins of the frames of a strip, stacked by its shape."""
    if canvas.height > canvas.width or (canvas.height == canvas.width and fh < canvas.height):
        return [(0, i * fh) for i in range(count)]
    return [(i * fw, 0) for i in range(count)]


# Button looks by frame: checked and disabled, highlighted, pressed, checked,
# checked and highlighted. (border, top of fill, bottom of fill)
BUTTON_LOOKS = [
    ((204, 204, 204), (238, 238, 238), (222, 222, 222)),
    ((102, 102, 102), (255, 255, 255), (204, 204, 204)),
    ((50, 50, 50), (178, 178, 178), (230, 230, 230)),
    ((88, 88, 88), (251, 230, 148), (238, 149, 21)),
    ((50, 50, 50), (255, 240, 180), (245, 180, 60)),
]


def button_strip(name, fw, fh, looks=BUTTON_LOOKS, outside=CLEAR):
    c = Canvas(fw, fh * len(looks), outside)
    for (x, y), (border, top, bottom) in zip(frames(c, len(looks), fw, fh), looks):
        c.gradient(x + 1, y + 1, x + fw - 1, y + fh - 1, top, bottom)
        c.frame(x, y, x + fw, y + fh, border)
        c.round_corners(x, y, x + fw, y + fh, outside)
    c.write(name)


def border_box(name, side, border, inside, outside):
    c = Canvas(7, 7, inside)
    for i in range(side):
        c.frame(i, i, 7 - i, 7 - i, border)
    c.round_corners(0, 0, 7, 7, outside)
    c.write(name)


def gripper():
    c = Canvas(4, 4, MAGENTA)
    c.fill(1, 1, 3, 3, (255, 255, 255))
    c.fill(0, 0, 2, 2, (102, 102, 102))
    c.write("GRIPPER")


def tear():
    c = Canvas(35, 3, MAGENTA)
    for x in range(1, 34, 2):
        c.put(x, 1, (102, 102, 102))
    c.write("TEAR")


def marker(name, glyph):
    c = Canvas(10, 28, CLEAR)
    for index, colour in enumerate(((0, 0, 0), (153, 153, 153))):
        for x, y in glyph:
            c.put(x, y + index * 14, colour)
    c.write(name)


CHECK = [(1, 7), (2, 8), (3, 9), (4, 8), (5, 7), (6, 6), (7, 5), (8, 4),
         (1, 6), (2, 7), (3, 8), (4, 7), (5, 6), (6, 5), (7, 4), (8, 3)]
RADIO = [(x, y) for x in range(3, 7) for y in range(5, 9) if not (x in (3, 6) and y in (5, 8))]


def menu_item_back():
    c = Canvas(22, 44, CLEAR)
    for index, (border, fill) in enumerate((((190, 202, 223), (230, 230, 230)), ((153, 153, 153), (204, 204, 204)))):
        y = index * 22
        c.fill(1, y + 1, 21, y + 21, fill)
        c.frame(0, y, 22, y + 22, border)
        c.round_corners(0, y, 22, y + 22, CLEAR)
    c.write("MENU_ITEM_BACK")


def menu_button(name, border, top, bottom):
    c = Canvas(55, 22, CLEAR)
    c.gradient(1, 1, 54, 21, top, bottom)
    c.frame(0, 0, 55, 22, border)
    c.round_corners(0, 0, 55, 22, CLEAR)
    c.write(name)


def scroll_button():
    c = Canvas(30, 24, CLEAR)
    for index, fill in enumerate(((222, 222, 222), (204, 204, 204))):
        y = index * 12
        c.fill(0, y, 30, y + 12, fill)
        c.frame(0, y, 30, y + 12, (153, 153, 153))
    c.write("MENU_BTN_SCROLL_T")


def resize_bar():
    c = Canvas(3, 11, CLEAR)
    c.gradient(0, 0, 3, 11, (230, 230, 230), (204, 204, 204))
    c.fill(0, 0, 3, 1, (153, 153, 153))
    c.write("POPUPMENU_RESIZEBAR")
    # Grip dots towards the bottom right corner; the top variant mirrors them.
    for name, flip in (("POPUPMENU_RESIZEBAR_ICON_HV", False), ("POPUPMENU_RESIZEBAR_ICON_HVT", True)):
        c = Canvas(9, 8, MAGENTA)
        for i in range(3):
            for j in range(i + 1):
                y = 1 + 3 * i - (0 if not flip else 0)
                c.put(7 - 3 * j, 7 - y if flip else y, (102, 102, 102))
        c.write(name)
    c = Canvas(15, 3, MAGENTA)
    for x in range(3, 12, 3):
        c.put(x, 1, (102, 102, 102))
    c.write("POPUPMENU_RESIZEBAR_ICON_V")


def status_bar():
    for name, tops in (("STATUSBAR_BACK", ((238, 238, 238), (222, 222, 222))),
                       ("STATUSBAR_BACK_EXT", ((222, 222, 222), (204, 204, 204)))):
        c = Canvas(70, 23, CLEAR)
        for index, top in enumerate(tops):
            x = index * 35
            c.gradient(x, 0, x + 35, 23, top, (204, 204, 204))
            c.fill(x, 0, x + 35, 1, (153, 153, 153))
        c.write(name)
    c = Canvas(2, 20, CLEAR)
    c.fill(0, 0, 1, 20, (153, 153, 153))
    c.fill(1, 0, 2, 20, (255, 255, 255))
    c.write("STATUSBAR_PANEBORDER")
    c = Canvas(11, 11, CLEAR)
    for i in range(3):
        for j in range(i + 1):
            c.fill(8 - 3 * j, 2 + 3 * i, 10 - 3 * j, 4 + 3 * i, (102, 102, 102))
    c.write("STATUSBAR_SIZEBOX")


def tabs():
    looks = [((153, 153, 153), (230, 230, 230), (204, 204, 204)),
             ((102, 102, 102), (255, 255, 255), (222, 222, 222)),
             ((102, 102, 102), (255, 255, 255), (255, 255, 255)),
             ((102, 102, 102), (255, 255, 255), (240, 240, 240)),
             ((204, 204, 204), (238, 238, 238), (238, 238, 238))]
    c = Canvas(72, 125, CLEAR)
    for index, (border, top, bottom) in enumerate(looks):
        y = index * 25
        c.gradient(1, y + 1, 71, y + 25, top, bottom)
        c.frame(0, y, 72, y + 26, border)
        c.put(0, y, CLEAR)
        c.put(71, y, CLEAR)
    c.write("TAB_3D")
    c = Canvas(72, 15, MAGENTA)
    for index, fill in enumerate(((255, 255, 255), (240, 242, 246), (222, 222, 222))):
        x = index * 24
        for y in range(15):
            inset = y // 4
            c.fill(x + inset, y, x + 24 - inset, y + 1, fill)
            c.put(x + inset, y, (136, 157, 194))
            c.put(x + 23 - inset, y, (136, 157, 194))
        c.fill(x + 3, 14, x + 21, 15, (136, 157, 194))
    c.write("TAB_FLAT")


def main():
    os.makedirs(OUT, exist_ok=True)
    button_strip("TOOLBAR_BTN", 24, 24)
    button_strip("TOOLBAR_BTN_TOOLBAR", 32, 32)
    button_strip("TOOLBAR_BTN_KAKUCCHOU", 37, 26)
    button_strip("TOOLBAR_BTN_DOCKING", 24, 24)
    button_strip("MENUBAR_BTN", 22, 20, BUTTON_LOOKS[1:3], MAGENTA)
    border_box("TOOLBAR_BORDER", 1, (102, 102, 102), (222, 222, 222), CLEAR)
    border_box("POPUPMENU_BORDER", 2, (102, 102, 102), (222, 222, 222), MAGENTA)
    gripper()
    tear()
    menu_item_back()
    marker("MENU_ITEM_MARKER_C", CHECK)
    marker("MENU_ITEM_MARKER_R", RADIO)
    menu_button("MENU_BTN", (102, 102, 102), (255, 255, 255), (204, 204, 204))
    menu_button("MENU_BTN_DISABLED", (204, 204, 204), (238, 238, 238), (238, 238, 238))
    scroll_button()
    resize_bar()
    status_bar()
    tabs()


if __name__ == "__main__":
    main()
