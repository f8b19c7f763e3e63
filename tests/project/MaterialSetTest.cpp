// The material sets (sloppy borders, masks, organizer thumbnails), the
// organizer entries of a page and the page ids of the .idset files.

#include "foundation/SaveStyle.h"
#include "project/CProject.h"
#include "project/PageXmlFormat.h"

#include "definitions/XmlChecksum.h"
#include "foundation/AppFolders.h"
#include "foundation/CQVXOrgThumbnailData.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "shared/LayerColor.h"
#include "shared/XmlLoaders.h"

#include "support/IccProfileFixture.h"
#include "support/PageXmlDocument.h"
#include "support/ProjectFixture.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Builds a project's materials and pages by hand and checks the XML made from them. AddMaterial
// puts an entry in one of the project's lists, UseMaterial makes a page refer to it, and the Build
// and Format calls then derive indices, names and colours from both. A material that no page uses
// is left out by a container build, so most tests need both steps.
class MaterialSetTest : public CProjectTest {
protected:
    void SetUp() override
    {
        // This override replaces the base version, so the project is only prepared if that is
        // called here.
        CProjectTest::SetUp();
        staging = FixturePath(QStringLiteral("stage"));
    }

    // A material whose file is written below the folder (or left missing).
    CQVXDecoration* AddMaterial(std::vector<std::unique_ptr<CQVXDecoration>>& list, int kind, const QString& name,
                                bool exists = true, int templateFlag = 0, COLORREF colour = 0)
    {
        // The list owns the material and the returned pointer is borrowed. It survives growth of
        // the vector, which moves only the owning pointers, but not a container build that prunes
        // the material.
        auto material = std::make_unique<CQVXDecoration>();
        material->kind = kind;
        material->name = QStringLiteral("/materials/") + name;
        // The file's content is its own name, so a test can tell from the bytes alone which
        // material was embedded or copied.
        material->filePath = exists ? WriteFixtureFile(QStringLiteral("work/") + name, name.toUtf8())
                                    : FixturePath(QStringLiteral("work/") + name);
        material->templateFlag = templateFlag;
        material->colour = colour;
        list.push_back(std::move(material));
        return list.back().get();
    }

    // Puts an image box with the material's frame on the page.
    void UseMaterial(int page, const CQVXDecoration& material, COLORREF ownColour = 0)
    {
        // Path and name are both taken from the material so that the box can be traced back to it.
        // Only a sloppy border carries a colour of its own; for a mask the argument is dropped and
        // 0 is stored.
        ChangePage(page, [&](CQVXLayerManager& state) {
            auto box = std::make_unique<CQVX_LayerObject_Box>();
            box->rect = CKD_RectW(0, 0, 1000, 1000);
            box->frameKind = material.kind == DECORATION_SLOPPYBORDER ? FRAMEKIND_SLOPPYBORDER : FRAMEKIND_MASK;
            box->framePath = material.filePath;
            box->frameName = material.name;
            box->frameColor = material.kind == DECORATION_SLOPPYBORDER ? ownColour : 0;
            state.AddObject(std::move(box));
        });
    }

    // Checks the checksum and the XML syntax separately, since a correct checksum says nothing
    // about whether the text parses. The handler accepts any document, so only loading can fail.
    static void ExpectVerifies(const QString& document)
    {
        const QString path = FixturePath(QStringLiteral("set.xml"));
        ASSERT_TRUE(WriteTestFile(path, document.toUtf8()));
        EXPECT_TRUE(VerifyFileChecksum(path));
        EXPECT_EQ(LoadXmlDomFile(path, [](CXmlDocument&) { return HRESULT(0); }), 0u);
    }

    // Returns one value for each data element that has the attribute, in document order. An empty
    // value still counts as an entry, which keeps positions aligned with the materials when the
    // list is joined.
    static QStringList Attribute(const QString& document, const QString& name)
    {
        // Excluding the closing bracket keeps a match within one tag, so an attribute missing from
        // one element is not taken from the next.
        const QRegularExpression pattern(QStringLiteral("<data [^>]*") + name + QStringLiteral("=\"([^\"]*)\""));
        QStringList values;
        for (auto it = pattern.globalMatch(document); it.hasNext();)
            values.append(it.next().captured(1));
        return values;
    }

