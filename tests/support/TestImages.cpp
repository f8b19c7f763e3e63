#include "TestImages.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

bool WriteTestJpeg(const QString& path, int width, int height, QColor color)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image.save(path, "JPEG", 90);
}
