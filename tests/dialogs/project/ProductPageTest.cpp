/*
 * Works the page that creates a book project as a user would, over the fixture's catalogue and
 * fake services. MakePage builds and initialises a page, Choose picks entries from the top level
 * down, and OnClickedOK either creates the project, which TakeProject hands over, or shows a
 * numbered box. The levels are book type, size, page count, finish and colour space; a choice on
 * one decides what the lower lists offer. In each list position 0 is the prompt, so real entries
 * start at 1. Presets go through the same cascade without single picks.
 */
#include "ProductFixture.h"

#include "dialogs/project/CAutoProjectCreater.h"
#include "dialogs/project/CDialogProjectCreater.h"
#include "dialogs/project/CQVXProductCascade.h"
#include "dialogs/project/TQVXFavorite.h"
#include "foundation/SaveStyle.h"

#include "definitions/TQVXSelvaroProduct.h"

#include <QFile>
#include <QPushButton>

namespace {

using ProductPageL = CQVXProductCascade;

class ProductPageTest : public CProductTest {
protected:
    // Returns the page after OnInitDialog, so the catalogue has been read and the lists filled, or
    // the page has ended. The save style must be set in pageServices before the call. The index
    // name is relative to the data root.
    std::unique_ptr<CDialogProjectCreater> MakePage(bool autoLayout = false, const QString& index = "bookindex.xml")
    {
        std::unique_ptr<CDialogProjectCreater> page;
        if (autoLayout)
            page = std::make_unique<CAutoProjectCreater>(dataRoot, index);
        else
            page = std::make_unique<CDialogProjectCreater>(dataRoot, index);
        page->OnInitDialog();
        return page;
    }
};

TEST_F(ProductPageTest, CascadeMapsSelectionsToListsAndTheCreatedBook)
{
    // Positions picked in order (book type, size, page, finish, colour space;
    // -1 leaves the list), the lists that result and what OK reports.
    struct Case {
        const char* trace;
        int picks[5];
        // A list position counted from 1; 0 means no default, and a position beyond the two colour
        // spaces falls back to the prompt.
        int defaultColorSpace;
        QStringList sizes, pages;
        bool pageEnabled;
        int colorPosition;
        std::vector<int> okShows; // empty: the project is created
    };
    // The prompt and the hidden entries shift positions: B5 is hidden and stands before A4 in the
    // catalogue, yet position 1 must give A4. OK names only the first level without a choice, from
    // 8011 for the book type to 8015 for the colour space, so {1, 2, -1, -1, -1} shows just 8013
    // although finish and colour space are open too.
    const Case cases[] = {
        {"hidden entries map right: A4 is the first listed size",
         {1, 1, 1, 1, 1}, 0, {"A4 portrait", "Square"}, {"4 pages"}, true, 1, {}},
        {"colour position 1 selects the first", {1, 1, 1, 1, -1}, 1, {"A4 portrait", "Square"}, {"4 pages"}, true, 1, {}},
        {"colour position 2 selects the second", {1, 1, 1, 1, -1}, 2, {"A4 portrait", "Square"}, {"4 pages"}, true, 2, {}},
        {"a position beyond the list selects the prompt", {1, 1, 1, 1, -1}, 3, {"A4 portrait", "Square"}, {"4 pages"},
         true, 0, {8015}},
        {"a book type without page counts or finishes passes empty values",
         {2, 1, -1, -1, 1}, 0, {"Square"}, {}, false, 1, {8018}},
        {"nothing chosen", {-1, -1, -1, -1, -1}, 0, {}, {}, false, 0, {8011}},
        {"no size", {1, -1, -1, -1, -1}, 0, {"A4 portrait", "Square"}, {}, false, 0, {8012}},
        {"no page count", {1, 2, -1, -1, -1}, 0, {"A4 portrait", "Square"}, {"32 pages", "48 pages", "24 pages"}, true,
         0, {8013}},
        {"no finish", {1, 2, 1, -1, -1}, 0, {"A4 portrait", "Square"}, {"32 pages", "48 pages", "24 pages"}, true, 0,
         {8014}},
        {"no colour space; the product has no spec: refused", {1, 2, 3, 1, -1}, 0, {"A4 portrait", "Square"},
         {"32 pages", "48 pages", "24 pages"}, true, 0, {8015}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        ui.m_shown.clear();
        ui.m_texts.clear();
        pageServices.defaultColorSpace = c.defaultColorSpace;
        auto page = MakePage();
        // The order matters, since a list is filled only after the levels above it have been
        // chosen.
        for (int level = 0; level < 5; ++level) {
            if (c.picks[level] >= 0)
                Choose(page->GetList(level), c.picks[level]);
        }
        // The hidden "Old book" is left out, and the reference #booktype['PHOTO'] is shown as its
        // text from the definition set.
        EXPECT_EQ(Entries(page->GetList(ProductPageL::BookType)), (QStringList{"Photo book", "Card"}));
        EXPECT_EQ(Entries(page->GetList(ProductPageL::Size)), c.sizes);
        EXPECT_EQ(Entries(page->GetList(ProductPageL::Page)), c.pages);
        EXPECT_EQ(page->GetList(ProductPageL::Page)->isEnabled(), c.pageEnabled);
        EXPECT_EQ(page->GetList(ProductPageL::ColorSpace)->currentIndex(), c.colorPosition);
        // The save format opens only once a colour space is selected, by the user or by default.
        EXPECT_EQ(page->GetSaveFormatList()->isEnabled(), c.colorPosition > 0);
        EXPECT_TRUE(Shown().empty());
        page->OnClickedOK();
        EXPECT_EQ(Shown(), c.okShows);
        EXPECT_EQ(page->HasCreatedProject(), c.okShows.empty());
        if (c.okShows.empty()) {
            // Ownership passes to the caller with this call.
            std::unique_ptr<CProject> project = page->TakeProject();
            ASSERT_TRUE(project);
            EXPECT_EQ(project->GetPageCount(), 4);
        }
    }
}

TEST_F(ProductPageTest, LevelWithoutEntriesIsDisabledAndCountsAsChosen)
{
    auto page = MakePage();
    Choose(page->GetList(ProductPageL::BookType), 2); // Card
    Choose(page->GetList(ProductPageL::Size), 1);
    CQVXProductCascade& cascade = page->GetCascade();
    EXPECT_FALSE(page->GetList(ProductPageL::Page)->isEnabled());
    EXPECT_FALSE(page->GetList(ProductPageL::Finish)->isEnabled());
    // An empty level counts as chosen with an empty value; otherwise the colour space would stay
    // locked and OK would ask for a page count nobody can pick.
    EXPECT_EQ(cascade.chosen[ProductPageL::Page], 1);
    EXPECT_EQ(cascade.chosen[ProductPageL::Finish], 1);
    EXPECT_TRUE(cascade.GetPageValue().value.isEmpty());
    EXPECT_TRUE(cascade.GetFinishValue().value.isEmpty());
    EXPECT_TRUE(page->GetList(ProductPageL::ColorSpace)->isEnabled());
}

// After a change on an upper level, a lower choice is found again by its value, not by its
// position: Square is entry 2 for the photo book and entry 1 for the card.
TEST_F(ProductPageTest, TypeChangeKeepsTheLowerValuesItOffers)
{
    auto page = MakePage();
    Choose(page->GetList(ProductPageL::BookType), 1);
    Choose(page->GetList(ProductPageL::Size), 2); // Square
    Choose(page->GetList(ProductPageL::BookType), 2); // Card: offers Square too
    EXPECT_EQ(page->GetList(ProductPageL::Size)->currentText(), "Square");
    EXPECT_EQ(page->GetCascade().chosen[ProductPageL::Size], 1);
    Choose(page->GetList(ProductPageL::BookType), 1); // back: Square again, pages on the prompt
    EXPECT_EQ(page->GetList(ProductPageL::Size)->currentText(), "Square");
    // 48 pages and, as only 24 has a finish set of its own, Matte from the general set.
    Choose(page->GetList(ProductPageL::Page), 2);
    Choose(page->GetList(ProductPageL::Finish), 1);
    Choose(page->GetList(ProductPageL::ColorSpace), 2);
    Choose(page->GetList(ProductPageL::Size), 1); // A4 has no 48: page forgotten
    EXPECT_EQ(page->GetList(ProductPageL::Page)->currentIndex(), 0);
    EXPECT_EQ(page->GetList(ProductPageL::Size)->currentText(), "A4 portrait");
}

TEST_F(ProductPageTest, SaveFormatFollowsTheStyleAndIsStoredBeforeCreating)
{
    // Pairs of stored style and list entry. The entries stand for styles 1, 4, 3 and 2 in that
    // order, and an unknown style such as 7 selects the first.
    const std::pair<int, int> styles[] = {{1, 0}, {4, 1}, {3, 2}, {2, 3}, {7, 0}};
    for (const auto& [style, entry] : styles) {
        SCOPED_TRACE(style);
        pageServices.fileSaveStyle = style;
        auto page = MakePage();
        EXPECT_EQ(page->GetSaveFormatList()->currentIndex(), entry);
        EXPECT_FALSE(page->GetSaveFormatList()->isEnabled());
    }
    pageServices.fileSaveStyle = QVXSAVESTYLE_INSIDE;
    auto page = MakePage();
    for (int level = 0; level < 5; ++level)
        Choose(page->GetList(level), level == ProductPageL::ColorSpace ? 2 : 1);
    ASSERT_TRUE(page->GetSaveFormatList()->isEnabled());
    // Entry 2 stands for style 3, which has to be stored before the project is created, because
    // the project reads it then.
    page->GetSaveFormatList()->setCurrentIndex(2);
    page->OnClickedOK();
    std::unique_ptr<CProject> project = page->TakeProject();
    ASSERT_TRUE(project);
    EXPECT_EQ(pageServices.fileSaveStyle, 3);
    // The colour space picked is stored too and becomes the default of the next page.
    EXPECT_EQ(pageServices.defaultColorSpace, 2);
    EXPECT_EQ(project->saveStyle, 3); // the project took the style stored before it
}

TEST_F(ProductPageTest, RefusedProjectIsHeldUntilTheNextOK)
{
    auto page = MakePage();
    for (int level = 0; level < 5; ++level)
        Choose(page->GetList(level), 1);
    // With the specification file gone, every level is chosen but the project cannot be set up,
    // which gives box 8018.
    QFile::remove(book.definitionSet.PathOf(book.definitionSet.specFile));
    page->OnClickedOK();
    EXPECT_EQ(Shown(), std::vector<int>{8018});
    EXPECT_FALSE(page->HasCreatedProject());
    // Puts the file back; the same page, its choices untouched, then succeeds on the next OK.
    WriteBookDefinitionSet();
    page->OnClickedOK();
    EXPECT_TRUE(page->HasCreatedProject());
}

TEST_F(ProductPageTest, UnusableCatalogueEndsThePage)
{
    QByteArray flipped = MakeChecksummedXml(ProductIndexXml());
    // Changed after the checksum was made, so the file is present and well formed but no longer
    // matches it.
    flipped[flipped.indexOf("Card")] = 'K';
    WriteFixtureFile(dataRoot, "flipped.xml", flipped);
    // The checksum is right but there is no catalogue inside, hence the separate message 8017.
    WriteFixtureFile(dataRoot, "unreadable.xml", MakeChecksummedXml("<bookindex checksum=\"\"><nothing/></bookindex>\n"));
    // A good catalogue, but above the data root: a path leading out of it is refused like a
    // missing file.
    WriteFixtureFile(QDir(dataRoot).filePath(".."), "outside.xml", MakeChecksummedXml(ProductIndexXml()));
    const std::pair<const char*, int> cases[] = {
        {"missing.xml", 8016}, {"flipped.xml", 8016}, {"../outside.xml", 8016}, {"unreadable.xml", 8017}};
    for (const auto& [file, message] : cases) {
        SCOPED_TRACE(file);
        ui.m_shown.clear();
        ui.m_texts.clear();
        auto page = MakePage(false, QString::fromLatin1(file));
        EXPECT_EQ(Shown(), std::vector<int>{message});
        EXPECT_TRUE(page->IsEnded());
        EXPECT_EQ(page->GetList(ProductPageL::BookType)->count(), 0);
        EXPECT_FALSE(page->GetOKButton()->isEnabled());
        // An ended page ignores OK, so the number of boxes stays at one.
        page->OnClickedOK();
        EXPECT_EQ(Shown().size(), 1u);
    }
}

// The page count list does not exist here; choosing the size sets the count to the last one
// listed. For Square, with 32, 48 and 24, that is 24.
TEST_F(ProductPageTest, AutomaticLayoutTakesTheLastListedPageCount)
{
    auto page = MakePage(true);
    EXPECT_EQ(page->GetList(ProductPageL::Page), nullptr);
    Choose(page->GetList(ProductPageL::BookType), 1);
    Choose(page->GetList(ProductPageL::Size), 2); // 32, 48, 24
    EXPECT_EQ(page->GetCascade().GetPageValue().value, "24");
    // The set count also drives the next level: 24 has its own finish set, which holds Gloss
    // alone.
    EXPECT_EQ(Entries(page->GetList(ProductPageL::Finish)), QStringList{"Gloss"}); // the finishes of 24
    page->OnClickedOK();
    EXPECT_EQ(Shown(), std::vector<int>{8014}); // never 8013
    Choose(page->GetList(ProductPageL::Finish), 1);
    Choose(page->GetList(ProductPageL::ColorSpace), 1);
    page->OnClickedOK();
    std::unique_ptr<CProject> project = page->TakeProject();
    ASSERT_TRUE(project) << (ui.m_texts.isEmpty() ? QString() : ui.m_texts.last()).toStdString();
    EXPECT_EQ(project->pageCount.value, "24"); // the last listed, not the largest
    EXPECT_EQ(project->finish.value, "gloss");

    // The favourite asks for 48 pages, but automatic layout keeps 24 and takes over the other
    // choices.
    _tagFavorite favorite{"fav", "PHOTO", "SQ", "48", "gloss", "#booktype['PHOTO']", "Square", "48 pages", "Gloss"};
    pageServices.defaultColorSpace = 1;
    EXPECT_TRUE(page->ApplyFavorite(favorite));
    EXPECT_EQ(page->GetCascade().GetPageValue().value, "24");
    EXPECT_EQ(page->GetList(ProductPageL::Finish)->currentText(), "Gloss");
    EXPECT_EQ(page->GetList(ProductPageL::ColorSpace)->currentIndex(), 1);
}

TEST_F(ProductPageTest, PresetsSelectByTextsOrByValues)
{
    pageServices.defaultColorSpace = 2;
    auto page = MakePage();
    // The texts differ in case from the entries and the book type is still an unresolved
    // reference; both must be matched. A favourite carries no colour space, so that comes from the
    // default.
    _tagFavorite favorite{"fav", "PHOTO", "SQ", "48", "matte", "#booktype['PHOTO']", "square", "48 PAGES", "Matte"};
    EXPECT_TRUE(page->ApplyFavorite(favorite));
    EXPECT_EQ(page->GetList(ProductPageL::BookType)->currentText(), "Photo book");
    EXPECT_EQ(page->GetList(ProductPageL::Size)->currentText(), "Square");
    EXPECT_EQ(page->GetList(ProductPageL::Page)->currentText(), "48 pages");
    EXPECT_EQ(page->GetList(ProductPageL::Finish)->currentText(), "Matte");
    EXPECT_EQ(page->GetList(ProductPageL::ColorSpace)->currentText(), "sRGB");
    EXPECT_EQ(page->GetCascade().keep, 0);

    // This preset has values only, again in other case, and sets the keep flag that a favourite
    // leaves at 0.
    TQVXSelvaroProduct product{1, "photo", "a4", "4", "MATTE"};
    EXPECT_TRUE(page->ApplySelvaroProduct(product));
    EXPECT_EQ(page->GetCascade().keep, 1);
    EXPECT_EQ(page->GetList(ProductPageL::Size)->currentText(), "A4 portrait");
    EXPECT_EQ(page->GetList(ProductPageL::Page)->currentText(), "4 pages");
    EXPECT_EQ(page->GetList(ProductPageL::Finish)->currentText(), "Matte");
    // The keep flag holds the photo list's values through a change of size.
    Choose(page->GetList(ProductPageL::Size), 2);
    // Square does not offer 4 pages, yet the value stays remembered and is selected again on the
    // return to A4. Without the flag it would be forgotten, as in
    // TypeChangeKeepsTheLowerValuesItOffers.
    EXPECT_EQ(page->GetCascade().keep, 1);
    EXPECT_EQ(page->GetCascade().remembered[ProductPageL::Page], "4");
    Choose(page->GetList(ProductPageL::Size), 1);
    EXPECT_EQ(page->GetList(ProductPageL::Page)->currentText(), "4 pages");

    // A hidden book type cannot be selected: the preset fails and the page falls back to its
    // start, with the prompt, a disabled size list, the default picture and the keep flag cleared.
    _tagFavorite gone{"gone", "OLD", "", "", "", "Old book", "", "", ""};
    EXPECT_FALSE(page->ApplyFavorite(gone));
    EXPECT_EQ(page->GetCascade().keep, 0);
    EXPECT_EQ(page->GetList(ProductPageL::BookType)->currentIndex(), 0);
    EXPECT_FALSE(page->GetList(ProductPageL::Size)->isEnabled());
    EXPECT_EQ(page->GetPicture().GetProductCode(), "default");
    EXPECT_FALSE(page->ApplySelvaroProduct(TQVXSelvaroProduct{1, "OLD", "B5", "", ""}));
}

} // namespace
