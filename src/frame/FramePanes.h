#pragma once
// The frame's fixed side panes whose own content is built elsewhere: each is
// a pane of its name with its window id, caption and thumbnail size, and
// takes the frame's calls without doing anything yet.
#include "panes/CDockablePaneWithThumb.h"

class CFramePane : public CDockablePaneWithThumb {
public:
    CFramePane(int id, int kind, const QString& caption, int thumbSize, QWidget* parent);

    int GetPaneId() const { return m_paneId; }
    int GetPaneKind() const { return m_paneKind; }
    int GetThumbSize() const { return m_thumbSize; }

    bool SetupToolBar() override { return true; }

private:
    int m_paneId;
    int m_paneKind;
    int m_thumbSize;
};

#define QVX_FRAME_PANE(Name)                                                                       \
    class Name : public CFramePane {                                                               \
    public:                                                                                        \
        using CFramePane::CFramePane;                                                              \
    };

QVX_FRAME_PANE(CStencilPane)
QVX_FRAME_PANE(CMountPane)
QVX_FRAME_PANE(CBoxPane)
QVX_FRAME_PANE(CGuideLinePane)
QVX_FRAME_PANE(CPagePane)
QVX_FRAME_PANE(CSlopyBorder)
QVX_FRAME_PANE(COrganizerPane)
QVX_FRAME_PANE(CIllustPane)
QVX_FRAME_PANE(CPageTemplatePane)
QVX_FRAME_PANE(CSelvaroFolderPane)

#undef QVX_FRAME_PANE
