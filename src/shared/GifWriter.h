#pragma once
// Writing GIF files, which Qt's image writers do not offer: the picture is
// reduced to a 256-colour palette (median cut) and LZW-encoded with giflib.

#include <QByteArray>
#include <QImage>

// The GIF stream of the picture (alpha ignored); false when it cannot be encoded.
bool EncodeGif(const QImage& image, QByteArray* out);
