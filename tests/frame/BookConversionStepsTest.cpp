// The book-type conversion's steps over two books of the two-product
// definition set: the rule list, the page-kind counts, the copying of the
// old pages onto the new book and the carrying of one page's content.

#include "frame/BookConversionSteps.h"

#include "foundation/AppFolders.h"
#include "foundation/FolderOperations.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/CQVX_LayerObject_Text.h"
#include "project/TQVXBookSpecData.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "shared/NumericUtils.h"

#include "support/ProjectFixture.h"
#include "support/TestImages.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Each pair goes to AddRule as one string, so a comma list such as "a,,b" is not split here. An
// empty initializer list gives an entry that has a book type but no rules.
std::unique_ptr<CQVXXmlConvert> ConvertRule(const char* bookType, std::initializer_list<std::pair<const char*, const char*>> rules)
{
    auto rule = std::make_unique<CQVXXmlConvert>();
    rule->booktype = QString::fromLatin1(bookType);
    for (const auto& [from, to] : rules)
        rule->AddRule(QString::fromLatin1(from), QString::fromLatin1(to));
    return rule;
}

// The texts of the page's current state, in object order.
QStringList PageTexts(const CProject& book, int page)
{
    // A page with no current state gives an empty list, just as a page without texts does, so an
    // empty expectation accepts either. Objects of other types are passed over and take no place
    // in the list.
    QStringList texts;
    const CQVXLayerManager* state = book.GetCurrentState(page);
    for (int i = 0; state && i < state->GetObjectCount(); ++i)
        if (const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(state->GetObjectAt(i)))
            texts << text->text;
    return texts;
}

// The open book `project` is the conversion's source and MakeBook supplies its target. Both are
// created from the same definition set, so a test picks the pairing by the product it asks for.
class BookConversionStepsTest : public ::testing::Test, public CProjectFixture {
protected:
    // A fatal failure here keeps the test body from running, so the tests can use `project`
    // without checking it.
    void SetUp() override { ASSERT_TRUE(CreateBook()); }

    // Returns a new book of the given product, built from the fixture's definition files and owned
    // by the caller.
    std::unique_ptr<CProject> MakeBook(const SBookProduct& product)
    {
        auto book = std::make_unique<CProject>();
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function
        // returning void. If creation fails, the failure is recorded and the book is still
        // returned.
        EXPECT_TRUE(book->CreateProject(definitionSet.folder, definitionSet.specFile, definitionSet.orderFormFile,
                                        definitionSet.optionFormFile, definitionSet.streamFormatFile, product.bookType,
                                        product.size, product.pageCount, product.finish, product.colorSpace));
        return book;
    }

    // Every page of the open book carries the text "old<i>".
    void MarkOldPages()
    {
        // The number in the text is the old page's index, so after a copy the text tells where a
        // page came from: "old2" on new page 1 means that old page 2 landed there.
        for (int page = 0; page < project->GetPageCount(); ++page)
            ChangePage(page, [page](CQVXLayerManager& state) {
                auto text = std::make_unique<CQVX_LayerObject_Text>();
                text->text = QStringLiteral("old%1").arg(page);
                text->rect = CKD_RectW(100, 100, 2000, 1000);
                state.AddObject(std::move(text));
            });
    }
};

