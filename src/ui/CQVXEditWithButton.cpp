/*
 * Keeps a child button at the right end of a line edit and reserves the text margin under it. The
 * button hands its painting and its clicks back to the edit's virtual methods, so a derived edit
 * can change either. PlaceButton runs again whenever the edit's size or the icon changes.
 */
#include "ui/CQVXEditWithButton.h"

#include "platform/AppMessageNumbers.h"

#include <QAbstractButton>
#include <QPainter>
#include <QStyleOptionButton>

namespace {

// Paints through its edit, so the edit decides between the icon and the standard button.
class CBrowseButton : public QAbstractButton {
public:
    explicit CBrowseButton(CQVXEditWithButton* edit) : QAbstractButton(edit), m_edit(edit)
    {
        // Without its own cursor the button would inherit the text cursor of the edit.
        setCursor(Qt::ArrowCursor);
        // A click leaves the keyboard focus where it was.
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        m_edit->OnDrawBrowseButton(painter, rect(), isDown(), underMouse());
    }

private:
    CQVXEditWithButton* m_edit; // parent
};

} // namespace

CQVXEditWithButton::CQVXEditWithButton(QWidget* parent) : QLineEdit(parent), m_button(new CBrowseButton(this))
{
    connect(m_button, &QAbstractButton::clicked, this, [this] { OnBrowse(); });
    PlaceButton();
}

void CQVXEditWithButton::SetBrowseIcon(const QPixmap& icon, int width, int height)
{
    m_hIcon = icon;
    m_nIconWidth = width;
    m_nIconHeight = height;
    PlaceButton();
    // An icon of the same width leaves the geometry unchanged, which by itself causes no repaint.
    m_button->update();
}

void CQVXEditWithButton::OnBrowse()
{
    if (parentWidget())
        PostAppMessage(parentWidget(), WM_QVX_EDITBROWSE, 0, 0);
}

void CQVXEditWithButton::OnDrawBrowseButton(QPainter& painter, const QRect& rect, bool pressed, bool highlighted)
{
    if (!m_hIcon.isNull()) {
        painter.fillRect(rect, Qt::white);
        painter.drawPixmap(QRect(rect.topLeft(), QSize(m_nIconWidth, m_nIconHeight)), m_hIcon);
        return;
    }
    QStyleOptionButton option;
    option.initFrom(m_button);
    option.rect = rect;
    option.text = QStringLiteral("...");
    if (pressed)
        option.state |= QStyle::State_Sunken;
    if (highlighted)
        option.state |= QStyle::State_MouseOver;
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, m_button);
}

void CQVXEditWithButton::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    PlaceButton();
}

void CQVXEditWithButton::PlaceButton()
{
    // Without an icon the button is square: an edit 200 by 24 puts it at x 176, 24 wide, with a
    // right text margin of 24. With an icon it is at least 1 pixel wide.
    const int side = m_hIcon.isNull() ? height() : std::max(m_nIconWidth, 1);
    m_button->setGeometry(width() - side, 0, side, height());
    setTextMargins(0, 0, side, 0);
}
