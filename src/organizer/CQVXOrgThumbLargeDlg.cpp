/*
 * Shows one large photo above a strip of thumbnails and keeps the two in step. A press, an arrow
 * key or a step through the photos ends in OnLargeActivate(), which asks the window base for a
 * preview; the finished picture comes back as a message to OnPreviewReady(). While the photo is
 * held, m_stripHidden gives it the whole height and PlaceChildren() leaves the strip alone.
 * Messages not handled here go on to the base class.
 */
#include "organizer/CQVXOrgThumbLargeDlg.h"

#include "organizer/COrgPreviewLoader.h"
#include "organizer/CQVXOrgImageWnd.h"
#include "organizer/CQVXOrgLargeThumbnail.h"
#include "organizer/CQVXOrgWindowBase.h"
#include "organizer/IOrgPhotoPool.h"
#include "organizer/OrgLargeViewRules.h"
#include "organizer/OrgPreviewPicture.h"
#include "organizer/OrganizerServices.h"

#include "autolayout/AutoPoolMessages.h"

#include "ui/CQVXThumbnailWnd.h"
#include "ui/CScrollBarBase.h"

#include "shared/CKD_DibBuffer.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QResizeEvent>

#include <algorithm>

// The large photo is the automatic layout's, which speaks these numbers.
static_assert(WM_QVX_ORGHOLDMODE == WM_QVX_IMAGEZOOMDRAG);
static_assert(WM_QVX_ORGPREVIEWVIEWPORT == WM_QVX_VIEWAREACHANGED);
static_assert(WM_QVX_ORGSTEPIMAGE == WM_QVX_STEPIMAGE);
static_assert(WM_QVX_ORGRETURNVIEW == WM_QVX_RETURNTOPREVIOUSVIEW);

namespace {

constexpr int kBar = CScrollBarBase::THICKNESS;

bool IsLargeViewActivation(WPARAM kind)
{
    switch (kind) {
    case THUMBACTIVATE_PRESS:
    case THUMBACTIVATE_DOUBLECLICK:
    case 3: // a right press
    case THUMBACTIVATE_PREVIEW:
    case CQVXOrgThumbnailBase::kActivateArrow:
    // Not a mouse action: OnStepImage() posts its activation with this message number as the kind.
    case WM_QVX_ORGSTEPIMAGE:
        return true;
    default:
        return false;
    }
}

} // namespace

CQVXOrgThumbLargeDlg::CQVXOrgThumbLargeDlg(IOrgServices* services, QWidget* parent)
    : CQVXOrgThumbBaseDlg(services, parent), m_imageWnd(new CQVXOrgImageWnd(this))
{
    // Stays hidden until InitDialog() has been called, which also creates the strip.
    m_imageWnd->hide();
}

CQVXOrgThumbLargeDlg::~CQVXOrgThumbLargeDlg() = default;

CQVXOrgThumbnailBase* CQVXOrgThumbLargeDlg::NewGrid()
{
    return new CQVXOrgLargeThumbnail(m_services, this);
}

CQVXOrgLargeThumbnail* CQVXOrgThumbLargeDlg::GetStrip() const
{
    // The cast holds because NewGrid() above makes this class; an override in a derived view has
    // to return it too. Null stays null, so callers check for it.
    return static_cast<CQVXOrgLargeThumbnail*>(m_grid);
}

void CQVXOrgThumbLargeDlg::InitDialog()
{
    m_imageWnd->show();
    CQVXOrgThumbnailBase* strip = CreateGrid();
    strip->m_scrollDirection = CKD_ThumbnailWnd::SCROLL_VERTICAL;
    strip->setGeometry(0, std::max(0, height() - kStripBand), width(), kStripBand);
    strip->show();
    strip->Initialize(0);
    strip->m_renameAllowed = false;
    strip->m_multipleSelectionAllowed = true;
    strip->m_dragAllowed = true;
    PlaceChildren();
}

