// A page turned into pixels: page images for export, preview and proofs, one
// object alone as a transparent PNG, a page bitmap in memory, the page
// picture of the page panes, and the images of a page template. Everything
// but the page picture works on a copy made for the one job: the copy is left
// at whole pixels and the caller deletes it.

#include "model/CQVXLayerManager.h"

#include "model/CQVXThumbPictInfo.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/ImageBoxPictures.h"
#include "model/LengthUnits.h"
#include "model/OutputPageBlock.h"
#include "model/IModelBook.h"
#include "model/TQVXTemplateImageSettings.h"
#include "model/CPageWhiteBase.h"

#include "foundation/AppFolders.h"
#include "foundation/ExifSaving.h"
#include "foundation/ImageFileChecks.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/DrawingFunctions.h"
#include "shared/GeometryUtils.h"
#include "shared/ImageFileLoad.h"
#include "shared/ImageFileSave.h"
#include "shared/NumericUtils.h"
#include "shared/PathUtilities.h"

#include "platform/FileReplacing.h"
#include "platform/Geometry.h"
#include "platform/PaintModes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

// The page blocks kept while any CReusedPageBlockScope is open, shared by
// the threads that hold one: a block drawn into is lent to one page at a
// time, so the blocks kept are as many as the pages drawn at once, not one a
// thread.
struct SKeptPageBlocks {
    std::mutex lock;
    int scopes = 0;
    std::vector<QImage> idle;
};
SKeptPageBlocks& KeptPageBlocks()
{
    static SKeptPageBlocks kept;
    return kept;
}

// The block a page of width x height is drawn into: a kept one (or a new one
// to keep) while a CReusedPageBlockScope is open, else one for this page
// alone. The block goes back to the kept ones when the lease ends.
class CPageBlockLease {
public:
    CPageBlockLease(int width, int height)
    {
        constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;
        SKeptPageBlocks& kept = KeptPageBlocks();
        {
            std::lock_guard guard(kept.lock);
            m_kept = kept.scopes > 0;
            if (m_kept) {
                const auto same = std::find_if(kept.idle.begin(), kept.idle.end(), [&](const QImage& block) {
                    return block.width() == width && block.height() == height && block.format() == kFormat;
                });
                if (same != kept.idle.end()) {
                    m_block = std::move(*same);
                    kept.idle.erase(same);
                } else if (!kept.idle.empty()) {
                    // A block of another size is given back to the system first.
                    kept.idle.pop_back();
                }
            }
        }
        if (m_block.isNull())
            m_block = QImage(width, height, kFormat);
    }
    ~CPageBlockLease()
    {
        if (!m_kept || m_block.isNull())
            return;
        SKeptPageBlocks& kept = KeptPageBlocks();
        std::lock_guard guard(kept.lock);
        if (kept.scopes > 0)
            kept.idle.push_back(std::move(m_block));
    }
    CPageBlockLease(const CPageBlockLease&) = delete;
    CPageBlockLease& operator=(const CPageBlockLease&) = delete;

    QImage& Block() { return m_block; }

private:
    QImage m_block;
    bool m_kept = false;
};

// The box page pictures are fitted into when the caller names no size.
constexpr int kDefaultPagePictureSize = 960;

// Coordinates become whole pixels at the dpi (-1: the white base's). A page
// already in pixels keeps its resolution when no dpi is named.
void SwitchToWholePixels(CQVXLayerManager& page, int dpi)
{
    page.SetUnit(QVXUNIT_PIXEL, dpi);
    page.ResizePage(page.GetPageWidth() * 0.001, page.GetPageHeight() * 0.001, true, dpi);
}

// What the render callbacks draw with.
struct PageRender {
    CQVXLayerManager* page = nullptr;
    CKD_PointW origin;
    TQVXPageDrawContext drawing;
};

// White under the page, as on paper; the page at its zoom from the origin.
void DrawPageOnWhite(QPainter* painter, RECT* area, void* user)
{
    auto* render = static_cast<PageRender*>(user);
    painter->fillRect(QRect(0, 0, RectWidth(*area), RectHeight(*area)), Qt::white);
    render->page->DrawPage(*painter, render->origin, CKD_RectW(), render->drawing);
}

// The page picture at the frame's width; mode 1 leaves description objects
// out and draws effects whole.
void DrawPagePicture(QPainter* painter, RECT* area, void* user)
{
    auto* render = static_cast<PageRender*>(user);
    CQVXLayerManager& page = *render->page;
    const double savedZoom = page.GetZoom();
    page.SetZoom(RectWidth(*area) / page.GetPageWidth());
    page.DrawPage(*painter, render->origin, CKD_RectW(), QVXPAGEDRAW_PICTURE);
    page.SetZoom(savedZoom);
}

