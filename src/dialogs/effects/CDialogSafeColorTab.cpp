/*
 * Shows the safe colours as a swatch bar with a save button and passes each pick on to the parent
 * widget. Create has to run before the bar is of use: until then GetSelectedColor gives 0 and
 * SelectSwatchByColor does nothing. A selection comes back from the bar as WM_NOTIFY, goes through
 * event and OnAppMessage to OnColorSelected, and from there to the parent.
 */
#include "dialogs/effects/CDialogSafeColorTab.h"

#include "dialogs/CDialogFullColorTab.h"
#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "platform/AppMessageNumbers.h"
#include "ui/CQVXColorBar.h"
#include "ui/CStaticEx.h"
#include "ui/ControlIds.h"

#include <QPushButton>

CDialogSafeColorTab::CDialogSafeColorTab(const TQVXSwatchProfiles& profiles, QWidget* parent)
    : CQVXDialog(parent, Qt::Widget), m_profiles(profiles)
{
    // A page, not a window of its own (a dialog is a window unless told).
    setWindowFlags(Qt::Widget);
    m_btnSave = new QPushButton(this);
    SetDlgCtrlID(m_btnSave, 1036);
    m_btnSave->setAutoDefault(false);
    connect(m_btnSave, &QPushButton::clicked, this, [this] {
        if (QWidget* parent = parentWidget())
            PostAppMessage(parent, WM_QVX_FULLCOLORSAVE, WPARAM(GetSelectedColor()), 0);
    });
}

bool CDialogSafeColorTab::Create()
{
    m_btnSave->setText(GetFoundationMessageText(kMsgColourSaveColour));
    m_wndBar = new CQVXColorBar(this);
    m_wndBar->SetSwatchColors(SafeColourTable(m_profiles));
    m_wndBar->m_nColumns = kSafeColourColumns;
    // The bar lays its swatches out once, here, and selects swatch 0; later
    // moves keep the layout.
    if (!m_wndBar->Create(this, RECT{10, 15, 500, 165}, BAR_ID))
        return false;
    m_created = true;
    return true;
}

COLORREF CDialogSafeColorTab::GetSelectedColor() const { return m_wndBar ? m_wndBar->m_crCurrent : 0; }

void CDialogSafeColorTab::SelectSwatchByColor(COLORREF colour)
{
    if (!m_wndBar)
        return;
    // The match is exact and the first one wins. A colour that differs from every swatch by a
    // single step leaves the old selection standing.
    for (int i = 0; i < m_wndBar->GetSwatchCount(); ++i) {
        if (m_wndBar->GetSwatch(i)->m_crColor == colour) {
            m_wndBar->SelectColor(i);
            return;
        }
    }
}

void CDialogSafeColorTab::OnColorSelected()
{
    QWidget* parent = parentWidget();
    // Swatch 0 is selected while the bar is made: that is no pick.
    if (!m_created || !parent)
        return;
    const COLORREF colour = GetSelectedColor();
    // Sent in this order so that the parent shows the colour as current before it reports the pick
    // further.
    SendAppMessage(parent, WM_QVX_FULLCOLORCHANGED, WPARAM(colour), 0);
    SendAppMessage(parent, WM_QVX_FULLCOLORPICKED, WPARAM(colour), 0);
}

LRESULT CDialogSafeColorTab::OnAppMessage(UINT message, WPARAM /*wParam*/, LPARAM lParam)
{
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        // The code and the control id must both match, so other notifications end here without
        // effect.
        if (header && header->code == NM_QVX_COLORSELECTED && header->idFrom == BAR_ID)
            OnColorSelected();
    }
    return 0;
}

bool CDialogSafeColorTab::event(QEvent* event)
{
    if (HandleAppMessageEvent(event, this))
        return true;
    return CQVXDialog::event(event);
}
