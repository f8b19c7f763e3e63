// The page-data import: round trips of exported pages, one crafted file per
// refusal (each leaving the book unchanged), partial success, materials and
// working-copy files, the clean-up of decoded files and the two notices.

#include "foundation/ProgramMessages.h"
#include "foundation/SaveStyle.h"
#include "platform/CWorkCopyWriter.h"
#include "project/CProject.h"
#include "project/IRestoreProgress.h"

#include "definitions/XmlChecksum.h"
#include "foundation/AppFolders.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/CQVX_LayerObject_Text.h"
#include "pagedata/PageDataHeader.h"
#include "platform/TextMetrics.h"
#include "shared/CQVXFilterData.h"

#include "support/DefinitionFixtures.h"
#include "support/FakeRestoreProgress.h"
#include "support/PageXmlDocument.h"
#include "support/ProjectFixture.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"

#include <QDir>
#include <QFileInfo>
#include <QCryptographicHash>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// The file's book may become any PHOTO book; its cover turns into a cover.
QByteArray SourceSpec()
{
    QByteArray spec = BookSpecFixtureXml();
    const qsizetype from = spec.indexOf(" <converts");
    // The end lies behind the closing tag and its line break. The replacement brings a line break
    // of its own, so the lines around it stay as they were.
    const qsizetype to = spec.indexOf("</converts>") + int(strlen("</converts>\n"));
    spec.replace(from, to - from,
                 R"( <converts booktype="PHOTO" size="A4">
  <conv booktype="PHOTO" size="ALL" page="ALL" finish="ALL"><conv-rule from="cover" to="cover"/></conv>
 </converts>
)");
    return spec;
}

class PageDataImportTest : public CProjectTest {
protected:
    void SetUp() override
    {
        CProjectTest::SetUp();
        WriteBookIndex(OneBookIndexXml("products/source/bookspec.xml"));
        WriteFixtureFile(GetAppFolderPath(APPFOLDER_DATA_ROOT) + u'/', QStringLiteral("products/source/bookspec.xml"),
                         MakeChecksummedXml(SourceSpec()));
        QImage base(16, 16, QImage::Format_ARGB32);
        base.fill(Qt::white);
        ASSERT_TRUE(QDir().mkpath(GetAppFolderPath(APPFOLDER_SLOPPYBORDERS)));
        ASSERT_TRUE(base.save(GetAppFolderPath(APPFOLDER_SLOPPYBORDERS) + QStringLiteral("/BASE.png")));
        ForwardLoadingState();
        services.onSetLoadingSaveStyle = [this](int style) { model.loadingSaveStyle = style; };
        model.activeSaveStyle = QVXSAVESTYLE_INSIDE;

        photo = FixturePath(QStringLiteral("photos/photo.jpg"));
        ASSERT_TRUE(WriteTestJpeg(photo, 40, 30));
        model.workFolderCopies.insert(photo, photo);
        ChangePage(2, [this](CQVXLayerManager& state) { FillPage(state); });
    }

    void FillPage(CQVXLayerManager& state)
    {
        auto box = std::make_unique<CQVX_LayerObject_Box>();
        box->rect = CKD_RectW(1000, 1000, 9000, 7000);
        box->hasImage = 1;
        box->path = photo;
        box->originalPath = photo;
        // As every box read from a page carries one.
        box->colorTone = std::make_unique<CQVXFilterData>();
        state.AddObject(std::move(box));
        auto rectangle = std::make_unique<CQVX_LayerObject_Rectangle>();
        rectangle->rect = CKD_RectW(2000, 8000, 5000, 9000);
        rectangle->fillColor = 0xFF336699u;
        state.AddObject(std::move(rectangle));
    }

    // The page as a mode-1 document of a book in save style 1.
    static QString PageXml(CProject& book, int page)
    {
        const int style = book.saveStyle;
        book.saveStyle = QVXSAVESTYLE_INSIDE;
        std::unique_ptr<CKD_LayerManager> copy = book.GetPageHistory(page)->GetCurrent(false);
        QByteArray document;
        EXPECT_TRUE(WritePageDocument(book, page, static_cast<CQVXLayerManager&>(*copy), PAGEXML_PAGEDATA,
                                      QString(), QStringLiteral("x"), FixturePath(QStringLiteral("stage")), document));
        book.saveStyle = style;
        QString text = QString::fromUtf8(document);
        return text.mid(text.indexOf(QStringLiteral("<page ")));
    }

