/*
 * Loads icon artwork into a button's four plain or four checked slots, in list order.
 */
#include "ui/IconButtons.h"

#include "ui/UiResources.h"

void SetButtonIcons(CQVXIconButton* button, int width, int height, std::initializer_list<UINT> icons)
{
    // The size is stored because SetCheckedIcons reads it, so this must run before.
    button->m_nIconWidth = width;
    button->m_nIconHeight = height;
    QPixmap* targets[] = {&button->m_hIconNormal, &button->m_hIconPressed, &button->m_hIconDisabled,
                          &button->m_hIconHover};
    int i = 0;
    // With two icons only normal and pressed change; entries past the fourth are skipped.
    for (UINT icon : icons)
        if (i < 4)
            *targets[i++] = LoadUiIcon(icon, width, height);
}

void SetCheckedIcons(CQVXCheckButton* button, std::initializer_list<UINT> icons)
{
    QPixmap* targets[] = {&button->m_hIconCheckedNormal, &button->m_hIconCheckedPressed,
                          &button->m_hIconCheckedDisabled, &button->m_hIconCheckedHover};
    int i = 0;
    for (UINT icon : icons)
        if (i < 4)
            *targets[i++] = LoadUiIcon(icon, button->m_nIconWidth, button->m_nIconHeight);
}
