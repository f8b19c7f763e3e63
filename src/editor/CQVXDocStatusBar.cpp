#include "editor/CQVXDocStatusBar.h"

#include "editor/CDocumentWnd.h"
#include "editor/CQVXStatusPaneLabel.h"
#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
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
        // The text panes share the bar in the ratio of their widths; the
        // short ones keep their whole texts and grow no wider than their own
        // width, so a wide bar goes to the product, and a narrow one shortens
        // the product's name instead of stacking one pane over another.
        const int width = kPaneWidths[size_t(i)];
        auto* label = new CQVXStatusPaneLabel(
            width, i == PANE_PRODUCT ? CQVXStatusPaneLabel::EKind::Long : CQVXStatusPaneLabel::EKind::Short, this);
        m_panes[size_t(i)] = label;
        if (i == PANE_PRODUCT)
            addWidget(label, width);
        else
            addPermanentWidget(label, width);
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
    NameZoomList();
}

void CQVXDocStatusBar::NameZoomList()
{
    // What the box is for, which its value alone does not say: the zoom
    // tool's own word.
    m_zoomList->setAccessibleName(GetFoundationMessageText(kMsgZoom));
    // A reader sees the box's field as a part of its own.
    if (QLineEdit* field = m_zoomList->lineEdit())
        field->setAccessibleName(m_zoomList->accessibleName());
}

void CQVXDocStatusBar::changeEvent(QEvent* event)
{
    QStatusBar::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        NameZoomList();
}

void CQVXDocStatusBar::SetPaneText(int pane, const QString& text)
{
    if (pane == PANE_ZOOM)
        m_zoomList->setEditText(text);
    else if (pane >= 0 && pane < PANE_ZOOM)
        m_panes[size_t(pane)]->SetPaneText(text);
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

QRect CQVXDocStatusBar::PaneRect(int pane) const
{
    if (pane == PANE_ZOOM)
        return m_zoomList->geometry();
    return pane >= 0 && pane < PANE_ZOOM ? m_panes[size_t(pane)]->geometry() : QRect();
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