    QString Export(int style, const QString& name)
    {
        // The path is returned even if the export fails, since EXPECT_EQ does not stop the test;
        // the import that follows would then fail as well.
        const QString target = FixturePath(QStringLiteral("exports/") + name);
        int error = 0;
        EXPECT_EQ(project->SavePageDataFile(target, 2, style, &error), 1);
        return target;
    }

    // Every page's document and the material and mount counts.
    QString BookSnapshot()
    {
        QString text;
        for (int page = 0; page < project->GetPageCount(); ++page)
            text += PageXml(*project, page);
        // The materials enter as plain numbers, in the order sloppy borders, masks, mounts, so one
        // added by a refused import changes the text.
        return text + QStringLiteral("|%1|%2|%3").arg(project->sloppyBorders.size()).arg(project->masks.size())
                   .arg(project->mounts.size());
    }

    QString photo;
};

TEST_F(PageDataImportTest, ExportedPagesComeBackEqualInEveryStyle)
{
    // The last column becomes the import's template flag. It has to be set for the style 5 file,
    // which is refused without it.
    const struct {
        int style;
        const char* name;
        bool asTemplate;
    } cases[] = {{1, "a.qvpage", false}, {2, "b.qvpagep", false}, {3, "c.qvpagel", false}, {5, "d.qvpagetpl", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        const QString file = Export(c.style, QString::fromLatin1(c.name));
        CProject other;
        // The receiving book uses the same definition set and the same book values, so page 2
        // finds its matching white base and no conversion comes into play.
        ASSERT_TRUE(other.CreateProject(definitionSet.folder, definitionSet.specFile, definitionSet.orderFormFile,
                                        definitionSet.optionFormFile, definitionSet.streamFormatFile,
                                        FourPageBook().bookType, FourPageBook().size, FourPageBook().pageCount,
                                        FourPageBook().finish, FourPageBook().colorSpace));
        // An empty string means success; a failure returns the text of its message. The numbers 0
        // and 1000 are the start and length of the progress range.
        EXPECT_EQ(other.LoadPageDataFile(file, {2}, nullptr, 0, 1000, c.asTemplate, false), QString());
        if (!c.asTemplate) {
            EXPECT_EQ(PageXml(other, 2).toStdString(), PageXml(*project, 2).toStdString());
            continue;
        }
        // A template's pictures come back as the template's; the layout is the page's.
        const CQVXLayerManager* mine = project->GetCurrentState(2);
        const CQVXLayerManager* theirs = other.GetCurrentState(2);
        // The loop below uses one index for both states, so differing counts have to stop the test
        // first.
        ASSERT_EQ(theirs->GetObjectCount(), mine->GetObjectCount());
        for (int i = 0; i < mine->GetObjectCount(); ++i) {
            EXPECT_EQ(theirs->GetObjectAt(i)->typeCode, mine->GetObjectAt(i)->typeCode);
            // Positions may differ by up to one unit after the way through the template file.
            EXPECT_NEAR(theirs->GetObjectAt(i)->rect.left, mine->GetObjectAt(i)->rect.left, 1.0);
            EXPECT_NEAR(theirs->GetObjectAt(i)->rect.bottom, mine->GetObjectAt(i)->rect.bottom, 1.0);
        }
    }
}

// A page-data file around the given page XML body (the lines inside the root).
QString WriteCraftedFile(const QString& name, const QByteArray& body, int version = 28, int style = 1)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QuentarisZuzav version=\"1.0\" checksum=\"\">\n" + body
                     + "</QuentarisZuzav>\n";
    // The stamp goes on last: a change to the body after it would make the XML checksum wrong.
    EXPECT_TRUE(StampXmlChecksum(xml));
    // The header announces a thumbnail of length 0, so the XML can follow it directly.
    QByteArray header = BuildPageDataHeader(style, 0, QByteArray());
    // BuildPageDataHeader takes no version, so another one is patched into byte 0 and the header
    // checksum is computed again. Otherwise the file would be refused as damaged, with 23000,
    // before its version mattered.
    if (version != 28) {
        header[0] = char(version);
        QByteArray withMarker = header;
        // The old checksum gives way to the marker before hashing, in the same way as the export
        // computes it.
        withMarker.replace(16, 64, QByteArray(kChecksumMarker, 64));
        header.replace(16, 64, QCryptographicHash::hash(withMarker, QCryptographicHash::Sha256).toHex());
    }
    return WriteFixtureFile(QStringLiteral("crafted/") + name, header + xml);
}

