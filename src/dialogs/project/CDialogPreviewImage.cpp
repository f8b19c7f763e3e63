/*
 * Shows one picture of a thumbnail list at a time in a maximized, frameless dialog and steps
 * through the list on command. SetThumbnailSource chooses the list and the start position and
 * belongs before DoModal, because the first show creates the image window and draws that position.
 * After that, next and previous messages arrive in OnAppMessage, move m_position and load the
 * picture again from the item's path. The list is read afresh under its lock at each step; only
 * the position is kept here.
 */
#include "dialogs/project/CDialogPreviewImage.h"

#include "dialogs/project/CDialogPreviewBar.h"
#include "foundation/ImageFileChecks.h"
#include "platform/AppMessageNumbers.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/CKD_ThumbnailData.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "shared/widgets/CKD_ImageWndMsgData.h"
#include "shared/widgets/CKD_ThumbnailWnd.h"
#include "ui/CQVXImageWndPreview.h"
#include "ui/ControlIds.h"
#include "ui/UiServices.h"

#include <QGuiApplication>
#include <QResizeEvent>

CDialogPreviewImage::CDialogPreviewImage(QWidget* parent)
    : CQVXDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setModal(true);
}

CKD_ThumbnailWnd* CDialogPreviewImage::Source() const
{
    switch (m_nSourceKind) {
    case 0:
        return m_sidePaneSource;
    case 1:
        return m_organizerSource;
    case 2:
        return m_autoLayoutSource;
    default:
        return nullptr;
    }
}

// Appends the selected indexes in ascending order and sets the item count. False means there is no
// list or no data manager, and both outputs are then untouched; true with nothing selected is a
// normal result.
bool CDialogPreviewImage::ReadSelection(std::vector<int>* selected, int* count) const
{
    CKD_ThumbnailWnd* list = Source();
    if (!list || !list->GetDataManager())
        return false;
    list->LockData();
    const CKD_ThumbnailDataManager* data = list->GetDataManager();
    *count = data->GetCount();
    for (int i = 0; i < *count; ++i) {
        const CKD_ThumbnailData* item = data->GetAt(i);
        if (item && item->m_selected)
            selected->push_back(i);
    }
    list->UnlockData();
    return true;
}

// Returns an empty string for a negative index, one past the end or a null item, so a position
// that outlived a shortened list is harmless.
QString CDialogPreviewImage::ItemPath(int index) const
{
    CKD_ThumbnailWnd* list = Source();
    if (!list || !list->GetDataManager() || index < 0)
        return QString();
    list->LockData();
    const CKD_ThumbnailDataManager* data = list->GetDataManager();
    QString path;
    if (index < data->GetCount())
        if (const CKD_ThumbnailData* item = data->GetAt(index))
            path = item->m_path;
    list->UnlockData();
    return path;
}

// A kind outside 0 to 2 changes nothing. With items 2 and 5 selected the position starts at 2;
// with no selection the earlier position stays. The picture is not redrawn here.
void CDialogPreviewImage::SetThumbnailSource(CKD_ThumbnailWnd* list, int kind)
{
    if (kind < 0 || kind > 2)
        return;
    (kind == 0 ? m_sidePaneSource : kind == 1 ? m_organizerSource : m_autoLayoutSource) = list;
    m_nSourceKind = kind;
    std::vector<int> selected;
    int count = 0;
    if (ReadSelection(&selected, &count) && !selected.empty())
        m_position = TPreviewImagePosition{selected.front(), 0};
}

