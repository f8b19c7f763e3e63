/*
 * Wraps a track bar in a frameless popup and relays between it and the owner. OnInitDialog has to
 * run after construction, as it gives the slider its range, place and start position. Slider moves
 * then arrive in OnAppMessage and go on to the owner, and losing activation leads through a queued
 * close to closeEvent, which tells the owner once.
 */
#include "ui/CDialogThumbSizeSlider.h"

#include "platform/AppMessageNumbers.h"
#include "ui/ControlIds.h"
#include "ui/CTrackBarBase.h"

#include <QCloseEvent>
#include <algorithm>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

namespace {
// These tables are indexed by ModeIndex: thumbnail size first, zoom second.
constexpr int kRangeMin[2] = {15, 3};
constexpr int kRangeMax[2] = {200, 80};
constexpr int kAcceptMin[2] = {0, 3};
constexpr COLORREF kBackground = 0xDEDEDE;

// A COLORREF holds red in its lowest byte and blue in its third.
QColor ColorOf(COLORREF c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

int ModeIndex(int mode)
{
    return mode == CDialogThumbSizeSlider::MODE_ZOOM ? 1 : 0;
}
}

CDialogThumbSizeSlider::CDialogThumbSizeSlider(QObject* owner, int value, int mode, QWidget* parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint), m_slider(new CTrackBarBase(this)), m_owner(owner),
      m_nValue(value), m_nMode(mode)
{
    SetDlgCtrlID(m_slider, kSliderId);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

CDialogThumbSizeSlider::~CDialogThumbSizeSlider() = default;

// For thumbnail sizes 0 to 14 are accepted and raised to 15, while 250 is refused and also shows
// 15, not 200.
int CDialogThumbSizeSlider::InitialPosition(int mode, int value)
{
    const int m = ModeIndex(mode);
    // A refused value leaves the slider at the bottom of its range.
    if (value < kAcceptMin[m] || value > kRangeMax[m])
        return kRangeMin[m];
    return std::clamp(value, kRangeMin[m], kRangeMax[m]);
}

QRect CDialogThumbSizeSlider::Placement(const QRect& button, const QRect& available, int mode)
{
    // The right edges are x plus width because QRect::right() is one pixel less. On a screen from
    // 0 to 1920, a button at 500 puts a thumbnail popup at 472, and one ending at 1880 puts it at
    // 1920 - 96 = 1824.
    const int left = button.x();
    const int right = button.x() + button.width();
    const int top = button.y();
    const int availRight = available.x() + available.width();
    int x = 0;
    if (left < available.x() + 28)
        x = available.x();
    else if (right > availRight - 44)
        x = availRight - kWidth;
    else
        x = left - (mode == MODE_ZOOM ? 34 : 28);
    const int y = mode == MODE_ZOOM ? top - 21 : top + 23;
    return QRect(x, y, kWidth, kHeight);
}

bool CDialogThumbSizeSlider::OnInitDialog()
{
    const int m = ModeIndex(m_nMode);
    m_slider->m_bButtons = false;
    m_slider->m_crBackground = kBackground;
    m_slider->SetRange(kRangeMin[m], kRangeMax[m]);
    m_slider->setGeometry(3, 6, 87, 14);
    m_slider->PreSubclassWindow();
    m_slider->SetPos(InitialPosition(m_nMode, m_nValue));
    resize(kWidth, kHeight);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(0, 0, kWidth + 1, kHeight + 1), 2, 2);
    // Clips the window to rounded corners of the same radius as paintEvent draws.
    setMask(QRegion(rounded.toFillPolygon().toPolygon()));
    return true;
}

LRESULT CDialogThumbSizeSlider::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // lParam carries a pointer to the track bar's notice, so zero is ruled out before it is read.
    if (message == WM_QVX_TRACKBARMOVED && int(wParam) == kSliderId && lParam != 0 && m_owner) {
        const auto* notify = reinterpret_cast<const TQVXTrackBarNotify*>(lParam);
        SendAppMessage(m_owner, WM_QVX_DOCZOOMSLIDER, WPARAM(notify->nPos), 0);
    }
    return 0;
}

bool CDialogThumbSizeSlider::event(QEvent* event)
{
    if (HandleAppMessageEvent(event, this))
        return true;
    if (event->type() == QEvent::WindowDeactivate) {
        // Closed after the deactivation has been handled, as a posted close.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
    return QWidget::event(event);
}

void CDialogThumbSizeSlider::closeEvent(QCloseEvent* event)
{
    // The popup survives its closing and can get a second close event, for instance from the
    // queued close; the flag keeps the owner from being told twice.
    if (!m_bClosedSent && m_owner) {
        m_bClosedSent = true;
        PostAppMessage(m_owner, WM_QVX_SLIDERCLOSED, 0, 0);
    }
    QWidget::closeEvent(event);
}

void CDialogThumbSizeSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0x99, 0x99, 0x99));
    painter.setBrush(ColorOf(kBackground));
    // The half pixel offset centres the one pixel outline on pixels, which keeps it sharp and
    // inside the window.
    painter.drawRoundedRect(QRectF(0.5, 0.5, kWidth - 1, kHeight - 1), 2, 2);
}