QByteArray Body(const char* book, const char* pageFileId, const QByteArray& objects = QByteArray(),
                const QByteArray& sets = QByteArray())
{
    // Builds one book with one page. The page ID P7 and the guideline at 1200 are fixed, so tests
    // can recognise an imported page by them; objects go inside the page, sets behind it within
    // the book.
    return QByteArray("  <book fileID=\"\" booktype=\"") + book
           + "\" size=\"A4\" page=\"4\" finish=\"matte\" colorspace=\"cmyk\">\n    <page pageID=\"P7\" fileID=\""
           + pageFileId + "\">\n      <whitebase>\n      </whitebase>\n      <object-set>\n" + objects
           + "      </object-set>\n      <guideline-set>\n        <guideline type=\"horizontal\" locate=\"1200\"/>\n"
             "      </guideline-set>\n      <group-set>\n      </group-set>\n    </page>\n"
           + sets + "  </book>\n";
}

TEST_F(PageDataImportTest, EachRefusalLeavesTheBookUnchanged)
{
    const QString good = WriteCraftedFile(QStringLiteral("good.qvpage"), Body("PHOTO", "inner"));
    QByteArray damaged = ReadTestFile(good);
    damaged[5] = 'x';
    const QString badHeader = WriteFixtureFile(QStringLiteral("crafted/damaged.qvpage"), damaged);
    const QString templateFile = Export(5, QStringLiteral("t.qvpagetpl"));
    const QString newer = WriteCraftedFile(QStringLiteral("newer.qvpage"), Body("PHOTO", "inner"), 29);
    const QString otherBook = WriteCraftedFile(QStringLiteral("novel.qvpage"), Body("NOVEL", "inner"));
    const QString unknownBase = WriteCraftedFile(QStringLiteral("unknown.qvpage"), Body("PHOTO", "nowhere"));
    const QString carried = WriteCraftedFile(QStringLiteral("carried.qvpage"), Body("PHOTO", "inner"), 28, 1);
    project->conversionRules.push_back(CQVXConvertRule{QStringLiteral("keep"), {QStringLiteral("me")}});
    const QString before = BookSnapshot();

    const struct {
        const char* what;
        QString path;
        std::vector<int> targets;
        int saveStyle;
        int message;
    } cases[] = {
        {"header checksum", badHeader, {2}, 1, 23000},
        {"template without its flag", templateFile, {2}, 1, 23000},
        {"newer program", newer, {2}, 1, 40010},
        {"book not convertible", otherBook, {2}, 1, 23002},
        {"unknown white base", unknownBase, {2}, 1, 23003},
        {"no targets", FixturePath(QStringLiteral("crafted/none.qvpage")), {}, 1, 23004},
        {"too many targets", FixturePath(QStringLiteral("crafted/none.qvpage")), {0, 1, 2, 3, 3}, 1, 23004},
        {"pictures into a linked book", carried, {2}, 3, 23005},
        {"missing file", FixturePath(QStringLiteral("crafted/none.qvpage")), {2}, 1, 23000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.m_messages.insert(c.message, QStringLiteral("message %1").arg(c.message));
        project->saveStyle = c.saveStyle;
        EXPECT_EQ(project->LoadPageDataFile(c.path, c.targets, nullptr, 0, 1000, false, false),
                  QStringLiteral("message %1").arg(c.message));
        project->saveStyle = QVXSAVESTYLE_INSIDE;
        EXPECT_EQ(BookSnapshot(), before);
    }
    // The rule table is the one thing a refused conversion may have rebuilt.
    EXPECT_TRUE(QFileInfo::exists(good));

    // Without BASE.png the file is refused too.
    ASSERT_TRUE(QFile::remove(GetAppFolderPath(APPFOLDER_SLOPPYBORDERS) + QStringLiteral("/BASE.png")));
    messages.m_messages.insert(kMsgPageDataUnusable, QStringLiteral("message 23000"));
    EXPECT_EQ(project->LoadPageDataFile(good, {2}, nullptr, 0, 1000, false, false), QStringLiteral("message 23000"));
    EXPECT_EQ(BookSnapshot(), before);
}

TEST_F(PageDataImportTest, StyleCheckGivesWayToTheTemplateAndReleaseFlags)
{
    const QString carried = WriteCraftedFile(QStringLiteral("carried.qvpage"), Body("PHOTO", "inner"), 28, 2);
    const QString linked = WriteCraftedFile(QStringLiteral("linked.qvpagel"), Body("PHOTO", "inner"), 28, 3);
    project->saveStyle = QVXSAVESTYLE_LINKED;
    EXPECT_EQ(project->LoadPageDataFile(carried, {2}, nullptr, 0, 1000, false, true), QString());
    EXPECT_EQ(project->LoadPageDataFile(linked, {2}, nullptr, 0, 1000, false, false), QString());
    EXPECT_EQ(model.loadingSaveStyle, 3);
    EXPECT_EQ(model.loadingFormatVersion, 28);
}

TEST_F(PageDataImportTest, PartialSuccessNamesTheFailedPagesAndAddsMaterialsOnce)
{
    messages.m_messages.insert(kMsgPageDataPagesFailed, QStringLiteral("Not replaced:"));
    const QString mask = FixturePath(QStringLiteral("frames/heart.png"));
    QImage heart(8, 8, QImage::Format_ARGB32);
    heart.fill(Qt::black);
    ASSERT_TRUE(QDir().mkpath(FixturePath(QStringLiteral("frames"))));
    ASSERT_TRUE(heart.save(mask));
    const QByteArray objects = R"(        <object index="0" type="rectangle" left="100" top="100" right="900" bottom="900" rotate="0" lock="false">
          <color>112233</color>
        </object>
)";
    const QByteArray sets = "    <mask-set>\n      <mask index=\"0\">\n        <data format-type=\"filepath\" original-path=\"/m\" name=\"heart.png\" value=\""
                            + mask.toUtf8() + "\" template=\"false\"/>\n      </mask>\n    </mask-set>\n";
    const QString file = WriteCraftedFile(QStringLiteral("mask.qvpage"), Body("PHOTO", "inner", objects, sets));
    model.workFolderCopies.insert(mask, mask);
    ASSERT_TRUE(WorkCopyWriter().Finish());
    QDir(GetAppFolderPath(APPFOLDER_PAGEDATA)).removeRecursively();

    CFakeRestoreProgress progress;
    EXPECT_EQ(project->LoadPageDataFile(file, {2, 0, 3}, &progress, 0, 1000, false, false),
              QStringLiteral("Not replaced:\nCover"));
    EXPECT_EQ(project->masks.size(), 1u);
    ASSERT_TRUE(WorkCopyWriter().Finish());
    const QDir workCopy(GetAppFolderPath(APPFOLDER_PAGEDATA));
    EXPECT_TRUE(workCopy.exists(QStringLiteral("002.tmp")));
    EXPECT_TRUE(workCopy.exists(QStringLiteral("003.tmp")));
    EXPECT_FALSE(workCopy.exists(QStringLiteral("000.tmp")));
    EXPECT_EQ(project->GetPageHistory(3)->pageId, QStringLiteral("P7"));
    ASSERT_EQ(project->guideLineSets[3]->lines.size(), 1u);
    EXPECT_EQ(project->guideLineSets[3]->lines[0].position, 1200);
    EXPECT_EQ(project->GetCurrentState(3)->GetObjectCount(), 1);
    EXPECT_EQ(project->GetCurrentState(0)->GetObjectCount(), 0);
    ASSERT_FALSE(progress.positions.empty());
    // Five stages of 200; the pages share theirs in whole steps.
    EXPECT_EQ(progress.positions.back(), 4 * 200 + 3 * (200 / 3));
}

