#pragma once
// The main frame's application services answered from the application
// object: the memory check, the page-window limit, the image copies, the
// last-used paths, the folder panes' settings and the registry.
#include "frame/IFrameAppServices.h"

class CQuentarisZuzav2App;

class CAppFrameServices : public IFrameAppServices {
public:
    explicit CAppFrameServices(CQuentarisZuzav2App& app) : m_app(app) {}

    bool IsWorkingSetWithinLimit() const override;
    int GetPageWindowLimit() const override;
    void ClearCopiedImages() override;
    void SetCopiesAside() override;
    void TakeCopiesBack() override;
    void DropCopiesSetAside() override;
    QString GetOriginalImagePath(const QString& path) const override;
    QString CopyImageToWorkFolder(const QString& path) override;
    void SaveLastPath(int kind, const QString& path) override;
    bool IsFolderPaneShown() const override;
    void SetFolderThumbSize(int index, int size) override;
    void SetDocumentTabView(bool tabs) override;
    CRegistry& GetRegistry() override;

private:
    CQuentarisZuzav2App& m_app;
};
