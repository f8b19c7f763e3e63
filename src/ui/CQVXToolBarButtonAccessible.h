#pragma once
// What a screen reader reads of a plain button of a CQVXToolBar: asked of
// the bar each time, so that it follows the button's state and the
// language. Its name is the bar's (CQVXToolBar::GetAccessibleName), its
// description the command's tooltip; a label of the bar is a text, a check
// button is a check box, one of a group that presses one at a time a radio
// button, and a stretch button without a name only spaces the bar out (a
// separator). The program's own
// enabled flag, not Qt's, makes it unavailable; pressing or toggling it acts
// as a click does. Lives as long as its widget, on the GUI thread.

#include <QAccessibleWidget>

class CQVXToolBarButtonWidget;

class CQVXToolBarButtonAccessible : public QAccessibleWidget {
public:
    explicit CQVXToolBarButtonAccessible(CQVXToolBarButtonWidget* widget);

    // The accessibility factory of the bar's tool buttons; installed once
    // by the first of them.
    static void Install();

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    CQVXToolBarButtonWidget* Button() const;
    bool IsSpacer() const;
};
