/*
 * Runs the options dialog on the settings gathered at the moment of the call and gives the outcome
 * back without applying it. RunOptions is the single path, and the frame's command enters it with
 * mode 0. While the dialog is open it can call the two setters here, whose writes go straight
 * through and are not taken back on cancel.
 */
#include "app/CAppOptionsDialog.h"

#include "app/CAppFrameRoles.h"
#include "app/CQVXColourProfiles.h"
#include "app/CQuentarisZuzav2App.h"
#include "dialogs/CDialogOptionBase.h"
#include "foundation/SystemSettingsFile.h"
#include "frame/CFrameActiveBook.h"
#include "frame/CMainFrame.h"
#include "frame/CFramePageViewServices.h"
#include "ui/UiServices.h"

bool CAppOptionsDialog::RunOptions(QWidget* parent, int mode, TQVXOptionResult* result)
{
    // The cast gives null when there is no main window or it is another type; the application's
    // display values then stand in.
    auto* frame = dynamic_cast<CMainFrame*>(m_app.GetMainWindow());
    TQVXOptionDialogValues values;
    values.system = m_app.GetSystemSetting();
    values.options = m_app.Options();
    // The frame's display values are the ones its apply step compares with.
    values.display = frame ? frame->PageViewServices().GetPageDisplay() : m_app.PageDisplay();
    values.referenceFolder = m_roles.ReferenceFolderFlag();
    values.systemFilePath = GetSystemFilePath(values.system.language.id);
    values.srgbProfile = m_app.ColourProfiles().GetSRGBProfilePath();
    values.monitorProfile = m_app.ColourProfiles().GetMonitorProfilePath();

    CFrameActiveBook book(frame);
    CDialogOptionBase dialog(mode, values, book, *this, parent);
    // On cancel the caller's result is left untouched, so it must not be read after false.
    if (dialog.DoModal() != IDOK)
        return false;
    *result = dialog.GetResult();
    return true;
}

bool CAppOptionsDialog::RunOptionsDialog(QWidget* parent, TQVXOptionResult* result)
{
    return RunOptions(parent, 0, result);
}

void CAppOptionsDialog::SetDefaultSaveStyle(int style) { m_app.Options().fileSaveStyle = style; }

void CAppOptionsDialog::SetReferenceFolderFlag(int flag) { m_roles.SetReferenceFolderFlag(flag); }
