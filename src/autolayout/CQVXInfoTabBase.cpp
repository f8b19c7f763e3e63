/*
 * Scrolls a form taller than its tab by moving one content widget inside the viewport. The hidden
 * standard vertical bar holds range and position, and the separate thin bar follows it through
 * valueChanged. A resize runs OnSize, which has the subclass lay out its controls for the width,
 * compares their height with the tab's and shows or hides the thin bar; that changes the tab's
 * width, so a second pass may follow. Wheel input goes through OnVScroll into the same standard
 * bar, whose change moves the content.
 */
#include "autolayout/CQVXInfoTabBase.h"

#include "autolayout/IInfoTabHost.h"
#include "autolayout/InfoPaneRules.h"
#include "ui/CScrollBarBase.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr int kBarWidth = CScrollBarBase::THICKNESS;

} // namespace

CQVXInfoTabBase::CQVXInfoTabBase(QWidget* parent, IInfoTabHost* host, int line, int extra)
    : QAbstractScrollArea(parent), m_host(host), m_line(line), m_extra(extra)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(line);
    verticalScrollBar()->setRange(0, 0);

    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::WindowText, QColor(0x33, 0x33, 0x33));
    palette.setColor(QPalette::Text, QColor(0x33, 0x33, 0x33));
    viewport()->setPalette(palette);
    viewport()->setAutoFillBackground(true);
    m_content = new QWidget(viewport());
    m_content->setPalette(palette);
    m_content->setAutoFillBackground(true);
    QFont font = QApplication::font();
    font.setPointSize(9);
    m_content->setFont(font);
    m_content->installEventFilter(this);

    m_bar = new CScrollBarBase();
    m_bar->m_nKind = CScrollBarBase::KIND_VERTICAL;
    m_bar->m_pBound = this;
    m_bar->Create(parent ? parent : this);
    // With the bar as context object, the connection ends when the bar is deleted.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, m_bar, [this] { m_bar->UpdateThumb(); });
}

CQVXInfoTabBase::~CQVXInfoTabBase()
{
    // The bar lives in the pane; it goes with the tab it scrolls.
    if (m_bar && m_bar->parentWidget() != this)
        delete m_bar;
}

int CQVXInfoTabBase::GetScrollPosition() const { return verticalScrollBar()->value(); }

void CQVXInfoTabBase::UpdateScrollBarVisibility()
{
    // Without a host the bar stays hidden, even while m_barShown is set.
    m_bar->setVisible(m_barShown && m_host && m_host->IsTabChosen(this));
}

void CQVXInfoTabBase::PlaceScrollBar()
{
    if (m_bar->parentWidget() == parentWidget())
        m_bar->setGeometry(x() + width(), y(), kBarWidth, height());
    if (m_barShown)
        m_bar->UpdateThumb();
}

void CQVXInfoTabBase::ShowScrollBar(bool show)
{
    if (show == m_barShown) {
        if (show)
            m_bar->UpdateThumb();
        return;
    }
    // Set before the resize, so that an OnSize it triggers finds the state already reached and
    // does not change the width a second time.
    m_barShown = show;
    UpdateScrollBarVisibility();
    // The resize lays the controls out again for the new width.
    resize(width() + (show ? -kBarWidth : kBarWidth), height());
    PlaceScrollBar();
}

void CQVXInfoTabBase::OnSize()
{
    PlaceScrollBar();
    const int w = width();
    const int h = height();
    const int content = LayoutControls(w);
    QScrollBar* bar = verticalScrollBar();
    if (h > 0 && h < content) {
        // With a tab 400 high, controls of 500 and an extra of 10, the maximum is 110; an old
        // position of 150 is cut to 110, which puts the content's lower end at 510 - 110 = 400,
        // the tab's bottom.
        const int maximum = content + m_extra - h;
        const int position = std::min(bar->value(), maximum);
        // Blocking the signals also keeps scrollContentsBy from running, so the content is placed
        // by hand below and ShowScrollBar brings the thumb up to date.
        const QSignalBlocker block(bar);
        bar->setRange(0, maximum);
        bar->setPageStep(h);
        bar->setValue(position);
        m_content->setGeometry(0, -position, w, content + m_extra);
        ShowScrollBar(true);
    } else {
        {
            const QSignalBlocker block(bar);
            bar->setValue(0);
            bar->setRange(0, 0);
        }
        m_content->setGeometry(0, 0, w, std::max(h, content));
        ShowScrollBar(false);
    }
}

void CQVXInfoTabBase::OnVScroll(int code, int position)
{
    QScrollBar* bar = verticalScrollBar();
    const int page = bar->pageStep();
    // The standard bar's maximum is its last position, so the page is added back to give the whole
    // length, for example 110 + 400 = 510.
    const int next = ScrollTabPosition(code, bar->value(), position, m_line, page, bar->minimum(),
                                       bar->maximum() + page);
    if (next != bar->value())
        bar->setValue(next);
}

void CQVXInfoTabBase::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (m_sizing)
        return;
    // ShowScrollBar may resize the tab from inside OnSize; the flag makes that nested event return
    // early, and the width check below catches the change, for example content laid out at 200 in
    // a tab now 187 wide.
    m_sizing = true;
    OnSize();
    m_sizing = false;
    // A resize made while laying out (the bar narrowing the tab) is laid out now.
    if (m_content->width() != width())
        OnSize();
}

void CQVXInfoTabBase::moveEvent(QMoveEvent* event)
{
    QAbstractScrollArea::moveEvent(event);
    PlaceScrollBar();
}

void CQVXInfoTabBase::wheelEvent(QWheelEvent* event)
{
    if (m_barShown)
        OnVScroll(event->angleDelta().y() < 0 ? 1 : 0, 0);
    // Accepted even when nothing scrolls, so the wheel does not pass on to the parent.
    event->accept();
}

void CQVXInfoTabBase::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QAbstractScrollArea::mousePressEvent(event);
}

bool CQVXInfoTabBase::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_content && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton)
        return true;
    if (watched == m_content && event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

void CQVXInfoTabBase::scrollContentsBy(int, int)
{
    m_content->move(0, -verticalScrollBar()->value());
}