    // Folder that receives the copied material files. Tests that run several cases delete it in
    // between, so that a file left by one case cannot satisfy the next.
    QString staging;
};

// Without materials the root element is still written with its opening and closing tags, and it
// needs a valid checksum like a filled one.
TEST_F(MaterialSetTest, AnEmptyMaskSetVerifies)
{
    const QString document = project->BuildMaskSetXml(PAGEXML_CONTAINER, staging, QStringLiteral("Book"));
    EXPECT_TRUE(document.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<mask-set checksum=\"")));
    EXPECT_TRUE(document.endsWith(QStringLiteral("\">\n</mask-set>\n")));
    ExpectVerifies(document);
    const QString thumbnails = project->BuildOrganizerThumbnailSetXml(1);
    EXPECT_TRUE(thumbnails.endsWith(QStringLiteral("\">\n</organizer-thumbnail-set>\n")));
    ExpectVerifies(thumbnails);
}

// Indices count only the materials that are written. The set and the page XML must skip the
// missing file in the same way, or the page would refer to an entry that is not there.
TEST_F(MaterialSetTest, AMissingFirstMaterialLeavesIndexZeroToTheSecond)
{
    project->saveStyle = QVXSAVESTYLE_INSIDE;
    AddMaterial(project->masks, DECORATION_MASK, QStringLiteral("gone.png"), false);
    CQVXDecoration* second = AddMaterial(project->masks, DECORATION_MASK, QStringLiteral("oval.png"));
    UseMaterial(1, *second);
    const QString document = project->BuildMaskSetXml(PAGEXML_WORKCOPY, QString(), QString());
    // In this mode a non-template material has empty format and name, and its value is the path of
    // the file itself.
    EXPECT_TRUE(document.contains(QStringLiteral("  <mask index=\"0\">\n    <data format-type=\"\" name=\"\" value=\"")
                                  + second->filePath));
    EXPECT_EQ(document.count(QStringLiteral("<mask index=")), 1);
    ExpectVerifies(document);
    EXPECT_EQ(project->masks.size(), 2u); // the working copy does not prune

    // The caller owns the state that GetCurrent returns, so it goes straight into a unique_ptr.
    auto state = std::unique_ptr<CKD_LayerManager>(project->GetPageHistory(1)->GetCurrent(false));
    CPageXmlBody body;
    ASSERT_TRUE(project->WriteObjectElements(body.Context(), body.Device(), *static_cast<CQVXLayerManager*>(state.get()),
                                             PAGEXML_WORKCOPY, QString(), QString(), QString(), -1, 0));
    // The mask is second in the list but has index 0 here too, the same number that the set gave
    // it above.
    EXPECT_TRUE(QString::fromUtf8(body.Device().data())
                    .contains(QStringLiteral("  <mask index=\"0\" original-path=\"/materials/oval.png\"/>\n")));
}

