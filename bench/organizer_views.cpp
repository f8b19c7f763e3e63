// Refilling the organizer's list, keyword and folder views from the master
// photo list (copies, grouping, reselection and sorting within groups),
// against cloning the same five copies per record into one list and sorting
// it by name. 3,000 records with three keywords each in 40 folders; a tenth
// of the photos are selected. The refill should stay within three times the
// plain clone and sort.

#include "BenchMain.h"

#include "organizer/OrgThumbnailSorting.h"
#include "organizer/OrgViewRefill.h"

#include "foundation/CQVXOrgThumbnailData.h"
#include "platform/LogicalCompare.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kRecords = 3000;
constexpr int kFolders = 40;
constexpr int kKeywords = 25;

const TOrgPhotoList& Master()
{
    static const TOrgPhotoList master = [] {
        TOrgPhotoList list;
        for (int i = 0; i < kRecords; ++i) {
            auto record = std::make_shared<CQVXOrgThumbnailData>();
            const QString folder = QStringLiteral("/photos/Trip%1").arg((i * 7) % kFolders);
            record->m_displayName = QStringLiteral("IMG_%1.jpg").arg((i * 7919) % 100000);
            record->m_path = folder + QLatin1Char('/') + record->m_displayName;
            record->m_folder = folder;
            for (int k = 0; k < 3; ++k)
                record->m_keywords.append(QStringLiteral("keyword%1").arg((i + k * 11) % kKeywords));
            list.push_back(std::move(record));
        }
        return list;
    }();
    return master;
}

QStringList SelectedPaths()
{
    QStringList paths;
    for (int i = 0; i < kRecords; i += 10)
        paths.append(Master()[size_t(i)]->m_path);
    return paths;
}

void BM_RefillViews(benchmark::State& state)
{
    const TOrgPhotoList& master = Master();
    const QStringList selected = SelectedPaths();
    std::vector<TOrgPathKey> selectedKeys;
    for (const QString& path : selected)
        selectedKeys.emplace_back(path, QStringLiteral("keyword1"));
    auto keywordOf = [](const CQVXOrgThumbnailData& r) { return r.m_groupKey; };
    auto folderOf = [](const CQVXOrgThumbnailData& r) { return r.m_folder; };
    for (auto _ : state) {
        TOrgItemList list = MakeOrgListCopies(master, selected);
        SortOrgItems(list, ORGSORT_NAME, true);
        QStringList keywordGroups;
        TOrgItemList keywords = MakeOrgKeywordCopies(master, selectedKeys, QStringLiteral("none"), keywordGroups);
        SortOrgItemsWithinGroups(keywords, keywordGroups, keywordOf, ORGSORT_NAME, true);
        QStringList folderGroups;
        TOrgItemList folders = MakeOrgFolderCopies(master, selected, false, {}, folderGroups);
        SortOrgItemsWithinGroups(folders, folderGroups, folderOf, ORGSORT_NAME, true);
        benchmark::DoNotOptimize(list.size() + keywords.size() + folders.size());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_RefillViews)->Unit(benchmark::kMillisecond);

void BM_CloneAndSortBaseline(benchmark::State& state)
{
    const TOrgPhotoList& master = Master();
    for (auto _ : state) {
        std::vector<std::shared_ptr<CKD_ThumbnailData>> items;
        items.reserve(size_t(kRecords) * 5);
        for (const auto& record : master) {
            for (int copy = 0; copy < 5; ++copy)
                items.push_back(std::shared_ptr<CKD_ThumbnailData>(record->Clone()));
        }
        std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
            return StrCmpLogicalW(a->m_displayName, b->m_displayName) < 0;
        });
        benchmark::DoNotOptimize(items.size());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_CloneAndSortBaseline)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunRegisteredBenchmarks(argc, argv, {{"BM_RefillViews", "BM_CloneAndSortBaseline", 3}});
}
