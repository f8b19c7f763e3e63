#include "ui/CQVXToolBarIcon.h"

#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

CQVXToolBarIcon::CQVXToolBarIcon(std::unique_ptr<QSvgRenderer> renderer)
    : m_renderer(std::move(renderer))
{
}

CQVXToolBarIcon::~CQVXToolBarIcon() = default;

std::shared_ptr<const CQVXToolBarIcon> CQVXToolBarIcon::Load(UINT iconId)
{
    static QHash<UINT, std::shared_ptr<const CQVXToolBarIcon>> loaded;
    if (const auto found = loaded.constFind(iconId); found != loaded.constEnd())
        return found.value();
    auto renderer = std::make_unique<QSvgRenderer>(QStringLiteral(":/res/icon/%1.svg").arg(iconId));
    if (!renderer->isValid())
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
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        m_renderer->render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    // A few sizes an icon: large and small buttons, a screen's ratio.
    constexpr size_t kMostSizes = 8;
    if (m_rendered.size() >= kMostSizes)
        m_rendered.erase(m_rendered.begin());
    m_rendered.push_back({size, ratio, image});
    return image;
}
