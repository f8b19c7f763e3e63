/*
 * Walks children in order, remembering the last label until the next widget claims it as a field
 * or drops it.
 */
#include "ui/LabelBuddies.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

bool IsField(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QAbstractSlider*>(widget) ||
           qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget);
}

} // namespace

void TieLabelsToFields(QWidget* container)
{
    if (!container)
        return;
    QLabel* pending = nullptr;
    for (QObject* child : container->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // Objects that are not widgets, and windows, leave the pending label waiting.
        if (!widget || widget->isWindow())
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            // A label that already has a buddy also cancels the earlier pending one.
            pending = label->buddy() ? nullptr : label;
            continue;
        }
        if (IsField(widget)) {
            if (pending)
                pending->setBuddy(widget);
        } else {
            // Recursion keeps its own pending label, so none crosses a container's edge.
            TieLabelsToFields(widget);
        }
        pending = nullptr;
    }
}
