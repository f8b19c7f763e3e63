/*
 * Adding objects or clearing a page starts from a copy taken with GetCurrent(true), narrowed by
 * AsPage, changed and handed to Push, so a failure on the way leaves the history as it was. The
 * methods that take a page index then post notices to the editor state; the two add methods post
 * none. Queries and render copies read the stored state in place through GetStoredCurrent, whose
 * pointer is not used again after a push. Preview pictures come from the loader set in the
 * constructor: GetAt preloads them and CloneObject hands them to the copied boxes. RelinkImage
 * changes only the page it is given and pushes nothing.
 */
#include "model/CQVXLayerManagerList.h"

#include "foundation/ProgramMessages.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/ImageBoxPictures.h"
#include "model/PageClearing.h"
#include "model/IModelColourProfiles.h"
#include "model/IModelEditorState.h"
#include "model/IModelPrompts.h"
#include "model/IModelSettings.h"
#include "model/ModelServices.h"
#include "shared/ImageFileLoad.h"

#include "foundation/FoundationServices.h"
#include "foundation/ImageFileChecks.h"
#include "foundation/StringFunctions.h"

#include "platform/TextFormat.h"

#include <QFileInfo>

namespace {

// Both the type code and the real class must match; null, or an object that fails either test,
// gives null, so callers can test the result alone.
CQVX_LayerObject_Box* AsBox(CKD_LayerObjBase* object)
{
    return object && object->typeCode == LAYEROBJ_PICTURE ? dynamic_cast<CQVX_LayerObject_Box*>(object) : nullptr;
}

const CQVX_LayerObject_Box* AsBox(const CKD_LayerObjBase* object)
{
    return AsBox(const_cast<CKD_LayerObjBase*>(object));
}

// Ownership moves only after the cast has succeeded. A copy of another class is destroyed with the
// parameter, and a null copy gives null as well.
std::unique_ptr<CQVXLayerManager> AsPage(std::unique_ptr<CKD_LayerManager> copy)
{
    if (!dynamic_cast<CQVXLayerManager*>(copy.get()))
        return nullptr;
    return std::unique_ptr<CQVXLayerManager>(static_cast<CQVXLayerManager*>(copy.release()));
}

// View-changed kinds.
constexpr int kNoticeCommitted = 2;
constexpr int kNoticeChangedOutside = 3;
constexpr int kNoticeStateReplaced = 4;

} // namespace

namespace {

std::unique_ptr<CKD_DibBuffer> LoadPreview(const IModelSettings& settings, const QString& path)
{
    int width = 0;
    int height = 0;
    // The size is read before decoding because the load size is worked out from it; a file whose
    // size cannot be read gives null without a decode.
    if (!GetImagePixelSize(path, &width, &height, true))
        return nullptr;
    const QSize load = GetPreviewLoadSize(width, height, settings.GetPreviewSizeLimit());
    return LoadImageFileToDib(path, IMAGE_LOAD_FITTED, load.width(), load.height());
}

} // namespace

CQVXLayerManagerList::CQVXLayerManagerList(IModelServices& model) : m_model(model)
{
    // The loader may outlive a move of nothing but the settings it reads.
    SetPictureLoader([settings = &model.GetSettings()](const QString& path) { return LoadPreview(*settings, path); });
}

CQVXLayerManagerList::CQVXLayerManagerList() : CQVXLayerManagerList(GetModelServices()) {}

std::unique_ptr<CKD_LayerManagerList> CQVXLayerManagerList::CreateNew() const
{
    // The new list works on the same model roles, but pageId is not carried over.
    return std::make_unique<CQVXLayerManagerList>(m_model);
}

std::unique_ptr<CKD_DibBuffer> CQVXLayerManagerList::LoadPreviewPicture(const QString& path) const
{
    return LoadPreview(m_model.GetSettings(), path);
}

void CQVXLayerManagerList::SetManagedProfiles(CQVXLayerManager& page, bool output) const
{
    const IModelColourProfiles& profiles = m_model.GetColourProfiles();
    const QString space = GetOutputProfilePath(profiles);
    page.SetColorProfiles(true, space,
                          output ? space : GetExistingProfileOrSrgb(profiles, profiles.GetMonitorProfilePath()));
}

