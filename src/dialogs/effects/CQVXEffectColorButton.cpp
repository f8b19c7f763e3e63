#include "dialogs/effects/CQVXEffectColorButton.h"

#include "platform/AppMessageNumbers.h"
#include "ui/UiServices.h"

void CQVXEffectColorButton::OnShowColorPopup()
{
    COLORREF chosen = m_pickerColor;
    IUiServices* services = GetUiServices();
    // The picker reports to the button's window: the panel, which passes the
    // colours on to the page on show.
    if (services && services->SelectColor(m_pickerColor, window(), 1, &chosen)) {
        UpdateColor(chosen);
        return;
    }
    if (parentWidget())
        SendAppMessage(parentWidget(), WM_QVX_COLORPICKED, WPARAM(m_pickerColor), 0);
}