TEST_F(BookConversionStepsTest, RulesTakeTheBookTypeExactlyAndSplitEveryList)
{
    // Entries that came with the definition set would add rules of their own and upset the exact
    // count below.
    project->bookSpec.convertRules.clear();
    // Both sides are lists and empty parts are dropped: "a,,b" gives the two names a and b, and
    // each of them gets the whole target list x, y. With c to z that makes three rules.
    project->bookSpec.convertRules.push_back(ConvertRule("PHOTO", {{"a,,b", "x,,y"}, {"c", "z"}}));
    // Differs from the requested type in letter case only. A comparison without case would let q
    // through as a fourth rule.
    project->bookSpec.convertRules.push_back(ConvertRule("photo", {{"q", "r"}}));
    // A second entry of the matching type, without rules, must add nothing and do no harm.
    project->bookSpec.convertRules.push_back(ConvertRule("PHOTO", {}));

    // The list goes in already filled, to show that BuildConvertRules replaces its content. If it
    // appended, "stale" would stay in front and the size would be 4.
    std::vector<CQVXConvertRule> rules{CQVXConvertRule{QStringLiteral("stale"), {}}};
    BookConversionSteps::BuildConvertRules(*project, QStringLiteral("PHOTO"), rules);
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_EQ(rules[0].name, QStringLiteral("a"));
    EXPECT_EQ(rules[0].values, (QStringList{"x", "y"}));
    EXPECT_EQ(rules[1].name, QStringLiteral("b"));
    EXPECT_EQ(rules[1].values, (QStringList{"x", "y"}));
    EXPECT_EQ(rules[2].name, QStringLiteral("c"));
    EXPECT_EQ(rules[2].values, QStringList{"z"});
}

TEST_F(BookConversionStepsTest, KindsAreCountedInOrderAndEveryChangedKindIsReported)
{
    // The book's pages are cover, spread, inner, inner. Kinds are listed in the order they first
    // appear, so the two inner pages share the third entry with a count of 2.
    const std::vector<stPageInfo> kinds = BookConversionSteps::CountPageKinds(*project);
    ASSERT_EQ(kinds.size(), 3u);
    EXPECT_EQ(kinds[0].kind, QStringLiteral("cover"));
    EXPECT_EQ(kinds[1].kind, QStringLiteral("spread"));
    EXPECT_EQ(kinds[2].kind, QStringLiteral("inner"));
    EXPECT_EQ(kinds[2].count, 2);

    // Two hand-made kind lists and the changes expected between them. No book is involved, so
    // orders and spellings can be mixed freely.
    struct Case {
        const char* name;
        std::vector<stPageInfo> oldKinds;
        std::vector<stPageInfo> newKinds;
        std::vector<std::pair<QString, int>> expected; // kind, new count
    };
    // Kinds are matched without regard to case, and a kind found in just one of the lists is no
    // change. The last case shows the order and the spelling of the result: the new list starts
    // with "Inner", yet spread comes first and the name is reported as "inner", both as in the old
    // list.
    const Case cases[] = {
        {"same counts", {{"cover", 1}, {"inner", 2}}, {{"COVER", 1}, {"inner", 2}}, {}},
        {"kinds of one book only", {{"cover", 1}}, {{"sq-cover", 1}}, {}},
        {"one kind shrinks", {{"cover", 1}, {"inner", 4}}, {{"inner", 2}, {"cover", 1}}, {{"inner", 2}}},
        {"two kinds, old order", {{"spread", 3}, {"inner", 4}}, {{"Inner", 2}, {"spread", 5}}, {{"spread", 5}, {"inner", 2}}},
    };
    for (const Case& c : cases) {
        const auto changes = BookConversionSteps::FindPageKindChanges(c.oldKinds, c.newKinds);
        // Fatal, because the loop below indexes `expected` by the size of `changes`.
        ASSERT_EQ(changes.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < changes.size(); ++i) {
            EXPECT_EQ(changes[i].kind, c.expected[i].first) << c.name;
            EXPECT_EQ(changes[i].newCount, c.expected[i].second) << c.name;
        }
    }
}

