/*
 * Reads SVG icons from the resources and caches both the icons and the images drawn from them.
 * Prepare starts one worker on a batch, and the first Load of an id in that batch waits for the
 * worker and moves its results into the shared table; other ids are read on the spot. Until then
 * the worker's icons are reachable through the future alone, so Render can fill its cache on the
 * worker without a lock.
 */
#include "ui/CQVXToolBarIcon.h"

#include <QHash>
#include <QSet>
#include <QThread>
#include <QPainter>
#include <QSvgRenderer>

#include <future>

CQVXToolBarIcon::CQVXToolBarIcon(std::unique_ptr<QSvgRenderer> renderer)
    : m_renderer(std::move(renderer))
{
}

CQVXToolBarIcon::~CQVXToolBarIcon() = default;

namespace {

using TIcons = QHash<UINT, std::shared_ptr<const CQVXToolBarIcon>>;

// The icons handed out (GUI thread only).
TIcons& LoadedIcons()
{
    static TIcons loaded;
    return loaded;
}

// The icons a worker reads, and which they are (GUI thread only).
struct SPreparedIcons {
    QSet<UINT> ids;
    std::future<TIcons> icons;
};

SPreparedIcons& PreparedIcons()
{
    static SPreparedIcons prepared;
    return prepared;
}

std::unique_ptr<QSvgRenderer> ReadIcon(UINT iconId)
{
    auto renderer = std::make_unique<QSvgRenderer>(QStringLiteral(":/res/icon/%1.svg").arg(iconId));
    if (!renderer->isValid())
        return nullptr;
    return renderer;
}

} // namespace

void CQVXToolBarIcon::Prepare(std::vector<SAhead> ahead)
{
    SPreparedIcons& prepared = PreparedIcons();
    // A batch not yet taken by Load is still pending, and a second one is ignored until then.
    if (prepared.icons.valid())
        return;
    std::erase_if(ahead, [](const SAhead& icon) { return LoadedIcons().contains(icon.id); });
    if (ahead.empty())
        return;
    for (const SAhead& icon : ahead)
        prepared.ids.insert(icon.id);
    QThread* const owner = QThread::currentThread();
    prepared.icons = std::async(std::launch::async, [ahead = std::move(ahead), owner] {
        TIcons icons;
        for (const SAhead& wanted : ahead) {
            if (icons.contains(wanted.id))
                continue;
            std::unique_ptr<QSvgRenderer> renderer = ReadIcon(wanted.id);
            if (!renderer)
                continue;
            // A QObject has to be pushed to another thread from the one it lives in, so the worker
            // hands the renderer over itself.
            renderer->moveToThread(owner);
            const auto icon = std::make_shared<const CQVXToolBarIcon>(std::move(renderer));
            for (const auto& [size, ratio] : wanted.sizes)
                icon->Render(size, ratio);
            icons.insert(wanted.id, icon);
        }
        return icons;
    });
}

std::shared_ptr<const CQVXToolBarIcon> CQVXToolBarIcon::Load(UINT iconId)
{
    TIcons& loaded = LoadedIcons();
    if (SPreparedIcons& prepared = PreparedIcons(); prepared.icons.valid() && prepared.ids.contains(iconId)) {
        // get() blocks until the worker is done and leaves the future invalid, which lets Prepare
        // start another batch.
        const TIcons icons = prepared.icons.get();
        prepared.ids.clear();
        for (auto it = icons.constBegin(); it != icons.constEnd(); ++it)
            if (!loaded.contains(it.key()))
                loaded.insert(it.key(), it.value());
    }
    if (const auto found = loaded.constFind(iconId); found != loaded.constEnd())
        return found.value();
    auto renderer = ReadIcon(iconId);
    if (!renderer)
        return nullptr;
    auto icon = std::make_shared<const CQVXToolBarIcon>(std::move(renderer));
    loaded.insert(iconId, icon);
    return icon;
}

QImage CQVXToolBarIcon::Render(QSize size, qreal ratio) const
{
    if (size.isEmpty() || ratio <= 0)
        return {};
    for (const SRendered& rendered : m_rendered)
        if (rendered.size == size && rendered.ratio == ratio)
            return rendered.image;
    // A size of 16 x 16 at ratio 1.5 gives 24 x 24 device pixels, while the painter below still
    // works in logical units and fills 16 x 16.
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        m_renderer->render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    // A few sizes an icon: large and small buttons, a screen's ratio.
    constexpr size_t kMostSizes = 8;
    // The ninth drawing pushes out the oldest one, however often it was used. Images already
    // returned stay valid, as QImage copies share their data by reference count.
    if (m_rendered.size() >= kMostSizes)
        m_rendered.erase(m_rendered.begin());
    m_rendered.push_back({size, ratio, image});
    return image;
}
