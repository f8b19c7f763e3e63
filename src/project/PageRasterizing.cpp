#include "project/PageRasterizing.h"

#include "foundation/FolderOperations.h"
#include "foundation/NumberedFiles.h"
#include "model/CQVXBox.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/IModelEditorState.h"
#include "model/ModelServices.h"
#include "model/PlacedPhotoBox.h"
#include "model/LengthUnits.h"
#include "shared/ImageFileLoad.h"
#include "shared/PathUtilities.h"

#include <QFile>

#include <algorithm>

namespace {

// The "state replaced" notice of the view-changed message.
constexpr int kNoticeStateReplaced = 4;

// Holds the text by pointer rather than index, because replacing one text shifts the indices of
// others while the pointers to texts not yet replaced stay good.
struct TRenderedText {
    CQVX_LayerObject_Text* text = nullptr; // an object of the page being changed
    QString png;                           // empty when the text was not rendered
};

CQVX_LayerObject_Text* TextAt(const CQVXLayerManager& page, int index)
{
    CKD_LayerObjBase* object = page.GetObjectAt(index);
    if (!object || object->typeCode != LAYEROBJ_TEXT)
        return nullptr;
    return dynamic_cast<CQVX_LayerObject_Text*>(object);
}

int CountImageBoxes(const CQVXLayerManager& page)
{
    int count = 0;
    for (int i = 0; i < page.GetObjectCount(); ++i) {
        const CKD_LayerObjBase* object = page.GetObjectAt(i);
        if (object && object->typeCode == LAYEROBJ_PICTURE)
            ++count;
    }
    return count;
}

int IndexOf(const CQVXLayerManager& page, const CKD_LayerObjBase* object)
{
    for (int i = 0; i < page.GetObjectCount(); ++i) {
        if (page.GetObjectAt(i) == object)
            return i;
    }
    return -1;
}

// A render copy of the history's current state with the copy of every
// object of the state at the state's index: the copy may stack differently.
struct TRenderCopy {
    std::unique_ptr<CQVXLayerManager> page;
    std::vector<CKD_LayerObjBase*> objects;
};

// The clone callback notes each copy in the order the state's objects are handed to it, even a
// null one, so that positions keep matching. The noted pointers are borrowed and must not be used
// once the copied page is gone.
TRenderCopy MakeRenderCopy(CQVXLayerManagerList& history)
{
    TRenderCopy copy;
    copy.page = history.CreateRenderCopy(
        [&](const CKD_LayerObjBase& object) {
            std::unique_ptr<CKD_LayerObjBase> made = history.CloneObjectForRender(object);
            copy.objects.push_back(made.get());
            return made;
        },
        true);
    return copy;
}

void RemoveFiles(const std::vector<TRenderedText>& rendered)
{
    for (const TRenderedText& entry : rendered) {
        if (!entry.png.isEmpty())
            QFile::remove(entry.png);
    }
}

// The text rendered alone into a new numbered PNG; empty when that failed
// (no file is left then).
QString RenderText(CKD_LayerObjBase* textCopy, CQVXLayerManager& copy, const QString& folder, int dpi)
{
    const QString path = CreateNumberedFile(folder, QStringLiteral("png"));
    if (path.isEmpty())
        return QString();
    // The numbered file exists before anything is drawn into it, so a failed rendering has to
    // delete it.
    if (!copy.RenderObjectToImageFile(path, dpi, textCopy)) {
        QFile::remove(path);
        return QString();
    }
    return path;
}

// The image box that stands for the text: the PNG's pixels at the dpi in the
// page's unit, centred on the text. Null when the PNG cannot be measured.
std::unique_ptr<CQVX_LayerObject_Box> MakeBox(const CQVX_LayerObject_Text& text, const QString& png, int unit,
                                              int dpi)
{
    int width = 0;
    int height = 0;
    if (!GetImagePixelSize(png, &width, &height, true) || width <= 0 || height <= 0)
        return nullptr;
    // Pixel counts are held in thousandths of a pixel.
    CKD_RectW size(0, 0, width * 1000.0, height * 1000.0);
    ConvertRectUnits(QVXUNIT_PIXEL, unit, &size, dpi);
    const double cx = (text.rect.left + text.rect.right) / 2.0;
    const double cy = (text.rect.top + text.rect.bottom) / 2.0;
    const double w = size.Width();
    const double h = size.Height();

    SQVXPlacedPhoto photo;
    photo.rect = CKD_RectW(cx - w / 2.0, cy - h / 2.0, cx + w / 2.0, cy + h / 2.0);
    photo.angle = text.angle;
    photo.path = png;
    photo.originalPath = png;
    GetFileLastWriteTime(png, photo.fileTime);
    photo.naturalImageRect = photo.rect;
    ConvertRectToInternalLength(unit, photo.naturalImageRect, dpi);
    std::unique_ptr<CQVX_LayerObject_Box> box = QVXMakePlacedPhotoBox(nullptr, photo);
    box->quarterTurn = text.quarterTurn;
    box->lockValue = text.locked;
    box->description = text.description;
    // The picture was made for the book: no link to check or relink.
    box->templateImage = 1;
    box->rasterization = 1;
    return box;
}

// Puts the box in the text's place (in the list and in its group); the
// text is deleted. False, the page unchanged, when the page refuses the box.
bool ReplaceText(CQVXLayerManager& page, CQVX_LayerObject_Text* text, std::unique_ptr<CQVX_LayerObject_Box> box,
                 CQVX_LayerObject_Box** added)
{
    const int index = IndexOf(page, text);
    if (index < 0)
        return false;
    const int groupIndex = page.FindGroupOfObject(text);
    // The removed text is held until the function returns: it goes back to its old index if the
    // page refuses the box, and ReplaceMember can still look it up by pointer after a success.
    std::unique_ptr<CKD_LayerObjBase> removed = page.RemoveObject(index);
    CQVX_LayerObject_Box* raw = box.get();
    if (page.AddObject(std::move(box)) < 0) {
        page.InsertObject(index, std::move(removed));
        return false;
    }
    if (CQVXGroupObject* group = groupIndex >= 0 ? page.GetGroupAt(groupIndex) : nullptr) {
        group->ReplaceMember(text, raw);
        // The box is rarely exactly as large as the text was, so the group's frame is measured
        // again after the swap.
        group->rect = group->GetUnlockedBounds();
    }
    *added = raw;
    return true;
}

} // namespace

