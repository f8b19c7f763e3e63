#pragma once
// The field of an option-form number: a one-line field that takes only
// digits and the full stop (besides backspace and tab), and that brings its
// value into minimum .. maximum whenever it is left, Enter is pressed in it
// or the value is read, so it never reports a value outside the range. With
// the minimum above the maximum, the maximum wins. Up and Down step the value
// by one within the same range.

#include "definitions/widgets/CQVXXmlEdit.h"

class CQVXXmlNumberEdit : public CQVXXmlEdit {
public:
    explicit CQVXXmlNumberEdit(QWidget* parent);

    void SetRange(int minimum, int maximum);

    // The value brought into the range, as the field then shows it.
    QString ReadValue();
    // Adds `delta` to the value, then brings it into the range.
    void Step(int delta);

    bool AcceptsCharacter(QChar c) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool FilterKey(QKeyEvent* event) override;

private:
    void ClampToRange(int value);

    int m_maximum = 0;
    int m_minimum = 0;
};
