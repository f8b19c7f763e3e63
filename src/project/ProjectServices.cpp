/*
 * Keeps one process-wide pointer to the installed services and answers from a built-in object
 * while that pointer is null. The free accessors look the pointer up again at each call and then
 * ask the result for one role. A later install is therefore seen by the next call, while a
 * reference obtained earlier still leads to the earlier object.
 */
#include "project/ProjectServices.h"

#include "project/IProjectFrame.h"
#include "project/IProjectOpenFrame.h"
#include "project/IProjectPrompts.h"
#include "project/IProjectSaveFrame.h"
#include "project/IProjectSettings.h"

#include <atomic>

namespace {

// Atomic, so a thread that reads during an install gets either the old or the new pointer. It does
// not keep the object behind it alive.
std::atomic<IProjectServices*> g_services{nullptr};

// The answers of a program with no window and default settings.
class CNothingInstalled final : public IProjectServices,
                                IProjectSettings,
                                IProjectFrame,
                                IProjectPrompts,
                                IProjectSaveFrame,
                                IProjectOpenFrame {
public:
    // One object plays all the roles. The role bases are inherited privately, so the conversion
    // from *this works only inside the class and callers reach the roles through these getters.
    IProjectSettings& GetSettings() override { return *this; }
    IProjectFrame& GetFrame() override { return *this; }
    IProjectPrompts& GetPrompts() override { return *this; }
    IProjectSaveFrame& GetSaveFrame() override { return *this; }
    IProjectOpenFrame& GetOpenFrame() override { return *this; }

    int GetCurrentSaveStyle() const override { return 1; }
    TQVXRenderSize GetJpegExportSize(bool) const override { return {}; }
    TQVXRenderSize GetOutputRenderSize() const override { return {}; }
    UINT GetPdfCodePage() const override { return 932; }
    int GetLimitNum() const override { return 10240; }
    QString GetBookIndexPath() const override { return QString(); }

    bool IsPageWindowOpen(const QString&) const override { return false; }
    int GetOrganizerOpenFlag() const override { return 0; }
    QObject* GetFolderMessageTarget() const override { return nullptr; }
    bool LoadSelvaroData(const QString&) override { return false; }
    void SetLoadingState(int, bool) override {}
    void SetLoadingSaveStyle(int) override {}

    bool IsSelvaroPaneShown() const override { return false; }
    void ShowSelvaroPane(bool) override {}
    void RestoreImageCopy(const QString&, const QString&) override {}
    void ClearProfileCache() override {}

    // Nobody can be asked: OK.
    int ShowMessage(int, UINT) override { return 1; }
    int ShowMessageText(const QString&, UINT) override { return 1; }

    QStringList GetFolderTabPaths() const override { return {}; }
    int GetSavedFromOrganizerFlag() const override { return 0; }
    int GetProgramVersionPart(int) const override { return 0; }
    void StoreOrganizerPages() override {}
    QString GetSelvaroHandOverPath() const override { return QString(); }
    void ReloadPageView(const QString&, bool) override {}
};

} // namespace

void SetProjectServices(IProjectServices* services)
{
    g_services.store(services);
}

IProjectServices& GetProjectServices()
{
    // Built on the first call, by one thread even when several arrive together. It has no data
    // members, so all callers can share it.
    static CNothingInstalled nothingInstalled;
    // Loaded once into a local, so the null test and the dereference see the same value even if
    // another thread installs null in between.
    IProjectServices* services = g_services.load();
    return services ? *services : nothingInstalled;
}

IProjectSettings& GetProjectSettings() { return GetProjectServices().GetSettings(); }
IProjectFrame& GetProjectFrame() { return GetProjectServices().GetFrame(); }
IProjectPrompts& GetProjectPrompts() { return GetProjectServices().GetPrompts(); }
IProjectOpenFrame& GetProjectOpenFrame() { return GetProjectServices().GetOpenFrame(); }
