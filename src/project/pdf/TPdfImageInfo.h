#pragma once
// What the PDF needs of one rendered page image: its frame size and
// components, its size in points, its resolution and the ICC profile it
// carries. Filled from the JPEG's headers only; the image data is copied into
// the PDF unchanged.

#include <QByteArray>
#include <QString>

class QIODevice;

struct TPdfImageInfo {
    // Reads the headers of the JPEG file. `pageDpi` sizes an image whose JFIF
    // unit is dots per inch (its own densities are not used). True when a
    // frame header with components was found; the record is cleared first.
    bool ReadJpeg(const QString& path, int pageDpi);
    // The same over any readable device (the whole device is the file).
    bool ReadJpegFrom(QIODevice& device, int pageDpi);
    void Clear();

    bool ok = false;
    int components = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
    double width = 0.0; // points
    double height = 0.0;
    int resolution = 72;
    // The embedded profile, kept only when whole and matching the frame.
    QByteArray iccProfile;
    QString iccDescription;
    QString path;
};