// The PNG of a page is laid over other artwork: only pure white lets it show
// through; every other pixel is fully opaque.
void MakeWhiteTransparent(CKD_DibBuffer& dib)
{
    for (int y = 0; y < GetDibHeight(&dib); ++y) {
        BYTE* pixel = GetDibRow(&dib, y);
        for (int x = 0; x < GetDibWidth(&dib); ++x, pixel += 4)
            pixel[3] = pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255 ? 0 : 255;
    }
}

int ResolutionOf(const CQVXLayerManager& page, int dpi) { return dpi < 0 ? page.GetPageDpi() : dpi; }

void StoreResolution(CKD_DibBuffer& dib, int dpi)
{
    dib.header->bmi.biXPelsPerMeter = dpi;
    dib.header->bmi.biYPelsPerMeter = dpi;
}

// Font size and width percent of a template image's caption.
void CaptionSize(const TQVXTemplateImageSettings& settings, double* fontSize, double* widthPercent)
{
    *fontSize = -1.0;
    *widthPercent = 1.0;
    if (settings.captionMode == TEMPLATECAPTION_PERCENT)
        *widthPercent = settings.captionValue;
    else if (settings.captionMode == TEMPLATECAPTION_POINTS)
        *fontSize = settings.captionValue;
}

// The size a template image of a w x h photo is written at.
QSize TemplateImageSize(const TQVXTemplateImageSettings& settings, int w, int h)
{
    double factor = 1.0;
    if (settings.sizeMode == TEMPLATESIZE_PIXELS)
        factor = std::min(double(settings.maxHeight) / h, double(settings.maxWidth) / w);
    else if (settings.sizeMode == TEMPLATESIZE_PERCENT)
        factor = std::min(settings.maxWidth, settings.maxHeight) / 100.0;
    else
        return QSize(w, h);
    return QSize(TruncateToInt(w * factor), TruncateToInt(h * factor));
}

} // namespace

CReusedPageBlockScope::CReusedPageBlockScope()
{
    SKeptPageBlocks& kept = KeptPageBlocks();
    std::lock_guard guard(kept.lock);
    ++kept.scopes;
}

CReusedPageBlockScope::~CReusedPageBlockScope()
{
    std::vector<QImage> released;
    SKeptPageBlocks& kept = KeptPageBlocks();
    {
        std::lock_guard guard(kept.lock);
        if (--kept.scopes == 0)
            released.swap(kept.idle);
    }
}

bool CQVXLayerManager::SaveAsImageFile(const QString& path, int unit)
{
    return SaveAsImageFile(path, unit, TQVXPageDrawContext());
}

bool CQVXLayerManager::SaveAsImageFile(const QString& path, int unit, const TQVXPageDrawContext& drawing)
{
    SetUnit(unit, -1);
    ResizePage(GetPageWidth() * 0.001, GetPageHeight() * 0.001, true, -1);
    TQVXPageDrawContext whole;
    whole.textsOnly = drawing.textsOnly;
    whole.noTexts = drawing.noTexts;
    return WritePageImage(path, GetPageWidth(), GetPageHeight(), CKD_PointW(0, 0), whole);
}

bool CQVXLayerManager::EncodeAsJpeg(int unit, const TQVXPageDrawContext& drawing, QByteArray* jpeg)
{
    SetUnit(unit, -1);
    ResizePage(GetPageWidth() * 0.001, GetPageHeight() * 0.001, true, -1);
    TQVXPageDrawContext whole;
    whole.textsOnly = drawing.textsOnly;
    whole.noTexts = drawing.noTexts;
    return EncodePageJpeg(GetPageWidth(), GetPageHeight(), CKD_PointW(0, 0), whole, jpeg, nullptr);
}

int CQVXLayerManager::PrepareOutputPictures(int unit, const TQVXPageDrawContext& drawing)
{
    SetUnit(unit, -1);
    ResizePage(GetPageWidth() * 0.001, GetPageHeight() * 0.001, true, -1);
    loadedPictures.clear();
    // The boxes DrawPage loads a picture for: a render copy's drawn boxes.
    if (rendering.isCopy == 0 || drawing.textsOnly)
        return 0;
    const int count = GetObjectCountEx(true);
    for (int i = 0; i < count; ++i) {
        auto* box = dynamic_cast<CQVX_LayerObject_Box*>(GetObjectAt(i));
        if (box && !box->path.isEmpty() && !IsDescriptionObject(*box))
            loadedPictures.push_back({box, nullptr});
    }
    return int(loadedPictures.size());
}

