// Page pictures for the panes, and the page renders of the JPEG export and the
// PDF output. Every render works on a copy of the page's current state, so a
// worker never draws a stored state.

#include "project/CProject.h"

#include "project/CPagePictureMaker.h"

#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVXThumbPictInfo.h"
#include "model/TQVXTextMaskSet.h"
#include "platform/FileReplacing.h"
#include "project/IProjectFrame.h"
#include "project/IProjectSettings.h"
#include "shared/CKD_LayerObjBase.h"
#include "shared/PathUtilities.h"

#include <QFile>

namespace {

// The default bound of page pictures.
constexpr int kPagePictureSize = 960;
// Page pictures drawn at once on workers: enough to fill a page pane in a
// moment, few enough to leave the cores to the window thread.
constexpr int kPagePictureWorkers = 4;
// Pixel unit 3: whole pixels at the white base's dpi.
constexpr int kImageFileUnit = 3;

bool HasTextObject(const CQVXLayerManager& state)
{
    for (int i = 0; i < state.GetObjectCount(); ++i) {
        const CKD_LayerObjBase* object = state.GetObjectAt(i);
        if (object && object->typeCode == LAYEROBJ_TEXT)
            return true;
    }
    return false;
}

// A copy of the page's current state for output; null for a page without
// history or states.
std::unique_ptr<CQVXLayerManager> OutputCopy(CQVXLayerManagerList* history)
{
    return history ? history->CreateRenderCopy(nullptr, true) : nullptr;
}

void EmptyTextList(TQVXTextMaskSet* texts)
{
    if (!texts)
        return;
    texts->filePaths.clear();
    texts->colors.clear();
    texts->rectangles.clear();
}

// The page image of an output is a work file of its run, read back once and
// removed: a JPEG is written as it is, without the flushes to the disk that
// keep a user's file safe.
bool WriteWorkFile(const QString& imagePath, const QByteArray& jpeg)
{
    QFile file(imagePath);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(jpeg) == jpeg.size() && file.flush();
}

bool WritePageImageForOutput(CQVXLayerManager& copy, const QString& imagePath, const TQVXPageDrawContext& drawing)
{
    if (GetImageFileKind(imagePath) != IMAGEKIND_JPEG)
        return copy.SaveAsImageFile(imagePath, kImageFileUnit, drawing);
    QByteArray jpeg;
    return copy.EncodeAsJpeg(kImageFileUnit, drawing, &jpeg) && WriteWorkFile(imagePath, jpeg);
}

// What an output's page image reports: its path and pixel size once it is
// written, and whether the page has texts to be rendered apart (1 written, 0 not).
int ReportPageImage(bool saved, const CQVXLayerManager& page, const QString& imagePath, QString* outPath,
                    int* outWidth, int* outHeight, bool* hasTexts)
{
    if (saved) {
        if (outPath)
            *outPath = imagePath;
        if (outWidth)
            *outWidth = int(page.GetPageWidth());
        if (outHeight)
            *outHeight = int(page.GetPageHeight());
    }
    if (hasTexts)
        *hasTexts = HasTextObject(page);
    return saved ? 1 : 0;
}

} // namespace

CQVXThumbPictInfo* CProject::RefreshPageThumbnail(int page)
{
    CQVXLayerManagerList* history = GetPageHistory(page);
    if (!history)
        return nullptr;
    if (m_pictureMaker)
        m_pictureMaker->Request(page, nullptr);
    std::unique_ptr<CKD_LayerManager> copy = history->GetCurrent(true);
    auto* state = dynamic_cast<CQVXLayerManager*>(copy.get());
    if (!state)
        return nullptr;
    std::unique_ptr<CQVXThumbPictInfo> picture = state->CreatePagePicture(kPagePictureSize, kPagePictureSize);
    if (picture)
        picture->Compress();
    CQVXThumbPictInfo* stored = nullptr;
    {
        std::lock_guard lock(PagePictureMutex());
        stored = StorePagePicture(page, std::move(picture));
    }
    copy.reset();
    if (!ProjectRoles().GetFrame().IsPageWindowOpen(bookSpec.GetPageName(page)))
        history->RemoveAllPictures();
    return stored;
}

CPagePictureMaker& CProject::PagePictures()
{
    if (!m_pictureMaker) {
        const auto draw = [](CQVXLayerManager& copy) {
            std::unique_ptr<CQVXThumbPictInfo> picture = copy.CreatePagePicture(kPagePictureSize, kPagePictureSize);
            if (picture)
                picture->Compress();
            return picture;
        };
        const auto store = [this](int page, std::unique_ptr<CQVXThumbPictInfo> picture) {
            std::lock_guard lock(PagePictureMutex());
            StorePagePicture(page, std::move(picture));
        };
        m_pictureMaker = std::make_unique<CPagePictureMaker>(draw, store, kPagePictureWorkers);
    }
    return *m_pictureMaker;
}

