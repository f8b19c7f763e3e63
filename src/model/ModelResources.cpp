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

bool DrawModelIcon(UINT id, QPainter& painter, const QRectF& target)
{
    RegisterModelResources();
    const QString path = QStringLiteral(":/res/icon/%1.svg").arg(id);
    if (!QFile::exists(path))
        return false;
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return false;
    renderer.render(&painter, target);
    return true;
}

QImage LoadModelIcon(UINT id, int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    QImage icon(width, height, QImage::Format_ARGB32_Premultiplied);
    if (icon.isNull())
        return {};
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    if (!DrawModelIcon(id, painter, QRectF(0, 0, width, height)))
        return {};
    return icon;
}

std::unique_ptr<QImage> LoadModelPng(UINT id)
{
    RegisterModelResources();
    return LoadPngResource(id);
}