// In a container, templates and other materials are numbered separately; in the working copy the
// number is the position in the whole list. The order t1, a, t2, b makes the two ways of counting
// give different names.
TEST_F(MaterialSetTest, TemplateMaterialsHaveTheirOwnCountButNotInTheWorkingCopy)
{
    CQVXDecoration* materials[] = {
        AddMaterial(project->masks, DECORATION_MASK, QStringLiteral("t1.png"), true, 1),
        AddMaterial(project->masks, DECORATION_MASK, QStringLiteral("a.png")),
        AddMaterial(project->masks, DECORATION_MASK, QStringLiteral("t2.png"), true, 1),
        AddMaterial(project->masks, DECORATION_MASK, QStringLiteral("b.png")),
    };
    // All four are used, in list order, because a container build drops unused materials and sorts
    // by use, and the later cases run on the same list.
    for (CQVXDecoration* material : materials)
        UseMaterial(0, *material);
    const struct {
        int style;
        int mode;
        const char* names;
        const char* formats;
        const char* templates;
    } cases[] = {
        {1, PAGEXML_CONTAINER, "Temp_Mask-1.png|Mask-1.png|Temp_Mask-2.png|Mask-2.png", "base64|base64|base64|base64",
         "true|false|true|false"},
        {2, PAGEXML_CONTAINER, "Temp_Mask-1.png|Mask-1.png|Temp_Mask-2.png|Mask-2.png",
         "base64|filepath|base64|filepath", "true|false|true|false"},
        {1, PAGEXML_WORKCOPY, "Mask-1.png||Mask-3.png|", "base64||base64|", "true|false|true|false"},
        {5, PAGEXML_CONTAINER, "Temp_Mask-1.png|Temp_Mask-2.png|Temp_Mask-3.png|Temp_Mask-4.png",
         "base64|base64|base64|base64", "true|true|true|true"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names);
        // Deleted before each case, so what is left after the loop comes from the last one alone,
        // and that one embeds everything.
        QDir(staging).removeRecursively();
        project->saveStyle = c.style;
        const QString document = project->BuildMaskSetXml(c.mode, staging, QStringLiteral("Book"));
        EXPECT_EQ(Attribute(document, QStringLiteral("name")).join(QLatin1Char('|')).toStdString(), c.names);
        EXPECT_EQ(Attribute(document, QStringLiteral("format-type")).join(QLatin1Char('|')).toStdString(), c.formats);
        EXPECT_EQ(Attribute(document, QStringLiteral("template")).join(QLatin1Char('|')).toStdString(), c.templates);
        ExpectVerifies(document);
    }
    // Only the copies of the non-template materials are staged.
    EXPECT_FALSE(QFile::exists(QDir(staging).filePath(QStringLiteral("Book/Mask/Mask-1.png"))));
    project->saveStyle = QVXSAVESTYLE_COPIED;
    project->BuildMaskSetXml(PAGEXML_CONTAINER, staging, QStringLiteral("Book"));
    // b.png is the fourth material but the second that is not a template, so it becomes Mask-2. A
    // Mask-3 would mean that the templates had been counted too.
    EXPECT_EQ(ReadTestFile(QDir(staging).filePath(QStringLiteral("Book/Mask/Mask-2.png"))), QByteArray("b.png"));
    EXPECT_FALSE(QFile::exists(QDir(staging).filePath(QStringLiteral("Book/Mask/Mask-3.png"))));
}

// A container build rewrites the project's own list: unused materials go, and the rest are ordered
// by the first page that uses them. The working copy leaves the list as it is.
TEST_F(MaterialSetTest, TheContainerPrunesAndTheWorkingCopyKeepsTheListOrder)
{
    project->saveStyle = QVXSAVESTYLE_INSIDE;
    CQVXDecoration* unused = AddMaterial(project->masks, DECORATION_MASK, QStringLiteral("unused.png"));
    CQVXDecoration* late = AddMaterial(project->masks, DECORATION_MASK, QStringLiteral("late.png"));
    CQVXDecoration* early = AddMaterial(project->masks, DECORATION_MASK, QStringLiteral("early.png"));
    UseMaterial(0, *early);
    UseMaterial(3, *late);
    (void)unused;
    // Has to come before the container build, which removes the unused mask that this comparison
    // looks for.
    const QString workCopy = project->BuildMaskSetXml(PAGEXML_WORKCOPY, QString(), QString());
    EXPECT_LT(workCopy.indexOf(QStringLiteral("unused.png")), workCopy.indexOf(QStringLiteral("late.png")));
    EXPECT_LT(workCopy.indexOf(QStringLiteral("late.png")), workCopy.indexOf(QStringLiteral("early.png")));
    const QString container = project->BuildMaskSetXml(PAGEXML_CONTAINER, staging, QStringLiteral("Book"));
    EXPECT_EQ(container.count(QStringLiteral("<mask index=")), 2);
    ASSERT_EQ(project->masks.size(), 2u);
    // early was added last but is used on page 0, before late on page 3, so it moves to the front.
    EXPECT_EQ(project->masks[0]->filePath, early->filePath);
}

