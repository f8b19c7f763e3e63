/*
 * Stores a control's id as a dynamic property of its widget and reads it back to label the
 * messages sent to the parent.
 */
#include "ui/ControlIds.h"

#include "platform/AppMessageNumbers.h"

#include <QVariant>
#include <QWidget>

namespace {
const char* const kCtrlIdProperty = "qvxDlgCtrlId";
}

void SetDlgCtrlID(QWidget* control, int id)
{
    if (control)
        control->setProperty(kCtrlIdProperty, id);
}

int GetDlgCtrlID(const QWidget* control)
{
    if (!control)
        return 0;
    // An unset property converts to 0, so an id of 0 looks the same as none.
    return control->property(kCtrlIdProperty).toInt();
}

LRESULT SendNotifyToParent(QWidget* control, UINT code)
{
    if (!control || !control->parentWidget())
        return 0;
    const int id = GetDlgCtrlID(control);
    NMHDR header{control, std::uintptr_t(id), code};
    return SendAppMessage(control->parentWidget(), WM_NOTIFY, WPARAM(id), reinterpret_cast<LPARAM>(&header));
}

LRESULT SendCommandToParent(QWidget* control, UINT code)
{
    if (!control || !control->parentWidget())
        return 0;
    // QWidget has two base classes, so a receiver must cast lParam to QObject* first and only then
    // to a widget type.
    return SendAppMessage(control->parentWidget(), WM_COMMAND, MakeCommandWParam(GetDlgCtrlID(control), code),
                          reinterpret_cast<LPARAM>(static_cast<QObject*>(control)));
}
