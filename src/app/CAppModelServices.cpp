/*
 * Answers the page model by forwarding its questions to whoever holds the value: options, display
 * values, profiles and border pictures come from the application object, book values from the
 * project that the attached frame names at that moment. Book questions pass through ActiveBook,
 * which returns null when there is no frame or no project. The answer is then a neutral one, such
 * as 0, an empty string or a null picture, so the model can ask without first testing for a book.
 * The frame, the text-render client and the message boxes are optional and tested at each use,
 * while the application is used without a test.
 */
#include "app/CAppModelServices.h"

#include "app/CQVXApplicationServices.h"
#include "app/CQVXColourProfiles.h"
#include "app/CQuentarisZuzav2App.h"
#include "app/CTextRenderClient.h"
#include "editor/CQVXImageWnd.h"
#include "frame/CFrameSideWindowCommands.h"
#include "frame/CMainFrame.h"
#include "frame/CFramePageViewServices.h"
#include "frame/EditCommandRules.h"
#include "project/CProject.h"
#include "shared/CKD_DibBuffer.h"
#include "ui/UiServices.h"

TQVXTemplateImageSettings MakeTemplateImageSettings(const TQVXTemplateSaveStyle& style)
{
    TQVXTemplateImageSettings settings;
    settings.sizeMode = style.imageSize.unit;
    // The casts cut a fraction toward zero instead of rounding, so a stored width of 120.7 would
    // give a limit of 120.
    settings.maxWidth = int(style.imageSize.width);
    settings.maxHeight = int(style.imageSize.height);
    settings.captionMode = style.fontSizeKind;
    settings.captionValue = style.fontSize;
    settings.fontFace = style.fontName;
    settings.textColor = style.textColor;
    settings.edgeColor = style.edgeColor;
    settings.edgeSize = style.edgeSize;
    return settings;
}

CAppModelServices::CAppModelServices(CQuentarisZuzav2App& app)
    : m_app(app)
{
}

CProject* CAppModelServices::ActiveBook() const
{
    // The atomic is loaded once into a local, so the test and the call use the same pointer even
    // if SetEditorFrame stores null in between. The load does not keep the frame alive; that rests
    // on the thread rule in the header.
    const CMainFrame* frame = m_editorFrame.load();
    return frame ? frame->SideWindowCommands().GetCurrentProject() : nullptr;
}

int CAppModelServices::GetActiveSaveStyle() const
{
    const CProject* book = ActiveBook();
    // 0 is returned both without a book and for a book whose style is 0; HasActiveBook tells the
    // two apart.
    return book ? book->saveStyle : 0;
}

int CAppModelServices::GetActiveTemplateLock() const
{
    const CProject* book = ActiveBook();
    return book ? book->templateLock : 0;
}

QString CAppModelServices::GetActiveCaptionText() const
{
    const CProject* book = ActiveBook();
    return book ? book->captionText : QString();
}

TQVXTemplateImageSettings CAppModelServices::GetTemplateImageSettings() const
{
    // Read from the program's options and not from the active book, so this has an answer with no
    // book open. The structure is built again on each call and follows a changed option at the
    // next one.
    return MakeTemplateImageSettings(m_app.Options().templateSaveStyle);
}

int CAppModelServices::GetUndoLimit() const { return m_app.Options().undoLimit; }
// The answer is the testMode option; the open book has no part in it.
bool CAppModelServices::IsTemplateEditing() const { return m_app.Options().testMode; }
int CAppModelServices::GetShowTrimArea() const { return m_app.PageDisplay().showTrimArea; }
int CAppModelServices::GetShowDescription() const { return m_app.PageDisplay().showDescription; }
int CAppModelServices::GetCautionUpperLimit() const { return m_app.Options().cautionMaxLimit; }
int CAppModelServices::GetCautionLowerLimit() const { return m_app.Options().cautionMinLimit; }
int CAppModelServices::GetPreviewSizeLimit() const { return m_app.Options().previewSize; }

QString CAppModelServices::GetSRGBProfilePath() const { return m_app.ColourProfiles().GetSRGBProfilePath(); }
QString CAppModelServices::GetMonitorProfilePath() const { return m_app.ColourProfiles().GetMonitorProfilePath(); }

QString CAppModelServices::GetImageProfilePath(const QString& imagePath) const
{
    return m_app.ColourProfiles().GetImageProfilePath(imagePath);
}

QString CAppModelServices::GetColorSpaceProfilePath() const
{
    const CProject* book = ActiveBook();
    return book ? book->GetColorSpaceProfilePath(QString()) : QString();
}

std::shared_ptr<CKD_DibBuffer> CAppModelServices::GetMountPicture(const QString& path, double width, double height,
                                                                  bool fullSize)
{
    CProject* book = ActiveBook();
    return book ? book->GetMountPicture(path, width, height, fullSize) : nullptr;
}

std::shared_ptr<CKD_DibBuffer> CAppModelServices::GetDecorationPicture(const QString& framePath, int kind,
                                                                       COLORREF colour, COLORREF previousColour)
{
    CProject* book = ActiveBook();
    return book ? book->GetDecorationPicture(framePath, kind, colour, previousColour) : nullptr;
}

std::shared_ptr<CKD_DibBuffer> CAppModelServices::GetBorderBaseImage(int reduction, const QString& path)
{
    // The test comes before the cast because a negative int would wrap to a huge unsigned value.
    // Reductions of 0 and -2 both become 1, and 4 stays 4.
    return m_app.Services().GetBorderBaseImage(reduction > 0 ? unsigned(reduction) : 1u, path);
}

QString CAppModelServices::CopyImageToWorkFolder(const QString& path)
{
    return m_app.ImageCopies().CopyImageToWorkFolder(path);
}

RECT CAppModelServices::RequestTextRender(const QString& outputPath, int width, int height,
                                          const CQVX_LayerObject_Text& text)
{
    // Copying the atomic into a local loads it once, so a client detached between the test and the
    // call cannot turn the pointer null.
    CTextRenderClient* client = m_textRender;
    return client ? client->RequestTextRender(outputPath, width, height, text) : RECT{0, 0, 0, 0};
}

int CAppModelServices::ShowMessage(int messageNumber, unsigned type)
{
    IUiServices* ui = GetUiServices();
    // The fallback is IDOK whatever buttons the type asks for, so a caller that compares with
    // another button's id finds no match.
    return ui ? ui->ShowMessage(messageNumber, type) : IDOK;
}

int CAppModelServices::ShowMessageText(const QString& text, unsigned type)
{
    IUiServices* ui = GetUiServices();
    return ui ? ui->ShowMessageText(text, type) : IDOK;
}

int CAppModelServices::GetToolMode() const
{
    const CMainFrame* frame = m_editorFrame.load();
    return frame ? frame->GetCurrentTool() : QVXTOOL_SELECT;
}

void CAppModelServices::SetToolMode(int mode)
{
    CMainFrame* frame = m_editorFrame.load();
    // A request for another mode returns without effect or notice, so a caller that must know the
    // tool in force reads GetToolMode afterwards.
    if (frame && mode == QVXTOOL_SELECT)
        frame->OnSelectTool();
}

void CAppModelServices::PostViewChanged(int kind, std::unique_ptr<TQVXSelChangeInfo> info)
{
    // The notice is moved on only when a frame takes it; otherwise info still owns it and frees it
    // when the call ends.
    if (CMainFrame* frame = m_editorFrame.load())
        frame->PageViewServices().PostViewChanged(kind, std::move(info));
}