void CQVXOrgThumbLargeDlg::PlaceChildren()
{
    const int w = width();
    const int h = height();
    // The photo gives up kPhotoGap at the bottom only while the strip is shown. The limits of 0
    // here and below keep a very small dialog from producing negative sizes.
    m_imageWnd->setGeometry(0, 0, w, m_stripHidden ? h : std::max(0, h - kPhotoGap));
    CQVXOrgLargeThumbnail* strip = GetStrip();
    // A hidden strip is laid out again when it comes back.
    if (!strip || m_stripHidden)
        return;
    // The bars stand outside the strip: the vertical one takes from its width, the horizontal one
    // from its height.
    const int right = strip->IsOwnScrollBarShown() ? kBar : 0;
    const int bottom = strip->IsOwnHorizontalBarShown() ? kBar : 0;
    strip->setGeometry(0, std::max(0, h - kStripBand), std::max(0, w - right), std::max(0, kStripBand - bottom));
    strip->RecalcLayout();
}

void CQVXOrgThumbLargeDlg::resizeEvent(QResizeEvent* event)
{
    // Calls CQVXDialog directly and passes over the resize of CQVXOrgThumbBaseDlg, which would
    // stretch the strip over the whole dialog and cover the photo.
    CQVXDialog::resizeEvent(event);
    PlaceChildren();
}

void CQVXOrgThumbLargeDlg::ShowStripBars(bool show)
{
    CQVXOrgLargeThumbnail* strip = GetStrip();
    if (!strip)
        return;
    // A bar appears only if the strip also reports it in use, so the end of a hold does not bring
    // up one that is not needed.
    if (CScrollBarBase* bar = strip->GetOwnScrollBar())
        bar->setVisible(show && strip->IsOwnScrollBarShown());
    if (CScrollBarBase* bar = strip->GetOwnHorizontalBar())
        bar->setVisible(show && strip->IsOwnHorizontalBarShown());
}

void CQVXOrgThumbLargeDlg::OnHoldMode(bool holding)
{
    // Set first, since PlaceChildren() at the end reads it to choose between the full height and
    // the height above the strip.
    m_stripHidden = holding;
    if (CQVXOrgLargeThumbnail* strip = GetStrip()) {
        strip->setEnabled(!holding);
        strip->setVisible(!holding);
        ShowStripBars(!holding);
    }
    PlaceChildren();
}

// Path, rotation and picture are reset together, so nothing of the old photo is left for the image
// window to go by.
void CQVXOrgThumbLargeDlg::ClearPhoto()
{
    m_imageWnd->SetPath(QString());
    m_imageWnd->SetRotation(0.0);
    m_imageWnd->SetShownImage(nullptr);
}

void CQVXOrgThumbLargeDlg::OnPreviewReady(const TQVXOrgPreviewImage* preview)
{
    if (!preview)
        return;
    // The file is checked before the picture: a photo that has vanished from disk clears the view
    // even if the preview carries no picture, while a missing picture for an existing file leaves
    // the last photo shown.
    if (!QFileInfo::exists(preview->path)) {
        ClearPhoto();
        return;
    }
    if (!preview->picture)
        return;
    m_imageWnd->SetPath(preview->path);
    m_imageWnd->SetRotation(preview->rotation);
    // A photo that cannot be turned or converted leaves the last one shown.
    if (!m_profiles)
        return;
    // Makes a picture of its own for display, whose ownership passes to the image window; the
    // preview's picture is only read.
    if (std::unique_ptr<CKD_DibBuffer> shown =
            MakeOrgDisplayPicture(*m_profiles, preview->picture.get(), preview->path, preview->rotation))
        m_imageWnd->TakeShownImage(std::move(shown));
}

bool CQVXOrgThumbLargeDlg::IsPrimaryButtonDown() const
{
    // Qt reports the logical buttons: swapped buttons are taken into account.
    return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
}

