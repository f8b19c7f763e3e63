/*
 * Has pango-view draw a line of text into a temporary PNG, and measures the dark pixels of an
 * image. The two are independent: the bounds work on any image, so a reference and our own drawing
 * can be measured alike.
 */
#include "ReferenceText.h"

#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>

QImage RenderReferenceText(const QString& face, double points, int dpi, const QString& line)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        return QImage();
    const QString path = folder.filePath(QStringLiteral("line.png"));
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("pango-view"),
                  {QStringLiteral("--no-display"), QStringLiteral("--margin=0"),
                   QStringLiteral("--dpi=%1").arg(dpi), QStringLiteral("--font=%1 %2").arg(face).arg(points),
                   QStringLiteral("--text=%1").arg(line), QStringLiteral("--output=%1").arg(path)});
    // A program that cannot start also makes waitForFinished return false, so a missing pango-view
    // ends here.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QImage();
    return QImage(path);
}

QRect ReferenceInkBounds(const QImage& image)
{
    // The bounds start inside out, so the first ink pixel sets all four, and right stays -1 when
    // there is none.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) >= 128)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // Both corners are inclusive: ink from x 3 to 7 gives a width of 5.
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}