// The index in a page's entry is the position in the whole project, not on the page. Page 2 uses
// one border, the project's second, and so writes index 1.
TEST_F(MaterialSetTest, PageEntriesCarryProjectWideIndices)
{
    project->saveStyle = QVXSAVESTYLE_INSIDE;
    CQVXDecoration* first = AddMaterial(project->sloppyBorders, DECORATION_SLOPPYBORDER, QStringLiteral("w1.png"),
                                        true, 0, 0x00112233);
    CQVXDecoration* second = AddMaterial(project->sloppyBorders, DECORATION_SLOPPYBORDER, QStringLiteral("w2.png"),
                                         true, 1, 0x00445566);
    UseMaterial(0, *first, 0x00112233);
    // Only the low 24 bits count when the colour is matched, so the FF in the top byte does not
    // keep the box from finding its border.
    UseMaterial(2, *second, 0xFF445566);
    auto state = std::unique_ptr<CKD_LayerManager>(project->GetPageHistory(2)->GetCurrent(false));
    QString entries;
    ASSERT_TRUE(project->FormatPageSloppyBorders(staging, QStringLiteral("/books"),
                                                 *static_cast<CQVXLayerManager*>(state.get()), QStringLiteral("Book"),
                                                 entries));
    // A COLORREF has red in its lowest byte, so 0x00445566 is written as 665544. The border is the
    // first template, hence Temp_Slopy-1 despite index 1, and dzIucG5n is base64 for its content,
    // w2.png.
    EXPECT_TRUE(entries.startsWith(QStringLiteral("      <sloppy-border index=\"1\" color=\"665544\">\n"
                                                  "        <data format-type=\"base64\" name=\"Temp_Slopy-1.png\" "
                                                  "value=\"\" template=\"true\" split-count=\"1\">\n"
                                                  "          <value_1>dzIucG5n</value_1>\n        </data>\n"
                                                  "      </sloppy-border>\n")))
        << entries.toStdString();
    EXPECT_EQ(entries.count(QStringLiteral("<sloppy-border ")), 1);
}

TEST_F(MaterialSetTest, ABorderTakesTheColourOfTheFirstMatchingPage)
{
    // Without colour management a box matches by its own colour's RGB; the
    // set writes that colour, and the material's own when no box matches.
    project->saveStyle = QVXSAVESTYLE_INSIDE;
    CQVXDecoration* used = AddMaterial(project->sloppyBorders, DECORATION_SLOPPYBORDER, QStringLiteral("w.png"), true,
                                       0, 0x00ABCDEF);
    CQVXDecoration* other = AddMaterial(project->sloppyBorders, DECORATION_SLOPPYBORDER, QStringLiteral("v.png"), true,
                                        0, 0x00010203);
    // The top byte 7F differs from the material's 00 but is left out of the comparison, so this
    // box still matches.
    UseMaterial(1, *used, 0x7FABCDEF);
    const QString document = project->BuildSloppyBorderSetXml(PAGEXML_WORKCOPY, QString(), QString());
    EXPECT_TRUE(document.contains(QStringLiteral("<sloppy-border index=\"0\" color=\"EFCDAB\">")));
    // No box uses the second border, so its own 0x00010203 is written, with red first, as 030201.
    EXPECT_TRUE(document.contains(QStringLiteral("<sloppy-border index=\"1\" color=\"030201\">")));
    (void)other;
    ExpectVerifies(document);
}

// Two boxes can match one border with different colours of their own once colour management maps
// both to the same result. The test then shows which of the two is written.
TEST_F(MaterialSetTest, TheHigherBoxOfTheFirstMatchingPageGivesTheColour)
{
    // From a wide-gamut book to the sRGB display, saturated reds beyond
    // sRGB all become the same managed red.
    const QString wide = FixturePath(QStringLiteral("wide.icc"));
    const QString srgb = FixturePath(QStringLiteral("srgb.icc"));
    ASSERT_TRUE(WriteWideRgbProfile(wide));
    ASSERT_TRUE(WriteSrgbProfile(srgb));
    // The project and the probe below need the same pair of profiles, or the colours found by the
    // probe would not coincide in the project.
    model.colorSpaceProfile = wide;
    model.srgbProfile = srgb;
    CQVXLayerManager probe;
    probe.SetColorProfiles(true, wide, srgb);
    COLORREF lower = 0;
    COLORREF higher = 0;
    // Goes down from full red until another red converts to the same managed colour. 0xFF itself
    // is passed over because it trivially equals itself, and finding a partner ends the loop.
    for (COLORREF red = 0xFF; red > 0xC0 && !higher; --red) {
        if (GetColorRgb(probe.ConvertColor(0xFF0000FFu)) == GetColorRgb(probe.ConvertColor(0xFF000000u | red))
            && red != 0xFF) {
            lower = 0x000000FFu;
            higher = red;
        }
    }
    // If the profiles mapped every red to a different colour, the two boxes could not both match
    // and the rest of the test would have no meaning.
    ASSERT_NE(higher, 0u) << "no two reds share a managed colour";
    const COLORREF managed = GetColorRgb(probe.ConvertColor(0xFF0000FFu));

    project->saveStyle = QVXSAVESTYLE_INSIDE;
    CQVXDecoration* border =
        AddMaterial(project->sloppyBorders, DECORATION_SLOPPYBORDER, QStringLiteral("w.png"), true, 0, managed);
    // The border holds the managed colour, which both boxes on page 1 convert to. The second one
    // added is expected to win, and the box on page 2 must not replace it.
    UseMaterial(1, *border, lower);
    UseMaterial(1, *border, higher);
    UseMaterial(2, *border, lower);
    const QString document = project->BuildSloppyBorderSetXml(PAGEXML_WORKCOPY, QString(), QString());
    // The colour written is the box's own one before conversion, not the managed colour that was
    // used for matching.
    EXPECT_TRUE(document.contains(QStringLiteral("<sloppy-border index=\"0\" color=\"%1\">").arg(XmlColor(higher))))
        << document.toStdString();
}