TEST_F(BookConversionStepsTest, OldPagesFillTheNewBookByRuleOrByKind)
{
    // The pages are marked once for all the cases, so a conversion must leave the old book's pages
    // as they were, or the later cases would find other texts.
    MarkOldPages();
    // The old book's pages: 0 cover, 1 spread, 2 inner, 3 inner. Square book:
    // 0 sq-cover, 1 sq-inner.
    struct Case {
        // `drop` holds indexes of old pages, and `expected` has one list of texts for each page of
        // the new book, where an empty list means that nothing was copied there.
        const char* name;
        bool square;
        std::vector<std::pair<const char*, const char*>> rules;
        std::vector<WORD> drop;
        const char* upperInnerName; // the new book's inner kind renamed, or null
        QList<QStringList> expected;
    };
    // A target page is taken once. With inner to sq-inner, old page 2 takes new page 1 and old
    // page 3 finds no room; with page 2 dropped, page 3 gets it. With inner to cover, old page 0
    // already holds the cover, and since a page under a rule is not matched by kind as well, pages
    // 2 and 3 go nowhere. "INNER" does not name the source kind "inner", so those pages are still
    // placed by kind.
    const Case cases[] = {
        {"same product, by kind", false, {}, {}, nullptr, {{"old0"}, {"old1"}, {"old2"}, {"old3"}}},
        {"by kind without case", false, {}, {}, "INNER", {{"old0"}, {"old1"}, {"old2"}, {"old3"}}},
        {"no rule, no kind: dropped", true, {}, {}, nullptr, {{}, {}}},
        {"one page fills every free target", true, {{"cover", "sq-cover,sq-inner"}}, {}, nullptr, {{"old0"}, {"old0"}}},
        {"a later page of the kind finds no room", true, {{"inner", "sq-inner"}}, {}, nullptr, {{}, {"old2"}}},
        {"the drop list is honoured", true, {{"inner", "sq-inner"}}, {2}, nullptr, {{}, {"old3"}}},
        {"a rule leaves no fallback", false, {{"inner", "cover"}}, {}, nullptr, {{"old0"}, {"old1"}, {}, {}}},
        {"a rule's source is exact", false, {{"INNER", "cover"}}, {}, nullptr, {{"old0"}, {"old1"}, {"old2"}, {"old3"}}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CProject> target = MakeBook(c.square ? SquareBook() : FourPageBook());
        if (c.upperInnerName)
            target->bookSpec.GetPageWhiteBase(2)->name = QString::fromLatin1(c.upperInnerName);
        // The old book is shared by the cases, so the rules of the previous one have to go first.
        project->bookSpec.convertRules.clear();
        if (!c.rules.empty()) {
            auto rule = std::make_unique<CQVXXmlConvert>();
            rule->booktype = QStringLiteral("PHOTO");
            for (const auto& [from, to] : c.rules)
                rule->AddRule(QString::fromLatin1(from), QString::fromLatin1(to));
            project->bookSpec.convertRules.push_back(std::move(rule));
        }
        // Handed over empty, so the rules that take effect must come from the old book's own
        // specification.
        std::vector<CQVXConvertRule> rules;
        ASSERT_TRUE(BookConversionSteps::CopyPagesForConversion(*project, *target, rules, c.drop, nullptr, {}))
            << c.name;
        // Fatal, since `expected.at(page)` must not be asked for a page beyond the list.
        ASSERT_EQ(target->GetPageCount(), c.expected.size()) << c.name;
        for (int page = 0; page < target->GetPageCount(); ++page)
            EXPECT_EQ(PageTexts(*target, page), c.expected.at(page)) << c.name << ", page " << page;
    }
}

TEST_F(BookConversionStepsTest, OrganizerListsGoWithTheirPagesAndABookWithoutTypeFails)
{
    // One slot for each page, of which only page 2 gets a list. The other slots stay null, and the
    // copy has to cope with them.
    project->pageOrganizerLists.resize(size_t(project->GetPageCount()));
    project->pageOrganizerLists[2] = std::make_unique<CKD_ThumbnailDataManager>();
    auto item = std::make_shared<CKD_ThumbnailData>();
    item->m_path = QStringLiteral("/photos/a.jpg");
    project->pageOrganizerLists[2]->Add(item);

    // The same product as the source, so pages are matched by kind and old page 2 lands on new
    // page 2.
    std::unique_ptr<CProject> target = MakeBook(FourPageBook());
    std::vector<CQVXConvertRule> rules;
    ASSERT_TRUE(BookConversionSteps::CopyPagesForConversion(*project, *target, rules, {}, nullptr, {}));
    ASSERT_GT(target->pageOrganizerLists.size(), 2u);
    ASSERT_TRUE(target->pageOrganizerLists[2]);
    ASSERT_EQ(target->pageOrganizerLists[2]->GetCount(), 1);
    EXPECT_EQ(target->pageOrganizerLists[2]->GetAt(0)->m_path, QStringLiteral("/photos/a.jpg"));
    // Equal paths alone would also hold if both books shared the item.
    EXPECT_NE(target->pageOrganizerLists[2]->GetAt(0), item.get()) << "a copy, not the old book's item";

    // CreateProject was not called for this book, so the copy has no book type to work with and
    // must return false.
    CProject empty;
    EXPECT_FALSE(BookConversionSteps::CopyPagesForConversion(*project, empty, rules, {}, nullptr, {}));
}

TEST_F(BookConversionStepsTest, APageIsFittedColouredAndLeftWithOneState)
{
    // ConvertPageContent is called directly here, without rules or kinds: the content of old page
    // 2, an inner page, goes to page 1 of the square book, its sq-inner.
    std::unique_ptr<CProject> target = MakeBook(SquareBook());
    const CPageWhiteBase* oldBase = project->bookSpec.GetPageWhiteBase(2);
    const CPageWhiteBase* newBase = target->bookSpec.GetPageWhiteBase(1);
    ChangePage(2, [oldBase](CQVXLayerManager& state) {
        auto whole = std::make_unique<CQVX_LayerObject_Rectangle>();
        // A rectangle over the whole finish area makes the mapping visible, because after the
        // conversion it shows where the old area came to lie.
        whole->rect = oldBase->finishArea;
        state.AddObject(std::move(whole));
        auto fixed = std::make_unique<CQVX_LayerObject_Text>();
        // This value marks the text as fixed by the template, which is why it must be absent from
        // the new page.
        fixed->description = 1;
        fixed->text = QStringLiteral("fixed");
        state.AddObject(std::move(fixed));
        state.fillAreas.colors.assign(3, 0xFF123456u);
    });
    const CQVXLayerManager* oldState = project->GetCurrentState(2);
    ASSERT_NE(oldState, nullptr);

    BookConversionSteps::ConvertPageContent(*project, *target, 1, *oldState, oldBase->finishArea, nullptr);
    CQVXLayerManagerList* history = target->GetPageHistory(1);
    ASSERT_NE(history, nullptr);
    // The converted content is the only state in the history, so there is no earlier state for an
    // undo to return to.
    EXPECT_EQ(history->GetStateCount(), 1);
    const CQVXLayerManager* page = target->GetCurrentState(1);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(PageTexts(*target, 1).isEmpty()) << "template-fixed texts stay behind";
    const CKD_RectW* fitted = nullptr;
    for (int i = 0; i < page->GetObjectCount(); ++i)
        if (page->GetObjectAt(i)->typeCode == LAYEROBJ_RECTANGLE)
            fitted = &page->GetObjectAt(i)->rect;
    ASSERT_NE(fitted, nullptr);
    // The old area's aspect kept inside the new area, centred.
    const CKD_RectW& area = newBase->finishArea;
    // The tolerance of two units leaves room for rounding in the scaled coordinates.
    EXPECT_NEAR((fitted->left + fitted->right) / 2, (area.left + area.right) / 2, 2.0);
    EXPECT_NEAR((fitted->top + fitted->bottom) / 2, (area.top + area.bottom) / 2, 2.0);
    EXPECT_LE(fitted->Height(), area.Height() + 2.0);
    // The new page may have fewer fill areas than the three coloured on the old one, so only those
    // present on both are compared.
    const size_t areas = std::min<size_t>(3, page->fillAreas.colors.size());
    // The mask leaves out the top byte, so only the colour is compared and not the alpha value.
    for (size_t i = 0; i < areas; ++i)
        EXPECT_EQ(page->fillAreas.colors[i] & 0xFFFFFFu, 0x123456u) << "area " << i;
}

TEST_F(BookConversionStepsTest, BoardsArePreparedOncePerSizeFromWhereverTheirFileIs)
{
    const QString folder = QDir(GetAppFolderPath(APPFOLDER_CACHE)).filePath(QStringLiteral("boards-test"));
    const QString original = folder + QStringLiteral("/paper.jpg");
    ASSERT_TRUE(WriteTestJpeg(original, 40, 30));
    const QString cacheFile = QDir(GetAppFolderPath(APPFOLDER_BOARD_CACHE)).filePath(QStringLiteral("1234.jpg"));
    // The same file name in another folder: a board missing from its stored path is looked up
    // there by its name.
    const QString movedFile = QDir(GetAppFolderPath(APPFOLDER_BOARD_CONVERT)).filePath(QStringLiteral("1234.jpg"));
    const CPageWhiteBase* oldBase = project->bookSpec.GetPageWhiteBase(2);

    struct Case {
        const char* name;
        bool atSource;
        bool moved;
        bool prepared;
    };
    const Case cases[] = {
        {"source present", true, false, true},
        {"source in the moved cache", false, true, true},
        {"source nowhere", false, false, false},
    };
    for (const Case& c : cases) {
        // Both folders are emptied, because a file left by the case before would let "source
        // nowhere" find one.
        DeleteFolderRecursive(GetAppFolderPath(APPFOLDER_BOARD_CACHE));
        DeleteFolderRecursive(GetAppFolderPath(APPFOLDER_BOARD_CONVERT));
        if (c.atSource) {
            ASSERT_TRUE(WriteTestJpeg(cacheFile, 40, 30));
        }
        if (c.moved) {
            ASSERT_TRUE(WriteTestJpeg(movedFile, 40, 30));
        }
        CQVXLayerManager state;
        // A copy of the page's state, so that changing the board paths does not touch the old
        // book.
        state.CopyFrom(*project->GetCurrentState(2), 0);
        state.board.originalPath = original;
        state.board.path = cacheFile;

        // A new target for each case starts without the mounts of the previous one.
        std::unique_ptr<CProject> target = MakeBook(SquareBook());
        BookConversionSteps::ConvertPageContent(*project, *target, 1, state, oldBase->finishArea, nullptr);
        // The same conversion a second time must find the mount of the first. A second entry for
        // the same size would break the count below.
        BookConversionSteps::ConvertPageContent(*project, *target, 1, state, oldBase->finishArea, nullptr);
        const CQVXLayerManager* page = target->GetCurrentState(1);
        ASSERT_NE(page, nullptr) << c.name;
        EXPECT_EQ(page->board.originalPath, original) << c.name;
        // Holds without a source file too: the mount is then still entered with its size, but its
        // file name stays empty.
        ASSERT_EQ(target->mounts.size(), 1u) << c.name << ": one mount per size";
        const CQVMount& mount = *target->mounts.front();
        EXPECT_EQ(mount.width, 2400) << c.name;
        EXPECT_EQ(mount.height, 2400) << c.name;
        if (c.prepared) {
            EXPECT_TRUE(QFileInfo(mount.file).isFile()) << c.name;
            EXPECT_TRUE(mount.file.startsWith(GetAppFolderPath(APPFOLDER_BOARD_CACHE))) << c.name;
            EXPECT_TRUE(mount.file.endsWith(QStringLiteral(".jpg"))) << c.name;
            ASSERT_TRUE(mount.picture) << c.name;
            // The picture kept for display is a quarter of the mount's width: 2400 / 4 = 600.
            EXPECT_EQ(GetDibWidth(mount.picture.get()), 600) << c.name << ": shown at a quarter";
        } else {
            EXPECT_TRUE(mount.file.isEmpty()) << c.name;
        }
    }
}

} // namespace
