/*
 * Both constructors add TBBS_CHECKBOX to the style, whatever the caller passes; EnableWindow also
 * updates a hosted control if there is one.
 */
#include "ui/CQVXToolBarCheckButton.h"

#include <QWidget>

CQVXToolBarCheckButton::CQVXToolBarCheckButton()
{
    m_nStyle |= TBBS_CHECKBOX;
}

CQVXToolBarCheckButton::CQVXToolBarCheckButton(UINT command, int image, UINT style)
    : CQVXToolBarButtonBase(command, image, {}, style | TBBS_CHECKBOX)
{
}

void CQVXToolBarCheckButton::EnableWindow(bool enable)
{
    m_enabled = enable;
    if (QWidget* window = GetHwnd())
        window->setEnabled(enable);
}