// Covers finding an organizer picture on a page and writing the page's entries in each save style.
// Copy and original have different contents, so the output shows which one was used.
TEST_F(MaterialSetTest, OrganizerEntriesByStyle)
{
    const QString cache = GetAppFolderPath(APPFOLDER_CACHE);
    const QString copy = WriteFixtureFile(cache, QStringLiteral("org/a.jpg"), QByteArray("abc"));
    const QString original = WriteFixtureFile(QStringLiteral("photos/a.jpg"), QByteArray("original"));
    auto add = [&](const QString& path, const QString& workingCopy, double rotation) {
        auto item = std::make_shared<CQVXOrgThumbnailData>();
        item->m_path = path;
        item->m_workingCopy = workingCopy;
        item->m_rotation = rotation;
        project->pageOrganizerLists[2]->Add(item);
    };
    add(QStringLiteral("/photos/other.jpg"), QString(), 0);
    // The rotation is cut to whole degrees, so 90.7 has to appear as 90 and not as 91.
    add(original, copy, 90.7);
    // Positions count from 1 and -1 means not found. The path must match in case, and the search
    // covers only the given page, so the same picture is not found on page 1.
    EXPECT_EQ(project->FindOrganizerEntry(original, 2), 2);
    EXPECT_EQ(project->FindOrganizerEntry(original.toUpper(), 2), -1);
    EXPECT_EQ(project->FindOrganizerEntry(QString(), 2), -1);
    EXPECT_EQ(project->FindOrganizerEntry(original, 1), -1);

    // Styles 1 and 4 embed the working copy; YWJj is base64 for abc. Styles 2 and 3 write a path
    // built from the page prefix p03, the position 2 and the file's extension. Style 3 has no
    // leading slash, repeats the path as the original path and stages the file without the Book
    // folder.
    const struct {
        int style;
        const char* second;
        const char* staged;
    } cases[] = {
        {1, "  <organizer index=\"2\" original-path=\"<orig>\" format-type=\"base64\" rotate=\"90\" split-count=\"1\">"
            "          <value_1>YWJj</value_1>\n  </organizer>\n", ""},
        {2, "  <organizer index=\"2\" original-path=\"<orig>\" format-type=\"filepath\" rotate=\"90\" split-count=\"1\">"
            "          <value_1>/Book/Picture/Organizer/p03-2.jpg</value_1>\n  </organizer>\n",
         "Book/Picture/Organizer/p03-2.jpg"},
        {3, "  <organizer index=\"2\" original-path=\"Book/Picture/Organizer/p03-2.jpg\" format-type=\"filepath\" "
            "rotate=\"90\" split-count=\"1\">          <value_1>Book/Picture/Organizer/p03-2.jpg</value_1>\n"
            "  </organizer>\n",
         "Picture/Organizer/p03-2.jpg"},
        {4, "  <organizer index=\"2\" original-path=\"<orig>\" format-type=\"base64\" rotate=\"90\" split-count=\"1\">"
            "          <value_1>YWJj</value_1>\n  </organizer>\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        QDir(staging).removeRecursively();
        project->saveStyle = c.style;
        CPageXmlBody body;
        ASSERT_TRUE(project->WriteOrganizerEntries(body.Context(), body.Device(), QStringLiteral("Book"), staging,
                                                   QStringLiteral("p03"), 2));
        QString written = QString::fromUtf8(body.Device().data());
        // The real path depends on where the fixture folder lies, so it is replaced before
        // comparing with the fixed text.
        written.replace(original, QStringLiteral("<orig>"));
        EXPECT_TRUE(written.endsWith(QString::fromUtf8(c.second))) << written.toStdString();
        EXPECT_TRUE(written.startsWith(QStringLiteral("  <organizer index=\"1\" original-path=\"/photos/other.jpg\"")));
        if (*c.staged) {
            EXPECT_EQ(ReadTestFile(QDir(staging).filePath(QString::fromUtf8(c.staged))), QByteArray("abc"));
        }
    }
    // In this style the call succeeds but writes nothing, although the page's list still holds two
    // pictures.
    project->saveStyle = QVXSAVESTYLE_PAGE_TEMPLATE;
    CPageXmlBody body;
    ASSERT_TRUE(project->WriteOrganizerEntries(body.Context(), body.Device(), QStringLiteral("Book"), staging,
                                               QStringLiteral("p03"), 2));
    EXPECT_TRUE(body.Device().data().isEmpty());
}

// The mode passed to FormatPageElement decides whether a page takes its id from the .idset file,
// keeps the stored one or gets an empty one.
TEST_F(MaterialSetTest, PageIdsComeFromTheIdSetOrTheStoredId)
{
    const QString program = GetAppFolderPath(APPFOLDER_PROGRAM);
    // The page's raw name serves as the key, so the file is built from the project's own name for
    // page 1 rather than a fixed text.
    WriteFixtureFile(program, QStringLiteral("MyBook.idset"),
                     QByteArray("[IDSET]\r\nfileid=F-123\r\n") + project->bookSpec.rawPageNames[1].toUtf8()
                         + QByteArray("=P-456\r\n"));
    EXPECT_EQ(ReadIdSetFileId(QStringLiteral("MyBook")), QStringLiteral("F-123"));
    EXPECT_EQ(ReadIdSetFileId(QStringLiteral("Other")), QString());
    EXPECT_EQ(project->ReadIdSetPageId(QStringLiteral("MyBook"), 1), QStringLiteral("P-456"));
    // A page index beyond the book gives an empty id, just as a missing file does above.
    EXPECT_EQ(project->ReadIdSetPageId(QStringLiteral("MyBook"), 99), QString());

    CQVXLayerManagerList* history = project->GetPageHistory(1);
    EXPECT_TRUE(FormatPageElement(*project, history, 1, PAGEXML_CONTAINER, QStringLiteral("MyBook"))
                    .startsWith(QStringLiteral("<page pageID=\"P-456\" fileID=\"spread\">")));
    // Writing for the container also stores the id it found in the page's history, where modes
    // that use the stored id can pick it up.
    EXPECT_EQ(history->pageId, QStringLiteral("P-456"));
    CQVXLayerManagerList* other = project->GetPageHistory(2);
    // The ampersand shows that a stored id is escaped when it is written as an attribute.
    other->pageId = QStringLiteral("kept&");
    EXPECT_TRUE(FormatPageElement(*project, other, 2, PAGEXML_PAGEDATA, QStringLiteral("MyBook"))
                    .startsWith(QStringLiteral("<page pageID=\"kept&amp;\"")));
    // Without a book name the container gets an empty id even though one is stored. The stored id
    // survives this call, as the working copy in the next check still writes it.
    EXPECT_TRUE(FormatPageElement(*project, other, 2, PAGEXML_CONTAINER, QString())
                    .startsWith(QStringLiteral("<page pageID=\"\"")));
    EXPECT_TRUE(FormatPageElement(*project, other, 2, PAGEXML_WORKCOPY, QString())
                    .startsWith(QStringLiteral("<page pageID=\"kept&amp;\"")));
    // A page copy leaves the id empty although a book name is given and the history has one
    // stored.
    EXPECT_TRUE(FormatPageElement(*project, other, 2, PAGEXML_PAGECOPY, QStringLiteral("MyBook"))
                    .startsWith(QStringLiteral("<page pageID=\"\"")));
}

} // namespace