TEST_F(PageDataImportTest, NothingRebuiltDeletesOnlyWhatTheImportDecoded)
{
    // A readable cache image the file names, and an inline picture it carries.
    const QString cached = GetAppFolderPath(APPFOLDER_CACHE_IMAGE) + QStringLiteral("/kept.jpg");
    ASSERT_TRUE(WriteTestJpeg(cached, 8, 8));
    const QByteArray inline64 = ReadTestFile(photo).toBase64();
    const QByteArray objects = "        <object index=\"0\" type=\"image\" left=\"0\" top=\"0\" right=\"900\" bottom=\"900\">\n"
                               "          <data format-type=\"filepath\" original-path=\"x\" name=\"kept.jpg\" value=\""
                               + cached.toUtf8() + "\"/>\n        </object>\n"
                               "        <object index=\"1\" type=\"image\" left=\"0\" top=\"0\" right=\"900\" bottom=\"900\">\n"
                               "          <data format-type=\"base64\" original-path=\"y\" name=\"IMG_9.jpg\" value=\""
                               + inline64 + "\"/>\n        </object>\n";
    const QString file = WriteCraftedFile(QStringLiteral("cover-only.qvpage"), Body("PHOTO", "inner", objects));
    messages.m_messages.insert(kMsgPageDataPagesFailed, QStringLiteral("Not replaced:"));
    EXPECT_EQ(project->LoadPageDataFile(file, {0}, nullptr, 0, 1000, false, false),
              QStringLiteral("Not replaced:\nCover"));
    EXPECT_TRUE(QFileInfo::exists(cached));
    EXPECT_FALSE(QFileInfo::exists(GetAppFolderPath(APPFOLDER_CACHE_IMAGE) + QStringLiteral("/IMG_9.jpg")));
}

