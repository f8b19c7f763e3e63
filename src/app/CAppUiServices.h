#pragma once
// The user-interface services the controls and dialogs call, answered by the
// application: message boxes with message-table texts over the main window
// or the window that asks (captioned with message kMsgProgramName), the colour picker
// and the open-with list.
// Installed by the start-up for the whole run. GUI thread only.

#include "ui/UiServices.h"

class CQuentarisZuzav2App;

class CAppUiServices : public IUiServices {
public:
    explicit CAppUiServices(CQuentarisZuzav2App& app) : m_app(app) {}

    int ShowMessage(int number, UINT type) override;
    int ShowMessageText(const QString& text, UINT type) override;
    int ShowMessageOver(QWidget* asker, int number, UINT type) override;
    int ShowMessageTextOver(QWidget* asker, const QString& text, UINT type) override;
    bool SelectColor(COLORREF initial, QWidget* owner, int applyFlag, COLORREF* chosen) override;
    QStringList GetOpenWithPrograms() const override;

private:
    CQuentarisZuzav2App& m_app;
};
