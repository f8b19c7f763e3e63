#!/usr/bin/env python3
"""Writes the demo data under data/: the definition tree data/Data/root/
(offices, languages, character sets, the book index and the files of each
product) and the installed materials (sloppy borders, masks, boards,
illustrations and the effect presets under data/UserData/).

The definition files are written with an empty checksum; stamp them
afterwards with the checksum tool:

  python3 tools/demo-data/make-demo-data.py
  build/default/bin/qvx-checksum data/Data/root/*.xml

Then write the preset page of every white base (Data/root/Preset/, one
page-data file each, made by the program's own page-data export from a new
book of the demo catalogue) with the preset tool, which reads the stamped
files; it writes the same bytes each time:

  build/default/bin/make-preset-pages data

Pictures are plain shapes written pixel by pixel with the standard library
(PNG, and baseline JPEG for the sloppy borders' frame images), so the script
needs nothing but Python. Run it from the repository root.
"""

import math
import os
import random
import struct
import zlib

DATA = "data"
ROOT = os.path.join(DATA, "Data", "root")
DPI = 300


def px(mm):
    return int(round(mm / 25.4 * DPI))


def write_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def definition(name, root, body, ident, version="1"):
    """A checksummed definition file: declaration on the first line, the
    root element with its checksum attribute on the second."""
    text = ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<{root} id="{ident}" version="{version}" checksum="">\n{body}</{root}>\n')
    write_text(os.path.join(ROOT, name), text)


# ---------------------------------------------------------------------------
# Products. Values are what product keys store; texts live in the charsets.

BOOK_TYPES = [("SC", "Softcover"), ("HC", "Hardcover"), ("LF", "Lay-flat")]
SIZES = {"SC": ["A4"], "HC": ["S21"], "LF": ["S21"]}
PAGES = {"SC": ["24"], "HC": ["24", "40"], "LF": ["20"]}
FINISHES = {"SC": ["matte"], "HC": ["matte", "gloss"], "LF": ["matte"]}

TEXTS_EN = {
    "office": {"T1": "Demo print service (mm)", "T2": "Demo print service (inch)"},
    "language": {"EN": "English", "JA": "Japanese (日本語)"},
    "booktype": {"SC": "Softcover", "HC": "Hardcover", "LF": "Lay-flat book"},
    "size": {"A4": "A4 portrait (210 x 297 mm)", "S21": "Square 21 x 21 cm"},
    "page": {"20": "20 pages", "24": "24 pages", "40": "40 pages"},
    "finish": {"matte": "Matte", "gloss": "Gloss"},
    "colorspace": {"sRGB": "sRGB"},
    "cover": {"SC": "Cover", "HC": "Cover", "LF": "Cover"},
}
TEXTS_JA = {
    "office": {"T1": "デモ印刷サービス (mm)", "T2": "デモ印刷サービス (インチ)"},
    "language": {"EN": "English (英語)", "JA": "日本語"},
    "booktype": {"SC": "ソフトカバー", "HC": "ハードカバー", "LF": "フラット製本"},
    "size": {"A4": "A4 縦 (210 x 297 mm)", "S21": "正方形 21 x 21 cm"},
    "page": {"20": "20 ページ", "24": "24 ページ", "40": "40 ページ"},
    "finish": {"matte": "マット", "gloss": "光沢"},
    "colorspace": {"sRGB": "sRGB"},
    "cover": {"SC": "表紙", "HC": "表紙", "LF": "表紙"},
}
SINGLE_EN = {
    "page_title": "Page",
    "spread_title": "Spread",
    "cover_title": "Cover",
    "bookopen_LF": "Lay-flat pages open without a gutter: keep faces away from the middle of a spread.",
    "order_title": "Order sheet",
    "order_font": "Helvetica",
    "order_cjk_font": "HeiseiKakuGo-W5",
    "option_delivery": "Delivery",
    "option_delivery_post": "By post",
    "option_delivery_pickup": "Pick up at the shop",
    "option_note": "Note for the print service",
    "category_basic": "Basic",
    "preset_soft": "Soft",
    "preset_strong": "Strong",
    "preset_thin": "Thin",
    "preset_wide": "Wide",
    "preset_warm": "Warm",
    "preset_mono": "Monochrome",
    "preset_sky": "Sky",
    "preset_dusk": "Dusk",
    "preset_half": "Half",
    "preset_fade": "Fade",
}
SINGLE_JA = {
    "page_title": "ページ",
    "spread_title": "見開き",
    "cover_title": "表紙",
    "bookopen_LF": "フラット製本はのどの無い見開きです。顔などを見開きの中央に置かないでください。",
    "order_title": "注文書",
    "order_font": "Helvetica",
    "order_cjk_font": "HeiseiKakuGo-W5",
    "option_delivery": "受け取り方法",
    "option_delivery_post": "郵送",
    "option_delivery_pickup": "店頭で受け取り",
    "option_note": "印刷サービスへの連絡",
    "category_basic": "ベーシック",
    "preset_soft": "ソフト",
    "preset_strong": "強め",
    "preset_thin": "細い",
    "preset_wide": "太い",
    "preset_warm": "暖色",
    "preset_mono": "モノクロ",
    "preset_sky": "空",
    "preset_dusk": "夕暮れ",
    "preset_half": "半透明",
    "preset_fade": "フェード",
}


def esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")


def charset(lang, lists, singles):
    body = ""
    for list_id, entries in lists.items():
        body += f' <item-list id="{list_id}">\n'
        for key, text in entries.items():
            body += f'  <item-value key="{key}">{esc(text)}</item-value>\n'
        body += " </item-list>\n"
    for key, text in singles.items():
        body += f' <item id="{key}">{esc(text)}</item>\n'
    definition(f"charset_{lang}.xml", "charset", body, f"charset_{lang}")


def ref(list_id, key):
    return f"#{list_id}['{key}']"


def office_and_language():
    body = (f' <item id="T1" type="A" userid-prefix="DA" bookindex="bookindex.xml" unit="mm">{ref("office", "T1")}</item>\n'
            f' <item id="T2" type="B" userid-prefix="DB" bookindex="bookindex.xml" unit="inch">{ref("office", "T2")}</item>\n')
    definition("office.xml", "office", body, "office")
    body = (f' <item id="EN" charset="charset_EN.xml" pdfencoding="1252">{ref("language", "EN")}</item>\n'
            f' <item id="JA" charset="charset_JA.xml" pdfencoding="932">{ref("language", "JA")}</item>\n')
    definition("language.xml", "language", body, "language")


def book_index():
    b = " <booktype>\n"
    for value, _ in BOOK_TYPES:
        convert = ' convert="true"' if value in ("SC", "HC") else ""
        message = ' message="true"' if value == "LF" else ""
        b += f'  <booktype-item val="{value}"{message}{convert}>{ref("booktype", value)}</booktype-item>\n'
    b += " </booktype>\n <size>\n"
    for value, _ in BOOK_TYPES:
        b += f'  <size-set booktype="{value}">\n'
        for size in SIZES[value]:
            b += f'   <size-item val="{size}">{ref("size", size)}</size-item>\n'
        b += "  </size-set>\n"
    b += " </size>\n <page>\n"
    for value, _ in BOOK_TYPES:
        b += f'  <page-set booktype="{value}">\n'
        for page in PAGES[value]:
            b += f'   <page-item val="{page}">{ref("page", page)}</page-item>\n'
        b += "  </page-set>\n"
    b += " </page>\n <finish>\n"
    for value, _ in BOOK_TYPES:
        b += f'  <finish-set booktype="{value}">\n'
        for finish in FINISHES[value]:
            b += f'   <finish-item val="{finish}">{ref("finish", finish)}</finish-item>\n'
        b += "  </finish-set>\n"
    b += " </finish>\n <colorspace>\n  <colorspace-set>\n"
    b += f'   <colorspace-item val="sRGB" filepath="Profile/sRGB Color Space Profile.icm">{ref("colorspace", "sRGB")}</colorspace-item>\n'
    b += "  </colorspace-set>\n </colorspace>\n"
    for value, _ in BOOK_TYPES:
        low = value.lower()
        b += f' <spec booktype="{value}" filepath="book_{low}.xml"/>\n'
        b += f' <orderform booktype="{value}" filepath="orderform_{low}.xml"/>\n'
        b += f' <ui booktype="{value}" filepath="ui_options.xml"/>\n'
        b += f' <xmlfmt booktype="{value}" filepath="xmlfmt_order.xml"/>\n'
    b += ' <bookopen-message booktype="LF">#bookopen_LF</bookopen-message>\n'
    definition("bookindex.xml", "bookindex", b, "bookindex")


