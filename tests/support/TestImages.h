#pragma once
// Small picture files for tests, written with Qt's encoders, and the few
// kinds Qt cannot write, written with the JPEG library.

#include <QByteArray>
#include <QColor>
#include <QString>

// A JPEG of one colour, making the missing parent folders; false on failure.
bool WriteTestJpeg(const QString& path, int width, int height, QColor color = Qt::red);

// A four-component (CMYK) JPEG of one sample mix with the Adobe marker, in
// memory. The samples are stored as given; readers that follow the marker's
// convention take them as inverted inks (0 is full ink).
QByteArray CmykJpegBytes(int width, int height, int cyan = 40, int magenta = 40, int yellow = 40, int black = 40);
