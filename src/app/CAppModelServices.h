#pragma once
// The application's answers to what the page model asks of the layers above
// it: one object that is every model role, answering from the application's
// settings, colour profiles and border pictures. Installed by the application
// with SetModelServices; taken back by it.
//
// The loading role answers from the loading state that the project services
// and the open command set.
//
// The book, its colour space, its boards and decoration pictures, the editor
// state and the change notices answer from the main frame once the start-up
// has attached it: the active book is the automatic-layout window's book
// while that window exists, else the frame's. Before the frame is attached
// (and after it is detached) they answer as a program with no book open.
// Messages go to the application's message boxes.
//
// Threads: the settings are read at start-up and not changed while pages are
// built, so workers read them without a lock; profiles and border pictures
// are guarded by their owners, the book's pictures by the book's material
// mutex. The frame and its books are replaced only on the GUI thread while no
// worker draws a page of them, so workers read the active book through the
// frame.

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
class CProject;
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

    bool HasActiveBook() const override { return ActiveBook() != nullptr; }
    int GetActiveSaveStyle() const override;
    int GetActiveTemplateLock() const override;
    QString GetActiveCaptionText() const override;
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
    QString GetColorSpaceProfilePath() const override;

    std::shared_ptr<CKD_DibBuffer> GetMountPicture(const QString& path, double width, double height,
                                                   bool fullSize) override;
    std::shared_ptr<CKD_DibBuffer> GetDecorationPicture(const QString& framePath, int kind, COLORREF colour,
                                                        COLORREF previousColour) override;
    std::shared_ptr<CKD_DibBuffer> GetBorderBaseImage(int reduction, const QString& path) override;
    CIslInterface* GetImageKit() const override { return nullptr; }

    // Copies into the work folder go through the application's register.
    QString CopyImageToWorkFolder(const QString& path) override;
    // Text masks come from the render service once the start-up has attached
    // its client (not owned; null detaches); without one, the empty rectangle.
    void SetTextRenderClient(CTextRenderClient* client) { m_textRender = client; }
    RECT RequestTextRender(const QString& outputPath, int width, int height,
                           const CQVX_LayerObject_Text& text) override;

    // The application's message boxes; without them nobody can be asked: OK.
    int ShowMessage(int messageNumber, unsigned type) override;
    int ShowMessageText(const QString& text, unsigned type) override;

    // The main frame once the start-up has made it (not owned; null detaches
    // before the frame goes): its books, its active page view, its tool and
    // its change notices.
    void SetEditorFrame(CMainFrame* frame) { m_editorFrame.store(frame); }
    int GetToolMode() const override;
    // Only the select tool is set from the model's side.
    void SetToolMode(int mode) override;
    // Without a frame nobody listens: the notice is dropped.
    void PostViewChanged(int kind, std::unique_ptr<TQVXSelChangeInfo> info) override;

private:
    // The automatic-layout window's book while it exists, else the frame's;
    // null without a frame or a book.
    CProject* ActiveBook() const;

    CQuentarisZuzav2App& m_app; // not owned
    std::atomic<double> m_pixelsPerInch{96.0};
    std::atomic<CTextRenderClient*> m_textRender{nullptr}; // not owned
    std::atomic<CMainFrame*> m_editorFrame{nullptr}; // not owned
    TAppLoadingState m_loading;
};
