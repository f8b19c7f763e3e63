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
(PNG, and baseline JPEG for the sloppy borders' frame images and the product
pictures, which the program looks up as "<book type>.jpg"), so the script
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
    "office": {"T1": "Demo print service (mm)", "T2": "Demo print service (inch)",
               "T3": "Demo print service (online order)"},
    "language": {"EN": "English", "JA": "Japanese (日本語)"},
    "booktype": {"SC": "Softcover", "HC": "Hardcover", "LF": "Lay-flat book"},
    "size": {"A4": "A4 portrait (210 x 297 mm)", "S21": "Square 21 x 21 cm"},
    "page": {"20": "20 pages", "24": "24 pages", "40": "40 pages"},
    "finish": {"matte": "Matte", "gloss": "Gloss"},
    "colorspace": {"sRGB": "sRGB"},
    "cover": {"SC": "Cover", "HC": "Cover", "LF": "Cover"},
    "delivery": {"post": "By post", "pickup": "Pick up at the shop"},
}
TEXTS_JA = {
    "office": {"T1": "デモ印刷サービス (mm)", "T2": "デモ印刷サービス (インチ)",
               "T3": "デモ印刷サービス (オンライン注文)"},
    "language": {"EN": "English (英語)", "JA": "日本語"},
    "booktype": {"SC": "ソフトカバー", "HC": "ハードカバー", "LF": "フラット製本"},
    "size": {"A4": "A4 縦 (210 x 297 mm)", "S21": "正方形 21 x 21 cm"},
    "page": {"20": "20 ページ", "24": "24 ページ", "40": "40 ページ"},
    "finish": {"matte": "マット", "gloss": "光沢"},
    "colorspace": {"sRGB": "sRGB"},
    "cover": {"SC": "表紙", "HC": "表紙", "LF": "表紙"},
    "delivery": {"post": "郵送", "pickup": "店頭で受け取り"},
}
SINGLE_EN = {
    "page_title": "Page",
    "spread_title": "Spread",
    "cover_title": "Cover",
    # The explanatory title text the preset cover pages carry.
    "cover_text_title": "Title",
    "bookopen_LF": "Lay-flat pages open without a gutter: keep faces away from the middle of a spread.",
    "order_title": "Order sheet",
    "order_label_booktype": "Book type",
    "order_label_size": "Size",
    "order_label_page": "Pages",
    "order_label_finish": "Finish",
    "order_label_userid": "User ID",
    "order_label_username": "Name",
    "order_label_usertel": "Phone",
    "order_label_delivery": "Delivery",
    "order_label_note": "Note",
    "order_font": "Helvetica",
    "order_cjk_font": "HeiseiKakuGo-W5",
    "option_delivery": "Delivery",
    "option_note": "Note for the print service",
    # The Order form's font: a face that setup-deps installs.
    "form_font": "DejaVu Sans",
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
    "layoutset_one": "One photo a page",
    "layoutset_two": "Two photos a page",
    "layoutset_mixed": "Mixed",
}
SINGLE_JA = {
    "page_title": "ページ",
    "spread_title": "見開き",
    "cover_title": "表紙",
    "cover_text_title": "タイトル",
    "bookopen_LF": "フラット製本はのどの無い見開きです。顔などを見開きの中央に置かないでください。",
    "order_title": "注文書",
    "order_label_booktype": "製本",
    "order_label_size": "サイズ",
    "order_label_page": "ページ数",
    "order_label_finish": "仕上げ",
    "order_label_userid": "ユーザーID",
    "order_label_username": "お名前",
    "order_label_usertel": "電話番号",
    "order_label_delivery": "受け取り方法",
    "order_label_note": "連絡事項",
    "order_font": "Helvetica",
    "order_cjk_font": "HeiseiKakuGo-W5",
    "option_delivery": "受け取り方法",
    "option_note": "印刷サービスへの連絡",
    "form_font": "Noto Sans CJK JP",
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
    "layoutset_one": "1 ページに 1 枚",
    "layoutset_two": "1 ページに 2 枚",
    "layoutset_mixed": "組み合わせ",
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
            f' <item id="T2" type="B" userid-prefix="DB" bookindex="bookindex.xml" unit="inch">{ref("office", "T2")}</item>\n'
            # The office whose users sign in to the service for their orders.
            f' <item id="T3" type="A" userid-prefix="DC" bookindex="bookindex.xml" unit="mm" connect-server="true">'
            f'{ref("office", "T3")}</item>\n')
    definition("office.xml", "office", body, "office")
    body = (f' <item id="EN" charset="charset_EN.xml" pdfencoding="1252">{ref("language", "EN")}</item>\n'
            f' <item id="JA" charset="charset_JA.xml" pdfencoding="932">{ref("language", "JA")}</item>\n')
    definition("language.xml", "language", body, "language")


