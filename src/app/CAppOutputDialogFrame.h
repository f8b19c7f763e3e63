#pragma once
// The order output dialogs' view of the main frame and the application:
// the frame's book, modified flag and save, the remembered PDF folder and
// the user settings. GUI thread only.

#include "dialogs/project/IOutputDialogFrame.h"

class CMainFrame;
class CQuentarisZuzav2App;

class CAppOutputDialogFrame : public IOutputDialogFrame {
public:
    CAppOutputDialogFrame(CQuentarisZuzav2App& app, CMainFrame& frame) : m_app(app), m_frame(frame) {}

    CProject* GetOutputProject() const override;
    bool IsBookModified() const override;
    bool SaveBook() override;
    QString GetPdfOutputFolder() const override;
    void SetPdfOutputFolder(const QString& folder) override;
    TOrderPageUser GetOrderPageUser() const override;
    // The options dialog is not in the program yet: Cancel.
    bool RunUserOptions() override { return false; }
    void SetCustomTextVariable(const QString& name, const QString& value) override;

private:
    CQuentarisZuzav2App& m_app;
    CMainFrame& m_frame;
};
