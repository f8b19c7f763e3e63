/*
 * Shows one photo at a time by giving a display-ready copy to the child preview, which does the
 * drawing. ShowPreview fills that child, ClearPreview empties it, and a viewport message moves its
 * mark. The tab itself paints only the white margin around the child.
 */
#include "organizer/CQVXOrgInfoWndTabImage.h"

#include "organizer/COrgPreviewLoader.h"
#include "organizer/CQVXOrgPreviewWnd.h"
#include "organizer/CQVXOrgWindowBase.h"
#include "organizer/OrgPreviewPicture.h"

#include "shared/CKD_DibBuffer.h"

#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// The preview's room in the tab.
constexpr int kSideMargin = 8;
constexpr int kTopMargin = 14;

} // namespace

CQVXOrgInfoWndTabImage::CQVXOrgInfoWndTabImage(QWidget* parent, IOrgInfoPane* pane,
                                               const IModelColourProfiles* profiles)
    : QWidget(parent), m_pane(pane), m_profiles(profiles), m_preview(new CQVXOrgPreviewWnd(this))
{
    m_font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    m_font.setPointSize(9);
    setFont(m_font);
    m_preview->SetBackgroundKind(2);
    // Middle presses never reach the tab's windows.
    installEventFilter(this);
    m_preview->viewport()->installEventFilter(this);
}

CQVXOrgInfoWndTabImage::~CQVXOrgInfoWndTabImage() = default;

// The converted picture is complete before the preview is touched, so a failure on the way leaves
// the old photo standing. The record keeps its own picture; the preview takes ownership of the new
// one.
bool CQVXOrgInfoWndTabImage::ShowPreview(const TQVXOrgPreviewImage* preview)
{
    if (!preview || !preview->picture || !m_profiles)
        return false;
    std::unique_ptr<CKD_DibBuffer> shown =
        MakeOrgDisplayPicture(*m_profiles, preview->picture.get(), preview->path, preview->rotation);
    if (!shown)
        return false;
    m_preview->TakeImage(std::move(shown));
    return true;
}

void CQVXOrgInfoWndTabImage::ClearPreview()
{
    m_preview->ClearImage();
    m_preview->ClearViewportMark();
}

LRESULT CQVXOrgInfoWndTabImage::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Both parameters carry pointers to doubles. A zero wParam changes nothing here; ClearPreview
    // is what removes the mark.
    if (message == WM_QVX_ORGPREVIEWVIEWPORT && wParam)
        m_preview->SetViewportMark(reinterpret_cast<const double*>(wParam), reinterpret_cast<const double*>(lParam));
    return 0;
}

bool CQVXOrgInfoWndTabImage::event(QEvent* event)
{
    if (HandleAppMessageEvent(event, this))
        return true;
    return QWidget::event(event);
}

bool CQVXOrgInfoWndTabImage::eventFilter(QObject* watched, QEvent* event)
{
    // Qt reports the second press of a double click as a separate event type, so both are stopped.
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton)
        return true;
    return QWidget::eventFilter(watched, event);
}

void CQVXOrgInfoWndTabImage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A tab of 200 by 150 gives the preview 184 by 122 at (8, 14). In a tab smaller than its
    // margins the size stops at 0.
    m_preview->setGeometry(kSideMargin, kTopMargin, std::max(0, width() - 2 * kSideMargin),
                           std::max(0, height() - 2 * kTopMargin));
}

void CQVXOrgInfoWndTabImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}
