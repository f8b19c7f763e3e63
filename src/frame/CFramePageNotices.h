#pragma once
// What the page views and panes tell the frame about the active page: the
// view-changed notice (the box panes, the property bar and the page's
// thumbnail follow it), a colour picked in a colour dialog, a changed
// folder, and the material a pane places on the active page. The frame's
// roles outlive the group.

#include "platform/WinTypes.h"

#include <QList>
#include <QStringList>

#include <functional>

class CDocumentWnd;
class CFrameActivePage;
class CMenuExtention;
class CFrameStyleCommands;
class CFrameToolCommands;
class QWidget;
struct TFrameEditState;
struct TQVXGuideLineSet;
struct TQVXSelChangeInfo;

class CFramePageNotices {
public:
    // The view-changed kind the frame sends for each page of a book it
    // loaded (beside the page views' own kinds): no edit of the user's.
    static constexpr int kPageLoaded = 5;

    struct TRoles {
        QWidget& frame;
        TFrameEditState& state;
        // The active page window's view, for the material it takes.
        const CFrameActivePage& page;
        CFrameToolCommands& tools;
        CFrameStyleCommands& style;
        // Null before it is built.
        std::function<CMenuExtention*()> propertyBar;
        // The box panes are told to refresh their lists.
        std::function<void()> refreshBoxPanes;
        std::function<QList<CDocumentWnd*>()> pageWindows;
        std::function<void()> bookModified;
        // The lists that mark the photos the book uses paint them again.
        std::function<void()> redrawUseMarks;
    };

    explicit CFramePageNotices(TRoles roles);

    // The messages of these notices; false for others.
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void OnViewChanged(int kind, const TQVXSelChangeInfo* info);
    void OnColorPicked(COLORREF colour, bool apply);
    void OnFolderChanged(int kind, const QString& folder);
    // The panes' requests to place material on the active page; `how` 1
    // double click or 2 Enter, anything else does nothing.
    void OnAddImageFiles(int how, const QStringList& paths, int sourceKind);
    void OnApplyMaterial(UINT message, int how, const QStringList& paths);
    void OnApplyGuideLines(const TQVXGuideLineSet& guides);
    // 0: the next selection notice refreshes nothing (after a book of the
    // older variant format was loaded).
    void SetSelectionRefresh(int refresh) { m_selectionRefresh = refresh; }

private:
    TRoles m_roles;
    int m_selectionRefresh = 1;
};
