#include "app/CAppUiServices.h"

#include "app/CAppEffectPanelHost.h"
#include "app/CQuentarisZuzav2App.h"
#include "dialogs/effects/CDialogSelectColor.h"
#include "foundation/ProgramMessages.h"

#include <QMessageBox>

namespace {

// The button and icon bits of a message-box type.
constexpr UINT kButtonMask = 0x0F;
constexpr UINT kIconMask = 0xF0;
constexpr UINT kOkCancel = 0x1;
constexpr UINT kYesNoCancel = 0x3;
constexpr UINT kIconError = 0x10;
constexpr UINT kIconQuestion = 0x20;
constexpr UINT kIconWarning = 0x30;
constexpr UINT kIconInformation = 0x40;

} // namespace

int CAppUiServices::ShowMessage(int number, UINT type) { return ShowMessageOver(nullptr, number, type); }

int CAppUiServices::ShowMessageText(const QString& text, UINT type) { return ShowMessageTextOver(nullptr, text, type); }

int CAppUiServices::ShowMessageOver(QWidget* asker, int number, UINT type)
{
    QString text;
    m_app.GetMessageText(number, text);
    return ShowMessageTextOver(asker, text, type);
}

int CAppUiServices::ShowMessageTextOver(QWidget* asker, const QString& text, UINT type)
{
    // Nobody is there to answer a program asked from outside to end.
    if (m_app.IsEndRequested())
        return (type & kButtonMask) == MB_OK ? IDOK : IDCANCEL;
    QString caption;
    m_app.GetMessageText(kMsgProgramName, caption);
    // A box of the main window over a side window would bring the main
    // window up over the one that asks, hiding the question until answered.
    QMessageBox box(asker ? asker->window() : m_app.GetMainWindow());
    box.setWindowTitle(caption);
    box.setText(text);
    switch (type & kIconMask) {
    case kIconError: box.setIcon(QMessageBox::Critical); break;
    case kIconQuestion: box.setIcon(QMessageBox::Question); break;
    case kIconWarning: box.setIcon(QMessageBox::Warning); break;
    case kIconInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    switch (type & kButtonMask) {
    case kOkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MB_YESNO: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case kYesNoCancel: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    const int answer = box.exec();
    // A box sent away without an answer (the program ending) says neither
    // yes nor no.
    if (!box.clickedButton())
        return (type & kButtonMask) == MB_OK ? IDOK : IDCANCEL;
    switch (answer) {
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Cancel: return IDCANCEL;
    default: return IDOK;
    }
}

bool CAppUiServices::SelectColor(COLORREF initial, QWidget* owner, int applyFlag, COLORREF* chosen)
{
    CAppEffectPanelHost host(m_app.EffectPresetLists(), m_app.LastEffectValues(), &m_app);
    CDialogSelectColor picker(initial, owner ? owner : m_app.GetMainWindow(), &host);
    picker.m_nApplyFlag = applyFlag;
    if (picker.DoModal() != IDOK)
        return false;
    if (chosen)
        *chosen = picker.m_crResult;
    return true;
}

QStringList CAppUiServices::GetOpenWithPrograms() const
{
    return m_app.OpenWithList().Programs();
}