std::vector<int> ListTextObjectIndices(const CQVXLayerManager& page)
{
    std::vector<int> indices;
    for (int i = 0; i < page.GetObjectCount(); ++i) {
        if (TextAt(page, i))
            indices.push_back(i);
    }
    return indices;
}

// The page must hold the same objects in the same order as the history's current state, because
// the render copies come from the history and are matched to the page by index. On success the
// replaced texts are deleted, so pointers to them held elsewhere become invalid.
EQVXRasterizeResult RasterizeTextObjects(CQVXLayerManager& page, CQVXLayerManagerList& history,
                                         const std::vector<int>& textIndices, int dpi, TQVXRasterizeReport* report)
{
    TQVXRasterizeReport local;
    TQVXRasterizeReport& out = report ? *report : local;
    out = TQVXRasterizeReport();
    if (dpi <= 0)
        dpi = page.GetPageDpi();

    std::vector<int> indices;
    // Repeated indices and objects that are not texts are dropped: 4, 2, 4, 0 with a picture at 0
    // leaves 2 and 4.
    for (int index : textIndices) {
        if (TextAt(page, index) && std::find(indices.begin(), indices.end(), index) == indices.end())
            indices.push_back(index);
    }
    std::sort(indices.begin(), indices.end());
    if (indices.empty())
        return RASTERIZE_DONE;
    // Checked before any file is made: with a limit of 30, 28 pictures and three texts are refused
    // as a whole.
    if (page.GetMaxPictureCount() < CountImageBoxes(page) + int(indices.size()))
        return RASTERIZE_TOO_MANY_PICTURES;

    const QString folder = GetImageCopyFolder();
    // Without a usable folder no PNG is made, so every text is kept and the result is
    // RASTERIZE_TEXTS_KEPT.
    const bool folderReady = !folder.isEmpty() && CreateFolderTree(folder);
    std::vector<TRenderedText> rendered;
    for (int index : indices) {
        // A copy per text: rendering switches the copy to whole pixels and
        // turns the rendered object upright.
        TRenderCopy copy = MakeRenderCopy(history);
        // A different count or type means the indices do not match the page. The PNGs made so far
        // are deleted and the page is still unchanged.
        if (!copy.page || int(copy.objects.size()) != page.GetObjectCount() || !copy.objects[size_t(index)] ||
            copy.objects[size_t(index)]->typeCode != LAYEROBJ_TEXT) {
            RemoveFiles(rendered);
            return RASTERIZE_NO_RENDER_COPY;
        }
        TRenderedText entry;
        entry.text = TextAt(page, index);
        if (folderReady)
            entry.png = RenderText(copy.objects[size_t(index)], *copy.page, folder, dpi);
        rendered.push_back(entry);
    }

    std::vector<CQVX_LayerObject_Box*> boxes;
    for (TRenderedText& entry : rendered) {
        std::unique_ptr<CQVX_LayerObject_Box> box =
            entry.png.isEmpty() ? nullptr : MakeBox(*entry.text, entry.png, page.GetUnit(), dpi);
        CQVX_LayerObject_Box* added = nullptr;
        if (!box || !ReplaceText(page, entry.text, std::move(box), &added)) {
            if (!entry.png.isEmpty())
                QFile::remove(entry.png);
            ++out.keptTexts;
            continue;
        }
        boxes.push_back(added);
    }
    // Looked up only after the last replacement, since each one can shift the boxes added before
    // it.
    for (const CQVX_LayerObject_Box* box : boxes)
        out.newBoxIndices.push_back(IndexOf(page, box));
    std::sort(out.newBoxIndices.begin(), out.newBoxIndices.end());
    return out.keptTexts > 0 ? RASTERIZE_TEXTS_KEPT : RASTERIZE_DONE;
}

EQVXRasterizeResult RasterizePageHistory(CQVXLayerManagerList& history, int pageIndex, int dpi,
                                         TQVXRasterizeReport* report)
{
    TQVXRasterizeReport local;
    TQVXRasterizeReport& out = report ? *report : local;
    out = TQVXRasterizeReport();
    std::unique_ptr<CKD_LayerManager> current = history.GetCurrent(false);
    // Both pointers hold the object for a moment. Ownership is given up by the first only after
    // the cast has succeeded; after a failed cast it still deletes the state.
    std::unique_ptr<CQVXLayerManager> page(dynamic_cast<CQVXLayerManager*>(current.get()));
    if (!page)
        return RASTERIZE_DONE;
    current.release();
    const EQVXRasterizeResult result =
        RasterizeTextObjects(*page, history, ListTextObjectIndices(*page), dpi, &out);
    // Without a new box nothing is pushed, so the history gains no identical state. If only some
    // texts were replaced, the state is pushed and the result still reports the kept ones.
    if (out.newBoxIndices.empty())
        return result;
    history.Push(*page);
    auto info = std::make_unique<TQVXSelChangeInfo>();
    info->pageIndex = pageIndex;
    history.ModelRoles().GetEditorState().PostViewChanged(kNoticeStateReplaced, std::move(info));
    return result;
}
