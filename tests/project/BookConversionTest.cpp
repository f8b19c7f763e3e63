// Conversion of pages between books: the list test, which rule decides,
// the white-base rule table, the rebuilding of a page from a source state and
// the page-template fit check.

#include "project/BookConversion.h"
#include "project/CProject.h"
#include "project/PageDataSource.h"

#include "definitions/CQVXXmlBookIndex.h"
#include "definitions/TQVXBookSpecKey.h"
#include "foundation/AppFolders.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/CQVX_LayerObject_Text.h"
#include "shared/NumericUtils.h"

#include "support/FakePageTemplateListing.h"
#include "support/ProjectFixture.h"
#include "support/TestFiles.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Builds a rule that says which books it applies to. The four arguments are comma lists in the
// form MatchConvertList takes; the name mappings are added afterwards with AddRule where a test
// needs them.
std::unique_ptr<CQVXXmlConvert> Rule(const char* bookType, const char* size, const char* page, const char* finish)
{
    auto rule = std::make_unique<CQVXXmlConvert>();
    rule->booktype = QString::fromLatin1(bookType);
    rule->size = QString::fromLatin1(size);
    rule->page = QString::fromLatin1(page);
    rule->finish = QString::fromLatin1(finish);
    return rule;
}

TEST(BookConversionTest, ConvertListsMatchWithoutCase)
{
    // ALL is a wildcard only when it is the entire list. In "A4,ALL" it is an ordinary entry, so
    // "SQ" finds no match while the value "all" does. Empty entries between commas are passed
    // over, as in ",,A4,".
    const struct {
        const char* list;
        const char* value;
        bool expected;
    } cases[] = {
        {"ALL", "A4", true},      {"all", "anything", true}, {"A4,ALL", "SQ", false}, {"A4,ALL", "all", true},
        {"a4", "A4", true},       {"", "A4", false},         {",,A4,", "A4", true},   {"SQ,B5", "A4", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchConvertList(QString::fromLatin1(c.list), QString::fromLatin1(c.value)), c.expected)
            << c.list << " / " << c.value;
}

class BookConversionProjectTest : public CProjectTest {};

TEST_F(BookConversionProjectTest, TheFirstRuleForTheBookTypeDecides)
{
    TQVXBookSpecData source;
    EXPECT_EQ(project->CanConvertFrom(source, nullptr), 0) << "no rules";
    // The rule for another book type is skipped, and "photo" is taken for the project's type
    // despite its case. That rule's size list then decides alone: the wider PHOTO rule behind it
    // is not tried after a refusal.
    source.convertRules.push_back(Rule("NOVEL", "ALL", "ALL", "ALL"));
    source.convertRules.push_back(Rule("photo", "SQ", "ALL", "ALL"));
    source.convertRules.push_back(Rule("PHOTO", "ALL", "ALL", "ALL"));
    EXPECT_EQ(project->CanConvertFrom(source, nullptr), 0) << "the SQ rule decides";
    // Adding a4 to the list turns the answer to 1, so the project's size is A4 and sizes too are
    // compared without case.
    source.convertRules[1]->size = QStringLiteral("a4,sq");
    EXPECT_EQ(project->CanConvertFrom(source, nullptr), 1);
    source.convertRules[1]->finish = QString();
    EXPECT_EQ(project->CanConvertFrom(source, nullptr), 0) << "a list the project's value is not in";

    CFakePageTemplateListing stopped;
    // The finish list is opened again below, so the rules would allow the conversion; the listing
    // that asks to stop is what makes the answer 0.
    stopped.continuesLeft = 0;
    source.convertRules[1]->finish = QStringLiteral("ALL");
    EXPECT_EQ(project->CanConvertFrom(source, &stopped), 0);
}

TEST_F(BookConversionProjectTest, RuleTableTakesTheBookTypeExactly)
{
    // Unlike CanConvertFrom, which accepts "photo" for this project, BuildConvertRules compares
    // the book type with case. The mapping of inner to "lost" must therefore not reach the table.
    TQVXBookSpecData source;
    source.convertRules.push_back(Rule("photo", "ALL", "ALL", "ALL"));
    source.convertRules.back()->AddRule(QStringLiteral("inner"), QStringLiteral("lost"));
    source.convertRules.push_back(Rule("PHOTO", "ALL", "ALL", "ALL"));
    // Splits into one table entry per source name, with the empty name dropped: cover and back
    // come from this one call, and inner from the next makes three.
    source.convertRules.back()->AddRule(QStringLiteral("cover,,back"), QStringLiteral("front,rear"));
    source.convertRules.back()->AddRule(QStringLiteral("inner"), QStringLiteral("page"));
    project->BuildConvertRules(QStringLiteral("PHOTO"), source);
    ASSERT_EQ(project->conversionRules.size(), 3u);
    EXPECT_EQ(project->conversionRules[0].name, QStringLiteral("cover"));
    EXPECT_EQ(project->conversionRules[0].values, (QStringList{"front", "rear"}));
    EXPECT_EQ(project->conversionRules[1].name, QStringLiteral("back"));
    EXPECT_EQ(project->conversionRules[2].name, QStringLiteral("inner"));
    EXPECT_EQ(project->conversionRules[2].values, QStringList{"page"});
}

TEST_F(BookConversionProjectTest, RebuiltPageKeepsItsFixedContentFitsAndBindsGroups)
{
    // The page's own content: a template-fixed picture and text, a picture
    // and a text of the user's, and a line-like shape.
    ChangePage(2, [](CQVXLayerManager& state) {
        auto fixed = std::make_unique<CQVX_LayerObject_Box>();
        // A description of 1 marks the object as fixed by the template, and such pictures and
        // texts survive the rebuild. The picture and text without it are replaced by the source's
        // content.
        fixed->description = 1;
        fixed->rect = CKD_RectW(0, 0, 100, 100);
        state.AddObject(std::move(fixed));
        auto own = std::make_unique<CQVX_LayerObject_Box>();
        own->rect = CKD_RectW(0, 0, 200, 200);
        state.AddObject(std::move(own));
        auto fixedText = std::make_unique<CQVX_LayerObject_Text>();
        fixedText->description = 1;
        fixedText->text = QStringLiteral("fixed");
        state.AddObject(std::move(fixedText));
        auto ownText = std::make_unique<CQVX_LayerObject_Text>();
        ownText->text = QStringLiteral("mine");
        state.AddObject(std::move(ownText));
        // Neither a picture nor a text, so it stays on the page although it is not marked as
        // fixed.
        auto shape = std::make_unique<CQVX_LayerObject_Rectangle>();
        shape->rect = CKD_RectW(5, 5, 6, 6);
        state.AddObject(std::move(shape));
    });

    // The source: a page on the cover, objects written 0 (rectangle over the
    // finish area), 1 (text), 2 (rectangle); group "0,2".
    const CPageWhiteBase* cover = project->bookSpec.GetPageWhiteBase(0);
    const CPageWhiteBase* inner = project->bookSpec.GetPageWhiteBase(2);
    CQVXLayerManager source;
    // The source state takes the cover's white base and its size rounded to whole units, so that
    // its objects are measured against the cover's finish area when they are fitted to the inner
    // page.
    source.SetPageSpec(cover);
    source.internalSize.width = RoundToInt(cover->pageWidth);
    source.internalSize.height = RoundToInt(cover->pageHeight);
    source.ResizePage(RoundToInt(cover->pageWidth), RoundToInt(cover->pageHeight), false, cover->dpi);
    // Covers the cover's finish area exactly, so its place after the rebuild shows directly how
    // one finish area was mapped onto the other.
    auto whole = std::make_unique<CQVX_LayerObject_Rectangle>();
    whole->rect = cover->finishArea;
    source.AddObject(std::move(whole));
    auto text = std::make_unique<CQVX_LayerObject_Text>();
    text->text = QStringLiteral("theirs");
    text->rect = CKD_RectW(1000, 1000, 3000, 2000);
    source.AddObject(std::move(text));
    auto small = std::make_unique<CQVX_LayerObject_Rectangle>();
    small->rect = CKD_RectW(2000, 2000, 3000, 3000);
    source.AddObject(std::move(small));
    TQVXPageDataGroups groups;
    // Object number 9 has no position here. The first group must drop it and keep its two other
    // members; the second names nothing else and must vanish.
    groups.positions = {{0, 0}, {2, 1}, {1, 2}};
    groups.groups.push_back(TQVXGroup{12.5, QStringLiteral("0,2,9"), 1, 2, 3, 4});
    groups.groups.push_back(TQVXGroup{0, QStringLiteral("9"), 0, 0, 0, 0});

    // Page 2 is an inner page, so a target named "cover" is turned down with 0. The same source
    // and groups are used again in the next call, which has to succeed.
    EXPECT_EQ(project->RebuildPageOnWhiteBase(&source, QStringLiteral("cover"), 2, groups), 0) << "another white base";
    ASSERT_EQ(project->RebuildPageOnWhiteBase(&source, QStringLiteral("inner"), 2, groups), 1);
    const CQVXLayerManager* page = project->GetCurrentState(2);
    QStringList texts;
    int boxes = 0;
    int rectangles = 0;
    // Counts by kind, because the rebuilt page mixes objects it kept with those taken over from
    // the source.
    for (int i = 0; i < page->GetObjectCount(); ++i) {
        const CKD_LayerObjBase* object = page->GetObjectAt(i);
        if (const auto* t = dynamic_cast<const CQVX_LayerObject_Text*>(object))
            texts << t->text;
        boxes += object->typeCode == LAYEROBJ_PICTURE ? 1 : 0;
        rectangles += object->typeCode == LAYEROBJ_RECTANGLE ? 1 : 0;
    }
    EXPECT_EQ(boxes, 1) << "only the template-fixed picture stays";
    // Kept objects come before the source's in the page's order, and the user's "mine" is gone.
    EXPECT_EQ(texts, (QStringList{"fixed", "theirs"}));
    // The page's own shape plus the two rectangles of the source.
    EXPECT_EQ(rectangles, 3);

    // Finish area onto finish area, centred.
    ASSERT_EQ(page->GetGroupCount(), 1) << "a group naming no object is not made";
    const CQVXGroupObject* group = page->GetGroupAt(0);
    EXPECT_EQ(group->angle, 12.5);
    ASSERT_EQ(group->members.size(), 2u);
    // The first member is the rectangle that covered the cover's finish area. The tolerance of 2
    // units in the checks below leaves room for rounding.
    const CKD_RectW fitted = group->members[0]->rect;
    const CKD_RectW& finish = inner->finishArea;
    EXPECT_NEAR((fitted.left + fitted.right) / 2, (finish.left + finish.right) / 2, 2.0);
    EXPECT_NEAR((fitted.top + fitted.bottom) / 2, (finish.top + finish.bottom) / 2, 2.0);
    EXPECT_GE(fitted.left, finish.left - 2.0);
    EXPECT_LE(fitted.right, finish.right + 2.0);
    // Proportions are kept, so it is enough that one dimension fills the target area; the other
    // may fall short where the two areas differ in shape.
    EXPECT_TRUE(std::abs(fitted.Width() - finish.Width()) < 2.0 || std::abs(fitted.Height() - finish.Height()) < 2.0);
    EXPECT_LT(group->members[1]->rect.Width(), fitted.Width() / 2) << "the small rectangle, not a kept object";
}

// The fit check against template books whose definition carries the given
// conversions.
class PageTemplateFitTest : public CProjectTest {
protected:
    // Writes a complete template book to disk, with its own definition and index, and asks the
    // project whether a template on the given white base suits the shown page. converts replaces
    // the conversions of the standard definition; continues limits how long the listing lets the
    // check run, and the default of -1 does not stop the cases that expect a fit. It also checks
    // on each call that the project's own state is untouched.
    bool Fits(const QByteArray& converts, const char* templateWhiteBase, int shownPage, int continues = -1)
    {
        QByteArray spec = BookSpecFixtureXml();
        const qsizetype from = spec.indexOf(" <converts");
        // The search text lacks the line break but the length added includes it, 12 bytes in all,
        // so the old block goes together with its line end and the new one brings its own.
        const qsizetype to = spec.indexOf("</converts>") + qsizetype(strlen("</converts>\n"));
        spec.replace(from, to - from, " <converts booktype=\"PHOTO\" size=\"A4\">\n" + converts + " </converts>\n");
        const QString root = GetAppFolderPath(APPFOLDER_DATA_ROOT) + u'/';
        // A new folder for each call keeps one case from reading the definition or index of
        // another.
        const QString folder = QStringLiteral("fit%1").arg(++m_count);
        // The checksum is made after the conversions are exchanged, so that it belongs to the text
        // actually written.
        WriteFixtureFile(root, folder + QStringLiteral("/bookspec.xml"), MakeChecksummedXml(spec));
        // Offers exactly the one product that the key below names. Only the definition comes from
        // this call's folder; the remaining paths point to the fixture's common files.
        const QByteArray index = R"(<bookindex checksum="">
 <booktype><booktype-item val="PHOTO">Photo</booktype-item></booktype>
 <size><size-set booktype="PHOTO"><size-item val="A4">A4</size-item></size-set></size>
 <page><page-set><page-item val="4">4</page-item></page-set></page>
 <finish><finish-set><finish-item val="matte">Matte</finish-item></finish-set></finish>
 <colorspace><colorspace-set><colorspace-item val="cmyk" filepath="color/Coated.icc">CMYK</colorspace-item></colorspace-set></colorspace>
 <spec filepath=")" + folder.toUtf8() + R"(/bookspec.xml"/>
 <orderform filepath="products/photo/orderform.xml"/>
 <ui filepath="products/photo/ui.xml"/>
 <xmlfmt filepath="products/photo/xmlfmt.xml"/>
</bookindex>
)";
        const QString indexPath = WriteFixtureFile(root, folder + QStringLiteral("/index.xml"), MakeChecksummedXml(index));
        CQVXXmlBookIndex bookIndex;
        EXPECT_EQ(bookIndex.Load(indexPath), 0u);
        // The listing is shared by all calls in a test, so both values are set anew each time and
        // a count used up earlier does not carry over.
        listing.shownPage = shownPage;
        listing.continuesLeft = continues;
        const TQVXBookSpecKey key{QString(), QStringLiteral("PHOTO"), QStringLiteral("A4"), QStringLiteral("4"),
                                  QStringLiteral("matte"), QStringLiteral("cmyk")};
        // The check has to work with the template book's colour space and rules, but must not
        // leave them in the project, where a later conversion would find them.
        const QString before = project->sourceColorSpaceFile;
        const BOOL fits = project->CheckPageTemplateFits(key, QString::fromLatin1(templateWhiteBase), bookIndex, &listing);
        EXPECT_EQ(project->sourceColorSpaceFile, before) << "the check keeps its own colour-space text";
        EXPECT_TRUE(project->conversionRules.empty()) << "and its own rule table";
        return fits != 0;
    }

    CFakePageTemplateListing listing;
    int m_count = 0;
};

