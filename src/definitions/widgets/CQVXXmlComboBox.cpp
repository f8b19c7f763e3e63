/*
 * Turns a user's pick into a posted message that carries a token from a process-wide counter, and
 * applies the colours or the fixed state.
 */
#include "definitions/widgets/CQVXXmlComboBox.h"

#include "definitions/CQVXXmlUIControlBase.h"

namespace {

// Lists live on the GUI thread only.
WPARAM g_lastNoticeToken = 0;

QColor ToColor(COLORREF color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

} // namespace

CQVXXmlComboBox::CQVXXmlComboBox(QWidget* parent, QObject* notify)
    : QComboBox(parent), m_notify(notify), m_noticeToken(++g_lastNoticeToken)
{
    // QComboBox emits activated for user picks only; currentIndexChanged would also report choices
    // made by code.
    QObject::connect(this, &QComboBox::activated, this, [this](int index) { OnActivated(index); });
}

void CQVXXmlComboBox::SetColors(COLORREF text, COLORREF background)
{
    // Later colours are ignored once the list is fixed, but SetFixed does not undo earlier ones.
    if (m_fixed)
        return;
    QPalette colors = palette();
    colors.setColor(QPalette::Text, ToColor(text));
    colors.setColor(QPalette::ButtonText, ToColor(text));
    if (!IsOptionColorTransparent(background)) {
        colors.setColor(QPalette::Base, ToColor(background));
        colors.setColor(QPalette::Button, ToColor(background));
    }
    setPalette(colors);
}

void CQVXXmlComboBox::SetFixed()
{
    m_fixed = true;
    setEnabled(false);
}

void CQVXXmlComboBox::OnActivated(int index)
{
    if (index < 0)
        return;
    PostAppMessageFrom(this, m_notify, WM_QVX_OPTIONSELCHANGED, m_noticeToken, LPARAM(index));
}
