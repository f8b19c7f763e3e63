#include "model/ModelResources.h"

#include "foundation/ImageResources.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include <map>
#include <mutex>
#include <tuple>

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
    // The marks of every selected box draw their icons at each repaint;
    // rendering an icon is the same every time, so each size is made once.
    static std::mutex lock;
    static std::map<std::tuple<UINT, int, int>, QImage> made;
    const auto key = std::make_tuple(id, width, height);
    {
        std::lock_guard guard(lock);
        const auto found = made.find(key);
        if (found != made.end())
            return found->second;
    }
    QImage icon(width, height, QImage::Format_ARGB32_Premultiplied);
    if (icon.isNull())
        return {};
    icon.fill(Qt::transparent);
    {
        QPainter painter(&icon);
        if (!DrawModelIcon(id, painter, QRectF(0, 0, width, height)))
            return {};
    }
    constexpr size_t kMostKept = 256;
    std::lock_guard guard(lock);
    if (made.size() >= kMostKept)
        made.clear();
    made.emplace(key, icon);
    return icon;
}

std::unique_ptr<QImage> LoadModelPng(UINT id)
{
    RegisterModelResources();
    return LoadPngResource(id);
}