void CQVXLayerManagerList::PostNotice(int kind, int pageIndex) const
{
    // Only the page index is filled in. A notice that must carry selected objects builds its own
    // info, as PushCurrentState does.
    auto info = std::make_unique<TQVXSelChangeInfo>();
    info->pageIndex = pageIndex;
    m_model.GetEditorState().PostViewChanged(kind, std::move(info));
}

std::unique_ptr<CKD_LayerManager> CQVXLayerManagerList::GetAt(int index, bool withPictures)
{
    // A page window's first copy decodes every photo of the page: side by
    // side, not one after another on the window thread.
    if (const CKD_LayerManager* state = withPictures ? GetState(index) : nullptr) {
        std::vector<QString> paths;
        for (int i = 0; i < state->GetObjectCount(); ++i) {
            const CQVX_LayerObject_Box* box = AsBox(state->GetObjectAt(i));
            // Boxes without an image or a path have nothing to decode. Two boxes showing the same
            // photo put its path in the list twice.
            if (box && box->hasImage && !box->path.isEmpty())
                paths.push_back(box->path);
        }
        PreloadPictures(paths);
    }
    std::unique_ptr<CKD_LayerManager> copy = CKD_LayerManagerList::GetAt(index, withPictures);
    // A null copy fails this cast too and is returned as it is.
    if (auto* page = dynamic_cast<CQVXLayerManager*>(copy.get()))
        SetManagedProfiles(*page, false);
    return copy;
}

std::unique_ptr<CKD_LayerObjBase> CQVXLayerManagerList::CloneObject(const CKD_LayerObjBase& object)
{
    const CQVX_LayerObject_Box* box = AsBox(&object);
    if (!box)
        return object.Clone(1);
    std::unique_ptr<CKD_LayerObjBase> copy = object.Clone(0);
    auto* copied = AsBox(copy.get());
    // The clone was made without its picture, so outside a copy with pictures the box simply stays
    // without one. The picture is looked up by the clone's path, not by its originalPath.
    if (copied && copied->hasImage && IsCopyingPictures())
        copied->SetPicture(GetPicture(copied->path));
    return copy;
}

int CQVXLayerManagerList::AddObjectAsState(std::unique_ptr<CKD_LayerObjBase>&& object)
{
    std::unique_ptr<CQVXLayerManager> state = AsPage(GetCurrent(true));
    if (!state)
        return 0;
    // The object's geometry is in the unit of the page it came from.
    if (const auto* source = object ? dynamic_cast<const CQVXLayerManager*>(object->owner) : nullptr)
        state->SetUnit(source->GetUnit(), state->GetPageDpi());
    // The unit has to be switched before this call: the owner is read from the object, which is
    // given away here. A negative result drops the changed copy and nothing is pushed. Zero or
    // more is success, so the 0 returned for an empty history cannot be told from a first index by
    // the number alone.
    const int result = state->AddObject(std::move(object));
    if (result >= 0) {
        state->status.modified = 1;
        Push(*state);
    }
    return result;
}

int CQVXLayerManagerList::AddObjectsAsState(const std::vector<TQVXLayerObjWithIndex>& objects)
{
    std::unique_ptr<CQVXLayerManager> state = AsPage(GetCurrent(true));
    if (!state)
        return 0;
    int result = 0;
    bool added = false;
    for (const TQVXLayerObjWithIndex& entry : objects) {
        if (!entry.object)
            continue;
        std::unique_ptr<CKD_LayerObjBase> copy = entry.object->Clone(1);
        // The unit is switched for each object, so with sources in different units the state ends
        // in the unit of the last object tried whose owner is a page.
        if (const auto* source = dynamic_cast<const CQVXLayerManager*>(copy->owner))
            state->SetUnit(source->GetUnit(), state->GetPageDpi());
        result = state->AddObject(std::move(copy));
        // A refusal ends the loop but keeps what was added before it. With three entries and the
        // second refused, the first is still pushed, the third is never tried and the negative
        // result is returned.
        if (result < 0)
            break;
        added = true;
        state->status.modified = 1;
    }
    if (added)
        Push(*state);
    return result;
}

void CQVXLayerManagerList::PushSelectionState(int pageIndex, const CKD_LayerSelection& selection)
{
    const CQVXLayerManager* current = GetStoredCurrent();
    if (!current)
        return;
    std::vector<TQVXLayerObjWithIndex> selected;
    // The entries point at objects inside the stored state. That holds because AddObjectsAsState
    // clones them all before it pushes.
    current->GetSelectedObjects(selection, selected);
    AddObjectsAsState(selected);
    // Posted even when the selection was empty or the first object was refused, and so no state
    // was pushed.
    PostNotice(kNoticeStateReplaced, pageIndex);
}

