// The book template: the product's definition files turned into white bases,
// the page list and the PDF book's order form, option form and streams.

#include "project/CProjectTemplate.h"

#include "definitions/CQVXXmlLineObj.h"
#include "definitions/CQVXXmlRectObj.h"

#include "support/ProjectFixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Loads a small set of book definition files into a project template and checks what comes out:
// the page list, the white bases with their converted sizes, and the parts of the PDF order. Load
// hands the file names in definitionSet and the values of a product to SetBookSpec. A test that
// needs a changed file writes it to disk first, because the files are read at load time. WhiteBase
// looks into the loaded spec and so needs a Load that succeeded. Two tests leave the template out
// and use TQVXBookSpecData directly.
class BookTemplateTest : public ::testing::Test, public CProjectFixture {
protected:
    bool Load(const SBookProduct& product)
    {
        return m_template.SetBookSpec(definitionSet.folder, definitionSet.specFile, definitionSet.orderFormFile,
                                      definitionSet.optionFormFile, definitionSet.streamFormatFile, product.bookType,
                                      product.size, product.pageCount, product.finish, product.colorSpace);
    }

    // A name that the spec lacks makes at() throw, so a misspelt name fails the test. The
    // reference points into m_template and lasts no longer than its spec.
    const CPageWhiteBase& WhiteBase(const char* name) const
    {
        return *m_template.bookSpec.whiteBases.at(QString::fromLatin1(name));
    }

    CProjectTemplate m_template;
};

TEST_F(BookTemplateTest, LoadsTheProductsPagesAndItsPdfDefinitions)
{
    ASSERT_TRUE(Load(FourPageBook())) << m_template.lastErrorText.toStdString();
    const TQVXBookSpecData& spec = m_template.bookSpec;
    // Every white base of the file, whatever the product.
    EXPECT_EQ(spec.whiteBases.size(), 5u);
    // This counts entries of the page list, not printed pages: "Pages 1-2" is a single entry, so
    // "Page 3" stands at index 2 and "Page 4" at index 3.
    ASSERT_EQ(spec.GetPageCount(), 4);
    // Addresses are compared, not contents: a page refers to the white base held in the map and
    // has no copy of its own.
    EXPECT_EQ(spec.GetPageWhiteBase(0), &WhiteBase("cover"));
    EXPECT_EQ(spec.GetPageWhiteBase(1), &WhiteBase("spread"));
    EXPECT_EQ(spec.GetPageWhiteBase(3), &WhiteBase("inner"));
    EXPECT_EQ(spec.GetPageWhiteBase(4), nullptr);
    EXPECT_EQ(spec.pageNames, (QStringList{"Cover", "Pages 1-2", "Page 3", "Page 4"}));
    EXPECT_EQ(spec.pdfTitles.size(), 4);
    // The io file name, else the page name.
    EXPECT_EQ(spec.GetPageLabel(0), QStringLiteral("cover"));
    EXPECT_EQ(spec.GetPageLabel(1), QStringLiteral("Pages 1-2"));
    EXPECT_EQ(spec.GetPageName(-1), QString());
    EXPECT_EQ(spec.GetIoFileName(4), QString());
    ASSERT_EQ(spec.convertRules.size(), 1u);
    // The sizes of a rule are kept as one comma-separated string; loading does not split it.
    EXPECT_EQ(spec.convertRules[0]->size, QStringLiteral("A4,SQ"));
    // The largest page is the cover, and every white base knows it.
    EXPECT_DOUBLE_EQ(spec.largestPageWidth, WhiteBase("cover").pageWidth);
    EXPECT_DOUBLE_EQ(WhiteBase("inner").referenceWidth, spec.largestPageWidth);

    EXPECT_EQ(m_template.orderForm.name, QStringLiteral("order.pdf"));
    EXPECT_EQ(m_template.orderForm.fonts.size(), 1u);
    EXPECT_EQ(m_template.orderForm.streamOrders.size(), 1u);
    EXPECT_EQ(m_template.orderForm.fileStreams.size(), 2u);
    EXPECT_EQ(m_template.optionForm.controls.size(), 1u);
    EXPECT_EQ(m_template.streamFormats.streams.size(), 1u);
    EXPECT_EQ(m_template.size.value, QStringLiteral("A4"));
    EXPECT_EQ(m_template.colorSpace.filePath, QStringLiteral("color/Coated.icc"));
    EXPECT_EQ(m_template.formatVersion, 28);
}

