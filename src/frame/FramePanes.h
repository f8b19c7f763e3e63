#pragma once
// The frame's fixed side panes whose own content is built elsewhere: each is
// a pane of its name with its window id, caption and thumbnail size, and
// takes the frame's calls without doing anything yet. The box, page,
// page-template, material and guide-line panes are the real ones.
#include "frame/CFrameTemplatePanes.h"
#include "panes/CBoxPane.h"
#include "panes/CFramePane.h"
#include "panes/CGuideLinePane.h"
#include "panes/CMaterialPane.h"
#include "panes/CPagePane.h"
#include "panes/CPageTemplatePane.h"

#define QVX_FRAME_PANE(Name)                                                                       \
    class Name : public CFramePane {                                                               \
    public:                                                                                        \
        using CFramePane::CFramePane;                                                              \
    };

QVX_FRAME_PANE(COrganizerPane)
QVX_FRAME_PANE(CSelvaroFolderPane)

#undef QVX_FRAME_PANE
