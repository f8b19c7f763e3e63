#pragma once
// What the book session does to the frame, recorded for tests; the
// organizer window's flag is the test's (-1: no organizer window).
#include "frame/IProjectSessionHost.h"

#include <QStringList>

#include <functional>

class CFakeProjectSessionHost : public IProjectSessionHost {
public:
    bool CloseAllPageWindows(bool writeWorkCopies) override
    {
        m_calls << (writeWorkCopies ? QStringLiteral("closeAll") : QStringLiteral("closeAllUnwritten"));
        return true;
    }
    void ShowBookInPanes(CProject&) override { m_calls << QStringLiteral("showBook"); }
    void EmptyBookPanes() override
    {
        m_calls << QStringLiteral("emptyPanes");
        if (m_onEmptyPanes)
            m_onEmptyPanes();
    }
    void ClearHiddenFolderPanes() override { m_calls << QStringLiteral("clearHidden"); }
    void RefreshFrameTitle() override { m_calls << QStringLiteral("title"); }
    int GetOrganizerModified() const override { return m_organizerModified; }
    void ClearOrganizerModified() override
    {
        if (m_organizerModified > 0)
            m_organizerModified = 0;
    }
    bool CloseOrganizerWindow() override
    {
        m_calls << QStringLiteral("closeOrganizer");
        if (m_onCloseOrganizer)
            m_onCloseOrganizer();
        if (m_organizerStays)
            return false;
        m_organizerModified = -1;
        return true;
    }

    bool CloseAutoLayoutWindow() override
    {
        m_calls << QStringLiteral("closeAutoLayout");
        return !m_autoLayoutStays;
    }

    QStringList m_calls;
    // Runs as the panes are emptied, for a test that looks at the book then.
    std::function<void()> m_onEmptyPanes;
    // Runs as the organizer window is closed.
    std::function<void()> m_onCloseOrganizer;
    // The organizer's user answers that it stays open.
    bool m_organizerStays = false;
    // The automatic layout's user answers that it stays open.
    bool m_autoLayoutStays = false;
    int m_organizerModified = -1;
};