TEST_F(BookTemplateTest, ABookNotOrderedAsPdfLoadsOnlyTheSpec)
{
    // With the order form gone, a load that tried to open it would fail, so success shows that
    // this product does not need the file.
    QFile::remove(definitionSet.PathOf(definitionSet.orderFormFile));
    ASSERT_TRUE(Load(FourPageBook(false))) << m_template.lastErrorText.toStdString();
    EXPECT_EQ(m_template.bookSpec.GetPageCount(), 4);
    EXPECT_TRUE(m_template.orderForm.fonts.empty());
    EXPECT_TRUE(m_template.optionForm.controls.empty());
    EXPECT_TRUE(m_template.streamFormats.streams.empty());
    EXPECT_EQ(m_template.bookType.pdfOutput, 0);
}

TEST_F(BookTemplateTest, AFailingFileGivesItsMessageAndNoValues)
{
    // "Cannot use" stands for a missing file or a wrong checksum, "Cannot read" for a file whose
    // checksum holds but whose XML does not parse.
    struct Case {
        const char* name;
        QString file;
        QByteArray bytes; // empty: the file is removed
        const char* message;
    };
    // The end tag is cut before the checksum is made, so the checksum matches and the failure
    // comes from the XML parser.
    QByteArray broken = MakeChecksummedXml(OrderFormFixtureXml().replace("</orderform>", ""));
    QByteArray tampered = MakeChecksummedXml(BookSpecFixtureXml());
    // Here the text changes after the checksum is made. The XML stays well formed and equally
    // long, so only the checksum can give it away.
    tampered.replace("Page 3", "Page 9");
    const Case cases[] = {
        {"missing spec", definitionSet.specFile, {}, "Cannot use bookspec.xml: "},
        {"spec with a bad checksum", definitionSet.specFile, tampered, "Cannot use bookspec.xml: "},
        {"order form missing", definitionSet.orderFormFile, {}, "Cannot use orderform.xml: "},
        {"order form not well formed", definitionSet.orderFormFile, broken, "Cannot read orderform.xml: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Writing the set anew undoes the damage of the case before. The cases took their file
        // names from the earlier set, so the new one has to use the same names.
        definitionSet = WriteBookDefinitionSet();
        if (c.bytes.isEmpty())
            QFile::remove(definitionSet.PathOf(c.file));
        else
            WriteFixtureFile(definitionSet.folder, c.file, c.bytes);
        CProjectTemplate fresh;
        EXPECT_FALSE(fresh.SetBookSpec(definitionSet.folder, definitionSet.specFile, definitionSet.orderFormFile,
                                       definitionSet.optionFormFile, definitionSet.streamFormatFile,
                                       FourPageBook().bookType, FourPageBook().size, FourPageBook().pageCount,
                                       FourPageBook().finish, FourPageBook().colorSpace));
        EXPECT_TRUE(fresh.lastErrorText.startsWith(QString::fromLatin1(c.message)))
            << fresh.lastErrorText.toStdString();
        // In the order form cases the spec itself is good, yet the size stays empty: it is not
        // kept unless the whole load succeeds.
        EXPECT_TRUE(fresh.size.value.isEmpty());
    }
}

TEST_F(BookTemplateTest, AnUndefinedWhiteBaseEndsThePageListButNotTheLoad)
{
    QByteArray spec = BookSpecFixtureXml();
    spec.replace(R"(<document file="inner" iofilename="p03")", R"(<document file="Inner" iofilename="p03")");
    WriteFixtureFile(definitionSet.folder, definitionSet.specFile, MakeChecksummedXml(spec));

    TQVXBookSpecData data;
    ASSERT_TRUE(data.Load(definitionSet.folder, definitionSet.specFile, "PHOTO", "A4", "4", "matte"));
    // White-base names are matched exactly.
    EXPECT_EQ(data.GetPageCount(), 2);
    // The page list stops before the third page, giving 2, while the name lists keep 4 entries. A
    // loop over pages has to be bounded by GetPageCount, not by the length of a name list.
    EXPECT_EQ(data.pageNames.size(), 4);
    EXPECT_EQ(data.ioFileNames.size(), 4);
    // Load has returned true, so a text here is no sign of a failed load.
    EXPECT_EQ(data.errorText, QStringLiteral("The page shape Inner is not defined."));

    // A product no page set takes fails the parse.
    TQVXBookSpecData other;
    EXPECT_FALSE(other.Load(definitionSet.folder, definitionSet.specFile, "PHOTO", "A5", "4", "matte"));
    EXPECT_TRUE(other.errorText.startsWith(QStringLiteral("Cannot read bookspec.xml: ")));
}

TEST_F(BookTemplateTest, WhiteBasesAreInThousandthsOfAMillimetre)
{
    ASSERT_TRUE(Load(FourPageBook()));
    // One pixel at 300 dpi is 25400 / 300 = 84.667 units. The page width and the finish area keep
    // the fraction, while the layout boxes come out whole.
    const CPageWhiteBase& inner = WhiteBase("inner");
    // 2480 px at 300 dpi.
    EXPECT_NEAR(inner.pageWidth, 209973.333, 0.001);
    EXPECT_EQ(inner.layoutBoxLimits.right, 209973);
    EXPECT_EQ(inner.layoutBoxArea.left, 4995); // 59 px = 4995.33
    EXPECT_EQ(inner.dpi, 300);
    // The origin stays in pixels, unlike the box area above, where the same 59 pixels became 4995.
    EXPECT_EQ(inner.originX, 59);
    EXPECT_NEAR(inner.finishArea.right, 2421 * 25400.0 / 300, 1e-6);
    // The PDF page stays in pixels.
    EXPECT_EQ(inner.pdfPageRect, CKD_RectW(0, 0, 2480, 3508));
    EXPECT_EQ(inner.displayName, QStringLiteral("Page"));
    EXPECT_EQ(inner.filePath, QStringLiteral("inner.xml"));

    const CPageWhiteBase& cover = WhiteBase("cover");
    ASSERT_EQ(cover.outlineShapes.size(), 1u);
    // The cast is unchecked, so the first outline shape in the fixture has to be a line.
    const auto& line = static_cast<const CQVXXmlLineObj&>(*cover.outlineShapes[0]);
    EXPECT_EQ(line.start.x, 220133); // 2600 px
    ASSERT_EQ(cover.pdfShapes.size(), 1u);
    EXPECT_EQ(static_cast<const CQVXXmlRectObj&>(*cover.pdfShapes[0]).rect.right, 118);
    EXPECT_EQ(cover.proofAreas.size(), 2u);

    const CPageWhiteBase& spread = WhiteBase("spread");
    ASSERT_EQ(spread.boxAreas.size(), 1u);
    EXPECT_EQ(spread.boxAreas[0]->offsets.value(QStringLiteral("left")).rect.left, 25400);
    ASSERT_EQ(spread.hGuideStops.size(), 1u);
    EXPECT_NEAR(spread.hGuideStops[0], 1754 * 25400.0 / 300, 1e-6);
    EXPECT_TRUE(spread.AcceptsId(QStringLiteral("PHOTO")));
    EXPECT_FALSE(spread.AcceptsId(QStringLiteral("other")));
    EXPECT_TRUE(spread.IdAtEquals(QStringLiteral("Photo"), 0));
    EXPECT_FALSE(spread.IdAtEquals(QStringLiteral("photo"), 1));
    EXPECT_TRUE(spread.MatchesLayoutId(QStringLiteral("SPREAD-layout")));
    EXPECT_TRUE(spread.MatchesGuideLineType(QStringLiteral("spread-layout")));
    EXPECT_FALSE(inner.MatchesGuideLineType(QStringLiteral("spread-layout")));
}

TEST_F(BookTemplateTest, ColourSpaceProfilesStayBelowTheDataRoot)
{
    ASSERT_TRUE(Load(FourPageBook()));
    const QString root = GetAppFolderPath(APPFOLDER_DATA_ROOT);
    struct Case {
        const char* relative;
        // An empty string stands for a path that was refused; QString compares null and empty
        // strings as equal.
        QString expected;
    };
    // An empty request falls back to the profile of the loaded product, and a leading slash still
    // means below the root. In the last case "color/.." is back at the root and the next ".."
    // leaves it, so it matters where the path ends up, not how it begins.
    const Case cases[] = {
        {"", root + "/color/Coated.icc"},
        {"color\\Uncoated.icc", root + "/color/Uncoated.icc"},
        {"/color/Other.icc", root + "/color/Other.icc"},
        {"../outside.icc", QString()},
        {"color/../../outside.icc", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relative);
        EXPECT_EQ(m_template.GetColorSpaceProfilePath(QString::fromLatin1(c.relative)), c.expected);
    }
}

TEST_F(BookTemplateTest, PageLabelsAreFileNameParts)
{
    TQVXBookSpecData data;
    // The fifth name holds a tab character followed by "here". Names made only of dots would mean
    // a folder, so their dots are replaced, while the dot in "plain.x" stays.
    const QStringList names{"a/b", "c\\d", "..", ".", "tab\there", "plain.x"};
    for (const QString& name : names) {
        // Both lists grow together so that an index fits both; the empty io name makes the label
        // come from the page name.
        data.pageNames << name;
        data.ioFileNames << QString();
    }
    const QStringList expected{"a_b", "c_d", "__", "_", "tab_here", "plain.x"};
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(data.GetPageLabel(i), expected[i]) << i;
}

} // namespace