def white_base(ident, preset, width_mm, height_mm, bleed_mm, name, spine_mm=None, spread=False):
    """One datafile: the page shape with its areas and guides, all in pixels
    at the white base's dpi."""
    w, h, bleed = px(width_mm + 2 * bleed_mm), px(height_mm + 2 * bleed_mm), px(bleed_mm)
    safe = px(bleed_mm + 5)
    d = f'  <datafile id="{ident}" filepath="{preset}">\n'
    d += f'   <whitebase width="{w}" height="{h}" dpi="{DPI}" origin-x="0" origin-y="0"/>\n'
    d += f"   <name>{name}</name>\n"
    d += f'   <h-guideline-stop y="{bleed}"/><h-guideline-stop y="{h // 2}"/><h-guideline-stop y="{h - bleed}"/>\n'
    d += f'   <v-guideline-stop x="{bleed}"/><v-guideline-stop x="{w // 2}"/><v-guideline-stop x="{w - bleed}"/>\n'
    d += f'   <finish-area x="{bleed}" y="{bleed}" width="{w - 2 * bleed}" height="{h - 2 * bleed}"/>\n'
    d += f'   <adsorb left="{safe}" right="{safe}" top="{safe}" bottom="{safe}"/>\n'
    d += f'   <fill-area x="0" y="0" width="{w}" height="{h}"/>\n'
    box_w, box_h = (w - 2 * safe) // (2 if spread else 1), h - 2 * safe
    d += (f'   <al-box-mount-area boxid="photo" x="{safe}" y="{safe}" width="{w - 2 * safe}" height="{h - 2 * safe}"'
          f' max-x="0" max-y="0" max-width="{w}" max-height="{h}"/>\n')
    d += '   <box-area boxid="photo" name="Photo">\n'
    d += (f'    <box-mount-area offset="left" x="{safe}" y="{safe}" width="{box_w}" height="{box_h}"'
          f' max-x="0" max-y="0" max-width="{w // (2 if spread else 1)}" max-height="{h}"/>\n')
    if spread:
        d += (f'    <box-mount-area offset="right" x="{w // 2}" y="{safe}" width="{box_w}" height="{box_h}"'
              f' max-x="{w // 2}" max-y="0" max-width="{w // 2}" max-height="{h}"/>\n')
    d += "   </box-area>\n"
    d += f'   <pdf-pagesize width="{w}" height="{h}" offset-x="0" offset-y="0"/>\n'
    d += f'   <proof-area x="{bleed}" y="{bleed}" width="{w - 2 * bleed}" height="{h - 2 * bleed}">#{ "cover_title" if spine_mm else "page_title"}</proof-area>\n'
    d += f'   <preview-area x="{bleed}" y="{bleed}" width="{w - 2 * bleed}" height="{h - 2 * bleed}" area-id="1"/>\n'
    if spine_mm is not None:
        mid = w // 2
        half = px(spine_mm) // 2
        d += f'   <wb-line dash="dot" color="808080" opacity="100" x1="{mid - half}" y1="0" x2="{mid - half}" y2="{h}"/>\n'
        d += f'   <wb-line dash="dot" color="808080" opacity="100" x1="{mid + half}" y1="0" x2="{mid + half}" y2="{h}"/>\n'
    if spread:
        d += f'   <wb-line dash="dot" color="c0c0c0" opacity="60" x1="{w // 2}" y1="0" x2="{w // 2}" y2="{h}"/>\n'
    # The bleed: everything outside the finish area is cut off.
    d += (f'   <wb-quadrangle dash="solid" type="STANDERD" s-color="ff0000" s-opacity="60" f-color="ff0000" f-opacity="0"'
          f' x="{bleed}" y="{bleed}" width="{w - 2 * bleed}" height="{h - 2 * bleed}"/>\n')
    d += "  </datafile>\n"
    return d


