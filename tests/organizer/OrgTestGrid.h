#pragma once
// Helpers of the organizer's window tests: a grid host that records the
// grid's notices and answers its questions, mouse and key events sent
// straight to a grid, and a wait for everything posted so far.

#include "organizer/CQVXOrgThumbnailBase.h"
#include "organizer/OrgViewRefill.h"
#include "organizer/OrganizerWindows.h"

#include "foundation/CQVXOrgThumbnailData.h"
#include "foundation/ThumbDragPayload.h"

#include "support/TestWait.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>

#include <ostream>
#include <vector>

// Readable paths in failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

constexpr UINT kSentinelMessage = WM_APP + 0x3FE;

// Waits until every message posted to the area before now has arrived, and
// what those messages posted in turn (a step posts the activation that asks
// for the preview): a second sentinel, posted once the first has arrived,
// comes after them too.
template <class TArea>
bool FlushPostedTo(TArea& area)
{
    for (int round = 0; round < 2; ++round) {
        const int before = area.Count(kSentinelMessage);
        PostAppMessage(&area, kSentinelMessage);
        if (!WaitUntil([&] { return area.Count(kSentinelMessage) > before; }))
            return false;
    }
    return true;
}

struct TOrgNotice {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// Records what is posted to it; a sentinel marks that everything posted
// before it has arrived.
class COrgNoticeRecorder : public CAppMessageHandler {
public:
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kSentinelMessage)
            ++m_sentinels;
        else
            m_notices.push_back(TOrgNotice{message, wParam, lParam});
        return 0;
    }
    std::vector<TOrgNotice> Of(UINT message) const
    {
        std::vector<TOrgNotice> found;
        for (const TOrgNotice& n : m_notices) {
            if (n.message == message)
                found.push_back(n);
        }
        return found;
    }
    // Waits until everything posted to the object before now has arrived.
    bool Flush(QObject* self)
    {
        const int expected = m_sentinels + 1;
        PostAppMessage(self, kSentinelMessage);
        return WaitUntil([this, expected] { return m_sentinels >= expected; });
    }

    std::vector<TOrgNotice> m_notices;
    int m_sentinels = 0;
};

class COrgGridHost : public QWidget, public IOrgGridOwner, public COrgNoticeRecorder {
public:
    using QWidget::QWidget;
    const CKD_DibBuffer* GetPictureForPath(const QString& path) const override
    {
        ++m_pictureAsks;
        return m_pictures.value(path, nullptr);
    }
    int GetUseCount(const QString& path) const override { return m_uses.value(path, 0); }
    bool Flush() { return COrgNoticeRecorder::Flush(this); }

    QHash<QString, const CKD_DibBuffer*> m_pictures;
    QHash<QString, int> m_uses;
    mutable int m_pictureAsks = 0;

protected:
    bool event(QEvent* event) override { return HandleAppMessageEvent(event, this) || QWidget::event(event); }
};

// A grid whose drags are recorded instead of run.
class CTestOrgGrid : public CQVXOrgThumbnailBase {
public:
    using CQVXOrgThumbnailBase::CQVXOrgThumbnailBase;
    DROPEFFECT DoDragDrop(QMimeData* data, DROPEFFECT allowed) override
    {
        ++m_drags;
        m_allowed = allowed;
        m_dragFormats = data->formats();
        m_dragStrings.clear();
        ReadThumbDragData(data, m_dragStrings);
        delete data;
        return DROPEFFECT_COPY;
    }
    int m_drags = 0;
    DROPEFFECT m_allowed = 0;
    QStringList m_dragFormats;
    QStringList m_dragStrings;
};

inline void SendMouse(QWidget* grid, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint at,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    auto* area = static_cast<QAbstractScrollArea*>(grid);
    QWidget* viewport = area->viewport();
    QMouseEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), button, buttons, modifiers);
    QCoreApplication::sendEvent(viewport, &event);
}

inline void Click(QWidget* grid, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    SendMouse(grid, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at, modifiers);
    SendMouse(grid, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at, modifiers);
}

// True when the grid ate the key.
inline bool SendKey(QWidget* grid, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    event.setAccepted(false);
    QCoreApplication::sendEvent(grid, &event);
    return event.isAccepted();
}

inline QPoint CellCentre(const CKD_ThumbnailWnd* grid, int index)
{
    RECT cell;
    grid->GetItemRect(&cell, index);
    return QPoint(int(cell.left + cell.right) / 2, int(cell.top + cell.bottom) / 2);
}

inline std::shared_ptr<CQVXOrgThumbnailData> OrgRecord(const QString& path, const QStringList& keywords = {})
{
    auto record = std::make_shared<CQVXOrgThumbnailData>();
    record->m_path = path;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    record->m_displayName = path.mid(slash + 1);
    record->m_folder = slash > 0 ? path.left(slash) : QString();
    record->m_keywords = keywords;
    return record;
}
