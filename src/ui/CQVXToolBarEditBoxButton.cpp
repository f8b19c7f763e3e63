#include "ui/CQVXToolBarEditBoxButton.h"

#include "foundation/FoundationServices.h"
#include "ui/CQVXToolBar.h"
#include "ui/CQVXToolBarEditCtrl.h"
#include "ui/ToolBarToolTips.h"

namespace {

constexpr int kDefaultWidth = 150;

} // namespace

CQVXToolBarEditBoxButton::CQVXToolBarEditBoxButton(UINT command, int image, DWORD style, int width)
    : CQVXToolBarButtonBase(command, image), m_style(style), m_width(width > 0 ? width : kDefaultWidth)
{
}

CQVXToolBarEditBoxButton::~CQVXToolBarEditBoxButton()
{
    delete m_edit.data();
}

QString CQVXToolBarEditBoxButton::GetContents() const
{
    return m_edit ? m_edit->text() : QString();
}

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
    auto* edit = new CQVXToolBarEditCtrl(this, bar);
    m_edit = edit;
    edit->setAlignment((m_style & ES_RIGHT) ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    edit->setEnabled(!(m_style & WS_DISABLED));
    return edit;
}

CQVXToolBarEditCtrl* CQVXToolBarEditBoxButton::GetEditBox() const
{
    return m_edit.data();
}