def book_spec(book_type):
    low = book_type.lower()
    if book_type == "SC":
        bases = [("cover", 210 * 2 + 4, 297, "Cover", 4, False), ("page", 210, 297, "Page", None, False)]
        inner = "page"
    elif book_type == "HC":
        bases = [("cover", 216 * 2 + 10, 216, "Cover", 10, False), ("page", 210, 210, "Page", None, False)]
        inner = "page"
    else:
        bases = [("cover", 216 * 2 + 8, 216, "Cover", 8, False), ("spread", 420, 210, "Spread", None, True)]
        inner = "spread"
    b = ""
    for page_count in PAGES[book_type]:
        b += f' <page-set booktype="{book_type}" page="{page_count}">\n'
        b += f'  <document file="cover" iofilename="p000" pdftitle="#cover_title">{ref("cover", book_type)}</document>\n'
        count = int(page_count) // (2 if inner == "spread" else 1)
        for i in range(1, count + 1):
            title = "#spread_title" if inner == "spread" else "#page_title"
            b += f'  <document file="{inner}" iofilename="p{i:03d}" pdftitle="{title}">{i}</document>\n'
        b += " </page-set>\n"
    b += " <files>\n"
    for ident, wmm, hmm, name, spine, spread in bases:
        preset = f"Preset/{low}_{ident}.xml"
        b += white_base(ident, preset, wmm, hmm, 3, name, spine, spread or ident == "spread")
    b += " </files>\n"
    # Every book takes pages of its own type in any size, page count and
    # finish (the preset pages come in that way); softcover and hardcover
    # books also convert into each other, cover to cover and page to page.
    b += f' <converts booktype="{book_type}">\n'
    b += f'  <conv booktype="{book_type}" size="ALL" page="ALL" finish="ALL"/>\n'
    other = {"SC": ("HC", "S21", "24"), "HC": ("SC", "A4", "24")}.get(book_type)
    if other:
        b += f'  <conv booktype="{other[0]}" size="{other[1]}" page="{other[2]}" finish="matte">\n'
        b += '   <conv-rule from="cover" to="cover"/>\n   <conv-rule from="page" to="page"/>\n  </conv>\n'
    b += ' </converts>\n'
    b += f' <preview-set booktype="{book_type}">\n  <preview>\n   <document file="cover" area-id="1">{ref("cover", book_type)}</document>\n  </preview>\n'
    b += f'  <preview>\n   <document file="{inner}" area-id="1"/>\n  </preview>\n </preview-set>\n'
    b += f" <autolayout><variable-page>{','.join(PAGES[book_type])}</variable-page></autolayout>\n"
    definition(f"book_{low}.xml", "bookspec", b, f"book_{low}")


