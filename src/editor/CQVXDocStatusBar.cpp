#include "editor/CQVXDocStatusBar.h"

#include "editor/CDocumentWnd.h"
#include "platform/AppMessageNumbers.h"
#include "ui/CQVXComboBox.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

CQVXDocStatusBar::CQVXDocStatusBar(CDocumentWnd* owner, bool tabView, QWidget* parent)
    : QStatusBar(parent), m_owner(owner), m_zoomList(new CQVXComboBox(this))
{
    setSizeGripEnabled(!tabView);
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(this);
        if (kPaneWidths[size_t(i)] > 0)
            label->setMinimumWidth(kPaneWidths[size_t(i)]);
        m_panes[size_t(i)] = label;
        if (i == PANE_PRODUCT)
            addWidget(label, 1);
        else
            addPermanentWidget(label);
    }
    m_panes[PANE_SLIDER]->installEventFilter(this);
    m_zoomList->setEditable(true);
    // A typed percentage is applied, never added to the list.
    m_zoomList->setInsertPolicy(QComboBox::NoInsert);
    m_zoomList->setFixedWidth(kPaneWidths[PANE_ZOOM]);
    m_zoomList->setFont(font());
    addPermanentWidget(m_zoomList);
    m_zoomList->installEventFilter(this);
    if (m_zoomList->lineEdit())
        m_zoomList->lineEdit()->installEventFilter(this);
    connect(m_zoomList, qOverload<int>(&QComboBox::activated), this, &CQVXDocStatusBar::OnZoomSelChange);
}

void CQVXDocStatusBar::SetPaneText(int pane, const QString& text)
{
    if (pane == PANE_ZOOM)
        m_zoomList->setEditText(text);
    else if (pane >= 0 && pane < PANE_ZOOM)
        m_panes[size_t(pane)]->setText(text);
}

QString CQVXDocStatusBar::GetPaneText(int pane) const
{
    if (pane == PANE_ZOOM)
        return m_zoomList->currentText();
    if (pane >= 0 && pane < PANE_ZOOM)
        return m_panes[size_t(pane)]->text();
    return QString();
}

void CQVXDocStatusBar::SetSliderButtonIcon(const QPixmap& icon)
{
    m_sliderIcon = icon;
    m_panes[PANE_SLIDER]->setPixmap(icon);
    m_panes[PANE_SLIDER]->update();
}

QRect CQVXDocStatusBar::SliderPaneRect() const
{
    return m_panes[PANE_SLIDER]->geometry();
}

void CQVXDocStatusBar::OnZoomSelChange(int index)
{
    if (index < 0 || !m_owner || !m_zoomList->itemData(index).isValid())
        return;
    m_owner->OnZoomListChosen(m_zoomList->itemData(index).toInt());
}

bool CQVXDocStatusBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_zoomList || watched == m_zoomList->lineEdit())) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_owner)
            PostAppMessage(m_owner, WM_QVX_DOCZOOMTEXT, 0, 0);
    } else if (event->type() == QEvent::MouseButtonPress && watched == m_panes[PANE_SLIDER]) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && m_owner)
            m_owner->ToggleZoomSlider();
    }
    return QStatusBar::eventFilter(watched, event);
}
