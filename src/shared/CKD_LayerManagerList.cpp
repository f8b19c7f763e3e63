#include "shared/CKD_LayerManagerList.h"

#include "shared/CKD_DibBuffer.h"
#include "shared/CKD_LayerObject_Pict.h"
#include "shared/ImageFileLoad.h"
#include "platform/ParallelBands.h"

#include <algorithm>

namespace {

std::unique_ptr<CKD_DibBuffer> LoadCachePicture(const QString& path)
{
    int size[2] = {0, 0};
    return LoadDibBufferFromFile(path, IMAGE_LOAD_FULL, nullptr, size, 0, 0, true, 0xFFFFFF);
}

// Checks both the object's own IsPicture and its dynamic type; a null entry of a state simply
// counts as no picture.
const CKD_LayerObject_Pict* AsPicture(const CKD_LayerObjBase* object)
{
    return object && object->IsPicture() ? dynamic_cast<const CKD_LayerObject_Pict*>(object) : nullptr;
}

} // namespace

CKD_LayerManagerList::CKD_LayerManagerList()
{
    SetCloneFunction(nullptr);
    SetPictureLoader(nullptr);
}

CKD_LayerManagerList::~CKD_LayerManagerList()
{
    currentIndex = -1;
    states.clear();
    pictureCache.clear();
}

void CKD_LayerManagerList::SetCloneFunction(CloneFunction function)
{
    // The default captures this list and goes through the virtual CloneObject, so a subclass's
    // override applies. CopyFrom must not copy it, or the other list would fetch pictures from
    // this list's cache.
    if (function)
        cloneFunction = std::move(function);
    else
        cloneFunction = [this](const CKD_LayerObjBase& object) { return CloneObject(object); };
}

void CKD_LayerManagerList::SetPictureLoader(PictureLoader loader)
{
    // GetPicture calls the loader without testing it, so null must be replaced here.
    pictureLoader = loader ? std::move(loader) : PictureLoader(LoadCachePicture);
}

std::unique_ptr<CKD_LayerManagerList> CKD_LayerManagerList::CreateNew() const
{
    return std::make_unique<CKD_LayerManagerList>();
}

std::unique_ptr<CKD_LayerManagerList> CKD_LayerManagerList::Clone(bool withPictures) const
{
    std::unique_ptr<CKD_LayerManagerList> copy = CreateNew();
    copy->CopyFrom(*this, withPictures);
    return copy;
}

void CKD_LayerManagerList::CopyFrom(const CKD_LayerManagerList& source, bool withPictures)
{
    // RemoveAll below would otherwise delete the states about to be copied.
    if (&source == this)
        return;
    RemoveAll();
    currentIndex = source.currentIndex;
    for (const auto& state : source.states)
        states.push_back(state->Clone(0));
    if (withPictures) {
        for (const auto& record : source.pictureCache)
            pictureCache.push_back(record->Clone());
    }
}

void CKD_LayerManagerList::RemoveAll()
{
    RemoveAllStates();
    RemoveAllPictures();
}

void CKD_LayerManagerList::RemoveAllStates()
{
    currentIndex = -1;
    states.clear();
}

void CKD_LayerManagerList::RemoveAllPictures() { pictureCache.clear(); }

const CKD_LayerPictInfo* CKD_LayerManagerList::FindCachedPicture(const QString& path) const
{
    // The comparison respects case, so two spellings of one file get two records.
    for (const auto& record : pictureCache) {
        if (record->path == path)
            return record.get();
    }
    return nullptr;
}

void CKD_LayerManagerList::PreloadPictures(const std::vector<QString>& paths)
{
    std::vector<QString> missing;
    for (const QString& path : paths) {
        const CKD_LayerPictInfo* record = FindCachedPicture(path);
        if ((!record || !record->picture) && std::find(missing.begin(), missing.end(), path) == missing.end())
            missing.push_back(path);
    }
    // One picture is decoded where it is asked for.
    if (missing.size() < 2)
        return;
    std::vector<std::unique_ptr<CKD_DibBuffer>> decoded(missing.size());
    const PictureLoader& loader = pictureLoader;
    RunInBands(int(missing.size()), 1, [&](int begin, int end) {
        for (int i = begin; i < end; ++i)
            decoded[std::size_t(i)] = loader(missing[std::size_t(i)]);
    });
    for (std::size_t i = 0; i < missing.size(); ++i) {
        auto* record = const_cast<CKD_LayerPictInfo*>(FindCachedPicture(missing[i]));
        if (!record) {
            pictureCache.push_back(std::make_unique<CKD_LayerPictInfo>());
            record = pictureCache.back().get();
            record->path = missing[i];
        }
        record->picture = std::move(decoded[i]);
        record->loadFailed = !record->picture;
    }
}

const CKD_DibBuffer* CKD_LayerManagerList::GetPicture(const QString& path)
{
    CKD_LayerPictInfo* record = const_cast<CKD_LayerPictInfo*>(FindCachedPicture(path));
    if (record && record->picture)
        return record->picture.get();
    if (!record) {
        // The record is stored even when loading then fails, with loadFailed set. Records sit
        // behind pointers, so the cache can grow without moving one.
        pictureCache.push_back(std::make_unique<CKD_LayerPictInfo>());
        record = pictureCache.back().get();
        record->path = path;
    }
    // A file that failed before is tried again in its own record: it may have
    // been put in place since.
    record->picture = pictureLoader(path);
    record->loadFailed = !record->picture;
    return record->picture.get();
}