def order_form(book_type):
    low = book_type.lower()
    b = f' <file name="order_%booktype_%size.pdf">\n  <file-param type="STRING">%office</file-param>\n  <file-param type="STRING">%booktype</file-param>\n </file>\n'
    b += ' <font id="F1" name="#order_font" subtype="Type1" encoding="WinAnsiEncoding"/>\n'
    # The CJK font's descendant and descriptor are PDF dictionary bodies; the
    # writer puts the descriptor's object number in place of the %d.
    b += (' <font id="F2" name="#order_cjk_font" subtype="Type0" encoding="UniJIS-UCS2-H"'
          ' descendantfonts="/Type /Font /Subtype /CIDFontType0 /BaseFont /HeiseiKakuGo-W5 /FontDescriptor %d 0 R'
          ' /CIDSystemInfo &lt;&lt; /Registry (Adobe) /Ordering (Japan1) /Supplement 2 &gt;&gt;"'
          ' fontdescriptor="/Type /FontDescriptor /FontName /HeiseiKakuGo-W5 /Flags 4'
          ' /FontBBox [ -92 -250 1010 922 ] /ItalicAngle 0 /Ascent 752 /Descent -221 /CapHeight 737 /StemV 114"/>\n')
    b += ' <stream>\n  <item>BT /F1 18 Tf 56 780 Td (%s) Tj ET\\n</item>\n  <param encoding="0">#order_title</param>\n </stream>\n'
    for i, variable in enumerate(["%booktype", "%size", "%page", "%finish"]):
        y = 740 - 24 * i
        b += f' <stream>\n  <item>BT /F2 12 Tf 56 {y} Td (%s) Tj ET\\n</item>\n  <param encoding="1">{variable}</param>\n </stream>\n'
    definition(f"orderform_{low}.xml", "orderform", b, f"orderform_{low}")


def option_form():
    b = ' <area width="360" height="120"/>\n'
    b += ' <label bounds="10,10,120,30">#option_delivery</label>\n'
    b += ' <select bounds="130,10,350,30" id="delivery" name="#option_delivery" val="post" tabindex="1">\n'
    b += '  <option val="post">#option_delivery_post</option>\n'
    b += '  <option val="pickup">#option_delivery_pickup</option>\n'
    b += " </select>\n"
    b += ' <label bounds="10,50,120,70">#option_note</label>\n'
    b += ' <input bounds="130,50,350,70" id="note" name="#option_note" val="" tabindex="2" maxlength="100"/>\n'
    definition("ui_options.xml", "form", b, "ui_options")


def stream_formats():
    b = ' <stream>\n  <item>%s / %s / %s / %s\\n</item>\n'
    for variable in ["%booktype", "%size", "%page", "%finish"]:
        b += f"  <param>{variable}</param>\n"
    b += " </stream>\n"
    definition("xmlfmt_order.xml", "xmlfmt", b, "xmlfmt_order")


# ---------------------------------------------------------------------------
# Pictures.


