#pragma once
// The edit part of a toolbar combo box. Enter commits (the button's command
// to the bar's owner), Delete goes to the bar, and leaving the field commits;
// getting the focus closes the input method.

#include <QLineEdit>

class CQVXToolBarButtonBase;

class CQVXToolBarComboBoxEdit : public QLineEdit {
    Q_OBJECT
public:
    // `button` is not owned; it outlives its combo box.
    CQVXToolBarComboBoxEdit(CQVXToolBarButtonBase* button, QWidget* parent);

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    CQVXToolBarButtonBase* m_button;
};