int CDialogPreviewImage::DoModal()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CDialogPreviewImage::setVisible(bool visible)
{
    // Builds the child window once, before the first show; later shows keep it and its picture.
    if (visible && !m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
    CQVXDialog::setVisible(visible);
}

bool CDialogPreviewImage::OnInitDialog()
{
    m_wndImage = new CQVXImageWndPreviewImage(this);
    m_wndImage->SetOwner(this, int(WM_QVX_PREVIEWIMAGENOTIFY));
    m_wndImage->SetMouseMode(CKD_ImageWndOrg::MousePan);
    SetDlgCtrlID(m_wndImage, 39320);
    m_wndImage->setGeometry(rect());
    m_wndImage->SetBackgroundKind(1);
    if (Source() && m_position.current >= 0)
        ShowCurrent();
    m_wndImage->show();
    m_wndImage->setFocus();
    return true;
}

void CDialogPreviewImage::ShowCurrent()
{
    // The path is copied under the lock; the decode runs after its release.
    const QString path = ItemPath(m_position.current);
    std::unique_ptr<CKD_DibBuffer> picture = path.isEmpty() ? nullptr : LoadImageFileToDib(path, 0, 0, 0);
    if (picture)
        m_wndImage->SetImage(picture.get(), true, 1.0);
    else
        m_wndImage->ClearImage();
}

void CDialogPreviewImage::StepImage(bool forward)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<int> selected;
    int count = 0;
    if (ReadSelection(&selected, &count)) {
        // ReadSelection has already released the lock here, and ShowCurrent takes it again through
        // ItemPath. Without a list the position stays as it was.
        m_position = StepPreviewImage(count, selected, m_position, forward);
        if (m_wndImage)
            ShowCurrent();
    }
    update();
    if (m_wndImage)
        m_wndImage->viewport()->update();
    // The override cursor is application-wide and stacked, so this must pair with the call at the
    // top; an early return between them would leave the wait cursor on.
    QGuiApplication::restoreOverrideCursor();
    if (m_wndImage)
        m_wndImage->viewport()->setCursor(Qt::ArrowCursor);
}

bool CDialogPreviewImage::event(QEvent* event)
{
    if (HandleAppMessageEvent(event, this))
        return true;
    return CQVXDialog::event(event);
}

void CDialogPreviewImage::resizeEvent(QResizeEvent* event)
{
    CQVXDialog::resizeEvent(event);
    // A resize can arrive before the first show has created the image window.
    if (m_wndImage)
        m_wndImage->setGeometry(rect());
}

LRESULT CDialogPreviewImage::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_QVX_PREVIEWIMAGENOTIFY:
        if (wParam == WM_MOUSEMOVE && lParam) {
            // For this message lParam carries a pointer; only the point is copied out of it.
            const POINT point = reinterpret_cast<const CKD_ImageWndMsgData*>(lParam)->clientPoint;
            if (point.x != m_lastMouse.x || point.y != m_lastMouse.y)
                m_lastMouse = point;
        }
        break;
    case WM_QVX_PREVIEWNEXT:
        StepImage(true);
        break;
    case WM_QVX_PREVIEWPREVIOUS:
        StepImage(false);
        break;
    case WM_QVX_PREVIEWCLOSE:
        // Makes exec return Accepted, so DoModal gives IDOK; a rejected dialog gives IDCANCEL.
        done(QDialog::Accepted);
        break;
    case WM_QVX_PREVIEWBUTTONDOWN:
        // The casts to short keep the sign of each 16-bit half: a low word of 0xFFFB becomes x =
        // -5, not 65531.
        m_lastMouse = POINT{int(short(lParam & 0xFFFF)), int(short((lParam >> 16) & 0xFFFF))};
        m_bGrabbing = true;
        if (m_wndImage)
            m_wndImage->viewport()->setCursor(LoadPreviewCursor(462));
        break;
    case WM_QVX_PREVIEWBUTTONUP:
        // A release without a press seen here leaves the cursor alone.
        if (m_bGrabbing) {
            m_bGrabbing = false;
            if (m_wndImage)
                m_wndImage->viewport()->setCursor(Qt::ArrowCursor);
        }
        break;
    case WM_QVX_PREVIEWREDRAW:
        update();
        break;
    default:
        break;
    }
    return 0;
}
