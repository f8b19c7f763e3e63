/*
 * Attaches a bar to its parent and shows it once the set-up hook succeeds; application messages
 * are handled before Qt's own events.
 */
#include "ui/CDialogBarBase.h"

#include "ui/ControlIds.h"

CDialogBarBase::CDialogBarBase(QWidget* parent) : QWidget(parent)
{
}

CDialogBarBase::~CDialogBarBase() = default;

bool CDialogBarBase::Create(QWidget* parent, int id)
{
    if (!parent)
        return false;
    setParent(parent);
    SetDlgCtrlID(this, id);
    if (!OnInitDialogBar())
        return false;
    // setParent() hides a widget, so the bar has to be shown explicitly.
    show();
    return true;
}

bool CDialogBarBase::OnInitDialogBar()
{
    return true;
}

bool CDialogBarBase::event(QEvent* event)
{
    return HandleAppMessageEvent(event, this) || QWidget::event(event);
}
