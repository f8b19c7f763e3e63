// Pruning of the frame materials before their sets are written, two page
// queries, and the Selvaro data section of a project container.

#include "project/CProject.h"

#include "foundation/AppFolders.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Text.h"
#include "project/IProjectFrame.h"
#include "shared/LayerColor.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace {

// The container is copied in blocks of this size at most.
constexpr qint64 kSelvaroBlock = 65535;

// Whether the image box shows the material: the same frame file and, for a
// border, its colour (through the page's colour management while the
// material's picture matches its colour, else as stored).
bool BoxUsesMaterial(const CQVX_LayerObject_Box& box, const CQVXDecoration& material)
{
    if (box.framePath != material.filePath)
        return false;
    if (box.frameKind != FRAMEKIND_SLOPPYBORDER)
        return true;
    const COLORREF colour = material.current ? box.GetManagedColor(MakeOpaqueColor(box.frameColor)) : box.frameColor;
    return GetColorRgb(colour) == GetColorRgb(material.colour);
}

} // namespace

void CProject::PruneUnusedMasks()
{
    PruneUnusedMaterials(masks, FRAMEKIND_MASK);
}

void CProject::PruneUnusedSloppyBorders()
{
    PruneUnusedMaterials(sloppyBorders, FRAMEKIND_SLOPPYBORDER);
}

void CProject::PruneUnusedMaterials(std::vector<std::unique_ptr<CQVXDecoration>>& list, int frameKind)
{
    std::lock_guard lock(MaterialMutex());
    // A page kept as its file stored it may use any of them, by its place.
    if (list.empty() || HoldsKeptPages())
        return;
    std::vector<std::unique_ptr<CQVXDecoration>> used;
    for (int page = 0; page < GetPageCount() && !list.empty(); ++page) {
        std::unique_ptr<CKD_LayerManager> copy = pages[size_t(page)]->GetCurrent(false);
        if (!copy)
            continue;
        for (int i = 0; i < copy->GetObjectCount() && !list.empty(); ++i) {
            const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(copy->GetObjectAt(i));
            if (!box || box->frameKind != frameKind)
                continue;
            const auto found = std::find_if(list.begin(), list.end(), [box](const auto& material) {
                return material && BoxUsesMaterial(*box, *material);
            });
            if (found == list.end())
                continue;
            used.push_back(std::move(*found));
            list.erase(found);
        }
    }
    list = std::move(used);
}

bool CProject::PageHasEnlargedText(int page) const
{
    const CQVXLayerManager* state = GetCurrentState(page);
    if (!state)
        return false;
    for (int i = 0; i < state->GetObjectCount(); ++i) {
        const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(state->GetObjectAt(i));
        if (text && text->sizeBelowMinimum)
            return true;
    }
    return false;
}

QString CProject::GetPageLayoutPath(int page) const
{
    return page >= 0 && page < pageLayoutPaths.size() ? pageLayoutPaths.at(page) : QString();
}

bool CProject::ReadSelvaroSection(QIODevice& container, quint64 length)
{
    const QString cache = GetAppFolderPath(APPFOLDER_CACHE);
    if (cache.isEmpty())
        return false;
    const QString path = QDir(cache).filePath(QStringLiteral("SelvaroData.slx"));
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate))
        return false;

    quint64 remaining = length;
    qint64 lastRead = 0;
    do {
        const qint64 wanted = qint64(std::min<quint64>(remaining, quint64(kSelvaroBlock)));
        const QByteArray block = container.read(wanted);
        lastRead = block.size();
        remaining -= quint64(lastRead);
        if (lastRead > 0 && file.write(block) != lastRead)
            return false;
    } while (lastRead == kSelvaroBlock);
    if (!file.flush())
        return false;
    file.close();

    if (!ProjectRoles().GetFrame().LoadSelvaroData(path))
        return false;
    QFile::remove(path);
    return true;
}
