#pragma once
// Small picture files for tests, written with Qt's encoders.

#include <QColor>
#include <QString>

// A JPEG of one colour, making the missing parent folders; false on failure.
bool WriteTestJpeg(const QString& path, int width, int height, QColor color = Qt::red);