def book_index():
    b = " <booktype>\n"
    # Every demo product is still sold: none carries the "convert" mark, which
    # asks every book of a retired type to move to another product on open.
    for value, _ in BOOK_TYPES:
        message = ' message="true"' if value == "LF" else ""
        b += f'  <booktype-item val="{value}"{message}>{ref("booktype", value)}</booktype-item>\n'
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
    # The page shapes whose number follows the page count: the automatic
    # layout plans a book's pages by them.
    b += f" <autolayout><variable-page>cover,{inner}</variable-page></autolayout>\n"
    definition(f"book_{low}.xml", "bookspec", b, f"book_{low}")


def order_form(book_type):
    low = book_type.lower()
    b = (' <file name="order_%s_%s.pdf">\n  <file-param type="STRING">%booktype</file-param>\n'
         '  <file-param type="STRING">%size</file-param>\n </file>\n')
    # One of the standard fonts, which every reader has: the sheet's texts
    # are Latin-1 in the language's PDF code page.
    b += ' <font id="F0" name="#order_font" subtype="Type1" encoding="WinAnsiEncoding"/>\n'
    b += ' <stream>\n  <item>BT /F0 18 Tf 56 780 Td (%s) Tj ET\\n</item>\n  <param encoding="0">#order_title</param>\n </stream>\n'
    # Each value beside its label, so that a person can read the sheet too:
    # the product's choices and the delivery by the texts the user chose them
    # by (the charset's list of each, keyed by the value), what the user typed
    # as typed, and who orders.
    values = [("booktype", "#booktype[%booktype]"), ("size", "#size[%size]"), ("page", "#page[%page]"),
              ("finish", "#finish[%finish]"), ("delivery", "#delivery[%delivery]"), ("note", "%note"),
              ("userid", "%userid"), ("username", "%username"), ("usertel", "%usertel")]
    for i, (label, value) in enumerate(values):
        y = 740 - 24 * i
        b += f' <stream>\n  <item>BT /F0 12 Tf 56 {y} Td (%s) Tj ET\\n</item>\n  <param encoding="0">#order_label_{label}</param>\n </stream>\n'
        b += f' <stream>\n  <item>BT /F0 12 Tf 180 {y} Td (%s) Tj ET\\n</item>\n  <param encoding="0">{value}</param>\n </stream>\n'
    definition(f"orderform_{low}.xml", "orderform", b, f"orderform_{low}")


def option_form():
    b = ' <area width="480" height="120"/>\n'
    b += ' <font name="#form_font" size="9"/>\n'
    # A control's bounds are its left, top, width and height in the area.
    b += ' <label bounds="10,10,190,20">#option_delivery</label>\n'
    b += ' <select bounds="210,10,260,20" id="delivery" name="#option_delivery" val="post" tabindex="1">\n'
    b += f'  <option val="post">{ref("delivery", "post")}</option>\n'
    b += f'  <option val="pickup">{ref("delivery", "pickup")}</option>\n'
    b += " </select>\n"
    b += ' <label bounds="10,50,190,20">#option_note</label>\n'
    b += ' <input bounds="210,50,260,20" id="note" name="#option_note" val="" tabindex="2" maxlength="100"/>\n'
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


# Baseline JPEG: 8x8 DCT of Y, Cb and Cr at full resolution, the example
# quantisation tables of the standard scaled to a quality, and Huffman tables
# made for each picture from its own symbols.

JPEG_LUMA_Q = [16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55,
               14, 13, 16, 24, 40, 57, 69, 56, 14, 17, 22, 29, 51, 87, 80, 62,
               18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92,
               49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99]
JPEG_CHROMA_Q = [17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
                 24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99] + [99] * 32
