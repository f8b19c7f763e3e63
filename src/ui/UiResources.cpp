#include "ui/UiResources.h"

#include "foundation/ImageResources.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

// Outside any namespace: the registration function is declared where it is called.
static void RegisterUiResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(UiResources);
        return true;
    }();
    (void)registered;
}

std::unique_ptr<QImage> LoadUiPng(UINT id)
{
    RegisterUiResources();
    return LoadPngResource(id);
}

QImage LoadUiIcon(UINT id)
{
    RegisterUiResources();
    const QString path = QStringLiteral(":/res/icon/%1.svg").arg(id);
    if (!QFile::exists(path))
        return {};
    QSvgRenderer renderer(path);
    const QSize size = renderer.defaultSize();
    if (!renderer.isValid() || size.isEmpty())
        return {};
    QImage icon(size, QImage::Format_ARGB32_Premultiplied);
    if (icon.isNull())
        return {};
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    renderer.render(&painter, QRectF(QPointF(), size));
    return icon;
}

QImage LoadUiBitmap(UINT id)
{
    RegisterUiResources();
    const QString path = QStringLiteral(":/res/bitmap/%1.png").arg(id);
    QImage bitmap;
    if (!QFile::exists(path) || !bitmap.load(path, "PNG"))
        return {};
    return bitmap;
}
