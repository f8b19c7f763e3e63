#pragma once
// Small picture files for tests, written with Qt's encoders, and the few
// kinds Qt cannot write, written with the JPEG library.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

// A JPEG of one colour, making the missing parent folders; false on failure.
bool WriteTestJpeg(const QString& path, int width, int height, QColor color = Qt::red);

// A four-component (CMYK) JPEG of one sample mix with the Adobe marker, in
// memory. The samples are stored as given; readers that follow the marker's
// convention take them as inverted inks (0 is full ink).
QByteArray CmykJpegBytes(int width, int height, int cyan = 40, int magenta = 40, int yellow = 40, int black = 40);

// How EncodeTestJpeg writes: colour with its chroma sampled once every
// `chromaAcross` x `chromaDown` pixels (1 or 2 each), or grey; progressive
// scans or one sequential one.
struct TTestJpegForm {
    int chromaAcross = 2;
    int chromaDown = 2;
    bool grey = false;
    bool progressive = false;
};

// The picture as a JPEG in memory, written with the JPEG library in that form.
QByteArray EncodeTestJpeg(const QImage& image, const TTestJpegForm& form, int quality = 90);