long long CQVXLayerManager::OutputBlockBytes() const
{
    const QRectF area = OutputArea();
    return 4LL * qRound64(area.width()) * qRound64(area.height());
}

QRectF CQVXLayerManager::OutputArea() const
{
    const double zoom = IsAlmostEqual(GetZoom(), 1.0, 5) ? 1.0 : GetZoom();
    return QRectF(0, 0, RoundToInt(GetPageWidth() * zoom), RoundToInt(GetPageHeight() * zoom));
}

long long CQVXLayerManager::OutputBytes() const
{
    long long bytes = OutputBlockBytes();
    const QRectF area = OutputArea();
    for (const SLoadedPicture& loaded : loadedPictures)
        bytes += loaded.box->RenderImageBytes(rendering.forOutput != 0, GetZoom(), &area);
    return bytes;
}

void CQVXLayerManager::LoadOutputPicture(int index)
{
    if (index < 0 || index >= int(loadedPictures.size()))
        return;
    // The page is drawn from its top-left into its block: a photo is decoded
    // only as far as it shows there.
    SLoadedPicture& loaded = loadedPictures[size_t(index)];
    const QRectF area = OutputArea();
    loaded.picture = loaded.box->LoadRenderImage(rendering.forOutput != 0, GetZoom(), &area);
}

bool CQVXLayerManager::EncodeLoadedAsJpeg(const TQVXPageDrawContext& drawing, QByteArray* jpeg,
                                          const std::function<void()>& drawn)
{
    TQVXPageDrawContext whole;
    whole.textsOnly = drawing.textsOnly;
    whole.noTexts = drawing.noTexts;
    const auto allDrawn = [&] {
        loadedPictures.clear();
        if (drawn)
            drawn();
    };
    const bool encoded = EncodePageJpeg(GetPageWidth(), GetPageHeight(), CKD_PointW(0, 0), whole, jpeg, allDrawn);
    loadedPictures.clear();
    return encoded;
}

std::unique_ptr<CKD_DibBuffer> CQVXLayerManager::TakeLoadedPicture(const CQVX_LayerObject_Box* box)
{
    for (SLoadedPicture& loaded : loadedPictures)
        if (loaded.box == box)
            return std::move(loaded.picture);
    return nullptr;
}

bool CQVXLayerManager::SaveImageFileFitted(const QString& path, double maxWidth, double maxHeight,
                                           const CKD_RectW& rect)
{
    SwitchToWholePixels(*this, -1);
    // The rectangle is the visible part: the objects stay where they are and
    // the page keeps its size, so a board still lines up with them.
    const double zx = std::clamp(maxWidth / rect.Width() * 100.0, 1.0, 1000.0);
    const double zy = std::clamp(maxHeight / rect.Height() * 100.0, 1.0, 1000.0);
    const double zoom = std::min(zx, zy) / 100.0;
    SetZoom(zoom);
    return WritePageImage(path, rect.Width(), rect.Height(), CKD_PointW(-rect.left * zoom, -rect.top * zoom),
                          TQVXPageDrawContext());
}

bool CQVXLayerManager::EncodePageJpeg(double width, double height, CKD_PointW origin,
                                      const TQVXPageDrawContext& drawing, QByteArray* jpeg,
                                      const std::function<void()>& onDrawn)
{
    const double zoom = IsAlmostEqual(GetZoom(), 1.0, 5) ? 1.0 : GetZoom();
    const RECT area{0, 0, RoundToInt(width * zoom), RoundToInt(height * zoom)};
    // The page's rows go to the JPEG writer as drawn, top-down, from the
    // one page-sized block: white is painted under the page anyway.
    CPageBlockLease lease(RectWidth(area), RectHeight(area));
    QImage& picture = lease.Block();
    if (picture.isNull())
        return false;
    releasingImages = true;
    {
        PageRender render{this, origin, drawing};
        QPainter painter(&picture);
        RECT drawn = area;
        DrawPageOnWhite(&painter, &drawn, &render);
    }
    releasingImages = false;
    if (onDrawn)
        onDrawn();
    BITMAPINFOHEADER header;
    InitDibHeader(&header, picture.width(), -picture.height(), 32, DWORD(picture.sizeInBytes()));
    header.biXPelsPerMeter = GetPageDpi();
    header.biYPelsPerMeter = header.biXPelsPerMeter;
    return EncodeImageWithExif(&header, picture.constBits(), IMAGE_SAVE_JPEG, GetOutputProfilePath(), jpeg);
}

