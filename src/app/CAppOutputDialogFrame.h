#pragma once
// The order output dialogs' view of the main frame and the application:
// the frame's book, modified flag and save, the remembered PDF folder and
// the user settings, and the options dialog on its user tab. GUI thread only.

#include "dialogs/project/IOutputDialogFrame.h"

class CAppOptionsDialog;
class CMainFrame;
class CQuentarisZuzav2App;

class CAppOutputDialogFrame : public IOutputDialogFrame {
public:
    CAppOutputDialogFrame(CQuentarisZuzav2App& app, CMainFrame& frame, CAppOptionsDialog& options)
        : m_app(app), m_frame(frame), m_options(options)
    {
    }

    CProject* GetOutputProject() const override;
    bool IsBookModified() const override;
    bool SaveBook() override;
    QString GetPdfOutputFolder() const override;
    void SetPdfOutputFolder(const QString& folder) override;
    TOrderPageUser GetOrderPageUser() const override;
    // In user-information mode; after OK the frame applies the result.
    bool RunUserOptions() override;
    void SetTextVariable(const QString& name, const QString& value, const QString& text) override;

private:
    CQuentarisZuzav2App& m_app;
    CMainFrame& m_frame;
    CAppOptionsDialog& m_options;
};
