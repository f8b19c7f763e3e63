#pragma once
// The application's side of the main frame's output commands: the test-mode
// switch, the remembered page-data and PDF folders, the desktop's opening of
// a written file and the box for a reader's error text.
#include "frame/IFrameOutputServices.h"

class CQuentarisZuzav2App;

class CAppFrameOutputServices : public IFrameOutputServices {
public:
    explicit CAppFrameOutputServices(CQuentarisZuzav2App& app) : m_app(app) {}

    bool IsTestMode() const override;
    QString GetPreviousPageDataPath() const override;
    QString GetPdfOutputFolder() const override;
    void SetPdfOutputFolder(const QString& folder) override;
    void OpenWithShell(const QString& path) override;
    void ShowText(const QString& text) override;

private:
    CQuentarisZuzav2App& m_app;
};
