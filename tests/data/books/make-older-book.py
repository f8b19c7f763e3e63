#!/usr/bin/env python3
"""Writes summer-older-build.qv2 into this folder: a book saved by an earlier
build of the program (a 24-page hardcover whose page 1 holds two photos, the
first under the oval mask of that build's installed data, and the text
"Summer 2024" in a face this system lacks), made small: its own copy of that
book with each photo replaced by a small picture of one colour (the first
orange, the second blue) and each page thumbnail by a small white one. The
stored objects, the mask set and everything else stay byte for byte; the
checksums are stamped again. Run once by hand with the path of a copy of the
original book (it needs ImageMagick); the file is kept in the repository.

    tests/data/books/make-older-book.py COPY-OF-THE-ORIGINAL.qv2
"""

import base64
import hashlib
import os
import re
import struct
import subprocess
import sys
import tempfile

MARKER = b"QVX-checksum-placeholder:the-file-digest-replaces-this-value-000"
HERE = os.path.dirname(os.path.abspath(__file__))


def read_container(data):
    header_size = 544 if data[0] < 5 else 560
    pages, folders = data[7], data[469]
    section_lengths = list(struct.unpack_from("<QQ", data, 528))
    if header_size == 560:
        section_lengths += list(struct.unpack_from("<QQ", data, 544))
    table = header_size + 2048 * folders
    lengths = [struct.unpack_from("<QQ", data, table + 80 * i) for i in range(pages)]
    at = table + 80 * pages
    sections = []
    for length in section_lengths:
        sections.append(data[at:at + length])
        at += length
    thumbnails, documents = [], []
    for thumbnail, _ in lengths:
        thumbnails.append(data[at:at + thumbnail])
        at += thumbnail
    for _, document in lengths:
        documents.append(data[at:at + document])
        at += document
    if at != len(data):
        sys.exit("not a book container")
    return data[:table], sections, thumbnails, documents


def stamp(document):
    """The document with its checksum attribute computed again."""
    found = re.search(rb'checksum="([0-9a-f]{64})"', document)
    marked = document[:found.start(1)] + MARKER + document[found.end(1):]
    return document[:found.start(1)] + hashlib.sha256(marked).hexdigest().encode() + document[found.end(1):]


def write_container(front, sections, thumbnails, documents):
    front = bytearray(front)
    struct.pack_into("<QQ", front, 528, len(sections[0]), len(sections[1]))
    if len(sections) > 2:
        struct.pack_into("<QQ", front, 544, len(sections[2]), len(sections[3]))
    for thumbnail, document in zip(thumbnails, documents):
        record = bytearray(80)
        struct.pack_into("<QQ", record, 0, len(thumbnail), len(document))
        record[16:80] = hashlib.sha256(thumbnail).hexdigest().encode()
        front += record
    front[16:80] = MARKER
    front[16:80] = hashlib.sha256(bytes(front)).hexdigest().encode()
    return bytes(front) + b"".join(sections) + b"".join(thumbnails) + b"".join(documents)


def jpeg(folder, name, size, colour):
    path = os.path.join(folder, name)
    subprocess.run(["/usr/bin/convert", "-size", size, "xc:" + colour, "-quality", "90", path], check=True)
    with open(path, "rb") as f:
        return f.read()


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], "rb") as f:
        front, sections, thumbnails, documents = read_container(f.read())
    with tempfile.TemporaryDirectory() as folder:
        photos = {b"p001-1.jpg": jpeg(folder, "1.jpg", "400x300", "#e08020"),
                  b"p001-2.jpg": jpeg(folder, "2.jpg", "400x300", "#2050c0")}
        white = jpeg(folder, "t.jpg", "48x24", "white")

    def small_photo(found):
        element = found.group(0)
        name = re.search(rb'name="([^"]*)"', element).group(1)
        if name not in photos:
            return element
        element = re.sub(rb'width="\d+"', b'width="400"', element)
        element = re.sub(rb'height="\d+"', b'height="300"', element)
        return re.sub(rb"<value_1>[^<]*</value_1>",
                      b"<value_1>" + base64.b64encode(photos[name]) + b"</value_1>", element)

    documents = [stamp(re.sub(rb'<data format-type="base64" original-path="[^"]*"[^>]*>\s*<value_1>[^<]*</value_1>',
                              small_photo, document)) for document in documents]
    thumbnails = [white] * len(thumbnails)
    with open(os.path.join(HERE, "summer-older-build.qv2"), "wb") as f:
        f.write(write_container(front, sections, thumbnails, documents))


main()