def write_png(path, width, height, pixel):
    """pixel(x, y) gives (r, g, b, a)."""
    rows = []
    for y in range(height):
        rows.append(b"\x00" + b"".join(struct.pack("4B", *pixel(x, y)) for x in range(width)))
    raw = b"".join(rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# The program reads a frame image only from a baseline JPEG with three
# components (it refuses grey-scale ones), so the frames are encoded here:
# quality 100 (every quantizer 1), one Huffman table pair of fixed-length
# codes for all three components, 4:4:4, the grey in Y and flat chroma.
def write_grey_jpeg(path, width, height, grey):
    """grey(x, y) gives 0-255; width and height are multiples of 8."""
    cos = [[math.cos((2 * x + 1) * u * math.pi / 16) for x in range(8)] for u in range(8)]
    scale = [math.sqrt(0.125)] + [0.5] * 7
    zigzag = sorted(((x, y) for y in range(8) for x in range(8)),
                    key=lambda p: (p[0] + p[1], p[0] if (p[0] + p[1]) % 2 == 0 else p[1]))
    ac_symbols = [0x00, 0xF0] + [(run << 4) | size for run in range(16) for size in range(1, 11)]
    dc_codes = {size: (size, 4) for size in range(12)}              # 4-bit codes 0-11
    ac_codes = {sym: (i, 8) for i, sym in enumerate(ac_symbols)}     # 8-bit codes 0-161

    out = bytearray()
    bits = [0, 0]  # accumulator, bit count

    def put(value, length):
        for i in range(length - 1, -1, -1):
            bits[0] = (bits[0] << 1) | ((value >> i) & 1)
            bits[1] += 1
            if bits[1] == 8:
                out.append(bits[0])
                if bits[0] == 0xFF:
                    out.append(0)
                bits[0] = bits[1] = 0

    def put_number(value, codes, symbol_bits=0):
        size = abs(value).bit_length()
        code, length = codes[symbol_bits | size]
        put(code, length)
        if size:
            put(value if value > 0 else value + (1 << size) - 1, size)

    def block(samples, previous_dc):
        rows = [[sum(samples[y][x] * cos[u][x] for x in range(8)) for u in range(8)] for y in range(8)]
        coef = [[scale[u] * scale[v] * sum(rows[y][u] * cos[v][y] for y in range(8)) for u in range(8)]
                for v in range(8)]
        values = [int(round(coef[y][x])) for x, y in zigzag]
        put_number(values[0] - previous_dc, dc_codes)
        run = 0
        for value in values[1:]:
            if value == 0:
                run += 1
                continue
            while run > 15:
                put(*ac_codes[0xF0])
                run -= 16
            put_number(value, ac_codes, run << 4)
            run = 0
        if run:
            put(*ac_codes[0x00])
        return values[0]

    flat = [[0.0] * 8 for _ in range(8)]
    dc = [0, 0, 0]
    for by in range(0, height, 8):
        for bx in range(0, width, 8):
            dc[0] = block([[grey(bx + x, by + y) - 128.0 for x in range(8)] for y in range(8)], dc[0])
            dc[1] = block(flat, dc[1])
            dc[2] = block(flat, dc[2])
    if bits[1]:
        put((1 << (8 - bits[1])) - 1, 8 - bits[1])

    def segment(marker, body):
        return struct.pack(">BBH", 0xFF, marker, len(body) + 2) + body

    def huffman(table_class, counts, symbols):
        return bytes([table_class << 4]) + bytes(counts) + bytes(symbols)

    dc_counts = [0, 0, 0, 12] + [0] * 12
    ac_counts = [0] * 7 + [len(ac_symbols)] + [0] * 8
    data = (b"\xff\xd8"
            + segment(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
            + segment(0xDB, b"\x00" + bytes([1] * 64))
            + segment(0xC0, struct.pack(">BHHB", 8, height, width, 3) + b"\x01\x11\x00\x02\x11\x00\x03\x11\x00")
            + segment(0xC4, huffman(0, dc_counts, range(12)) + huffman(1, ac_counts, ac_symbols))
            + segment(0xDA, b"\x03\x01\x00\x02\x00\x03\x00\x00\x3f\x00")
            + bytes(out) + b"\xff\xd9")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


BORDER = 400   # sloppy-border pictures are square
BAND = 48      # the border zone along each edge


def sloppy_borders():
    """Each border is a list picture "<name>.slpb" (a PNG the border pane
    shows) and its frame image "<name>.jpg", a grey mask: inside the border
    zone light parts take the border colour, inside the photo dark ones do.
    The band is light, and a ragged dark edge reaches into the photo."""
    folder = os.path.join(DATA, "Data", "SloppyBorders")

    def base(x, y):
        inside = BAND <= x < BORDER - BAND and BAND <= y < BORDER - BAND
        return (255, 255, 255, 0 if inside else 255)
    write_png(os.path.join(folder, "BASE.png"), BORDER, BORDER, base)

    def ragged(seed, roughness, waves):
        """How far a pixel lies inside the ragged edge: 0 or less is on the
        painted side of it."""
        rnd = random.Random(seed)
        phase = [rnd.uniform(0, 6.3) for _ in range(8)]

        def reach(t, side):
            wobble = sum(math.sin(t * (k + 1) * waves / BORDER * 6.283 + phase[(k + side) % 8]) / (k + 1)
                         for k in range(4))
            return BAND + roughness * (2.1 + wobble)

        def inward(x, y):
            return min(x - reach(y, 0), BORDER - 1 - x - reach(y, 1), y - reach(x, 2), BORDER - 1 - y - reach(x, 3))
        return inward

    def in_band(x, y):
        return not (BAND <= x < BORDER - BAND and BAND <= y < BORDER - BAND)

    for name, seed, roughness, waves in (("torn", 1, 9, 7), ("brush", 2, 5, 15), ("wave", 3, 12, 3)):
        inward = ragged(seed, roughness, waves)

        def paint(x, y):
            # 255 the border colour, 0 the photo, a soft step of 3 pixels between.
            if in_band(x, y):
                return 255
            d = inward(x, y)
            return 255 if d <= 0 else 0 if d >= 3 else int(255 * (1 - d / 3))

        def frame(x, y):
            return 255 if in_band(x, y) else 255 - paint(x, y)

        def preview(x, y):
            v = 215 - (215 - 40) * paint(x, y) // 255
            return (v, v, v, 255)
        category = os.path.join(folder, "#category_basic")
        write_png(os.path.join(category, name + ".slpb"), BORDER, BORDER, preview)
        write_grey_jpeg(os.path.join(category, name + ".jpg"), BORDER, BORDER, frame)


def masks():
    """A mask keeps the photo where it is light (its blue channel is the
    photo's opacity): white shapes on black."""
    folder = os.path.join(DATA, "Data", "Mask", "#category_basic")
    size = 300

    def shape(inside):
        return lambda x, y: (255, 255, 255, 255) if inside(x, y) else (0, 0, 0, 255)

    def ellipse(x, y):
        dx, dy = (x - size / 2) / (size / 2), (y - size / 2) / (size / 2.6)
        return dx * dx + dy * dy <= 1

    def heart(x, y):
        u, v = (x - size / 2) / (size / 2.4), -(y - size / 2.2) / (size / 2.4)
        return (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0

    def star(x, y):
        dx, dy = x - size / 2, y - size / 2
        r = math.hypot(dx, dy)
        a = math.atan2(dy, dx)
        return r <= size / 2 * (0.55 + 0.45 * abs(math.cos(a * 2.5)))
    for name, inside in (("oval", ellipse), ("heart", heart), ("star", star)):
        write_png(os.path.join(folder, name + ".png"), size, size, shape(inside))


def boards():
    folder = os.path.join(DATA, "Data", "Board", "#category_basic")
    size = 256

    def linen(x, y):
        v = 226 + ((x * 7 + y * 3) % 11) - ((x ^ y) % 7)
        return (v, v - 6, v - 18, 255)

    def stripes(x, y):
        return (200, 224, 240, 255) if (x + y) // 16 % 2 else (236, 244, 250, 255)

    def dots(x, y):
        cx, cy = x % 32 - 16, y % 32 - 16
        return (244, 200, 200, 255) if cx * cx + cy * cy < 36 else (252, 244, 240, 255)
    for name, f in (("linen", linen), ("stripes", stripes), ("dots", dots)):
        write_png(os.path.join(folder, name + ".png"), size, size, f)


def illustrations():
    folder = os.path.join(DATA, "Data", "Illust", "#category_basic")
    size = 200

    def sun(x, y):
        dx, dy = x - size / 2, y - size / 2
        r = math.hypot(dx, dy)
        if r < 50:
            return (250, 190, 40, 255)
        ray = abs(math.sin(math.atan2(dy, dx) * 6))
        return (250, 160, 40, 255) if r < 95 and ray < 0.25 else (0, 0, 0, 0)

    def leaf(x, y):
        u, v = (x - size / 2) / 90, (y - size / 2) / 45
        inside = u * u + v * v <= 1
        vein = abs(y - size / 2) < 2 and abs(u) < 0.9
        return (40, 110, 50, 255) if inside and vein else (90, 170, 80, 255) if inside else (0, 0, 0, 0)

    def balloon(x, y):
        dx, dy = (x - size / 2) / 60, (y - 80) / 75
        if dx * dx + dy * dy <= 1:
            return (220, 60, 80, 255)
        return (90, 90, 90, 255) if abs(x - size / 2) < 1.5 and 155 <= y < 198 else (0, 0, 0, 0)
    for name, f in (("sun", sun), ("leaf", leaf), ("balloon", balloon)):
        write_png(os.path.join(folder, name + ".png"), size, size, f)


# ---------------------------------------------------------------------------
# Effect presets: one INI section per kind, keys as the effect pages write them.

PRESETS = {
    "DropShadow": ("SHADOW", {
        "#preset_soft": {"SIZE": 10, "DISTANCE": 8, "TRANSPARENCY": 60, "DIFFUSION": 12, "ANGLE": 45},
        "#preset_strong": {"SIZE": 16, "DISTANCE": 14, "TRANSPARENCY": 30, "DIFFUSION": 4, "ANGLE": 45}}),
    "KeyLine": ("KEYLINE", {
        "#preset_thin": {"COLOR": 16777215, "WIDTH": 4},
        "#preset_wide": {"COLOR": 0, "WIDTH": 16}}),
    "Effect": ("EFFECT", {
        "#preset_warm": {"EXPOSURE": 0, "SATURATION": 10, "CONTRAST": 5, "SHARPNESS": 0, "BRIGHTNESS": 5, "HUE": 0,
                         "UNION": 0, "MIX_MONO": 0, "GAMMA": "1.0", "MIX_RED": 0, "MIX_GREEN": 0, "MIX_BLUE": 0, "MIX_GRAY": 0},
        "#preset_mono": {"EXPOSURE": 0, "SATURATION": -100, "CONTRAST": 10, "SHARPNESS": 0, "BRIGHTNESS": 0, "HUE": 0,
                         "UNION": 0, "MIX_MONO": 1, "GAMMA": "1.0", "MIX_RED": 0, "MIX_GREEN": 0, "MIX_BLUE": 0, "MIX_GRAY": 0}}),
    "Overlay": ("OVERLAY", {
        "#preset_sky": {"COLOR": 15780000, "APPLY": 30, "GRADCHECK": 1, "ANGLE": 90, "GRADAPPLY": 50},
        "#preset_dusk": {"COLOR": 3309055, "APPLY": 25, "GRADCHECK": 0, "ANGLE": 0, "GRADAPPLY": 0}}),
    "Transparent": ("TRANSPARENT", {
        "#preset_half": {"OPACITY": 50, "GRADCHECK": 0, "ANGLE": 0, "GRAD": 0},
        "#preset_fade": {"OPACITY": 100, "GRADCHECK": 1, "ANGLE": 0, "GRAD": 60}}),
}


def presets():
    for folder, (section, entries) in PRESETS.items():
        for name, keys in entries.items():
            lines = [f"[{section}]"] + [f"{k}={v}" for k, v in keys.items()]
            path = os.path.join(DATA, "UserData", folder, name + ".qvxdata")
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8", newline="") as f:
                f.write("\r\n".join(lines) + "\r\n")


def main():
    charset("EN", TEXTS_EN, SINGLE_EN)
    charset("JA", TEXTS_JA, SINGLE_JA)
    office_and_language()
    book_index()
    for value, _ in BOOK_TYPES:
        book_spec(value)
        order_form(value)
    option_form()
    stream_formats()
    sloppy_borders()
    masks()
    boards()
    illustrations()
    presets()


if __name__ == "__main__":
    main()
