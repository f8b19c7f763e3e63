#pragma once
// The frame's calls into the material and guide-line panes: categories read
// when a book is shown, the guide-line sets of the active page, the list
// emptied when the book closes.
#include "platform/WinTypes.h"

class CMainFrame;
struct CPageWhiteBase;

namespace FrameMaterialPanes {

void ReloadCategories(const CMainFrame& frame);
void ShowGuideLines(const CMainFrame& frame, const CPageWhiteBase* whiteBase);
void ClearGuideLines(const CMainFrame& frame);
// The sloppy-border pane's colour; black without the pane.
COLORREF GetSlopyBorderColor(const CMainFrame& frame);

} // namespace FrameMaterialPanes
