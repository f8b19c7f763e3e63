#pragma once
// The text field of an edit box button. Enter commits (the button's command
// to the bar's owner, and the bar tells that the typing is over); Tab commits
// and then moves on as a Tab on the bar; leaving a field typed into commits;
// Delete goes to the bar and never edits the text. Getting the focus closes
// the input method and selects the whole text. A disabled field shows the
// toolbar colour, an enabled one white.

#include <QLineEdit>

class CQVXToolBarEditBoxButton;

class CQVXToolBarEditCtrl : public QLineEdit {
    Q_OBJECT
public:
    // `button` is not owned; the button destroys its field before it goes.
    CQVXToolBarEditCtrl(CQVXToolBarEditBoxButton* button, QWidget* parent);

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void UpdateColors();

    CQVXToolBarEditBoxButton* m_button;
};
