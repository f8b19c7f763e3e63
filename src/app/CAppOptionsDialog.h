#pragma once
// The options dialog as the program runs it: for the frame's settings command
// (normal mode) and for the dialogs that need the user's identity first
// (user-information mode). It hands the dialog the application's settings as
// they stand and the main frame's view of the book, and takes the two values
// the dialog writes straight: the default save style and the reference-folder
// flag. Installing the result is the caller's (the frame's apply step).
#include "dialogs/IOptionDirectSettings.h"
#include "frame/IFrameOptionsDialog.h"

class CAppFrameRoles;
class CQuentarisZuzav2App;

class CAppOptionsDialog : public IFrameOptionsDialog, public IOptionDirectSettings {
public:
    // Neither is owned; both outlive this.
    CAppOptionsDialog(CQuentarisZuzav2App& app, CAppFrameRoles& roles) : m_app(app), m_roles(roles) {}

    // Mode 0 normal, 1 user information; true with the result filled after OK.
    bool RunOptions(QWidget* parent, int mode, TQVXOptionResult* result);

    // IFrameOptionsDialog
    bool RunOptionsDialog(QWidget* parent, TQVXOptionResult* result) override;

    // IOptionDirectSettings
    void SetDefaultSaveStyle(int style) override;
    void SetReferenceFolderFlag(int flag) override;

private:
    CQuentarisZuzav2App& m_app;
    CAppFrameRoles& m_roles;
};
