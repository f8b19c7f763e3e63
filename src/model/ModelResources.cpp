#include "model/ModelResources.h"

#include "foundation/ImageResources.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

// Outside any namespace: the registration function is declared where it is called.
static void RegisterModelResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(ModelResources);
        return true;
    }();
    (void)registered;
}

QImage LoadModelIcon(UINT id, int width, int height)
{
    RegisterModelResources();
    if (width <= 0 || height <= 0)
        return {};
    const QString path = QStringLiteral(":/res/icon/%1.svg").arg(id);
    if (!QFile::exists(path))
        return {};
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    QImage icon(width, height, QImage::Format_ARGB32_Premultiplied);
    if (icon.isNull())
        return {};
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    renderer.render(&painter, QRectF(0, 0, width, height));
    return icon;
}

std::unique_ptr<QImage> LoadModelPng(UINT id)
{
    RegisterModelResources();
    return LoadPngResource(id);
}
