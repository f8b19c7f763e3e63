/*
 * Joins three of the frame's interfaces in one object over the same application. Settings go out
 * as copies and come back whole through the setters, so changing a returned value has no effect
 * until it is set.
 */
#pragma once
// The frame's options, update-check and service-link roles answered from the
// application object. The update check asks the service through
// CQVXUpdateChecker and shows the program and definition update dialogs.
#include "frame/IFrameOptionSettings.h"
#include "frame/IFrameUpdateHost.h"
#include "frame/IFrameWebLinkSettings.h"

class CQuentarisZuzav2App;

class CAppFrameCommandRoles : public IFrameOptionSettings, public IFrameUpdateHost, public IFrameWebLinkSettings {
public:
    // Only a reference is kept: the application must outlive this object.
    explicit CAppFrameCommandRoles(CQuentarisZuzav2App& app) : m_app(app) {}

    // IFrameOptionSettings
    TQVXSystemSetting GetSystemSetting() const override;
    void SetSystemSetting(const TQVXSystemSetting& setting) override;
    TQVXOptionSetting GetOptionSetting() const override;
    void SetOptionSetting(const TQVXOptionSetting& options) override;
    // False if the language has no table file or the file does not load; the old strings are
    // cleared in either case.
    bool ReloadMessageTable(const QString& languageId) override;
    void ReloadZoomLevels() override;
    QStringList GetZoomTexts() const override;
    void TakeCharaSet(CQVXXmlCharaSet& table) override;

    // IFrameUpdateHost
    std::shared_ptr<IFrameUpdateChecker> CreateUpdateChecker() override;
    bool HasLanguageAndOffice() const override;
    std::vector<STXMLUpdate> GetInstalledVersions() const override;
    // Until this is called, GetInstalledVersions keeps giving the list as last read, even if the
    // files have changed since.
    void ReloadInstalledVersions() override;
    // The name is taken within the download cache folder; an empty one does nothing.
    void DeleteDownloadFile(const QString& name) override;
    bool RunProgramUpdateDialog(IFrameUpdateChecker& checker) override;
    bool RunDefinitionUpdateDialog(const std::vector<STXMLUpdate>& entries,
                                   const std::vector<STXMLUpdate>& installed, int kind, int count) override;
    bool AskUserSettings() override;

    // IFrameWebLinkSettings
    TWebLinkValues GetWebLinkValues() const override;

private:
    CQuentarisZuzav2App& m_app;
};
