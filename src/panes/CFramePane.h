#pragma once
// A fixed side pane of the main frame: its window id (which also names it in
// the saved docking state), its kind, caption and thumbnail size. The frame
// keeps its fixed panes by this base; panes whose content is built elsewhere
// use it as it is.
#include "panes/CDockablePaneWithThumb.h"

class CFramePane : public CDockablePaneWithThumb {
public:
    CFramePane(int id, int kind, const QString& caption, int thumbSize, TPaneRolesRef roles, QWidget* parent);

    int GetPaneId() const { return m_paneId; }
    int GetPaneKind() const { return m_paneKind; }
    // The thumbnail size the slider last gave; the frame keeps it for the
    // next session.
    int GetThumbSize() const { return m_thumbSize; }

    bool SetupToolBar() override { return true; }

protected:
    void KeepThumbSize(int size) { m_thumbSize = size; }
    int GetSliderThumbSize() const override { return m_thumbSize; }
    void KeepSliderThumbSize(int size) override { KeepThumbSize(size); }

private:
    int m_paneId;
    int m_paneKind;
    int m_thumbSize;
};