void CQVXLayerManagerList::CommitState(int pageIndex, std::unique_ptr<CQVXLayerManager> state)
{
    if (!state)
        return;
    Push(*state);
    // The working copy is freed before the notices go out; from here on the pushed state is the
    // one that counts.
    state.reset();
    PostNotice(kNoticeStateReplaced, pageIndex);
    PostNotice(kNoticeCommitted, pageIndex);
}

void CQVXLayerManagerList::PushCurrentState(int pageIndex, const CKD_LayerSelection& selection)
{
    const CQVXLayerManager* current = GetStoredCurrent();
    if (!current)
        return;
    Push(*current);
    auto info = std::make_unique<TQVXSelChangeInfo>();
    info->pageIndex = pageIndex;
    // The current state is fetched again because the notice must name objects of the state just
    // pushed, not those of the one before it.
    GetStoredCurrent()->GetSelectedObjects(selection, info->objects);
    PostNotice(kNoticeStateReplaced, pageIndex);
    m_model.GetEditorState().PostViewChanged(kNoticeChangedOutside, std::move(info));
}

std::unique_ptr<CQVXLayerManager> CQVXLayerManagerList::CreateRenderCopy(const CloneFunction& clone, bool output)
{
    const CQVXLayerManager* current = GetStoredCurrent();
    if (!current)
        return nullptr;
    // CreateNew and CopyFromWith are used instead of GetAt, which would switch on the picture
    // copying that CloneObject looks at.
    std::unique_ptr<CQVXLayerManager> copy = AsPage(current->CreateNew());
    if (!copy)
        return nullptr;
    // A screen copy is drawn and dropped: copying its photos into the work
    // folder (a file copy each on the thread that makes the copy) buys it
    // nothing. Output keeps the files the book will be saved with.
    copy->rendering.keepsPicturePaths = output ? 0 : 1;
    if (clone)
        copy->CopyFromWith(*current, clone);
    else
        copy->CopyFromWith(*current, [this](const CKD_LayerObjBase& object) { return CloneObjectForRender(object); });
    // DrawPage relies on this mark: it ignores the editor's selection and trackers, leaves out
    // description objects and loads each box's picture only while that box is drawn.
    copy->rendering.isCopy = 1;
    SetManagedProfiles(*copy, output);
    copy->rendering.forOutput = output ? 1 : 0;
    copy->SetZoom(1.0);
    // With this set, DrawBackground stretches the board over the whole page from the device origin
    // and ignores the origin it was passed.
    copy->rendering.fullSizeBoard = 1;
    return copy;
}

std::unique_ptr<CKD_LayerObjBase> CQVXLayerManagerList::CloneObjectForRender(const CKD_LayerObjBase& object)
{
    // Image boxes never reach CloneObject here: it reads the copy-pictures
    // state that a GUI-thread copy may be changing.
    std::unique_ptr<CKD_LayerObjBase> copy = AsBox(&object) ? object.Clone(0) : CloneObject(object);
    // Set on the clone only and for objects of every kind, so the stored object keeps its own
    // mode.
    if (copy)
        copy->interpolationMode = 7;
    return copy;
}

void CQVXLayerManagerList::ClearPage(int pageIndex)
{
    std::unique_ptr<CQVXLayerManager> state = AsPage(GetCurrent(true));
    if (!state)
        return;
    ClearPageObjects(*state);
    CommitState(pageIndex, std::move(state));
}

bool CQVXLayerManagerList::ReplacePictureInfo(std::unique_ptr<CKD_LayerPictInfo>& newInfo, const QString& path)
{
    auto& cache = PictureCache();
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if ((*it)->path == path) {
            // The path is not read after this, so it may refer to the string inside the record
            // being erased. Replacing B in a cache of A, B, C leaves A, C and the new record. The
            // iterator is invalid from here, hence the immediate return.
            cache.erase(it);
            cache.push_back(std::move(newInfo));
            return true;
        }
    }
    return false;
}

const CQVXLayerManager* CQVXLayerManagerList::GetStoredCurrent() const
{
    const int count = GetStateCount();
    if (count == 0)
        return nullptr;
    const int index = GetCurrentIndex();
    // An index outside the history falls back to the newest state: with three states, -1 or 3 both
    // give state 2. A state of another class gives null.
    return dynamic_cast<const CQVXLayerManager*>(GetState(index >= 0 && index < count ? index : count - 1));
}