const CKD_LayerManager* CKD_LayerManagerList::GetState(int index) const
{
    return index >= 0 && index < int(states.size()) ? states[std::size_t(index)].get() : nullptr;
}

CKD_LayerManager* CKD_LayerManagerList::GetStateForChange(int index)
{
    return index >= 0 && index < int(states.size()) ? states[std::size_t(index)].get() : nullptr;
}

void CKD_LayerManagerList::DropOldestStates(int count)
{
    // Stops at the current state: with the index at 3, a count of 10 drops three states and the
    // index becomes 0. An empty history or a negative count drops nothing.
    const int dropped = std::min(count, currentIndex);
    if (dropped <= 0)
        return;
    states.erase(states.begin(), states.begin() + dropped);
    currentIndex -= dropped;
}

std::unique_ptr<CKD_LayerManager> CKD_LayerManagerList::GetCurrent(bool withPictures)
{
    if (states.empty())
        return nullptr;
    const int index = currentIndex >= 0 && currentIndex < int(states.size()) ? currentIndex : int(states.size()) - 1;
    return GetAt(index, withPictures);
}

std::unique_ptr<CKD_LayerManager> CKD_LayerManagerList::GetAt(int index, bool withPictures)
{
    const CKD_LayerManager* state = GetState(index);
    if (!state)
        return nullptr;
    // The previous value is put back, so a GetAt made from inside a clone function leaves the
    // outer copy's setting intact.
    const bool saved = copyPictures;
    copyPictures = withPictures;
    std::unique_ptr<CKD_LayerManager> copy = cloneFunction ? state->CloneWith(cloneFunction) : state->Clone(1);
    copyPictures = saved;
    return copy;
}

int CKD_LayerManagerList::Push(const CKD_LayerManager& state)
{
    // Cloned before the list is cut, because the state passed in may be one of the stored ones
    // that the cut deletes.
    std::unique_ptr<CKD_LayerManager> snapshot = state.Clone(0);
    const CKD_LayerManager* stored = snapshot.get();
    // With five states and index 2, states 0 to 2 stay and the new one becomes 3. An index of -1
    // keeps none.
    states.resize(std::size_t(std::max(0, currentIndex + 1)));
    states.push_back(std::move(snapshot));
    currentIndex = int(states.size()) - 1;
    // With a limit of 3, a fourth state pushes out the first and the index goes from 3 to 2, still
    // on the new state.
    if (maxHistory > 0 && int(states.size()) > maxHistory) {
        states.erase(states.begin());
        --currentIndex;
    }
    ReleaseUnusedPictures(*stored);
    return currentIndex;
}

// Taken by reference so that the early return on an empty history leaves the caller's pointer
// filled.
int CKD_LayerManagerList::AddObjectAsState(std::unique_ptr<CKD_LayerObjBase>&& object)
{
    std::unique_ptr<CKD_LayerManager> copy = GetCurrent(true);
    if (!copy)
        return 0;
    const int index = copy->AddObject(std::move(object));
    if (index >= 0)
        Push(*copy);
    return index;
}

std::unique_ptr<CKD_LayerObjBase> CKD_LayerManagerList::CloneObject(const CKD_LayerObjBase& object)
{
    const CKD_LayerObject_Pict* picture = AsPicture(&object);
    if (!picture)
        return object.Clone(1);
    std::unique_ptr<CKD_LayerObjBase> copy = object.Clone(0);
    if (copyPictures) {
        auto* copied = dynamic_cast<CKD_LayerObject_Pict*>(copy.get());
        if (copied) {
            // The copy gets its own image, so dropping the cache record later cannot affect it.
            // When the file cannot be loaded, the copy goes out without an image.
            if (const CKD_DibBuffer* cached = GetPicture(picture->path))
                copied->picture = CloneDibBuffer(cached);
        }
    }
    return copy;
}

void CKD_LayerManagerList::ReleaseUnusedPictures(const CKD_LayerManager& state)
{
    // Runs backwards so that erasing a record does not shift the ones still to be checked.
    for (std::size_t i = pictureCache.size(); i-- > 0;) {
        bool used = false;
        for (int k = 0; k < state.GetObjectCount() && !used; ++k) {
            const CKD_LayerObject_Pict* picture = AsPicture(state.GetObjectAt(k));
            used = picture && picture->path == pictureCache[i]->path;
        }
        if (!used)
            pictureCache.erase(pictureCache.begin() + std::ptrdiff_t(i));
    }
}

void CKD_LayerManagerList::Undo()
{
    if (currentIndex <= 0)
        return;
    --currentIndex;
    ReleaseUnusedPictures(*states[std::size_t(currentIndex)]);
}

void CKD_LayerManagerList::Redo()
{
    // An empty history stops here too, as its index is -1 and the size minus one is also -1.
    if (currentIndex >= int(states.size()) - 1)
        return;
    ++currentIndex;
    ReleaseUnusedPictures(*states[std::size_t(currentIndex)]);
}
