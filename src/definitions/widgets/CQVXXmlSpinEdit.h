#pragma once
// The control of an option-form number: its number field with a spin button
// at the field's right edge. The button steps the field's value by one within
// the field's range. The spin-edit owns both as its children, so the host
// deletes one window.

#include <QWidget>

class CQVXXmlNumberEdit;
class QToolButton;

class CQVXXmlSpinEdit : public QWidget {
public:
    explicit CQVXXmlSpinEdit(QWidget* parent);

    CQVXXmlNumberEdit* GetNumberEdit() const { return m_numberEdit; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CQVXXmlNumberEdit* m_numberEdit; // owned as a child
    QToolButton* m_up;               // owned as a child
    QToolButton* m_down;             // owned as a child
};
