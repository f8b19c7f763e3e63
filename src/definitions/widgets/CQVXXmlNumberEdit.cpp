/*
 * Keeps a text field numeric by parsing its text, limiting the number and writing it back as
 * decimal text. ReadValue, Step, the Enter key and loss of focus go through ClampToRange, so what
 * the user sees and what a caller reads come from the same rewritten text.
 */
#include "definitions/widgets/CQVXXmlNumberEdit.h"

#include "platform/Numbers.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <climits>

CQVXXmlNumberEdit::CQVXXmlNumberEdit(QWidget* parent) : CQVXXmlEdit(parent, false)
{
}

void CQVXXmlNumberEdit::SetRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

QString CQVXXmlNumberEdit::ReadValue()
{
    ClampToRange(Wtoi(GetWindowText()));
    return GetWindowText();
}

void CQVXXmlNumberEdit::Step(int delta)
{
    // Widened before adding, so a step up from INT_MAX gives INT_MAX + 1 and is cut back instead
    // of overflowing int.
    const long long stepped = (long long)Wtoi(GetWindowText()) + delta;
    ClampToRange(int(std::clamp<long long>(stepped, INT_MIN, INT_MAX)));
}

// With a range of 5 to 3, a value of 4 is first raised to 5 and then lowered to 3.
void CQVXXmlNumberEdit::ClampToRange(int value)
{
    // Not std::clamp: a minimum above the maximum is allowed and gives the
    // maximum.
    value = std::min(std::max(value, m_minimum), m_maximum);
    SetWindowText(QString::number(value));
}

bool CQVXXmlNumberEdit::AcceptsCharacter(QChar c) const
{
    return c == QChar(8) || c == QChar(9) || c == QLatin1Char('.') || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

bool CQVXXmlNumberEdit::FilterKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ClampToRange(Wtoi(GetWindowText()));
        return false;
    case Qt::Key_Up:
        Step(1);
        return true;
    case Qt::Key_Down:
        Step(-1);
        return true;
    default:
        return CQVXXmlEdit::FilterKey(event);
    }
}

bool CQVXXmlNumberEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == GetEditor() && event->type() == QEvent::FocusOut)
        ClampToRange(Wtoi(GetWindowText()));
    return CQVXXmlEdit::eventFilter(watched, event);
}
