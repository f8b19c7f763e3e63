#pragma once
// Something like a photo for the encoders the benchmarks measure: smooth
// gradients, shapes and grain, so a JPEG of it is photo-sized.

#include <QBuffer>
#include <QFile>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>

inline QImage MakeBenchPhoto(int width, int height, const QGradientStops& sky, quint32 seed, int shapes)
{
    QImage image(width, height, QImage::Format_RGB32);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setStops(sky);
    QPainter painter(&image);
    painter.fillRect(image.rect(), gradient);
    QRandomGenerator random(seed);
    for (int i = 0; i < shapes; ++i) {
        painter.setBrush(QColor::fromRgb(random.generate()));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(random.bounded(width), random.bounded(height)), random.bounded(20, 300),
                            random.bounded(20, 300));
    }
    painter.end();
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int n = int(random.bounded(24)) - 12;
            const QRgb p = row[x];
            row[x] = qRgb(qBound(0, qRed(p) + n, 255), qBound(0, qGreen(p) + n, 255), qBound(0, qBlue(p) + n, 255));
        }
    }
    return image;
}

// `image` as the bytes of a JPEG file of the given quality.
inline QByteArray EncodeBenchJpeg(const QImage& image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", quality);
    return bytes;
}

// `count` files photo0.jpg, photo1.jpg, ... in the folder, all one JPEG of the
// photo at quality 90 (encoded once, then copied); their paths in order.
inline QStringList WriteBenchPhotoCopies(const QTemporaryDir& dir, const QImage& photo, int count)
{
    QStringList paths;
    const QString first = dir.filePath(QStringLiteral("photo0.jpg"));
    photo.save(first, "JPEG", 90);
    for (int i = 0; i < count; ++i) {
        const QString path = dir.filePath(QStringLiteral("photo%1.jpg").arg(i));
        if (i > 0)
            QFile::copy(first, path);
        paths << path;
    }
    return paths;
}

// Four 3000 × 2000 photo JPEGs in a temporary folder kept for the whole run,
// made on the first call.
inline const QStringList& BenchPhotoFiles()
{
    static const struct SFiles {
        QTemporaryDir dir;
        QStringList paths;
        SFiles()
        {
            for (int i = 0; i < 4; ++i) {
                const QString path = dir.filePath(QStringLiteral("photo%1.jpg").arg(i));
                QFile file(path);
                file.open(QIODevice::WriteOnly);
                file.write(EncodeBenchJpeg(
                    MakeBenchPhoto(3000, 2000, {{0, QColor(40, 90, 170)}, {1, QColor(230, 180, 120)}}, quint32(i + 1), 100),
                    90));
                paths.append(path);
            }
        }
    } files;
    return files.paths;
}
