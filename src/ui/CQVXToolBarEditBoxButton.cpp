/*
 * Puts a text field on a toolbar inside a host widget that gives it its place and paints its
 * frame. CreateControl builds both and returns the host, whereas GetHwnd returns the inner field,
 * which the host uses to position and frame it. The button holds the field through a QPointer, so
 * once the toolbar has destroyed its widgets the accessors see null and not a dangling pointer.
 */
#include "ui/CQVXToolBarEditBoxButton.h"

#include "foundation/FoundationServices.h"
#include "ui/CQVXToolBar.h"
#include "ui/CQVXToolBarEditCtrl.h"
#include "ui/CQVXVisualManager.h"
#include "ui/ThemeDrawing.h"
#include "ui/ThemeRules.h"
#include "ui/ToolBarToolTips.h"

#include <QPainter>

namespace {

constexpr int kDefaultWidth = 150;

// The button's place on the bar: the field sits inside it 3 pixels from
// either side, one text line high and centred, framed 2 pixels outside.
class CEditBoxHost : public QWidget {
public:
    CEditBoxHost(CQVXToolBarEditBoxButton* button, QWidget* parent) : QWidget(parent), m_button(button) {}

    QSize sizeHint() const override
    {
        const CQVXToolBar* bar = m_button->GetParentBar();
        return bar ? bar->CalculateButtonSize(m_button) : QSize(kDefaultWidth, 26);
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

    void PlaceEdit()
    {
        QWidget* edit = m_button->GetHwnd();
        if (!edit)
            return;
        // In a host of 150 x 26 with a text height of 16, top is (26 - 16 - 4) / 2 = 3 and the
        // field gets 144 x 20 at (3, 3). The clamps to 0 keep a tiny host from producing a
        // negative top or width.
        const int textHeight = edit->fontMetrics().height();
        const int top = std::max(0, (height() - textHeight - 4) / 2);
        edit->setGeometry(3, top, std::max(0, width() - 6), textHeight + 4);
    }

protected:
    void resizeEvent(QResizeEvent*) override { PlaceEdit(); }
    void paintEvent(QPaintEvent*) override
    {
        const QWidget* edit = m_button->GetHwnd();
        CQVXVisualManager* manager = CQVXVisualManager::GetInstance();
        if (!edit || !manager || !manager->CanDrawImage())
            return;
        QPainter painter(this);
        const QRect border = edit->geometry().adjusted(-2, -2, 2, 2);
        // The fill takes the field's own base colour for its current state, so the 2-pixel margin
        // and the field look like one box.
        FillSolidRect(painter, border, ToCOLORREF(edit->palette().color(QPalette::Base)));
        FrameRect(painter, border, ComboBorderColor(manager->GetStyle(), !edit->isEnabled(), false, false));
    }

private:
    CQVXToolBarEditBoxButton* m_button;
};

} // namespace

CQVXToolBarEditBoxButton::CQVXToolBarEditBoxButton(UINT command, int image, DWORD style, int width)
    : CQVXToolBarButtonBase(command, image), m_style(style), m_width(width > 0 ? width : kDefaultWidth)
{
}

CQVXToolBarEditBoxButton::~CQVXToolBarEditBoxButton()
{
    // Deleting the host takes the field, its child, along.
    if (m_edit)
        delete m_edit->parentWidget();
}

QString CQVXToolBarEditBoxButton::GetContents() const
{
    return m_edit ? m_edit->text() : QString();
}

// Text set while there is no field is dropped; a field created later starts empty.
void CQVXToolBarEditBoxButton::SetContents(const QString& text)
{
    if (m_edit)
        m_edit->setText(text);
}

bool CQVXToolBarEditBoxButton::OnUpdateToolTip(QString& text) const
{
    if (!m_edit)
        return false;
    const int message = FindEditBoxToolTipMessage(m_nID);
    if (message >= 0)
        text = GetFoundationMessageText(message);
    return true;
}

QSize CQVXToolBarEditBoxButton::OnCalculateSize(QSize defaultSize, bool) const
{
    if (IsHidden())
        return {0, 0};
    return {m_width, defaultSize.height()};
}

QWidget* CQVXToolBarEditBoxButton::GetHwnd() const
{
    return m_edit.data();
}

QWidget* CQVXToolBarEditBoxButton::CreateControl(CQVXToolBar* bar)
{
    delete m_edit.data();
    auto* host = new CEditBoxHost(this, bar);
    auto* edit = new CQVXToolBarEditCtrl(this, host);
    edit->setFrame(false);
    m_edit = edit;
    edit->setAlignment((m_style & ES_RIGHT) ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    edit->setEnabled(!(m_style & WS_DISABLED));
    // m_edit has to be set by now: PlaceEdit finds the field through GetHwnd and does nothing on
    // null.
    host->PlaceEdit();
    return host;
}

CQVXToolBarEditCtrl* CQVXToolBarEditBoxButton::GetEditBox() const
{
    return m_edit.data();
}
