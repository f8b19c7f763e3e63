// The two pool views' answers to their grids and to the enlarged photo: the
// list view and the one-screen view.
#include "autolayout/CQVXAutoThumbBaseDlg.h"

#include "autolayout/AutoPoolMessages.h"
#include "autolayout/CQVXAutoImageWnd.h"
#include "autolayout/CQVXAutoLargeThumbnail.h"
#include "autolayout/CQVXAutoWindowBase.h"
#include "autolayout/CQVXAutoWnd.h"

#include "model/IModelColourProfiles.h"
#include "model/ModelServices.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/DibOperations.h"
#include "shared/IccColorTransforms.h"
#include "shared/NumericUtils.h"
#include "ui/CQVXThumbnailWnd.h"
#include "ui/CScrollBarBase.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>

namespace {

// Answers the grid's and the image window's notices for the two pool views. An activation brings a
// code and an item index, becomes a photo path and goes to the pool view through ShowPoolImage;
// some codes also switch the view or open the preview. In the one-screen view a loaded record
// reaches ShowImageInfo, which turns and colour-converts the photo for the image window. Stepping
// selects a neighbour in the strip and posts a code of its own that OnThumbActivate accepts.
// LayoutChildren reads m_grid and m_zoomDrag, so CreateGrid and OnImageZoomDrag set those before
// calling it.
constexpr int kStripHeight = 66;
constexpr int kStripMargin = 5;
// One less than the strip height, so the photo and the strip share one pixel row: in a client 600
// high the photo covers rows 0 to 534 and the strip starts at row 534.
constexpr int kImageHeightLoss = 65;
// Posted by OnStepImage and let through by the one-screen view's OnThumbActivate; the list view
// ignores it.
constexpr int kStepCode = 32830;

// The codes on which both views show a photo. The code for moved photos is left out, so the list
// view must test for it before calling this.
bool IsShowingCode(int code)
{
    return code == THUMBACTIVATE_PRESS || code == THUMBACTIVATE_DOUBLECLICK || code == THUMBACTIVATE_PREVIEW
           || code == AUTOACTIVATE_ARROW;
}

} // namespace

void CQVXAutoThumbListDlg::OnThumbActivate(int code, int index)
{
    if (!m_view)
        return;
    if (code == AUTOACTIVATE_MOVED) {
        // A drop moved photos: the pool's order is the user's now.
        m_view->ResetSortAfterMove();
        return;
    }
    if (!IsShowingCode(code))
        return;
    // An index of -1 stands for the last chosen photo, so an empty path here means there is
    // nothing to show.
    const QString path = ActivationPath(index);
    if (path.isEmpty())
        return;
    m_view->ShowPoolImage(path);
    // The photo is handed over before the switch, so the pool view already has it when the
    // one-screen view comes up.
    if (code == THUMBACTIVATE_DOUBLECLICK) {
        m_view->SwitchView(AUTOVIEW_LARGE);
        return;
    }
    if (code == THUMBACTIVATE_PREVIEW)
        RunPreview();
}

CQVXAutoThumbLargeDlg::CQVXAutoThumbLargeDlg(CQVXAutoWnd* view, QWidget* parent)
    : CQVXAutoThumbBaseDlg(view, parent), m_image(new CQVXAutoImageWnd(this))
{
    // The base starts with this on; the one-screen view turns it off.
    m_showThumbInfo = false;
}

void CQVXAutoThumbLargeDlg::CreateGrid()
{
    // Lets a second call replace the strip instead of leaving two children in the dialog.
    DestroyGrid();
    auto* strip = new CQVXAutoLargeThumbnail(this);
    m_grid = strip;
    m_grid->m_scrollDirection = CKD_ThumbnailWnd::SCROLL_VERTICAL;
    m_grid->Initialize(0);
    // Set after Initialize, so these values hold whatever the readying put there.
    m_grid->m_renameAllowed = false;
    m_grid->m_multipleSelectionAllowed = true;
    m_grid->m_rubberBandAllowed = true;
    m_grid->show();
    // Needs m_grid set; with a null grid only the image window would be placed.
    LayoutChildren();
}

