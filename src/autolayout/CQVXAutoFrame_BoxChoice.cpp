// CQVXAutoFrame: what the layout-box choice of the page strip works through.

#include "autolayout/CQVXAutoFrame.h"

#include "autolayout/AutoLayoutBoxRules.h"
#include "autolayout/CQVXAutoLayoutEngine.h"
#include "autolayout/CQVXAutoPageScrollWnd.h"
#include "autolayout/CQVXAutoPageWnd.h"
#include "autolayout/CQVXAutoWindowBase.h"
#include "autolayout/IAutoLayoutMainFrame.h"
#include "platform/ProfileFile.h"
#include "shared/CKD_RectW.h"
#include "ui/UiServices.h"

CProject* CQVXAutoFrame::GetBoxChoiceBook() const { return m_engine->GetProject(); }

bool CQVXAutoFrame::ApplyLayoutToArea(int page, const CQVXLayoutBox& layout, int area)
{
    return m_engine->ApplyLayoutToArea(page, &layout, area);
}

void CQVXAutoFrame::RemoveBoxesInRect(int page, const CKD_RectW& rect)
{
    m_engine->RemoveBoxesInRect(page, rect, true);
}

int CQVXAutoFrame::CountPhotoBoxes(int page) const
{
    // Illustrations and boxes fixed by the page's template are left out of the count, so a
    // template page with two free photo boxes and one illustration counts 2.
    return m_engine->CountImageBoxes(page, BOXEXCLUDE_ILLUSTRATION | BOXEXCLUDE_TEMPLATEFIXED);
}

// Counts as open when either this window's own progress dialog exists or the pool reports itself
// busy.
bool CQVXAutoFrame::IsProgressOpen() const { return m_progress != nullptr || IsPoolBusy(); }

void CQVXAutoFrame::RememberBoxFolder(const QString& folder) { m_boxFolder = folder; }

void CQVXAutoFrame::RestorePageAfterCancel(int page)
{
    // The strip may not exist yet; the engine steps below run without it.
    if (CQVXAutoPageScrollWnd* strip = Strip())
        strip->RestoreChosenPage(page);
    const int mode = GetOpeningMode();
    // Pages given by the organizer or for files are not planned again.
    if (DecideBoxDialogClose(false, IDCANCEL, mode == AUTOOPEN_ORGANIZER, mode == AUTOOPEN_FILELIST).planBook)
        m_engine->PlanBook();
    // The pages are filled before the count is taken, because CountPlacedPhotos must see what
    // FillAllPages placed; marking earlier would go by the state before the cancel.
    RefreshPageCells();
    m_engine->FillAllPages();
    m_engine->MarkUnplacedPhotos(m_engine->CountPlacedPhotos(true));
    UpdateBookDescription();
}

int CQVXAutoFrame::GetMaxBoxCount() const
{
    // The settings are read from the file at each call, not cached. A missing path, an unreadable
    // file and an absent BOX_NUM all give 0.
    CProfileFile settings;
    const QString path = m_store.GetSystemSettingsPath();
    if (path.isEmpty() || !settings.Load(path))
        return 0;
    return settings.GetInt(u"AUTO_LAYOUT", u"BOX_NUM", 0);
}