void CProject::RequestPageThumbnail(int page)
{
    CQVXLayerManagerList* history = GetPageHistory(page);
    if (!history)
        return;
    // A copy as the screen draws it, without pictures: the worker loads each
    // at the size the page picture draws it.
    std::unique_ptr<CKD_LayerManager> copy = history->GetCurrent(false);
    std::unique_ptr<CQVXLayerManager> state(dynamic_cast<CQVXLayerManager*>(copy.get()));
    if (state) {
        copy.release();
        state->rendering.loadsPictures = 1;
    }
    PagePictures().Request(page, std::move(state));
}

void CProject::WaitForPagePictures(int page)
{
    if (m_pictureMaker)
        m_pictureMaker->WaitUntilMade(page);
}

CQVXThumbPictInfo* CProject::RenderPageThumbnail(int page, bool emptyEntryOnly)
{
    std::lock_guard lock(PagePictureMutex());
    return RenderPageThumbnailLocked(page, emptyEntryOnly);
}

std::unique_ptr<CKD_DibBuffer> CProject::RenderPageThumbnailPixels(int page)
{
    std::lock_guard lock(PagePictureMutex());
    const CQVXThumbPictInfo* stored = RenderPageThumbnailLocked(page, false);
    return stored ? stored->ShownCopy() : nullptr;
}

CQVXThumbPictInfo* CProject::RenderPageThumbnailLocked(int page, bool emptyEntryOnly)
{
    if (page >= int(pagePictures.size()))
        return nullptr;
    std::unique_ptr<CQVXLayerManager> copy = CreatePageThumbnailCopy(page);
    if (!copy)
        return nullptr;
    std::unique_ptr<CQVXThumbPictInfo> picture =
        emptyEntryOnly ? copy->CreateEmptyPagePicture() : DrawPageThumbnail(*copy);
    return StorePagePicture(page, std::move(picture));
}

std::unique_ptr<CQVXLayerManager> CProject::CreatePageThumbnailCopy(int page)
{
    // A render copy reads the stored state only, so other threads may render
    // while the GUI thread copies the same history; each image box tones its
    // own picture while it draws.
    CQVXLayerManagerList* history = GetPageHistory(page);
    return history ? history->CreateRenderCopy(nullptr, false) : nullptr;
}

std::unique_ptr<CQVXThumbPictInfo> CProject::DrawPageThumbnail(CQVXLayerManager& copy)
{
    return copy.CreatePagePicture(kPagePictureSize, kPagePictureSize);
}

CQVXThumbPictInfo* CProject::PutPageThumbnail(int page, std::unique_ptr<CQVXThumbPictInfo> picture)
{
    std::lock_guard lock(PagePictureMutex());
    return StorePagePicture(page, std::move(picture));
}

bool CProject::ExportPageAsJpeg(int page, const QString& path, bool highQuality)
{
    std::unique_ptr<CQVXLayerManager> copy = OutputCopy(GetPageHistory(page));
    if (!copy)
        return false;
    const TQVXRenderSize size = ProjectRoles().GetSettings().GetJpegExportSize(highQuality);
    copy->SetZoom(size.width, size.height, size.mode);
    return copy->SaveAsImageFile(path, kImageFileUnit);
}

int CProject::RenderPageForOutput(int page, const QString& imagePath, QString* outPath, TQVXTextMaskSet* texts,
                                  int* outWidth, int* outHeight, bool useOutputRenderSize)
{
    bool hasTexts = false;
    const int result =
        RenderPageImageForOutput(page, imagePath, outPath, outWidth, outHeight, useOutputRenderSize, &hasTexts);
    if (!hasTexts)
        return result;
    return RenderPageTextsForOutput(page, imagePath, outPath, texts, result);
}

int CProject::RenderPageImageForOutput(int page, const QString& imagePath, QString* outPath, int* outWidth,
                                       int* outHeight, bool useOutputRenderSize, bool* hasTexts)
{
    if (hasTexts)
        *hasTexts = false;
    std::unique_ptr<CQVXLayerManager> copy = OutputCopy(GetPageHistory(page));
    if (!copy)
        return 0;
    if (useOutputRenderSize) {
        const TQVXRenderSize size = ProjectRoles().GetSettings().GetOutputRenderSize();
        copy->SetZoom(size.width, size.height, size.mode);
    }

    TQVXPageDrawContext withoutTexts;
    withoutTexts.noTexts = true;
    const bool saved = WritePageImageForOutput(*copy, imagePath, withoutTexts);
    return ReportPageImage(saved, *copy, imagePath, outPath, outWidth, outHeight, hasTexts);
}

namespace {

TQVXPageDrawContext OutputDrawing(COutputPageImage::EKind kind)
{
    TQVXPageDrawContext drawing;
    drawing.noTexts = kind == COutputPageImage::kPdfPageImage;
    return drawing;
}

} // namespace

