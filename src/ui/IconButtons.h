#pragma once
// Icon buttons of the tool bars made in one step from the program's artwork.

#include "ui/CQVXCheckButton.h"
#include "ui/ControlIds.h"

#include <initializer_list>

// The icon size and the icons in the order normal, pressed, disabled, hover;
// fewer leave the rest as they were.
void SetButtonIcons(CQVXIconButton* button, int width, int height, std::initializer_list<UINT> icons);
// The checked icons in the same order, at the button's icon size.
void SetCheckedIcons(CQVXCheckButton* button, std::initializer_list<UINT> icons);

// A button of the class with the control id and those icons, as large as they are.
template <class Button>
Button* MakeIconButton(QWidget* parent, int id, int width, int height, std::initializer_list<UINT> icons)
{
    auto* button = new Button(parent);
    SetDlgCtrlID(button, id);
    SetButtonIcons(button, width, height, icons);
    button->resize(width, height);
    return button;
}
