#include "app/CAppModelServices.h"

#include "app/CQVXApplicationServices.h"
#include "app/CQVXColourProfiles.h"
#include "app/CQuentarisZuzav2App.h"
#include "app/CTextRenderClient.h"
#include "editor/CQVXImageWnd.h"
#include "frame/CMainFrame.h"
#include "frame/EditCommandRules.h"
#include "shared/CKD_DibBuffer.h"

TQVXTemplateImageSettings MakeTemplateImageSettings(const TQVXTemplateSaveStyle& style)
{
    TQVXTemplateImageSettings settings;
    settings.sizeMode = style.imageSize.unit;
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

TQVXTemplateImageSettings CAppModelServices::GetTemplateImageSettings() const
{
    return MakeTemplateImageSettings(m_app.Options().templateSaveStyle);
}

int CAppModelServices::GetUndoLimit() const { return m_app.Options().undoLimit; }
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

std::shared_ptr<CKD_DibBuffer> CAppModelServices::GetBorderBaseImage(int reduction, const QString& path)
{
    return m_app.Services().GetBorderBaseImage(reduction > 0 ? unsigned(reduction) : 1u, path);
}

QString CAppModelServices::CopyImageToWorkFolder(const QString& path)
{
    return m_app.ImageCopies().CopyImageToWorkFolder(path);
}

RECT CAppModelServices::RequestTextRender(const QString& outputPath, int width, int height,
                                          const CQVX_LayerObject_Text& text)
{
    CTextRenderClient* client = m_textRender;
    return client ? client->RequestTextRender(outputPath, width, height, text) : RECT{0, 0, 0, 0};
}

IModelPageView* CAppModelServices::GetActivePageView() const
{
    return m_editorFrame ? m_editorFrame->GetActiveEditView() : nullptr;
}

int CAppModelServices::GetToolMode() const { return m_editorFrame ? m_editorFrame->GetCurrentTool() : QVXTOOL_SELECT; }

void CAppModelServices::SetToolMode(int mode)
{
    if (m_editorFrame && mode == QVXTOOL_SELECT)
        m_editorFrame->OnSelectTool();
}
