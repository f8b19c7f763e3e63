/*
 * Walks a window's accessibility tree from the top, counts the controls in it and describes those
 * without a usable name. The path of container names grows on the way down, so a description tells
 * where in the window the control lies.
 */
#include "AccessibleControls.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QWidget>

namespace {

bool IsControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
        return true;
    default:
        return false;
    }
}

// A box whose name on this platform is its value needs a name of its own or a label.
bool NamedByValue(QAccessible::Role role) { return role == QAccessible::ComboBox || role == QAccessible::SpinBox; }

QString Describe(QAccessibleInterface* control, const QString& path)
{
    QString text = QStringLiteral("role %1").arg(int(control->role()));
    // Parts such as the single tabs of a tab bar may have no QObject of their own, and are then
    // described by role and value alone.
    if (QObject* object = control->object())
        text += QStringLiteral(" %1 '%2'").arg(QString::fromLatin1(object->metaObject()->className()),
                                               object->objectName());
    const QString value = control->text(QAccessible::Value);
    if (!value.isEmpty())
        text += QStringLiteral(" holding '%1'").arg(value);
    return text + QStringLiteral(" in ") + path;
}

void Walk(QAccessibleInterface* node, const QString& path, TAccessibleControls& found)
{
    // An invisible node ends the walk for its whole subtree, so controls on a hidden page are not
    // counted.
    if (!node || !node->isValid() || node->state().invisible)
        return;
    const QAccessible::Role role = node->role();
    if (IsControl(role)) {
        ++found.controls;
        const QString name = node->text(QAccessible::Name).trimmed();
        const auto* widget = qobject_cast<const QWidget*>(node->object());
        const bool ownName = widget && !widget->accessibleName().trimmed().isEmpty();
        const bool labelled = !node->relations(QAccessible::Label).isEmpty();
        // A combo box reading "A4" has a name, but only its value. It passes only with an
        // accessible name set on the widget or a label related to it.
        if (name.isEmpty() || (NamedByValue(role) && !ownName && !labelled))
            found.unnamed << Describe(node, path);
    }
    QString here = path;
    // Only containers extend the path, since a control's name would say nothing about place.
    if (const QString name = node->text(QAccessible::Name); !name.isEmpty() && !IsControl(role))
        here += QStringLiteral(" / ") + name;
    for (int i = 0; i < node->childCount(); ++i)
        Walk(node->child(i), here, found);
}

} // namespace

// A null window gives zero controls, which a caller should tell apart from a window without
// faults.
TAccessibleControls LookAtControls(QWidget* window)
{
    TAccessibleControls found;
    if (window)
        Walk(QAccessible::queryAccessibleInterface(window), window->windowTitle(), found);
    return found;
}
