#pragma once
// Helpers of the pool grid tests: a grid readied inside a fake view dialog,
// pool items, and mouse, key and drag events sent straight to a grid.

#include "autolayout/CQVXAutoThumbnailBase.h"
#include "autolayout/CQVXAutoThumbnailData.h"

#include "support/FakeAutoPoolGridHost.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline std::shared_ptr<CQVXAutoThumbnailData> PoolItem(const QString& path, int searchMatch = 1)
{
    auto item = std::make_shared<CQVXAutoThumbnailData>();
    item->m_path = path;
    item->m_displayName = path.section(QLatin1Char('/'), -1);
    item->m_searchMatch = searchMatch;
    return item;
}

// A grid whose drags are recorded instead of run.
template <class Grid>
class CTestPoolGrid : public Grid {
public:
    using Grid::Grid;
    DROPEFFECT DoDragDrop(QMimeData* data, DROPEFFECT) override
    {
        m_dragStrings.clear();
        Grid::ReadPoolDragData(data, m_dragStrings);
        delete data;
        ++m_drags;
        return DROPEFFECT_COPY;
    }
    int m_drags = 0;
    QStringList m_dragStrings;
};

inline void SetGridItems(CKD_ThumbnailWnd* grid, const std::vector<std::shared_ptr<CQVXAutoThumbnailData>>& items)
{
    grid->LockData();
    grid->GetDataManager()->RemoveAll();
    for (const auto& item : items)
        grid->GetDataManager()->Add(item);
    grid->UnlockData();
    grid->RecalcLayout();
}

inline void SendMouse(QAbstractScrollArea* grid, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
                      QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* viewport = grid->viewport();
    QMouseEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), button, buttons, modifiers);
    QCoreApplication::sendEvent(viewport, &event);
}

inline void Click(QAbstractScrollArea* grid, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                  Qt::MouseButton button = Qt::LeftButton)
{
    SendMouse(grid, QEvent::MouseButtonPress, button, button, at, modifiers);
    SendMouse(grid, QEvent::MouseButtonRelease, button, Qt::NoButton, at, modifiers);
}

// True when the window ate the key.
inline bool SendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    event.setAccepted(false);
    QCoreApplication::sendEvent(target, &event);
    return event.isAccepted();
}

inline QPoint CellCentre(const CKD_ThumbnailWnd* grid, int index)
{
    RECT cell;
    grid->GetItemRect(&cell, index);
    return QPoint(int(cell.left + cell.right) / 2, int(cell.top + cell.bottom) / 2);
}

// Drags the data over the grid to the point and drops it there; true when
// the drop was taken.
inline bool DropOnto(QAbstractScrollArea* grid, const QMimeData* data, QPoint at)
{
    QWidget* viewport = grid->viewport();
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &drop);
    return drop.isAccepted();
}
