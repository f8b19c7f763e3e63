/*
 * Holds the process-wide pointer through which model code reaches the application's services, and
 * a fallback object that answers while the pointer is null. The role accessors at the end go
 * through GetModelServices, which chooses between the two on every call, so an installation takes
 * effect at the next access. Installing only stores the pointer: references handed out earlier
 * still lead to the previous object.
 */
#include "model/ModelServices.h"

#include "model/IModelBook.h"
#include "model/IModelColourProfiles.h"
#include "model/IModelEditorState.h"
#include "model/IModelLoading.h"
#include "model/IModelPictures.h"
#include "model/IModelPrompts.h"
#include "model/IModelSettings.h"
#include "model/IModelWorkFiles.h"

#include <atomic>

namespace {

// Atomic because worker threads may read it; the default memory order also lets a thread that sees
// the new pointer see what the installer wrote before storing it.
std::atomic<IModelServices*> g_services{nullptr};

// The answers of a program with no book open, no window and default settings.
class CNothingOpen final : public IModelServices,
                           IModelBook,
                           IModelLoading,
                           IModelSettings,
                           IModelColourProfiles,
                           IModelPictures,
                           IModelWorkFiles,
                           IModelPrompts,
                           IModelEditorState {
public:
    // One object plays all the roles, so each getter returns itself. The roles are private bases,
    // which leaves these getters as the way in from outside.
    IModelBook& GetBook() override { return *this; }
    IModelLoading& GetLoading() override { return *this; }
    IModelSettings& GetSettings() override { return *this; }
    IModelColourProfiles& GetColourProfiles() override { return *this; }
    IModelPictures& GetPictures() override { return *this; }
    IModelWorkFiles& GetWorkFiles() override { return *this; }
    IModelPrompts& GetPrompts() override { return *this; }
    IModelEditorState& GetEditorState() override { return *this; }

    bool HasActiveBook() const override { return false; }
    int GetActiveSaveStyle() const override { return 0; }
    int GetActiveTemplateLock() const override { return 0; }
    QString GetActiveCaptionText() const override { return {}; }
    TQVXTemplateImageSettings GetTemplateImageSettings() const override { return {}; }

    bool IsLoadingProject() const override { return false; }
    int GetLoadingSaveStyle() const override { return 1; }
    int GetLoadingFormatVersion() const override { return 0; }
    bool IsLoadingTemplate() const override { return false; }

    int GetUndoLimit() const override { return 100; }
    bool IsTemplateEditing() const override { return false; }
    int GetShowTrimArea() const override { return 1; }
    int GetShowDescription() const override { return 1; }
    int GetCautionUpperLimit() const override { return 200; }
    int GetCautionLowerLimit() const override { return 10; }
    int GetPreviewSizeLimit() const override { return 640; }
    // Must not be zero, since the screen unit conversion divides by it: at 96, a stored 96000
    // becomes 25400 internal units, one inch.
    double GetScreenPixelsPerInch() const override { return 96.0; }

    QString GetSRGBProfilePath() const override { return {}; }
    QString GetMonitorProfilePath() const override { return {}; }
    QString GetImageProfilePath(const QString&) const override { return {}; }
    QString GetColorSpaceProfilePath() const override { return {}; }

    // The picture functions answer null, so a caller has to cope with having no picture.
    std::shared_ptr<CKD_DibBuffer> GetMountPicture(const QString&, double, double, bool) override { return nullptr; }
    std::shared_ptr<CKD_DibBuffer> GetDecorationPicture(const QString&, int, COLORREF, COLORREF) override
    {
        return nullptr;
    }
    std::shared_ptr<CKD_DibBuffer> GetBorderBaseImage(int, const QString&) override { return nullptr; }
    CIslInterface* GetImageKit() const override { return nullptr; }

    QString CopyImageToWorkFolder(const QString&) override { return {}; }
    RECT RequestTextRender(const QString&, int, int, const CQVX_LayerObject_Text&) override
    {
        return RECT{0, 0, 0, 0};
    }

    // Nobody can be asked: OK.
    int ShowMessage(int, unsigned) override { return 1; }
    int ShowMessageText(const QString&, unsigned) override { return 1; }

    int GetToolMode() const override { return 0; }
    // The mode is dropped and GetToolMode stays 0; as the overrides here change no members,
    // threads can share the object without a lock.
    void SetToolMode(int) override {}
    // The change record is passed by value as a unique_ptr, so it is destroyed with the parameter
    // and nothing leaks.
    void PostViewChanged(int, std::unique_ptr<TQVXSelChangeInfo>) override {}
};

} // namespace

void SetModelServices(IModelServices* services)
{
    g_services.store(services);
}

IModelServices& GetModelServices()
{
    // Built on the first call, even when services are installed; the language makes this
    // initialisation happen once when several threads arrive together.
    static CNothingOpen nothingOpen;
    // Read once into a local, so the null test and the dereference see the same pointer even if
    // another thread installs null in between.
    IModelServices* services = g_services.load();
    return services ? *services : nothingOpen;
}

// A reference from these accessors is best used at once: after another installation it still leads
// to the former object, whose lifetime the installer decides.
IModelBook& GetModelBook() { return GetModelServices().GetBook(); }
IModelLoading& GetModelLoading() { return GetModelServices().GetLoading(); }
IModelSettings& GetModelSettings() { return GetModelServices().GetSettings(); }
IModelColourProfiles& GetModelColourProfiles() { return GetModelServices().GetColourProfiles(); }
IModelPictures& GetModelPictures() { return GetModelServices().GetPictures(); }
IModelWorkFiles& GetModelWorkFiles() { return GetModelServices().GetWorkFiles(); }