# Natural (row-major) index of each zigzag position: diagonals of growing
# sum, odd ones walked downwards, even ones upwards.
JPEG_ZIGZAG = [r * 8 + c for r, c in sorted(((r, c) for r in range(8) for c in range(8)),
                                            key=lambda p: (p[0] + p[1], p[0] if (p[0] + p[1]) % 2 else -p[0]))]
JPEG_COS = [[(math.sqrt(0.5) if u == 0 else 1.0) * 0.5 * math.cos((2 * x + 1) * u * math.pi / 16)
             for x in range(8)] for u in range(8)]


def jpeg_quant(table, quality):
    scale = 5000 // quality if quality < 50 else 200 - 2 * quality
    return [min(255, max(1, (q * scale + 50) // 100)) for q in table]


def jpeg_huffman(freq):
    """Code lengths limited to 16 bits (the procedure of the standard's
    annex K.2); returns the 16 counts and the symbols in code order."""
    freq = dict(freq)
    freq[256] = 1  # reserved, so that no code is all ones
    size = {s: 0 for s in freq}
    others = {s: -1 for s in freq}
    while True:
        live = [s for s in freq if freq[s] > 0]
        if len(live) < 2:
            break
        c1 = min(live, key=lambda s: (freq[s], -s))
        c2 = min((s for s in live if s != c1), key=lambda s: (freq[s], -s))
        freq[c1] += freq[c2]
        freq[c2] = 0
        size[c1] += 1
        while others[c1] >= 0:
            c1 = others[c1]
            size[c1] += 1
        others[c1] = c2
        size[c2] += 1
        while others[c2] >= 0:
            c2 = others[c2]
            size[c2] += 1
    bits = [0] * 33
    for s, n in size.items():
        if n:
            bits[n] += 1
    for i in range(32, 16, -1):
        while bits[i] > 0:
            j = i - 2
            while bits[j] == 0:
                j -= 1
            bits[i] -= 2
            bits[i - 1] += 1
            bits[j + 1] += 2
            bits[j] -= 1
    i = 16
    while bits[i] == 0:
        i -= 1
    bits[i] -= 1
    symbols = sorted((s for s in size if s != 256 and size[s]), key=lambda s: (size[s], s))
    codes, code, k = {}, 0, 0
    for length in range(1, 17):
        for _ in range(bits[length]):
            codes[symbols[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return bits[1:17], symbols, codes


def jpeg_category(value):
    """The size category of a coefficient and its extra bits."""
    magnitude = abs(value)
    n = magnitude.bit_length()
    return n, (value if value >= 0 else value + (1 << n) - 1)


def write_jpeg(path, width, height, pixel, quality=92):
    """pixel(x, y) gives (r, g, b)."""
    rgb = [[pixel(x, y) for x in range(width)] for y in range(height)]
    planes = []
    for f in (lambda r, g, b: 0.299 * r + 0.587 * g + 0.114 * b,
              lambda r, g, b: -0.168736 * r - 0.331264 * g + 0.5 * b + 128,
              lambda r, g, b: 0.5 * r - 0.418688 * g - 0.081312 * b + 128):
        planes.append([[f(*rgb[y][x]) - 128 for x in range(width)] for y in range(height)])
    tables = [jpeg_quant(JPEG_LUMA_Q, quality), jpeg_quant(JPEG_CHROMA_Q, quality)]

    # Symbols of every block, in scan order: (component, is_ac, symbol, extra bits, extra length).
    stream = []
    previous_dc = [0, 0, 0]
    for by in range(0, height, 8):
        for bx in range(0, width, 8):
            for comp, plane in enumerate(planes):
                block = [[plane[min(by + y, height - 1)][min(bx + x, width - 1)] for x in range(8)] for y in range(8)]
                rows = [[sum(JPEG_COS[u][x] * row[x] for x in range(8)) for u in range(8)] for row in block]
                quant = tables[0 if comp == 0 else 1]
                coef = [0] * 64
                for v in range(8):
                    for u in range(8):
                        value = sum(JPEG_COS[v][y] * rows[y][u] for y in range(8))
                        coef[v * 8 + u] = int(round(value / quant[v * 8 + u]))
                zz = [coef[i] for i in JPEG_ZIGZAG]
                n, extra = jpeg_category(zz[0] - previous_dc[comp])
                previous_dc[comp] = zz[0]
                stream.append((comp, False, n, extra, n))
                run = 0
                for value in zz[1:]:
                    if value == 0:
                        run += 1
                        continue
                    while run > 15:
                        stream.append((comp, True, 0xF0, 0, 0))
                        run -= 16
                    n, extra = jpeg_category(value)
                    stream.append((comp, True, (run << 4) | n, extra, n))
                    run = 0
                if run:
                    stream.append((comp, True, 0x00, 0, 0))

    huffman = {}
    for table in range(2):
        for ac in (False, True):
            freq = {}
            for comp, is_ac, symbol, _, _ in stream:
                if is_ac == ac and (comp > 0) == (table == 1):
                    freq[symbol] = freq.get(symbol, 0) + 1
            huffman[(table, ac)] = jpeg_huffman(freq)

    out = bytearray()
    acc, count = 0, 0

    def put(value, length):
        nonlocal acc, count
        acc = (acc << length) | (value & ((1 << length) - 1))
        count += length
        while count >= 8:
            byte = (acc >> (count - 8)) & 0xFF
            out.append(byte)
            if byte == 0xFF:
                out.append(0)
            count -= 8
        acc &= (1 << count) - 1
    for comp, is_ac, symbol, extra, length in stream:
        code, code_length = huffman[(0 if comp == 0 else 1, is_ac)][2][symbol]
        put(code, code_length)
        if length:
            put(extra, length)
    if count:
        put((1 << (8 - count)) - 1, 8 - count)

    def segment(marker, body):
        return struct.pack(">BBH", 0xFF, marker, len(body) + 2) + body

    head = b"\xff\xd8" + segment(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
    for ident, table in enumerate(tables):
        head += segment(0xDB, bytes([ident]) + bytes(table[i] for i in JPEG_ZIGZAG))
    head += segment(0xC0, struct.pack(">BHHB", 8, height, width, 3)
                    + bytes([1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1]))
    for (table, ac), (bits, symbols, _) in sorted(huffman.items()):
        head += segment(0xC4, bytes([(0x10 if ac else 0) | table]) + bytes(bits) + bytes(symbols))
    head += segment(0xDA, bytes([3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0]))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(head + bytes(out) + b"\xff\xd9")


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
        # The program reads frame images only as three-component JPEGs, and
        # quality 100 keeps the mask's steps.
        write_jpeg(os.path.join(category, name + ".jpg"), BORDER, BORDER,
                   lambda x, y, frame=frame: (frame(x, y),) * 3, quality=100)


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
# Saved layout boxes (the template folder): what the box pane offers and what
# the organizer lays a page's photos out with. Every white base has the
# box-area set "photo" (area "left" over a page or the whole cover, "right"
# as well on spreads); places are in percent of the area.

TEMPLATE_BOXES = {
    "One photo": [("left", 8, 8, 92, 92)],
    "One photo across": [("left", 8, 24, 92, 64)],
    "Two photos": [("left", 8, 6, 92, 48), ("left", 8, 52, 92, 94)],
    "Two photos side by side": [("left", 6, 20, 48, 80), ("left", 52, 20, 94, 80)],
    "Three photos": [("left", 6, 6, 94, 56), ("left", 6, 60, 48, 94), ("left", 52, 60, 94, 94)],
    "Four photos": [("left", 6, 6, 48, 48), ("left", 52, 6, 94, 48), ("left", 6, 52, 48, 94), ("left", 52, 52, 94, 94)],
    "Spread with two photos": [("left", 8, 8, 92, 92), ("right", 8, 8, 92, 92)],
}


# The organizer lays a page out only with a layout whose places take the
# page's photos by their orientation (a place across for a photo across, an
# upright one or a square for an upright photo), so the demo offers one for
# every mix of photos across and upright up to the most a page holds. Places
# across are at least 1.8 times as wide as high in percent of the area, and
# upright ones at most 0.6: so they keep their orientation on an A4 portrait
# page and on a square one alike.
MOST_PHOTOS_A_PAGE = 4


def photo_mix(across, upright):
    """Photos across each in a row of their own, then the upright ones side
    by side in as few rows as hold three at most."""
    gap, low, high = 4, 6, 94
    per_row = -(-upright // -(-upright // 3)) if upright else 0
    rows = [["across"] for _ in range(across)]
    left = upright
    while left:
        take = min(per_row, left)
        rows.append(["upright"] * take)
        left -= take
    row_height = (high - low - gap * (len(rows) - 1)) / len(rows)
    boxes = []
    for r, row in enumerate(rows):
        top = low + r * (row_height + gap)
        cell_width = (high - low - gap * (len(row) - 1)) / len(row)
        for c, kind in enumerate(row):
            if kind == "across":
                w, h = cell_width, min(row_height, cell_width / 1.8)
            else:
                w, h = min(cell_width, row_height * 0.6), row_height
            x = low + c * (cell_width + gap) + (cell_width - w) / 2
            y = top + (row_height - h) / 2
            boxes.append(("left", round(x, 2), round(y, 2), round(x + w, 2), round(y + h, 2)))
    return boxes


def photo_mix_name(across, upright):
    parts = [f"{n} {word}" for n, word in ((across, "across"), (upright, "upright")) if n]
    count = across + upright
    return f"{count} photo{'s' if count > 1 else ''}, " + " and ".join(parts)


def template_boxes():
    layouts = [("Basic", name, boxes) for name, boxes in TEMPLATE_BOXES.items()]
    for count in range(1, MOST_PHOTOS_A_PAGE + 1):
        for across in range(count + 1):
            layouts.append(("Photo mixes", photo_mix_name(across, count - across), photo_mix(across, count - across)))
    for folder, name, boxes in layouts:
        t = "[information]\r\nboxid=photo\r\n"
        for n, (area, x1, y1, x2, y2) in enumerate(boxes, 1):
            t += f"[num{n}]\r\noffset={area}\r\nX1={x1:.5f}\r\nY1={y1:.5f}\r\nX2={x2:.5f}\r\nY2={y2:.5f}\r\nrotate=0.0\r\n"
        path = os.path.join(DATA, "Data", "Template", folder, name + ".txt")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="ascii", newline="") as f:
            f.write(t)


# ---------------------------------------------------------------------------
# Product pictures: what the new-book dialog shows for a book type (and
# "default" while none is chosen). Drawn at two samples a pixel each way.

PICTURE = 300


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def landscape(u, v, evening=False, aspect=1.0):
    """A photo on a cover: sky, sun, two rows of hills and water; aspect is
    the photo's width over its height, so that the sun stays round."""
    top, low = ((236, 150, 110), (250, 214, 160)) if evening else ((104, 160, 226), (196, 222, 246))
    if ((u - 0.74) * aspect) ** 2 + (v - 0.26) ** 2 < 0.07 ** 2:
        return (255, 236, 170) if not evening else (255, 246, 220)
    far = 0.52 + 0.05 * math.sin(u * 7.0 + 1.0)
    near = 0.66 + 0.07 * math.sin(u * 4.3 + 2.2)
    if v > 0.86:
        return (86, 136, 186) if not evening else (150, 110, 130)
    if v > near:
        return (64, 118, 76) if not evening else (96, 70, 84)
    if v > far:
        return (112, 152, 124) if not evening else (160, 112, 118)
    return mix(top, low, max(0.0, min(1.0, v / far)))


def in_rect(x, y, r):
    return r[0] <= x < r[2] and r[1] <= y < r[3]


def shadow_of(x, y, r, offset=(6, 8), blur=10.0, strength=0.30):
    """How much a soft shadow of the rectangle darkens the point."""
    dx = max(r[0] + offset[0] - x, 0, x - (r[2] + offset[0]))
    dy = max(r[1] + offset[1] - y, 0, y - (r[3] + offset[1]))
    d = math.hypot(dx, dy)
    return strength * max(0.0, 1.0 - d / blur)


def background(x, y):
    return (238 - y * 0.04, 241 - y * 0.04, 245 - y * 0.03)


def photo_in(x, y, r, evening=False):
    return landscape((x - r[0]) / (r[2] - r[0]), (y - r[1]) / (r[3] - r[1]), evening, (r[2] - r[0]) / (r[3] - r[1]))


def closed_book(cover, spine_width, block, colour, spine_colour, photo=None, frame=0, evening=False, lines=()):
    def scene(x, y):
        if in_rect(x, y, cover):
            if x < cover[0] + spine_width:
                t = (x - cover[0]) / spine_width
                return mix(spine_colour, colour, 0.5 + 0.5 * math.sin(t * math.pi / 2))
            if photo and in_rect(x, y, photo):
                return photo_in(x, y, photo, evening)
            if photo and frame and in_rect(x, y, (photo[0] - frame, photo[1] - frame,
                                                  photo[2] + frame, photo[3] + frame)):
                return (250, 250, 248)
            for line in lines:
                if in_rect(x, y, line[0]):
                    return line[1]
            return colour
        if in_rect(x, y, block):
            return (248, 245, 236) if int(x * 2) % 3 else (222, 216, 204)
        base = background(x, y)
        k = max(shadow_of(x, y, cover), shadow_of(x, y, block))
        return mix(base, (40, 44, 52), k)
    return scene


def open_spread(spread, photo, thickness):
    mid = (spread[0] + spread[2]) / 2

    def scene(x, y):
        if in_rect(x, y, spread):
            if in_rect(x, y, photo):
                colour = photo_in(x, y, photo)
            else:
                colour = (250, 250, 248)
            # Lay-flat: no gutter, only the faintest fold.
            fold = max(0.0, 1.0 - abs(x - mid) / 3.0) * 0.06
            return mix(colour, (0, 0, 0), fold)
        stack = (spread[0] - thickness, spread[1], spread[2] + thickness, spread[3] + thickness)
        if in_rect(x, y, stack):
            return (248, 245, 236) if int(y * 2) % 3 else (222, 216, 204)
        return mix(background(x, y), (40, 44, 52), shadow_of(x, y, stack))
    return scene


def supersampled(scene):
    def pixel(x, y):
        samples = [scene(x + dx, y + dy) for dx in (0.25, 0.75) for dy in (0.25, 0.75)]
        return tuple(int(round(sum(c[i] for c in samples) / 4)) for i in range(3))
    return pixel


def product_pictures():
    folder = os.path.join(DATA, "Data", "ProductImage")
    text_grey = (170, 172, 178)
    scenes = {
        # No book type chosen: a plain closed book.
        "default": closed_book((82, 46, 218, 252), 8, (218, 50, 223, 248), (204, 210, 218), (150, 158, 170)),
        # Softcover, A4 portrait: a thin white cover with a photo and a title.
        "SC": closed_book((78, 40, 222, 244), 6, (222, 43, 226, 241), (246, 246, 243), (214, 214, 210),
                          photo=(92, 58, 208, 176),
                          lines=[((110, 192, 190, 198), text_grey), ((125, 206, 175, 210), text_grey)]),
        # Hardcover, square: a cloth board with a mounted photo and a rounded spine.
        "HC": closed_book((52, 56, 242, 246), 16, (242, 62, 248, 240), (40, 62, 104), (22, 34, 60),
                          photo=(96, 80, 222, 206), frame=3, evening=True,
                          lines=[((124, 222, 194, 226), (196, 170, 110))]),
        # Lay-flat, square: an open spread lying flat, one photo across both pages.
        "LF": open_spread((22, 88, 278, 216), (34, 100, 266, 204), 5),
    }
    for name, scene in scenes.items():
        write_jpeg(os.path.join(folder, name + ".jpg"), PICTURE, PICTURE, supersampled(scene))


# ---------------------------------------------------------------------------
# Effect presets: one INI section per kind, keys as the effect pages write them.

def mixer_row(red, green, blue):
    """A channel-mixer row as the presets store it: percentages + 200 in 16-bit lanes, red lowest."""
    return (red + 200) | (green + 200) << 16 | (blue + 200) << 32


# The mixer a new box has: each channel from itself, the grey row a third of each.
NEUTRAL_MIXER = {"MIX_RED": mixer_row(100, 0, 0), "MIX_GREEN": mixer_row(0, 100, 0),
                 "MIX_BLUE": mixer_row(0, 0, 100), "MIX_GRAY": mixer_row(33, 33, 33)}

PRESETS = {
    "DropShadow": ("SHADOW", {
        # SIZE is the shadow's size in percent of the object's, TRANSPARENCY its density.
        "#preset_soft": {"SIZE": 100, "DISTANCE": 24, "TRANSPARENCY": 50, "DIFFUSION": 12, "ANGLE": -45},
        "#preset_strong": {"SIZE": 102, "DISTANCE": 28, "TRANSPARENCY": 75, "DIFFUSION": 4, "ANGLE": -45}}),
    "KeyLine": ("KEYLINE", {
        "#preset_thin": {"COLOR": 16777215, "WIDTH": 4},
        "#preset_wide": {"COLOR": 0, "WIDTH": 16}}),
    "Effect": ("EFFECT", {
        "#preset_warm": {"EXPOSURE": 0, "SATURATION": 10, "CONTRAST": 5, "SHARPNESS": 0, "BRIGHTNESS": 5, "HUE": 0,
                         "UNION": 0, "MIX_MONO": 0, "GAMMA": "1.0", **NEUTRAL_MIXER},
        "#preset_mono": {"EXPOSURE": 0, "SATURATION": -100, "CONTRAST": 10, "SHARPNESS": 0, "BRIGHTNESS": 0, "HUE": 0,
                         "UNION": 0, "MIX_MONO": 1, "GAMMA": "1.0", **NEUTRAL_MIXER}}),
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


# ---------------------------------------------------------------------------
# Automatic layout: box layouts in percent of a white base's box areas (every
# white base has the box-area set "photo": area "left" over the page, or over
# the whole cover, and on spreads area "right" as well), and the layout sets
# that give each kind of page its layouts in turn.

BOX_LAYOUTS = {
    # The front of a cover is right of its spine.
    "cover-front": [("left", 58, 12, 94, 80)],
    "page-one": [("left", 8, 8, 92, 92)],
    "page-two": [("left", 8, 6, 92, 48), ("left", 8, 52, 92, 94)],
    "page-three": [("left", 6, 6, 94, 56), ("left", 6, 60, 48, 94), ("left", 52, 60, 94, 94)],
    "page-four": [("left", 6, 6, 48, 48), ("left", 52, 6, 94, 48), ("left", 6, 52, 48, 94), ("left", 52, 52, 94, 94)],
    "spread-two": [("left", 8, 8, 92, 92), ("right", 8, 8, 92, 92)],
    "spread-three": [("left", 8, 8, 92, 92), ("right", 8, 6, 92, 48), ("right", 8, 52, 92, 94)],
    "spread-four": [("left", 8, 6, 92, 48), ("left", 8, 52, 92, 94), ("right", 8, 6, 92, 48), ("right", 8, 52, 92, 94)],
}

# File name, name reference, and per white base the layouts taken in turn.
LAYOUT_SETS = [
    ("01_one.xml", "#layoutset_one",
     [("cover", ["cover-front"]), ("page", ["page-one"]), ("spread", ["spread-two"])]),
    ("02_two.xml", "#layoutset_two",
     [("cover", ["cover-front"]), ("page", ["page-two"]), ("spread", ["spread-four"])]),
    ("03_mixed.xml", "#layoutset_mixed",
     [("cover", ["cover-front"]), ("page", ["page-one", "page-two", "page-three", "page-four"]),
      ("spread", ["spread-two", "spread-three", "spread-four"])]),
]


def layout_text(boxes):
    """The layout text as the program writes it when it saves a layout set."""
    t = "        [information]\n            boxid=photo\n"
    for n, (area, x1, y1, x2, y2) in enumerate(boxes, 1):
        t += f"        [num{n}]\n            offset={area}\n"
        t += f"            X1={x1:.5f}\n            Y1={y1:.5f}\n            X2={x2:.5f}\n            Y2={y2:.5f}\n"
        t += "            rotate=0.0\n"
    return t


def layout_sets():
    for name, boxes in BOX_LAYOUTS.items():
        write_text(os.path.join(DATA, "Data", "TemplateAL", name + ".txt"), layout_text(boxes))
    for file_name, title, rules in LAYOUT_SETS:
        b = f' <name>{title}</name>\n'
        for base, layouts in rules:
            for layout in layouts:
                b += f' <item id="{base}">\n{layout_text(BOX_LAYOUTS[layout])} </item>\n'
        text = f'<?xml version="1.0" encoding="UTF-8"?>\n<layout-set booktype="ALL" size="ALL">\n{b}</layout-set>\n'
        write_text(os.path.join(DATA, "Data", "LayoutSet", file_name), text)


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
    template_boxes()
    product_pictures()
    presets()
    layout_sets()


if __name__ == "__main__":
    main()
