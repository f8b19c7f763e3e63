#pragma once
// A one-line edit that closes the input method when it takes the focus from
// another control, so typing there starts without composition (numbers, file
// names).

#include <QLineEdit>

class CQVXEdit : public QLineEdit {
public:
    explicit CQVXEdit(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
};