// The cast relies on CreateGrid above putting nothing but a CQVXAutoLargeThumbnail in m_grid. A
// null grid gives a null strip.
CQVXAutoLargeThumbnail* CQVXAutoThumbLargeDlg::GetStrip() const { return static_cast<CQVXAutoLargeThumbnail*>(m_grid); }

void CQVXAutoThumbLargeDlg::LayoutChildren()
{
    const QRect client = rect();
    const int imageHeight = client.height() - kImageHeightLoss - (m_zoomDrag ? 1 : 0);
    // During a zoom drag the photo takes the full client height, since the strip is hidden then.
    // Otherwise a client lower than 65 pixels gives height 0, not a negative one.
    m_image->setGeometry(client.left(), client.top(), client.width(),
                         m_zoomDrag ? client.height() : std::max(0, imageHeight));
    if (!m_grid)
        return;
    const int bar = CScrollBarBase::THICKNESS;
    // The grid's own bars lie beside it in the dialog, so a shown bar takes its thickness from the
    // strip. Without bars a client 800 wide leaves 790 for the strip.
    const int w = client.width() - 2 * kStripMargin
                  - (m_grid->IsOwnScrollBarShown(CKD_ThumbnailWnd::SB_VERT) ? bar : 0);
    const int h = kStripHeight - (m_grid->IsOwnScrollBarShown(CKD_ThumbnailWnd::SB_HORZ) ? bar : 0);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: with height 600 it is
    // 599, and the strip's top is 534.
    m_grid->setGeometry(client.left() + kStripMargin, client.bottom() + 1 - kStripHeight, std::max(0, w),
                        std::max(0, h));
}

void CQVXAutoThumbLargeDlg::OnThumbActivate(int code, int index)
{
    // A drop in the strip leaves the sort as it is.
    if (!m_view || !(IsShowingCode(code) || code == 3 || code == kStepCode))
        return;
    const QString path = ActivationPath(index);
    // Unlike the list view, this one ignores a photo whose file is gone, for the double click and
    // the preview too.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    // Step codes are posted, so one can arrive after the dialog was hidden; it must not change the
    // photo shown then.
    if (isVisible())
        m_view->ShowPoolImage(path);
    if (code == THUMBACTIVATE_DOUBLECLICK) {
        m_view->SwitchView(m_view->GetPreviousView());
        return;
    }
    if (code == THUMBACTIVATE_PREVIEW)
        RunPreview();
}

void CQVXAutoThumbLargeDlg::ClearEnlargedPhoto()
{
    m_image->SetPath(QString());
    m_image->SetAngle(0.0);
    m_image->SetShownImage(nullptr);
}

void CQVXAutoThumbLargeDlg::OnNoSelection() { ClearEnlargedPhoto(); }

void CQVXAutoThumbLargeDlg::ShowImageInfo(const SAutoLoadedImage* record)
{
    if (!record)
        return;
    // A vanished file empties the view, whereas a record without a picture, tested next, leaves
    // the present photo standing.
    if (!QFileInfo::exists(record->path)) {
        ClearEnlargedPhoto();
        return;
    }
    if (!record->image)
        return;
    const QString source = m_profiles ? m_profiles->GetImageProfilePath(record->path) : QString();
    const QString target = m_profiles ? m_profiles->GetMonitorProfilePath() : QString();
    std::unique_ptr<CKD_DibBuffer> turned;
    // The fraction of the angle is dropped, so 90.7 turns by 90. If no turned buffer comes back,
    // the record's own picture is used.
    if (!IsAlmostZero(record->angle, 5))
        turned = RotateDibBuffer(int(record->angle), record->image.get());
    const CKD_DibBuffer* picture = turned ? turned.get() : record->image.get();
    m_image->SetPath(record->path);
    m_image->SetAngle(record->angle);
    // Without a usable profile pair the photo is shown as it is.
    const std::unique_ptr<CKD_DibBuffer> converted = TransformDibByProfiles(picture, source, target, 4);
    // The converted and turned buffers belong to this function and are freed when it returns; the
    // record keeps its own picture.
    m_image->SetShownImage(converted ? converted.get() : picture);
}