void CQVXOrgThumbLargeDlg::OnStepImage(bool next)
{
    CQVXOrgLargeThumbnail* strip = GetStrip();
    // Steps are ignored while the left button is down, so the photo does not change under a press
    // or a hold.
    if (IsPrimaryButtonDown() || !strip)
        return;
    const int count = strip->GetItemCount();
    if (count <= 0)
        return;
    const int target = OrgStepTarget(strip->GetLastSelectedIndex(), count, next);
    // The selection moves at once, but the photo follows through a posted activation that carries
    // the target index, so it takes the same way as a click on that thumbnail. The cell's
    // rectangle then decides how far the strip scrolls to show it.
    strip->SelectOnly(target);
    PostAppMessage(this, WM_QVX_THUMBACTIVATE, WM_QVX_ORGSTEPIMAGE, LPARAM(target));
    RECT cell;
    strip->GetItemRect(&cell, target);
    const int first = strip->GetFirstVisibleIndex();
    strip->ScrollToFirst(OrgStripFirstAfterStep(cell, strip->viewport()->width(), first, count));
}

// Differs from the base class's handling in three ways: a file missing from disk ends it, the
// preview is changed only while this view is visible, and a double click goes back to the previous
// view instead of opening the large one.
void CQVXOrgThumbLargeDlg::OnLargeActivate(WPARAM kind, LPARAM index)
{
    if (!IsLargeViewActivation(kind))
        return;
    CQVXOrgLargeThumbnail* strip = GetStrip();
    QString path;
    if (index == -1 || !strip) {
        path = GetLastSelectedFile();
    } else {
        strip->LockData();
        const CKD_ThumbnailDataManager* items = strip->GetDataManager();
        // The path is copied under the lock, and an index without an item leaves it empty. A
        // preview request still goes through then, but a double click does nothing.
        if (const CKD_ThumbnailData* item = items ? items->GetAt(int(index)) : nullptr)
            path = item->m_path;
        strip->UnlockData();
    }
    if (!path.isEmpty()) {
        if (!QFileInfo::exists(path))
            return;
        if (isVisible()) {
            if (IOrgWindowBase* base = FindOrgWindow<IOrgWindowBase>(this))
                base->ShowPreviewForFile(path);
        }
        if (kind == THUMBACTIVATE_DOUBLECLICK) {
            if (IOrgViewReturn* area = FindOrgWindow<IOrgViewReturn>(this))
                area->ReturnToPreviousView();
            return;
        }
    }
    if (kind == THUMBACTIVATE_PREVIEW) {
        if (m_services)
            m_services->ShowImagePreview(strip, 1);
    }
}

LRESULT CQVXOrgThumbLargeDlg::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    QWidget* areaWindow = nullptr;
    FindOrgWindow<IOrgPhotoPool>(this, &areaWindow);
    switch (message) {
    case WM_QVX_THUMBACTIVATE:
        OnLargeActivate(wParam, lParam);
        return 0;
    case WM_QVX_ORGREMOVEIMAGES:
        // The base class reads the selected paths and posts them to the photo area before the
        // photo is cleared.
        CQVXOrgThumbBaseDlg::OnAppMessage(message, wParam, lParam);
        ClearPhoto();
        return 0;
    case WM_QVX_ORGCLEARPREVIEW:
        ClearPhoto();
        return 0;
    case WM_QVX_ORGHOLDMODE:
        // Only the value 1 starts the hold; any other ends it and brings the strip back.
        OnHoldMode(wParam == 1);
        return 0;
    case WM_QVX_ORGPREVIEWVIEWPORT:
        if (areaWindow)
            SendAppMessage(areaWindow, message, wParam, lParam);
        return 0;
    case WM_QVX_ORGSTEPIMAGE:
        OnStepImage(wParam == 1);
        return 0;
    case WM_QVX_ORGRETURNVIEW:
        if (IOrgViewReturn* area = FindOrgWindow<IOrgViewReturn>(this))
            area->ReturnToPreviousView();
        return 0;
    case WM_QVX_ORGPREVIEWREADY:
        // wParam carries a pointer to the preview, which is used during this call and not stored.
        OnPreviewReady(reinterpret_cast<const TQVXOrgPreviewImage*>(wParam));
        return 0;
    default:
        return CQVXOrgThumbBaseDlg::OnAppMessage(message, wParam, lParam);
    }
}
