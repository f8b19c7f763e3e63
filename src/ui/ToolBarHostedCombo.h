#pragma once
// The combo box a toolbar button hosts asks its button for its size and its
// tooltip; a button refusing the tooltip (off a horizontal bar) shows none.
// Shared by the combo-box buttons of the toolbar; include only from .cpp files.

#include "ui/CQVXToolBar.h"

#include <QEvent>
#include <QLineEdit>

template <class Combo, class Button, bool TipOnEdit>
class TToolBarHostedCombo : public Combo {
public:
    TToolBarHostedCombo(Button* button, QWidget* parent) : Combo(parent), m_button(button) {}

    QSize sizeHint() const override
    {
        const CQVXToolBar* bar = m_button->GetParentBar();
        return bar ? bar->CalculateButtonSize(m_button) : Combo::sizeHint();
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip) {
            QString text = this->toolTip();
            if (!m_button->OnUpdateToolTip(text))
                return true;
            this->setToolTip(text);
            if (TipOnEdit && this->lineEdit())
                this->lineEdit()->setToolTip(text);
        }
        return Combo::event(event);
    }

private:
    Button* m_button;
};