bool CQVXAutoThumbLargeDlg::IsPrimaryButtonHeld() const
{
    if (m_buttonProbe)
        return m_buttonProbe();
    // Qt reports the primary button as the left one, swapped buttons included.
    return QGuiApplication::mouseButtons() & Qt::LeftButton;
}

void CQVXAutoThumbLargeDlg::OnStepImage(int next)
{
    // Does nothing while the primary button is held or the strip is missing or empty, so the count
    // below is at least 1 and the clamp range is valid.
    CQVXAutoLargeThumbnail* strip = GetStrip();
    if (IsPrimaryButtonHeld() || !strip || strip->GetItemCount() == 0)
        return;
    const int count = strip->GetItemCount();
    // Read before DeselectAll, because the step starts from the choice that call clears.
    int i = strip->GetLastSelectedIndex();
    strip->DeselectAll(true);
    // The ends hold and do not wrap: with 5 photos, next from 4 gives 5 and is clamped to 4, and
    // previous from 0 stays at 0. Any value of next other than 1 steps back.
    i = std::clamp(next == 1 ? i + 1 : i - 1, 0, count - 1);
    strip->SelectItem(i, true, false);
    PostAppMessage(this, WM_QVX_THUMBACTIVATE, WPARAM(kStepCode), LPARAM(i));
    // The strip follows by one cell when the photo left it.
    RECT cell;
    strip->GetItemRect(&cell, i);
    const QRect client = strip->viewport()->rect();
    int first = strip->GetFirstVisibleIndex();
    // RECT's right edge is exclusive and QRect's is inclusive, hence the + 1; a cell that ends
    // exactly at the viewport's edge does not scroll.
    if (cell.right > client.right() + 1)
        first = std::min(first + 1, count - 1);
    else if (cell.left < client.left())
        first = std::max(first - 1, 0);
    strip->ScrollToItem(first);
    strip->viewport()->update();
}

void CQVXAutoThumbLargeDlg::OnImageZoomDrag(bool dragging)
{
    // Set first, because LayoutChildren sizes the image window by it.
    m_zoomDrag = dragging;
    if (m_grid) {
        m_grid->setEnabled(!dragging);
        m_grid->setVisible(!dragging);
    }
    LayoutChildren();
}

LRESULT CQVXAutoThumbLargeDlg::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_QVX_IMAGEZOOMDRAG: OnImageZoomDrag(wParam == 1); return 0;
    case WM_QVX_STEPIMAGE: OnStepImage(int(wParam)); return 0;
    case WM_QVX_RETURNTOPREVIOUSVIEW:
        if (m_view)
            m_view->SwitchView(m_view->GetPreviousView());
        return 0;
    case WM_QVX_VIEWAREACHANGED:
        // The information pane marks the part shown; the window base passes
        // it on.
        for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
            if (auto* base = dynamic_cast<CQVXAutoWindowBase*>(up)) {
                // Sent, not posted, and only to the nearest window base among the parents; without
                // one the notice is dropped.
                SendAppMessage(base, message, wParam, lParam);
                break;
            }
        }
        return 0;
    case WM_QVX_AUTOREMOVEPOOLIMAGES:
        // Handled here and not passed to the base, so that the enlarged photo is cleared once the
        // removal has run.
        OnRemoveChosen();
        ClearEnlargedPhoto();
        return 0;
    default: return CQVXAutoThumbBaseDlg::OnAppMessage(message, wParam, lParam);
    }
}
