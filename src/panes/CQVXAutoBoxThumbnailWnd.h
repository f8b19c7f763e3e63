#pragma once
// The box lists of the automatic layout's and the organizer's box dialogs.
// Both draw and list layouts as the box pane's list does but take no dropped
// files. The automatic layout's drag carries, after the layout's token, the
// owner's combo selection ("%d", -1 when none), under the same drag type as
// every other thumbnail drag (never as files). The organizer's list selects
// the layout under the mouse as it moves (WM_QVX_THUMBACTIVATE 1 with the
// index to the parent) and tells the parent when the mouse leaves
// (WM_QVX_THUMBACTIVATE 6); no key acts in it.
#include "panes/CQVXBoxThumbnailWnd.h"

#include <functional>

class CQVXAutoBoxThumbnailWnd : public CQVXBoxThumbnailWnd {
public:
    explicit CQVXAutoBoxThumbnailWnd(QWidget* parent = nullptr);

    // The owner's combo selection the drag carries; -1 when none.
    std::function<int()> m_comboSelection;
    // Told true before a drag starts and false once it ended, so the owner
    // can stay open while its layout is dropped elsewhere.
    std::function<void(bool running)> m_dragRunning;

    bool DragSelectedFiles(bool leftButton, DROPEFFECT* effect) override;
    DROPEFFECT OnDragEnterFiles(QWidget*, QStringList*, DWORD, POINT) override { return DROPEFFECT_NONE; }
    DROPEFFECT OnDragOverFiles(QWidget*, QStringList*, DWORD, POINT) override { return DROPEFFECT_NONE; }
    DROPEFFECT OnDropExFiles(QWidget*, QStringList*, DROPEFFECT, DROPEFFECT, POINT) override
    {
        return DROPEFFECT_NONE;
    }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
};

constexpr int THUMBACTIVATE_LEAVE = 6;

class CQVXOrgAutoBoxThumbnailWnd : public CQVXAutoBoxThumbnailWnd {
public:
    explicit CQVXOrgAutoBoxThumbnailWnd(QWidget* parent = nullptr);

    // Scrolls the cells to the list's own horizontal scroll position (after
    // the owner moved the bar with its buttons).
    void SyncScrollPosition();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
