#pragma once
// The application's answers to what the book project asks of the layers
// above it: one object that is every project role, answering from the
// application's options, chosen office, loading state and message boxes.
// Installed by the application with SetProjectServices; taken back by it.
//
// Threads: the settings are read at start-up and not changed while a worker
// runs; the loading state is atomic; questions asked from a worker are shown
// on the GUI thread while the worker waits.

#include "project/IProjectFrame.h"
#include "project/IProjectOpenFrame.h"
#include "project/IProjectPrompts.h"
#include "project/IProjectSaveFrame.h"
#include "project/IProjectSettings.h"
#include "project/ProjectServices.h"

#include <atomic>

class CMainFrame;
class CQuentarisZuzav2App;
struct TQVXOutputSize;

// The page zoom of an output size from the options (unit -1 unset, 0
// percent, 1 pixels; the zoom's modes are the same numbers).
TQVXRenderSize MakeRenderSize(const TQVXOutputSize& size);

class CAppProjectServices final : public IProjectServices,
                                  IProjectSettings,
                                  IProjectFrame,
                                  IProjectPrompts,
                                  IProjectSaveFrame,
                                  IProjectOpenFrame {
public:
    // The application is not owned and outlives this object.
    explicit CAppProjectServices(CQuentarisZuzav2App& app) : m_app(app) {}

    IProjectSettings& GetSettings() override { return *this; }
    IProjectFrame& GetFrame() override { return *this; }
    IProjectPrompts& GetPrompts() override { return *this; }
    IProjectSaveFrame& GetSaveFrame() override { return *this; }
    IProjectOpenFrame& GetOpenFrame() override { return *this; }

    // The main frame once the start-up has made it (not owned; null
    // detaches). GUI thread only.
    void SetFrame(CMainFrame* frame) { m_frame = frame; }

    int GetCurrentSaveStyle() const override;
    TQVXRenderSize GetJpegExportSize(bool highQuality) const override;
    TQVXRenderSize GetOutputRenderSize() const override;
    UINT GetPdfCodePage() const override;
    int GetLimitNum() const override;
    QString GetBookIndexPath() const override;

    bool IsPageWindowOpen(const QString& pageName) const override;
    // 1 while an organizer window is open on the main frame's book, else the
    // flag the last opened book brought along.
    int GetOrganizerOpenFlag() const override;
    // The main frame: it refreshes the page windows that show pictures of the
    // changed folder.
    QObject* GetFolderMessageTarget() const override;
    bool LoadSelvaroData(const QString& path) override;
    void SetLoadingState(int formatVersion, bool asTemplate) override;
    void SetLoadingSaveStyle(int saveStyle) override;

    int ShowMessage(int messageNumber, UINT type) override;
    int ShowMessageText(const QString& text, UINT type) override;

    // Asked by the save worker; read on the GUI thread.
    QStringList GetFolderTabPaths() const override;
    // The main frame's mark that the organizer asked for the save.
    int GetSavedFromOrganizerFlag() const override;
    int GetProgramVersionPart(int index) const override;
    // The organizer's hand-over before a save, on the GUI thread while the
    // save worker waits; nothing while no organizer is open.
    void StoreOrganizerPages() override;
    QString GetSelvaroHandOverPath() const override;
    // Runs on the GUI thread while a worker waits.
    void ReloadPageView(const QString& pageName, bool updateAllPages) override;

    bool IsSelvaroPaneShown() const override;
    // Runs on the GUI thread while the open worker waits.
    void ShowSelvaroPane(bool show) override;
    // The profiles extracted from pictures go with their folder; pictures
    // asked for later are read again. Runs on the GUI thread, which draws
    // with them, while the worker waits.
    void ClearProfileCache() override;
    // The application's image-copy register makes the copy present again
    // when it knows the original.
    void RestoreImageCopy(const QString& originalPath, const QString& copyPath) override;

private:
    CQuentarisZuzav2App& m_app; // not owned
    CMainFrame* m_frame = nullptr; // not owned; GUI thread only
};
