#pragma once
// The frame's fixed side panes and the frame-side adapters they reach the
// frame through.
#include "frame/CFramePhotoPanes.h"
#include "frame/CFrameTemplatePanes.h"
#include "panes/CBoxPane.h"
#include "panes/CFramePane.h"
#include "panes/CGuideLinePane.h"
#include "panes/CMaterialPane.h"
#include "panes/COrganizerPane.h"
#include "panes/CPagePane.h"
#include "panes/CPageTemplatePane.h"
#include "panes/CSelvaroFolderPane.h"