TEST_F(PageDataImportTest, FontAndEnlargedTextNoticesFollowOnceInOrder)
{
    // One text object causes both notices: its font is not installed and its size of 3 is small
    // enough to be raised.
    const QByteArray objects = R"(        <object index="0" type="text" left="100" top="100" right="2900" bottom="900" rotate="0">
          <text>Hi</text>
          <font name="No Such Face" size="3"/>
          <color>000000</color>
        </object>
)";
    const QString file = WriteCraftedFile(QStringLiteral("text.qvpage"), Body("PHOTO", "inner", objects));
    EXPECT_EQ(project->LoadPageDataFile(file, {2, 3}, nullptr, 0, 1000, false, false), QString());
    // Two pages receive the text, but each notice appears once, the font notice first.
    EXPECT_EQ(services.shownMessages, (std::vector<int>{30005, 42414}));
    // The counter has to be at 0 again after the notice, or a later import would report the same
    // fonts once more.
    EXPECT_EQ(project->fontsReplaced, 0);

    EXPECT_EQ(project->LoadPageDataFileToPage(3, file), 1);
    // Page 3 has now been loaded twice and still holds a single state: this import replaces the
    // page's history and does not add to it.
    EXPECT_EQ(project->GetPageHistory(3)->GetStateCount(), 1);
}

TEST_F(PageDataImportTest, BookOpenMessageShowsWhenItHasText)
{
    project->bookOpenMessagePending = 1;
    // No text has been set yet, so nothing is shown, but the pending mark is cleared all the same.
    project->ShowBookOpenMessage();
    EXPECT_TRUE(services.shownTexts.isEmpty());
    EXPECT_EQ(project->bookOpenMessagePending, 0);
    project->bookOpenMessage = QStringLiteral("Welcome");
    // The first call cleared the mark, so it has to be set again for the message to appear.
    project->bookOpenMessagePending = 1;
    project->ShowBookOpenMessage();
    EXPECT_EQ(services.shownTexts, QStringList{QStringLiteral("Welcome")});
    EXPECT_EQ(project->bookOpenMessagePending, 0);
}

} // namespace
