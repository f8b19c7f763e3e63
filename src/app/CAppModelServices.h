#pragma once
// The application's answers to what the page model asks of the layers above
// it: one object that is every model role, answering from the application's
// settings, colour profiles and border pictures. Installed by the application
// with SetModelServices; taken back by it.
//
// The loading role answers from the loading state that the project services
// and the open command set.
//
// The book, prompt and editor roles answer as a program
// with no book open and no window until the main frame and the project
// commands exist to answer them; so do the board and decoration pictures,
// which the book keeps.
//
// Threads: the settings are read at start-up and not changed while pages are
// built, so workers read them without a lock; profiles and border pictures
// are guarded by their owners.

#include "model/IModelBook.h"
#include "model/IModelColourProfiles.h"
#include "model/IModelEditorState.h"
#include "model/IModelLoading.h"
#include "model/IModelPictures.h"
#include "model/IModelPrompts.h"
#include "model/IModelSettings.h"
#include "model/IModelWorkFiles.h"
#include "model/ModelServices.h"

#include "app/CAppLoadingState.h"

#include <atomic>

class CQuentarisZuzav2App;
class CMainFrame;
class CTextRenderClient;

// The page-template image settings the model reads, from the template-save style.
struct TQVXTemplateSaveStyle;
TQVXTemplateImageSettings MakeTemplateImageSettings(const TQVXTemplateSaveStyle& style);

class CAppModelServices final : public IModelServices,
                                IModelBook,
                                IModelLoading,
                                IModelSettings,
                                IModelColourProfiles,
                                IModelPictures,
                                IModelWorkFiles,
                                IModelPrompts,
                                IModelEditorState {
public:
    // The application is not owned and outlives this object.
    explicit CAppModelServices(CQuentarisZuzav2App& app);

    // Read once on the GUI thread at start-up.
    void SetScreenPixelsPerInch(double pixelsPerInch) { m_pixelsPerInch = pixelsPerInch; }

    IModelBook& GetBook() override { return *this; }
    IModelLoading& GetLoading() override { return *this; }
    IModelSettings& GetSettings() override { return *this; }
    IModelColourProfiles& GetColourProfiles() override { return *this; }
    IModelPictures& GetPictures() override { return *this; }
    IModelWorkFiles& GetWorkFiles() override { return *this; }
    IModelPrompts& GetPrompts() override { return *this; }
    IModelEditorState& GetEditorState() override { return *this; }

    // The active book: none yet, so no save style either.
    bool HasActiveBook() const override { return false; }
    int GetActiveSaveStyle() const override { return 0; }
    int GetActiveTemplateLock() const override { return 0; }
    QString GetActiveCaptionText() const override { return {}; }
    TQVXTemplateImageSettings GetTemplateImageSettings() const override;

    // The one loading record the project services and the open command write.
    TAppLoadingState& LoadingState() { return m_loading; }
    bool IsLoadingProject() const override { return m_loading.bookLoading.load() != 0; }
    int GetLoadingSaveStyle() const override { return m_loading.saveStyle.load(); }
    int GetLoadingFormatVersion() const override { return m_loading.formatVersion.load(); }
    bool IsLoadingTemplate() const override { return m_loading.asTemplate.load(); }

    int GetUndoLimit() const override;
    bool IsTemplateEditing() const override;
    int GetShowTrimArea() const override;
    int GetShowDescription() const override;
    int GetCautionUpperLimit() const override;
    int GetCautionLowerLimit() const override;
    int GetPreviewSizeLimit() const override;
    double GetScreenPixelsPerInch() const override { return m_pixelsPerInch; }

    QString GetSRGBProfilePath() const override;
    QString GetMonitorProfilePath() const override;
    QString GetImageProfilePath(const QString& imagePath) const override;
    // The book's own colour space: no book is open yet.
    QString GetColorSpaceProfilePath() const override { return {}; }

    // Boards and decorations belong to the book: none is open yet.
    std::shared_ptr<CKD_DibBuffer> GetMountPicture(const QString&, double, double, bool) override { return nullptr; }
    std::shared_ptr<CKD_DibBuffer> GetDecorationPicture(const QString&, int, COLORREF, COLORREF) override { return nullptr; }
    std::shared_ptr<CKD_DibBuffer> GetBorderBaseImage(int reduction, const QString& path) override;
    CIslInterface* GetImageKit() const override { return nullptr; }

    // Copies into the work folder go through the application's register.
    QString CopyImageToWorkFolder(const QString& path) override;
    // Text masks come from the render service once the start-up has attached
    // its client (not owned; null detaches); without one, the empty rectangle.
    void SetTextRenderClient(CTextRenderClient* client) { m_textRender = client; }
    RECT RequestTextRender(const QString& outputPath, int width, int height,
                           const CQVX_LayerObject_Text& text) override;

    // No window to ask from yet: OK.
    int ShowMessage(int, unsigned) override { return 1; }
    int ShowMessageText(const QString&, unsigned) override { return 1; }

    // The editor state is the main frame's once the start-up has attached it
    // (not owned; null detaches): its active page view and its tool.
    void SetEditorFrame(CMainFrame* frame) { m_editorFrame = frame; }
    IModelPageView* GetActivePageView() const override;
    int GetToolMode() const override;
    // Only the select tool is set from the model's side.
    void SetToolMode(int mode) override;
    bool IsTrimmingDrag() const override { return m_trimming.load(); }
    void SetTrimmingDrag(bool trimming) override { m_trimming.store(trimming); }
    void PostViewChanged(int, std::unique_ptr<TQVXSelChangeInfo>) override {}

private:
    CQuentarisZuzav2App& m_app; // not owned
    std::atomic<double> m_pixelsPerInch{96.0};
    std::atomic<CTextRenderClient*> m_textRender{nullptr}; // not owned
    CMainFrame* m_editorFrame = nullptr; // not owned; GUI thread only
    std::atomic<bool> m_trimming{false};
    TAppLoadingState m_loading;
};
