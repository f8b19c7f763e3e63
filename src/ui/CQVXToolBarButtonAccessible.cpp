/*
 * Answers a screen reader from the button's style bits and from the bar, and stores nothing
 * itself, so no answer can go stale. Install registers a factory through which Qt makes one of
 * these objects for a tool button. Role and actions both depend on IsSpacer, which in turn asks
 * text for the name, so a change to the naming also changes what counts as a spacer. A press or
 * toggle goes through the widget's Press and so reaches the bar's own press handling.
 */
#include "ui/CQVXToolBarButtonAccessible.h"

#include "foundation/FoundationServices.h"
#include "ui/CQVXToolBar.h"
#include "ui/CQVXToolBarButtonBase.h"
#include "ui/CQVXToolBarButtonWidget.h"
#include "ui/CQVXToolBarStretchButton.h"
#include "ui/CQVXToolBarStringButton.h"
#include "ui/ProgramCommands.h"

namespace {

QAccessibleInterface* MakeButtonAccessible(const QString& className, QObject* object)
{
    // Qt may ask the factory about other widgets and about base class names too; null lets it try
    // its other factories.
    if (className != QLatin1String("CQVXToolBarButtonWidget"))
        return nullptr;
    auto* widget = qobject_cast<CQVXToolBarButtonWidget*>(object);
    return widget ? new CQVXToolBarButtonAccessible(widget) : nullptr;
}

} // namespace

CQVXToolBarButtonAccessible::CQVXToolBarButtonAccessible(CQVXToolBarButtonWidget* widget)
    : QAccessibleWidget(widget, QAccessible::Button)
{
}

void CQVXToolBarButtonAccessible::Install()
{
    // A local static is initialised once, so each widget's constructor can call Install without
    // registering the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(&MakeButtonAccessible);
        return true;
    }();
    (void)installed;
}

CQVXToolBarButtonWidget* CQVXToolBarButtonAccessible::Button() const
{
    return static_cast<CQVXToolBarButtonWidget*>(widget());
}

bool CQVXToolBarButtonAccessible::IsSpacer() const
{
    const CQVXToolBarButtonBase* button = Button()->GetButton();
    return dynamic_cast<const CQVXToolBarStretchButton*>(button) && !(button->m_nStyle & TBBS_CHECKBOX) &&
           text(QAccessible::Name).isEmpty();
}

QAccessible::Role CQVXToolBarButtonAccessible::role() const
{
    // Tested before the style bits: a label stays a text even if its style includes TBBS_CHECKBOX.
    if (dynamic_cast<const CQVXToolBarStringButton*>(Button()->GetButton()))
        return QAccessible::StaticText;
    const UINT style = Button()->GetButton()->m_nStyle;
    if (style & TBBS_CHECKBOX)
        return (style & TBBS_GROUP) ? QAccessible::RadioButton : QAccessible::CheckBox;
    return IsSpacer() ? QAccessible::Separator : QAccessible::Button;
}

QAccessible::State CQVXToolBarButtonAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    const CQVXToolBarButtonBase* button = Button()->GetButton();
    // Qt still reports such a widget as enabled, so the bar's answer is added here. The flag is
    // only ever set, which keeps a widget that Qt itself has disabled unavailable.
    if (!Button()->GetBar()->TakesPresses(button))
        state.disabled = true;
    if (button->m_nStyle & TBBS_CHECKBOX) {
        state.checkable = true;
        state.checked = (button->m_nStyle & TBBS_CHECKED) != 0;
    }
    if (button->m_nStyle & TBBS_PRESSED)
        state.pressed = true;
    return state;
}

QString CQVXToolBarButtonAccessible::text(QAccessible::Text t) const
{
    const CQVXToolBar* bar = Button()->GetBar();
    const CQVXToolBarButtonBase* button = Button()->GetButton();
    switch (t) {
    case QAccessible::Name:
        // A name set on the widget itself wins over the bar's.
        if (const QString own = widget()->accessibleName(); !own.isEmpty())
            return own;
        return bar->GetAccessibleName(bar->ButtonToIndex(button));
    case QAccessible::Description: {
        const int tip = CommandTipMessage(int(button->m_nID));
        return tip > 0 ? GetFoundationMessageText(tip) : QString();
    }
    default:
        return QAccessibleWidget::text(t);
    }
}

QStringList CQVXToolBarButtonAccessible::actionNames() const
{
    if (IsSpacer() || role() == QAccessible::StaticText)
        return {};
    QStringList names = QAccessibleWidget::actionNames();
    names.prepend((Button()->GetButton()->m_nStyle & TBBS_CHECKBOX) ? toggleAction() : pressAction());
    return names;
}

void CQVXToolBarButtonAccessible::doAction(const QString& actionName)
{
    // Both names lead to the same click, whichever kind of button it is; other actions are left to
    // Qt.
    if (actionName != pressAction() && actionName != toggleAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    Button()->Press();
}
