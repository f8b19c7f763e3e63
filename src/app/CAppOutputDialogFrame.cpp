#include "app/CAppOutputDialogFrame.h"

#include "app/CAppOptionsDialog.h"
#include "app/CQuentarisZuzav2App.h"
#include "dialogs/TQVXOptionResult.h"
#include "definitions/TQVXSystemSetting.h"
#include "frame/CFrameOptionCommands.h"
#include "frame/CFrameProjectCommands.h"
#include "frame/CFrameCommandGroups.h"
#include "frame/CMainFrame.h"

CProject* CAppOutputDialogFrame::GetOutputProject() const { return m_frame.GetProject(); }

bool CAppOutputDialogFrame::IsBookModified() const { return m_frame.IsBookModified(); }

bool CAppOutputDialogFrame::SaveBook()
{
    // Success needs three things: SaveProject returns true, cancelled stays 0 and the book is no
    // longer modified. A save that returns true with cancelled at 1 is therefore reported as
    // false.
    int cancelled = 0;
    // A save that returns without writing leaves the book modified.
    return m_frame.ProjectCommands().SaveProject(&cancelled, true, false) && cancelled == 0 && !m_frame.IsBookModified();
}

QString CAppOutputDialogFrame::GetPdfOutputFolder() const { return m_app.GetPdfOutputFolder(); }

void CAppOutputDialogFrame::SetPdfOutputFolder(const QString& folder) { m_app.SetPdfOutputFolder(folder); }

TOrderPageUser CAppOutputDialogFrame::GetOrderPageUser() const
{
    const TQVXSystemSetting setting = m_app.GetSystemSetting();
    TOrderPageUser user;
    user.userId = setting.userId;
    user.userIdSecondKind = setting.userIdSecondKind;
    user.officeId = setting.office.id;
    user.languageId = setting.language.id;
    user.version = m_app.GetTextVariable(QStringLiteral("version-all"));
    user.officeType = setting.office.type;
    user.connectServer = setting.office.connectServer;
    // The dialogs learn only whether a password is stored; its text is not passed on.
    user.passwordStored = !setting.password.isEmpty();
    return user;
}

void CAppOutputDialogFrame::SetTextVariable(const QString& name, const QString& value, const QString& text)
{
    m_app.SetTextVariable(name, value, text);
}

bool CAppOutputDialogFrame::RunUserOptions()
{
    TQVXOptionResult result;
    if (!m_options.RunOptions(&m_frame, 1, &result))
        return false;
    if (CFrameOptionCommands* options = m_frame.Groups().OptionCommands())
        options->ApplyOptionSettings(result);
    return true;
}
