/*
 * Splits one colour over two controls and keeps no copy of it: GetColor always computes it from
 * them. Create must follow the constructor, as it places the controls and sends the first colour.
 * Later a control's WM_COMMAND comes in through event and OnAppMessage, the parent is told, and
 * the other control is brought into line.
 */
#include "dialogs/CDialogFullColorTab.h"

#include "dialogs/CQVXHueSaturationField.h"
#include "dialogs/CQVXLuminanceBar.h"
#include "dialogs/ColorHls.h"
#include "dialogs/DialogSupport.h"
#include "foundation/ProgramMessages.h"
#include "platform/AppMessageNumbers.h"
#include "ui/ControlIds.h"

#include <QMouseEvent>
#include <QPushButton>

CDialogFullColorTab::CDialogFullColorTab(QWidget* parent) : CQVXDialog(parent, Qt::Widget)
{
    // A page, not a window of its own (a dialog is a window unless told).
    setWindowFlags(Qt::Widget);
    m_wndField = new CQVXHueSaturationField(this);
    SetDlgCtrlID(m_wndField, 1035);
    m_wndBar = new CQVXLuminanceBar(this);
    SetDlgCtrlID(m_wndBar, 1036);
    m_btnSave = new QPushButton(this);
    SetDlgCtrlID(m_btnSave, 1038);
    m_wndField->installEventFilter(this);
    m_wndBar->installEventFilter(this);
    connect(m_btnSave, &QPushButton::clicked, this, [this] { OnSave(); });
}

bool CDialogFullColorTab::Create()
{
    SetTemplateFont(9, GetDialogFont().family());
    SetTemplateSize(190, 150);
    // Margins and gaps are 7 units: the field ends at 157, the bar runs from 164 to 183, and the
    // page is 190 wide.
    PlaceControl(m_wndField, 7, 7, 150, 116);
    PlaceControl(m_wndBar, 164, 7, 19, 116);
    PlaceControl(m_btnSave, 7, 129, 80, 14);
    return OnInitDialog();
}

bool CDialogFullColorTab::OnInitDialog()
{
    m_btnSave->setText(GetDialogMessage(kMsgColourSaveColour));
    SetColor(INITIAL_COLOUR);
    // SetColor tells nobody, so the start colour is reported here; the parent gets this message
    // while Create is still running.
    Notify(WM_QVX_FULLCOLORCHANGED);
    return true;
}

COLORREF CDialogFullColorTab::GetColor() const
{
    return HlsToRgb(m_wndField->GetHue(), m_wndBar->GetLuminance(), m_wndField->GetSaturation());
}

void CDialogFullColorTab::SetColor(COLORREF colour)
{
    const SColorHls hls = RgbToHls(colour);
    m_wndField->SetHLS(hls.hue, hls.luminance, hls.saturation, true);
    m_wndBar->SetHLS(hls.hue, hls.luminance, hls.saturation, true);
}

void CDialogFullColorTab::Notify(UINT message)
{
    if (QWidget* parent = parentWidget())
        SendAppMessage(parent, message, WPARAM(GetColor()), 0);
}

void CDialogFullColorTab::OnFieldChanged()
{
    // The parent can be told first, because the bar's update changes no part of the colour: its
    // luminance is handed back to it as it was.
    Notify(WM_QVX_FULLCOLORCHANGED);
    m_wndBar->SetHLS(m_wndField->GetHue(), m_wndBar->GetLuminance(), m_wndField->GetSaturation(), true);
}

void CDialogFullColorTab::OnBarChanged()
{
    Notify(WM_QVX_FULLCOLORCHANGED);
    m_wndField->SetHLS(m_wndField->GetHue(), m_wndBar->GetLuminance(), m_wndField->GetSaturation(), true);
}

void CDialogFullColorTab::OnSave() { Notify(WM_QVX_FULLCOLORSAVE); }

bool CDialogFullColorTab::event(QEvent* event)
{
    if (HandleAppMessageEvent(event, this))
        return true;
    return CQVXDialog::event(event);
}

LRESULT CDialogFullColorTab::OnAppMessage(UINT message, WPARAM wParam, LPARAM)
{
    if (message != WM_COMMAND)
        return 0;
    // The low word is the control's ID and the high word is ignored: 0x0001040B gives 0x040B,
    // which is 1035, the field.
    const int id = int(wParam & 0xFFFF);
    if (id == 1035)
        OnFieldChanged();
    else if (id == 1036)
        OnBarChanged();
    return 0;
}

// Only listens: the release still goes on to the control, which handles it after the parent has
// been told.
bool CDialogFullColorTab::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_wndField || watched == m_wndBar) && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        Notify(WM_QVX_FULLCOLORPICKED);
    return CQVXDialog::eventFilter(watched, event);
}