COutputPageImage::COutputPageImage(std::unique_ptr<CQVXLayerManager> copy, const QString& imagePath, EKind kind)
    : m_copy(std::move(copy)), m_imagePath(imagePath), m_kind(kind)
{
    // A JPEG is drawn with its photos loaded ahead; other files as they are.
    const TQVXPageDrawContext withoutTexts = OutputDrawing(m_kind);
    m_prepared = m_copy && GetImageFileKind(m_imagePath) == IMAGEKIND_JPEG;
    if (m_prepared) {
        m_pictures = m_copy->PrepareOutputPictures(kImageFileUnit, withoutTexts);
        m_drawingBytes = m_copy->OutputBytes();
        m_blockBytes = m_copy->OutputBlockBytes();
    }
}

COutputPageImage::~COutputPageImage() = default;


void COutputPageImage::LoadPicture(int index)
{
    if (m_copy && index >= 0 && index < m_pictures)
        m_copy->LoadOutputPicture(index);
}

int COutputPageImage::Write(QString* outPath, int* outWidth, int* outHeight, bool* hasTexts,
                            const std::function<void()>& drawn)
{
    if (hasTexts)
        *hasTexts = false;
    if (!m_copy)
        return 0;
    const TQVXPageDrawContext drawing = OutputDrawing(m_kind);
    bool saved = false;
    if (m_prepared) {
        QByteArray jpeg;
        saved = m_copy->EncodeLoadedAsJpeg(drawing, &jpeg, drawn) &&
                (m_kind == kPdfPageImage ? WriteWorkFile(m_imagePath, jpeg) : WriteFileReplacing(m_imagePath, jpeg));
    } else if (m_kind == kPdfPageImage) {
        saved = WritePageImageForOutput(*m_copy, m_imagePath, drawing);
    } else {
        saved = m_copy->SaveAsImageFile(m_imagePath, kImageFileUnit);
    }
    return ReportPageImage(saved, *m_copy, m_imagePath, outPath, outWidth, outHeight, hasTexts);
}

std::unique_ptr<COutputPageImage> CProject::BeginPageImageForOutput(int page, const QString& imagePath,
                                                                    bool useOutputRenderSize)
{
    std::unique_ptr<CQVXLayerManager> copy = OutputCopy(GetPageHistory(page));
    if (!copy)
        return nullptr;
    if (useOutputRenderSize) {
        const TQVXRenderSize size = ProjectRoles().GetSettings().GetOutputRenderSize();
        copy->SetZoom(size.width, size.height, size.mode);
    }
    return std::make_unique<COutputPageImage>(std::move(copy), imagePath, COutputPageImage::kPdfPageImage);
}

std::unique_ptr<COutputPageImage> CProject::BeginPageJpegExport(int page, const QString& path, bool highQuality)
{
    std::unique_ptr<CQVXLayerManager> copy = OutputCopy(GetPageHistory(page));
    if (!copy)
        return nullptr;
    const TQVXRenderSize size = ProjectRoles().GetSettings().GetJpegExportSize(highQuality);
    copy->SetZoom(size.width, size.height, size.mode);
    return std::make_unique<COutputPageImage>(std::move(copy), path, COutputPageImage::kExportedPage);
}

int CProject::RenderPageTextsForOutput(int page, const QString& imagePath, QString* outPath, TQVXTextMaskSet* texts,
                                       int imageResult)
{
    if (WritePageTextsForOutput(page, imagePath, texts))
        return imageResult + 16;
    return DrawPageTextsIntoImage(page, imagePath, outPath, texts, imageResult);
}

bool CProject::WritePageTextsForOutput(int page, const QString& imagePath, TQVXTextMaskSet* texts)
{
    std::unique_ptr<CQVXLayerManager> textCopy = OutputCopy(GetPageHistory(page));
    if (!textCopy || !HasTextObject(*textCopy))
        return false;
    if (!textCopy->WriteTextData(ChangeFileExtension(imagePath, QStringLiteral("png")), texts))
        return false;
    ++textPageCount;
    return true;
}

int CProject::DrawPageTextsIntoImage(int page, const QString& imagePath, QString* outPath, TQVXTextMaskSet* texts,
                                     int imageResult)
{
    // The image then carries the texts as the program draws them.
    EmptyTextList(texts);
    if (ExportPageAsJpeg(page, imagePath, true)) {
        if (outPath)
            *outPath = imagePath;
        return 1;
    }
    return imageResult;
}

QSize CProject::PageImageSizeForOutput(int page, bool useOutputRenderSize)
{
    std::unique_ptr<CQVXLayerManager> copy = OutputCopy(GetPageHistory(page));
    if (!copy)
        return QSize();
    if (useOutputRenderSize) {
        const TQVXRenderSize size = ProjectRoles().GetSettings().GetOutputRenderSize();
        copy->SetZoom(size.width, size.height, size.mode);
    }
    // In whole pixels, as the record's drawing switches its copy.
    copy->SetUnit(kImageFileUnit, -1);
    copy->ResizePage(copy->GetPageWidth() * 0.001, copy->GetPageHeight() * 0.001, true, -1);
    return copy->OutputArea().size().toSize();
}
