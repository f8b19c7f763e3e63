#pragma once
// The frame's fixed side panes whose own content is built elsewhere: each is
// a pane of its name with its window id, caption and thumbnail size, and
// takes the frame's calls without doing anything yet. The box and
// page-template panes are the real ones.
#include "frame/CFramePhotoPanes.h"
#include "frame/CFrameTemplatePanes.h"
#include "panes/CBoxPane.h"
#include "panes/COrganizerPane.h"
#include "panes/CFramePane.h"
#include "panes/CPageTemplatePane.h"
#include "panes/CSelvaroFolderPane.h"

#define QVX_FRAME_PANE(Name)                                                                       \
    class Name : public CFramePane {                                                               \
    public:                                                                                        \
        using CFramePane::CFramePane;                                                              \
    };

QVX_FRAME_PANE(CStencilPane)
QVX_FRAME_PANE(CMountPane)
QVX_FRAME_PANE(CGuideLinePane)
QVX_FRAME_PANE(CPagePane)
QVX_FRAME_PANE(CSlopyBorder)
QVX_FRAME_PANE(CIllustPane)

#undef QVX_FRAME_PANE
