/*
 * Keeps a check state that each click flips and picks the icon from it. ChooseIcon starts with the
 * normal icon and lets the pressed, disabled and hover states replace it in turn; within each
 * state FirstSet prefers the checked icon to its unchecked counterpart.
 */
#include "ui/CQVXCheckButton.h"

#include "ui/ControlDrawing.h"

#include <QPainter>

namespace {
// The first icon that is set, else null.
const QPixmap* FirstSet(std::initializer_list<const QPixmap*> icons)
{
    for (const QPixmap* icon : icons) {
        if (!icon->isNull())
            return icon;
    }
    return nullptr;
}
} // namespace

CQVXCheckButton::CQVXCheckButton(QWidget* parent) : CQVXIconButton(parent)
{
    // Connected first, so the state has flipped when other receivers of the click run.
    connect(this, &QAbstractButton::clicked, this, [this] { SetCheck(m_nCheck ^ 1); });
}

// Any state but 0 is drawn as checked. Nobody is notified from here.
void CQVXCheckButton::SetCheck(int state)
{
    m_nCheck = state;
    update();
}

const QPixmap* CQVXCheckButton::ChooseIcon(UINT itemState, bool hover) const
{
    const bool checked = m_nCheck != 0;
    const bool selected = itemState & ODS_SELECTED;
    const bool disabled = itemState & ODS_DISABLED;
    const QPixmap* icon = checked ? FirstSet({&m_hIconCheckedNormal, &m_hIconNormal}) : FirstSet({&m_hIconNormal});
    // Replaces the icon without a null check, unlike the steps below, because both lists already
    // end in the normal icon.
    if (selected) {
        icon = checked ? FirstSet({&m_hIconCheckedPressed, &m_hIconPressed, &m_hIconNormal})
                       : FirstSet({&m_hIconPressed, &m_hIconNormal});
    }
    // Coming after the pressed step, disabled wins over it; with no disabled icon set, the earlier
    // choice stands.
    if (disabled) {
        const QPixmap* chosen = checked ? FirstSet({&m_hIconCheckedDisabled, &m_hIconDisabled})
                                        : FirstSet({&m_hIconDisabled});
        if (chosen)
            icon = chosen;
    }
    if (!selected && !disabled && hover) {
        // With only the normal and hover icons set, a checked button under the cursor shows the
        // plain hover icon.
        const QPixmap* chosen = checked ? FirstSet({&m_hIconCheckedHover, &m_hIconHover}) : FirstSet({&m_hIconHover});
        if (chosen)
            icon = chosen;
    }
    return icon;
}

void CQVXCheckButton::DrawBackground(QPainter& painter)
{
    FillRectColor(painter, RECT{0, 0, width(), height()}, m_crBackground);
}