// Allows one direction only: content made for an inner page may go onto a cover.
const QByteArray kInnerToCover =
    R"(  <conv booktype="PHOTO" size="ALL" page="ALL" finish="ALL"><conv-rule from="inner" to="cover"/></conv>
)";

TEST_F(PageTemplateFitTest, EdgeCases)
{
    // Page 0 cover, 1 spread, 2 and 3 inner.
    EXPECT_TRUE(Fits(kInnerToCover, "inner", 2)) << "its own name fits whatever its rules say";
    EXPECT_TRUE(Fits(kInnerToCover, "inner", 0)) << "the rule's name";
    // The rule is not read backwards, and cover has no entry of its own that leads to inner.
    EXPECT_FALSE(Fits(kInnerToCover, "cover", 2));
    EXPECT_TRUE(Fits(kInnerToCover, "spread", 1)) << "spread onto spread";
    EXPECT_FALSE(Fits(kInnerToCover, "spread", 2));
    // The names are equal here, yet the answer is no: a rule for the book type must be found
    // before names are compared.
    EXPECT_FALSE(Fits(R"(  <conv booktype="NOVEL" size="ALL" page="ALL" finish="ALL"><conv-rule from="inner" to="inner"/></conv>
)", "inner", 2)) << "no rule for the book's type";
    EXPECT_FALSE(Fits(kInnerToCover, "nowhere", 2)) << "a white base its own book lacks";
    EXPECT_FALSE(Fits(kInnerToCover, "inner", -1)) << "no page shown";
    EXPECT_FALSE(Fits(kInnerToCover, "inner", 2, 0)) << "a stopped listing";
    // The same template and page fit above when the listing is not limited, so the refusal comes
    // from running out after a few steps.
    EXPECT_FALSE(Fits(kInnerToCover, "inner", 0, 3)) << "stopped while walking";
}

// A null listing is answered with 0, even with a blank key and an index that was not loaded.
TEST_F(PageTemplateFitTest, WithoutAListingNothingFits)
{
    CQVXXmlBookIndex index;
    EXPECT_EQ(project->CheckPageTemplateFits(TQVXBookSpecKey{}, QStringLiteral("inner"), index, nullptr), 0);
}

} // namespace
