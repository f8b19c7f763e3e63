/*
 * Keeps the enabled flag in the button and copies each change to the hosted control when GetHwnd
 * returns one.
 */
#include "ui/CQVXToolBarButton.h"

#include <QWidget>

CQVXToolBarButton::CQVXToolBarButton(UINT command, int image, UINT style)
    : CQVXToolBarButtonBase(command, image, {}, style)
{
}

void CQVXToolBarButton::EnableWindow(bool enable)
{
    m_enabled = enable;
    if (QWidget* window = GetHwnd())
        window->setEnabled(enable);
}