bool CQVXLayerManager::WritePageImage(const QString& path, double width, double height, CKD_PointW origin,
                                      const TQVXPageDrawContext& drawing)
{
    if (GetImageFileKind(path) != IMAGEKIND_PNG) {
        QByteArray jpeg;
        return EncodePageJpeg(width, height, origin, drawing, &jpeg, nullptr) && WriteFileReplacing(path, jpeg);
    }
    const double zoom = IsAlmostEqual(GetZoom(), 1.0, 5) ? 1.0 : GetZoom();
    const RECT area{0, 0, RoundToInt(width * zoom), RoundToInt(height * zoom)};
    releasingImages = true;
    PageRender render{this, origin, drawing};
    std::unique_ptr<CKD_DibBuffer> dib = RenderToDibBuffer(nullptr, &area, &DrawPageOnWhite, &render);
    releasingImages = false;
    if (!dib || !dib->bits)
        return false;
    StoreResolution(*dib, GetPageDpi());
    MakeWhiteTransparent(*dib);
    return SaveImageWithExif(path, &dib->header->bmi, dib->bits.get(), IMAGE_SAVE_PNG, GetOutputProfilePath());
}

bool CQVXLayerManager::RenderObjectToImageFile(const QString& path, int dpi, CKD_LayerObjBase* object)
{
    if (!object)
        return false;

    QImage bitmap;
    for (int attempt = 0; attempt < 2 && bitmap.isNull(); ++attempt) {
        if (attempt == 1) {
            if (dpi == -1)
                return false;
            dpi /= 2;
        }
        // Measured once the page is in whole pixels at this dpi: a retry
        // starts from a page that the first attempt already switched.
        SwitchToWholePixels(*this, dpi);
        const double t = object->rect.Width();
        const double v = object->rect.Height();
        const int width = RoundToInt(2 * RoundToInt(t * 0.2) + t);
        const int height = RoundToInt(2 * RoundToInt(v * 0.25) + v);
        if (width > 0 && height > 0)
            bitmap = QImage(width, height, QImage::Format_ARGB32);
    }
    if (bitmap.isNull())
        return false;
    bitmap.fill(0);

    {
        QPainter painter(&bitmap);
        ApplyPaintModes(painter, SmoothingModeAntiAlias, InterpolationModeHighQualityBicubic);
        const double savedZoom = GetZoom();
        SetZoom(1.0);
        // Drawn unrotated: the object belongs to the copy made for this job.
        object->angle = 0.0;
        const CKD_RectW& r = object->rect;
        const CKD_PointW origin((r.right - r.left) * 0.2 + 1.0 - r.left, (r.bottom - r.top) * 0.25 + 1.0 - r.top);
        object->DrawContent(painter, 1.0, origin, CKD_RectW(), false);
        SetZoom(savedZoom);
    }
    releasingImages = false;

    BITMAPINFOHEADER header;
    InitDibHeader(&header, bitmap.width(), -bitmap.height(), 32, DWORD(bitmap.width()) * bitmap.height() * 4);
    header.biXPelsPerMeter = ResolutionOf(*this, dpi);
    header.biYPelsPerMeter = header.biXPelsPerMeter;
    return SaveImageWithExif(path, &header, bitmap.constBits(), IMAGE_SAVE_PNG, GetOutputProfilePath());
}

std::unique_ptr<CKD_DibBuffer> CQVXLayerManager::RenderToDibAtDpi(bool releaseImages, const RECT* area, int dpi)
{
    SwitchToWholePixels(*this, dpi);
    const RECT renderArea = area && !IsRectEmpty(*area)
                                ? *area
                                : RECT{0, 0, RoundToInt(GetPageWidth()), RoundToInt(GetPageHeight())};
    releasingImages = releaseImages;
    // The area's own part of the page, not the page's top-left corner.
    PageRender render{this, CKD_PointW(-renderArea.left, -renderArea.top)};
    std::unique_ptr<CKD_DibBuffer> dib = RenderToDibBuffer(nullptr, &renderArea, &DrawPageOnWhite, &render);
    releasingImages = false;
    if (dib && dib->bits)
        StoreResolution(*dib, ResolutionOf(*this, dpi));
    return dib;
}

