// The installed layouts the organizer lays a page's photos out with: for
// every page of every demo product (the cover aside, whose photo goes on its
// front), every count of photos up to the most a page holds and every mix of
// photos across and upright finds a layout whose places take them, so no
// page of the organizer's automatic-layout row stays empty for want of one.

#include "definitions/CQVXXmlBookIndex.h"
#include "definitions/TQVXBookSpecFiles.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayoutBox.h"
#include "organizer/OrgLayoutChoice.h"
#include "project/CProject.h"

#include "InstalledData.h"

#include "support/FakeDefinitionServices.h"
#include "support/FakeFoundationServices.h"
#include "support/FakeModelServices.h"
#include "support/FakeProjectServices.h"

#include <QDirIterator>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

// The most photos of one page the demo layouts are made for.
constexpr int kMostPhotosAPage = 4;

std::vector<std::unique_ptr<CQVXLayoutBox>> LoadTemplateBoxes()
{
    std::vector<std::unique_ptr<CQVXLayoutBox>> boxes;
    QDirIterator it(InstalledDataPath(QStringLiteral("Data/Template")), {QStringLiteral("*.txt")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        auto box = std::make_unique<CQVXLayoutBox>();
        const QString path = it.next();
        EXPECT_TRUE(box->LoadFromFile(path)) << path.toStdString();
        boxes.push_back(std::move(box));
    }
    return boxes;
}

} // namespace

TEST(DemoPhotoLayouts, EveryMixOfPhotosAcrossAndUprightFindsALayoutOnEveryPage)
{
    CFakeFoundationServices messages;
    CFakeDefinitionServices definitions;
    CFakeModelServices model;
    CFakeProjectServices services;
    const QString root = InstalledDefinitionFolder();
    CQVXXmlBookIndex index;
    ASSERT_EQ(index.Load(root + QStringLiteral("bookindex.xml")), 0u) << index.GetErrorText().toStdString();

    const std::vector<std::unique_ptr<CQVXLayoutBox>> library = LoadTemplateBoxes();
    ASSERT_FALSE(library.empty());
    int pagesSeen = 0;
    for (const TQVXXMLValue& bookType : std::vector(index.GetBookTypes())) {
        ASSERT_TRUE(index.LoadSizes(bookType.value));
        for (const TQVXXMLValue& size : std::vector(index.GetSizes())) {
            ASSERT_TRUE(index.LoadPages(bookType.value, size.value));
            // Page counts do not change a page's shape: the first one tells.
            const TQVXXMLValue page = index.GetPages().front();
            ASSERT_TRUE(index.LoadFinishes(bookType.value, size.value, page.value));
            const TQVXXMLValue finish = index.GetFinishes().front();
            ASSERT_TRUE(index.LoadColorSpaces(bookType.value, size.value, page.value, finish.value));
            const TQVXColorSpace colorSpace = index.GetColorSpaces().front();
            ASSERT_TRUE(index.LoadSpecFiles(bookType.value, size.value, page.value, finish.value, colorSpace.value));
            const TQVXBookSpecFiles files = index.GetSpecFiles();
            CProject book;
            ASSERT_TRUE(book.CreateProject(root, files.spec, files.orderForm, files.ui, files.xmlFormat, bookType,
                                           size, page, finish, colorSpace))
                << book.lastErrorText.toStdString();
            std::set<const CPageWhiteBase*> seen;
            for (int p = 0; p < book.GetPageCount(); ++p) {
                const CPageWhiteBase* whiteBase = book.bookSpec.GetPageWhiteBase(p);
                if (!whiteBase || whiteBase->name == QLatin1String("cover") || !seen.insert(whiteBase).second)
                    continue;
                ++pagesSeen;
                std::vector<const CQVXLayoutBox*> candidates;
                for (const auto& layout : library)
                    if (whiteBase->MatchesLayoutId(layout->boxId))
                        candidates.push_back(layout.get());
                for (int count = 1; count <= kMostPhotosAPage; ++count) {
                    for (int across = 0; across <= count; ++across) {
                        std::vector<TBoxShapeSample> photos(size_t(across), TBoxShapeSample{4000, 3000, 0.0});
                        photos.resize(size_t(count), TBoxShapeSample{3000, 4000, 0.0});
                        std::vector<const CQVXLayoutBox*> ranked;
                        RankOrgLayoutsByOrientation(count, whiteBase, candidates, ranked, photos);
                        EXPECT_FALSE(ranked.empty())
                            << bookType.value.toStdString() << "/" << size.value.toStdString() << " "
                            << whiteBase->name.toStdString() << ": " << across << " across and " << count - across
                            << " upright";
                    }
                }
            }
        }
    }
    EXPECT_GE(pagesSeen, 3);
}
