#pragma once
// One icon resource of the toolbars, ":/res/icon/<id>.svg", drawn at whatever
// size a button asks for. Icons are shared: Load hands out the one instance of
// an id for the whole run (GUI thread only).

#include "platform/WinTypes.h"

#include <QImage>
#include <QSize>

#include <memory>
#include <utility>
#include <vector>

class QSvgRenderer;

class CQVXToolBarIcon {
public:
    explicit CQVXToolBarIcon(std::unique_ptr<QSvgRenderer> renderer);
    ~CQVXToolBarIcon();

    // Null when the resource is missing or not a drawable SVG.
    static std::shared_ptr<const CQVXToolBarIcon> Load(UINT iconId);
    // An icon to read ahead and the drawings (logical size and ratio) to make of it.
    struct SAhead {
        UINT id = 0;
        std::vector<std::pair<QSize, qreal>> sizes;
    };
    // Reads and draws the icons on a worker while the caller goes on; the
    // first Load of one of them takes them all (waiting for the worker when
    // it is not through yet). For the icons of the bars the start builds.
    static void Prepare(std::vector<SAhead> icons);

    // The icon stretched to `size` (logical pixels), drawn with `ratio`
    // device pixels to each; transparent where the icon draws nothing. Each
    // size is drawn once: a button's paint asks for its image every time.
    QImage Render(QSize size, qreal ratio = 1.0) const;

private:
    struct SRendered {
        QSize size;
        qreal ratio = 1.0;
        QImage image;
    };

    std::unique_ptr<QSvgRenderer> m_renderer;
    mutable std::vector<SRendered> m_rendered;
};