std::unique_ptr<CQVXThumbPictInfo> CQVXLayerManager::CreatePagePicture(int maxWidth, int maxHeight)
{
    RECT target{0, 0, maxWidth, maxHeight};
    if (maxWidth < 1 || maxHeight < 1)
        target = RECT{0, 0, kDefaultPagePictureSize, kDefaultPagePictureSize};

    auto info = CreateEmptyPagePicture();
    if (!whiteBase)
        return info;

    std::unique_ptr<CKD_LayerManager> clone = Clone(1);
    auto* copy = dynamic_cast<CQVXLayerManager*>(clone.get());
    if (!copy)
        return info;
    // A render copy holds no pictures: its clone must load them while it
    // draws, as the copy itself would.
    copy->rendering.isCopy = rendering.isCopy;
    copy->rendering.forOutput = rendering.forOutput;
    copy->rendering.loadsPictures = rendering.loadsPictures;

    // Within the book's largest page, so that smaller pages look smaller.
    const RECT book{0, 0, RoundToInt(whiteBase->referenceWidth), RoundToInt(whiteBase->referenceHeight)};
    const RECT pageSize{0, 0, RoundToInt(whiteBase->pageWidth), RoundToInt(whiteBase->pageHeight)};
    RECT bookFrame{};
    RECT frame{};
    FitRectKeepingAspect(&bookFrame, &target, &book, nullptr);
    FitRectKeepingAspect(&frame, &bookFrame, &pageSize, nullptr);
    frame = RECT{0, 0, RectWidth(frame), RectHeight(frame)};

    PageRender render{copy, CKD_PointW(frame.left, frame.top)};
    info->picture = RenderToDibBuffer(nullptr, &frame, &DrawPagePicture, &render);
    info->rendered = info->picture ? 1 : 0;
    return info;
}

std::unique_ptr<CQVXThumbPictInfo> CQVXLayerManager::CreateEmptyPagePicture()
{
    auto info = std::make_unique<CQVXThumbPictInfo>();
    info->whiteBase = whiteBase;
    return info;
}

bool CQVXLayerManager::WriteTemplateImages(int pageIndex, QPainter& painter)
{
    const QString folder = QDir(GetAppFolderPath(APPFOLDER_CACHE)).filePath(QStringLiteral("TemplateImage"));
    if (!CreateFolderTree(folder))
        return false;
    IModelBook& activeBook = GetModelBook();
    if (!activeBook.HasActiveBook())
        return false;

    DrawFillAreas(painter, CKD_PointW(0, 0));

    const TQVXTemplateImageSettings settings = activeBook.GetTemplateImageSettings();
    double fontSize = 0;
    double widthPercent = 0;
    CaptionSize(settings, &fontSize, &widthPercent);
    const int templateLock = activeBook.GetActiveTemplateLock();
    bool allWritten = true;

    for (int i = 0; i < GetObjectCount(); ++i) {
        CKD_LayerObjBase* object = GetObjectAt(i);
        if (!object)
            continue;
        auto* box = object->typeCode == LAYEROBJ_PICTURE ? dynamic_cast<CQVX_LayerObject_Box*>(object) : nullptr;
        const bool unlocked = box && (box->lockValue == 0 || (box->lockValue == 1 && templateLock == 1));
        if (unlocked && box->hasImage && !box->illustration && !box->description) {
            // The object's index names the file, so numbers may have gaps.
            const QString file = QDir(folder).filePath(QString::asprintf("Templ%03d_%d.png", pageIndex, i));
            int w = 0;
            int h = 0;
            bool written = false;
            if (GetImagePixelSize(box->path, &w, &h, true) && w > 0 && h > 0) {
                const QSize size = TemplateImageSize(settings, w, h);
                // The writer may succeed without writing (an image gone in the
                // meantime): the box counts as written only when its file is
                // there once the writer returns (it writes before returning),
                // and a file of an earlier export must not pass for it.
                QFile::remove(file);
                written = box->WriteTemplateImage(file, size.width(), size.height(),
                                                  activeBook.GetActiveCaptionText(), settings.fontFace, fontSize,
                                                  widthPercent, settings.textColor, settings.edgeColor,
                                                  settings.edgeSize)
                          && QFileInfo::exists(file);
            }
            if (written) {
                box->path = file;
                box->picture = LoadImageFileToDib(file, 0, 0, 0);
                releasingImages = true;
            } else {
                // The box keeps its own image; the caller learns that the
                // template lacks one.
                allWritten = false;
            }
        }

        object->Draw(painter, GetZoom(), CKD_PointW(0, 0), CKD_RectW());
    }
    return allWritten;
}