bool CQVXLayerManagerList::FindImageBoxesByPath(const QString& path, int* count, std::vector<CKD_RectW>* rects) const
{
    const CQVXLayerManager* current = GetStoredCurrent();
    if (!current)
        return false;
    bool found = false;
    for (int i = 0; i < current->GetObjectCountEx(true); ++i) {
        const CQVX_LayerObject_Box* box = AsBox(current->GetObjectAt(i));
        if (!box || (box->templateImage ? box->path : box->originalPath) != path)
            continue;
        if (count)
            ++*count;
        if (rects)
            rects->push_back(box->rect);
        found = true;
    }
    return found;
}

int CQVXLayerManagerList::CountImageBoxesByPath(const QString& path) const
{
    const CQVXLayerManager* current = GetStoredCurrent();
    if (!current)
        return 0;
    int count = 0;
    for (int i = 0; i < current->GetObjectCountEx(true); ++i) {
        const CQVX_LayerObject_Box* box = AsBox(current->GetObjectAt(i));
        // Unlike FindImageBoxesByPath, this compares the original path for template images too and
        // leaves out description boxes, so the two can give different counts for one file.
        if (box && !box->description && box->originalPath == path)
            ++count;
    }
    return count;
}

bool CQVXLayerManagerList::RelinkImage(CQVXLayerManager* page, const QString& newPath, const QString& oldName,
                                       bool copyCurrent, int* count, const CKD_RectW* rect)
{
    const CQVXLayerManager* current = GetStoredCurrent();
    if (!current || !page)
        return false;
    // Reset only past the guard above; without a current state or a page the caller's number is
    // untouched.
    if (count)
        *count = 0;
    m_model.GetEditorState().SetToolMode(0);
    if (copyCurrent)
        page->CopyFrom(*current, 1);

    int width = 0;
    int height = 0;
    // By now the tool mode is reset and the page may already be a fresh copy, so a false return
    // does not mean that nothing changed.
    if (!GetImagePixelSize(newPath, &width, &height, true)) {
        m_model.GetPrompts().ShowMessageText(
            FormatText(GetFoundationMessageText(kMsgFolderPictureCannotRead), {GetFileTitleFromPath(newPath)}), 0);
        return false;
    }
    // The extension goes because the name is compared with file titles, ignoring case: "Beach.JPG"
    // becomes "Beach" and matches a box titled "beach".
    const QString wantedTitle = RemoveFileExtension(oldName);
    bool relinked = false;
    for (int i = 0; i < page->GetObjectCountEx(true); ++i) {
        CQVX_LayerObject_Box* box = AsBox(page->GetObjectAt(i));
        if (!box || !box->hasImage || box->description || box->illustration || box->rasterization ||
            (box->templateBox && box->templateBox->autofit))
            continue;
        // A box whose original still exists is left alone even when its title matches. The disk is
        // asked only after the title has matched.
        if (GetFileTitleFromPath(box->originalPath).compare(wantedTitle, Qt::CaseInsensitive) != 0 ||
            QFileInfo::exists(box->originalPath))
            continue;
        if (rect && !(box->rect == *rect))
            continue;
        // Every candidate would be refused for the same file: one message.
        const int refusal = !IsNotDotUnderscoreFile(newPath) ? kMsgFilesWhoseNamesBegin
                            : !IsSupportedImageFile(newPath) ? kMsgDefinitionUnusablePhoto
                                                             : 0;
        // Tested inside the loop so that the message appears only when some box would have taken
        // the file. The test depends on newPath alone, so it stops at the first candidate, before
        // any box is changed.
        if (refusal != 0) {
            m_model.GetPrompts().ShowMessageText(FormatText(GetFoundationMessageText(refusal), {newPath}), 0);
            return false;
        }
        // The box keeps where its image lay: the editor fits it when it next
        // adjusts the box.
        box->ReleaseImage();
        // Both paths and the cleared templateImage belong together: FindImageBoxesByPath picks the
        // path to compare by that flag, and now finds the box under the new file.
        box->path = newPath;
        box->originalPath = newPath;
        box->hasImage = 1;
        box->templateImage = 0;
        box->rasterization = 0;
        if (count)
            ++*count;
        relinked = true;
    }
    // False without a message means that no box matched.
    return relinked;
}
