// Where the page writers put pictures: the storage matrix of save styles,
// modes, cache and picture kinds, the numbering of stored copies, the Base64
// parts and the failures that end a writer.

#include "foundation/SaveStyle.h"
#include "project/CProject.h"
#include "project/PageXmlFormat.h"

#include "foundation/AppFolders.h"
#include "foundation/Base64AndDigests.h"
#include "foundation/CQVXOrgThumbnailData.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "shared/CKD_ThumbnailDataManager.h"

#include "support/PageXmlDocument.h"
#include "support/ProjectFixture.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>

#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// The kind decides how the matrix test sets up a row. ILLUSTRATION swaps both paths and sets a
// flag, TEMPLATE_PICTURE sets only a flag, ORGANIZER_REFERENCE also needs an entry in the page's
// organizer list, and BACKGROUND uses the board instead of a box.
enum EPictureKind { PICTURE, ILLUSTRATION, TEMPLATE_PICTURE, ORGANIZER_REFERENCE, BACKGROUND };

// The attributes of the data (or board) element the writer gave.
struct SWrittenPicture {
    // Empty in the matrix rows with modes 2 and 3, where the element just names the current path.
    QString formatType;
    QString originalPath;
    QString name;
    // Empty for embedded pictures, whose bytes follow in numbered value elements. For organizer
    // rows it is a number, not a path.
    QString value;
    // Number of those value elements. Kept as text because a board stored by path writes this
    // attribute empty, while a data element writes 0.
    QString splitCount;
    QString templateFlag;
};

// Each test edits a state it owns, sets project->saveStyle, runs the writer, and then checks both
// the XML, cut into SWrittenPicture records, and the files that appeared below the staging folder.
// The project is shared by all steps of a test, so whatever a step puts into it must be cleared
// before the next one.
class PictureStorageTest : public CProjectTest {
protected:
    void SetUp() override
    {
        CProjectTest::SetUp();
        cache = GetAppFolderPath(APPFOLDER_CACHE);
        data = GetAppFolderPath(APPFOLDER_DATA);
        staging = FixturePath(QStringLiteral("stage"));
        // The cached and the outside photo have the same file name but different bytes, so the
        // content of a stored copy tells which of them was read.
        cachedPhoto = WriteFixtureFile(cache, QStringLiteral("img/photo.jpg"), QByteArray("cached photo"));
        outsidePhoto = WriteFixtureFile(QStringLiteral("photos/photo.jpg"), QByteArray("outside photo"));
        cachedIllustration = WriteFixtureFile(cache, QStringLiteral("img/star.png"), QByteArray("star"));
        illustrationOriginal = WriteFixtureFile(data, QStringLiteral("Illust/star.png"), QByteArray("star"));
        // In style 5 an unlocked plain picture is written under this file's name instead of its
        // own; see the Templ002_0.png rows of the matrix.
        templateImage = WriteFixtureFile(cache, QStringLiteral("TemplateImage/Templ002_0.png"), QByteArray("tpl"));
    }

    // The caller owns the returned state, so a test can add objects to it freely. A unique_ptr to
    // the base does not convert to one of the derived type, hence the release and the unchecked
    // static_cast.
    std::unique_ptr<CQVXLayerManager> State(int page)
    {
        std::unique_ptr<CKD_LayerManager> copy = project->GetPageHistory(page)->GetCurrent(false);
        return std::unique_ptr<CQVXLayerManager>(static_cast<CQVXLayerManager*>(copy.release()));
    }

    // The state owns the box. The returned pointer is for setting flags before the write and is
    // valid only as long as the state and the box in it live.
    CQVX_LayerObject_Box* AddPicture(CQVXLayerManager& state, const QString& path, const QString& original)
    {
        auto box = std::make_unique<CQVX_LayerObject_Box>();
        box->rect = CKD_RectW(0, 0, 10000, 10000);
        box->hasImage = 1;
        box->path = path;
        box->originalPath = original;
        // Taken before the move, because box is null afterwards.
        CQVX_LayerObject_Box* pointer = box.get();
        state.AddObject(std::move(box));
        return pointer;
    }

    // The list belongs to the project, not to the state, so entries outlive the state a test made.
    // Callers that loop empty the list between their cases.
    void AddOrganizerEntry(int page, const QString& original)
    {
        auto item = std::make_shared<CQVXOrgThumbnailData>();
        item->m_path = original;
        project->pageOrganizerLists[size_t(page)]->Add(item);
    }

    // The object lines of the state, or the failure.
    bool WriteObjects(CQVXLayerManager& state, int mode, QString& lines, int page = 2)
    {
        // A new body for each call, so lines holds the output of this call alone.
        CPageXmlBody body;
        // The two copy modes get -1 as their object page. The condition groups as (work copy or
        // page copy) ? -1 : page. The page label is still taken from the real page.
        const int objectPage = mode == PAGEXML_WORKCOPY || mode == PAGEXML_PAGECOPY ? -1 : page;
        const bool written =
            project->WriteObjectElements(body.Context(), body.Device(), state, mode, QStringLiteral("Book"), staging,
                                         project->bookSpec.GetPageLabel(page), objectPage, 0);
        // Filled on failure too, so the caller must look at the returned flag before trusting the
        // text.
        lines = QString::fromUtf8(body.Device().data());
        return written;
    }

    // An element whose attributes come in another order, or whose width or height is not plain
    // digits, does not match and is left out. Callers therefore check the number of records before
    // they index them.
    static std::vector<SWrittenPicture> Pictures(const QString& lines)
    {
        static const QRegularExpression data(QStringLiteral(
            "<data format-type=\"([^\"]*)\" original-path=\"([^\"]*)\" name=\"([^\"]*)\" split-count=\"([^\"]*)\" "
            "value=\"([^\"]*)\" width=\"\\d+\" height=\"\\d+\" template=\"([^\"]*)\""));
        std::vector<SWrittenPicture> out;
        for (auto it = data.globalMatch(lines); it.hasNext();) {
            const auto m = it.next();
            // A data element writes split-count before value, but the record holds value first, so
            // captures 5 and 4 change places.
            out.push_back({m.captured(1), m.captured(2), m.captured(3), m.captured(5), m.captured(4), m.captured(6)});
        }
        return out;
    }

    // Without a match every capture is a null string and the record is empty, which then fails
    // against any row that expects a path.
    static SWrittenPicture Board(const QString& content)
    {
        static const QRegularExpression board(QStringLiteral(
            "<board format-type=\"([^\"]*)\" original-path=\"([^\"]*)\" name=\"([^\"]*)\" value=\"([^\"]*)\" "
            "template=\"([^\"]*)\" split-count=\"([^\"]*)\""));
        const auto m = board.match(content);
        // Here the template flag precedes split-count, so captures 6 and 5 change places to fit
        // the record.
        return {m.captured(1), m.captured(2), m.captured(3), m.captured(4), m.captured(6), m.captured(5)};
    }

    // The files placed in the staging folder, relative to it, sorted.
    QStringList StagedFiles() const
    {
        // Folders without files do not show up, and a staging folder that does not exist gives an
        // empty list.
        QStringList files;
        QDirIterator it(staging, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(QDir(staging).relativeFilePath(it.next()));
        // The iterator promises no order; sorting makes the joined text comparable.
        files.sort();
        return files;
    }

    // The test's folders written as <cache>, <data>, <root>.
    QString Tokens(QString text) const
    {
        // The root goes last. If the cache or data folder lies below it, replacing the root first
        // would turn their paths into <root>/... and the other two would no longer be found.
        // cleanPath drops a trailing slash, so a path reads <root>/photos/photo.jpg with its slash
        // kept.
        text.replace(cache, QStringLiteral("<cache>"));
        text.replace(data, QStringLiteral("<data>"));
        text.replace(QDir::cleanPath(FixturePath(QString())), QStringLiteral("<root>"));
        return text;
    }

    QString cache;
    QString data;
    // Receives the files that belong beside the book. Tests delete it between cases, so nothing
    // else may be kept there.
    QString staging;
    QString cachedPhoto;
    QString outsidePhoto;
    QString cachedIllustration;
    QString illustrationOriginal;
    QString templateImage;
};

// For a plain picture, styles 1 and 4 embed it, style 2 copies it below Book/Picture, style 3
// copies it only when it lies in the cache, and style 5 embeds the page template's image. For
// example, style 3 with the outside photo stages nothing and writes the original path
// /orig/photo.jpg, whereas a background in the same situation writes its current path. Pictures
// from a page template are embedded in the container and page-data rows of every style listed.
TEST_F(PictureStorageTest, EachStyleModeAndKindStoresItsPicture)
{
    // Expected: format type, original path, name, value, split count,
    // template, files staged ("|"-separated).
    const struct {
        int style;
        int mode;
        // Selects the file the box or board points to: the one in the cache or the one outside it.
        // The original path stays the same either way.
        bool inCache;
        EPictureKind kind;
        const char* expected[7];
    } cases[] = {
        // Pictures.
        {1, 0, true, PICTURE, {"base64", "/orig/photo.jpg", "p03-1.jpg", "", "1", "false", ""}},
        {4, 1, false, PICTURE, {"base64", "/orig/photo.jpg", "p03-1.jpg", "", "1", "false", ""}},
        {2, 0, true, PICTURE, {"filepath", "/orig/photo.jpg", "p03-1.jpg", "/Book/Picture/p03-1.jpg", "0", "false", "Book/Picture/p03-1.jpg"}},
        {2, 1, false, PICTURE, {"filepath", "/orig/photo.jpg", "p03-1.jpg", "/Book/Picture/p03-1.jpg", "0", "false", "Book/Picture/p03-1.jpg"}},
        {3, 0, false, PICTURE, {"filepath", "/orig/photo.jpg", "photo.jpg", "/orig/photo.jpg", "0", "false", ""}},
        {3, 1, true, PICTURE, {"filepath", "Book/Picture/p03-1.jpg", "p03-1.jpg", "Book/Picture/p03-1.jpg", "0", "false", "Picture/p03-1.jpg"}},
        {5, 0, true, PICTURE, {"base64", "/orig/photo.jpg", "Templ002_0.png", "", "1", "true", ""}},
        {5, 1, false, PICTURE, {"base64", "/orig/photo.jpg", "Templ002_0.png", "", "1", "true", ""}},
        {1, 2, true, PICTURE, {"", "/orig/photo.jpg", "", "<cache>/img/photo.jpg", "0", "false", ""}},
        {3, 3, false, PICTURE, {"", "/orig/photo.jpg", "", "<root>/photos/photo.jpg", "0", "false", ""}},
        {5, 2, true, PICTURE, {"", "/orig/photo.jpg", "", "<cache>/img/photo.jpg", "0", "true", ""}},
        // Illustrations.
        {1, 0, true, ILLUSTRATION, {"base64", "<data>/Illust/star.png", "p03-1.png", "", "1", "false", ""}},
        {2, 0, true, ILLUSTRATION, {"filepath", "<data>/Illust/star.png", "p03-1.png", "/Book/Illust/p03-1.png", "0", "false", "Book/Illust/p03-1.png"}},
        {3, 0, false, ILLUSTRATION, {"filepath", "/Illust/star.png", "star.png", "/Illust/star.png", "0", "false", ""}},
        {3, 1, true, ILLUSTRATION, {"filepath", "Book/Picture/p03-1.png", "p03-1.png", "Book/Picture/p03-1.png", "0", "false", "Picture/p03-1.png"}},
        {5, 0, true, ILLUSTRATION, {"base64", "<data>/Illust/star.png", "star.png", "", "1", "true", ""}},
        {2, 3, true, ILLUSTRATION, {"", "<data>/Illust/star.png", "", "<cache>/img/star.png", "0", "false", ""}},
        // Pictures that came with a page template.
        {1, 0, true, TEMPLATE_PICTURE, {"base64", "/orig/photo.jpg", "Templatep03-0.jpg", "", "1", "true", ""}},
        {2, 1, true, TEMPLATE_PICTURE, {"base64", "/orig/photo.jpg", "Templatep03-0.jpg", "", "1", "true", ""}},
        {3, 0, true, TEMPLATE_PICTURE, {"base64", "/orig/photo.jpg", "Templatep03-0.jpg", "", "1", "true", ""}},
        {3, 0, false, TEMPLATE_PICTURE, {"base64", "/orig/photo.jpg", "Templatep03-0.jpg", "", "1", "true", ""}},
        {4, 2, true, TEMPLATE_PICTURE, {"", "/orig/photo.jpg", "", "<cache>/img/photo.jpg", "0", "true", ""}},
        // Organizer references (container only).
        {1, 0, true, ORGANIZER_REFERENCE, {"organizer", "/orig/photo.jpg", "photo.jpg", "1", "0", "false", ""}},
        {2, 0, false, ORGANIZER_REFERENCE, {"organizer", "/orig/photo.jpg", "photo.jpg", "1", "0", "false", "Book/Picture/p03-1.jpg.p03-1.jpg.link"}},
        {3, 0, false, ORGANIZER_REFERENCE, {"organizer", "/orig/photo.jpg", "photo.jpg", "1", "0", "false", ""}},
        {3, 0, true, ORGANIZER_REFERENCE, {"organizer", "Book/Picture/Organizer/p03-1.jpg", "photo.jpg", "1", "0", "false", "Picture/p03-1.jpg.p03-1.jpg.link"}},
        {4, 0, true, ORGANIZER_REFERENCE, {"organizer", "/orig/photo.jpg", "photo.jpg", "1", "0", "false", ""}},
        {5, 0, true, ORGANIZER_REFERENCE, {"base64", "/orig/photo.jpg", "Templ002_0.png", "", "1", "true", ""}},
        {1, 1, true, ORGANIZER_REFERENCE, {"base64", "/orig/photo.jpg", "p03-1.jpg", "", "1", "false", ""}},
        {2, 2, true, ORGANIZER_REFERENCE, {"", "/orig/photo.jpg", "", "<cache>/img/photo.jpg", "0", "false", ""}},
        // Backgrounds (template flag, then split-count as the board writes them).
        {1, 0, true, BACKGROUND, {"base64", "/orig/photo.jpg", "Page 3.jpg", "", "1", "false", ""}},
        {4, 1, false, BACKGROUND, {"base64", "/orig/photo.jpg", "Page 3.jpg", "", "1", "false", ""}},
        {5, 0, false, BACKGROUND, {"base64", "/orig/photo.jpg", "Page 3.jpg", "", "1", "true", ""}},
        {2, 0, true, BACKGROUND, {"filepath", "/orig/photo.jpg", "p03.jpg", "/Book/BackGround/p03.jpg", "", "false", "Book/BackGround/p03.jpg"}},
        {3, 1, false, BACKGROUND, {"filepath", "/orig/photo.jpg", "photo.jpg", "<root>/photos/photo.jpg", "", "false", ""}},
        {3, 0, true, BACKGROUND, {"filepath", "/orig/photo.jpg", "p03.jpg", "Book/Board/p03.jpg", "", "false", "Board/p03.jpg"}},
        {1, 2, true, BACKGROUND, {"", "/orig/photo.jpg", "", "<cache>/img/photo.jpg", "", "false", ""}},
        {5, 3, false, BACKGROUND, {"", "/orig/photo.jpg", "", "<root>/photos/photo.jpg", "", "true", ""}},
        {3, 2, true, BACKGROUND, {"", "/orig/photo.jpg", "", "<cache>/img/photo.jpg", "", "false", ""}},
    };
    // A failed ASSERT ends the whole test and not just its row; the EXPECT checks at the end let
    // the other fields and rows still be reported.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " mode " << c.mode << " cache " << c.inCache
                                        << " kind " << c.kind);
        // Without this the files of earlier rows would be counted among this row's staged files.
        QDir(staging).removeRecursively();
        project->saveStyle = c.style;
        auto state = State(2);
        const bool illustration = c.kind == ILLUSTRATION;
        const QString path = illustration ? (c.inCache ? cachedIllustration : illustrationOriginal)
                                          : (c.inCache ? cachedPhoto : outsidePhoto);
        // No file is made at /orig/photo.jpg, so the photo rows show the original path being
        // written without its file being there. The illustration's original does exist in the data
        // folder; style 3 uncached cuts that folder off and writes /Illust/star.png.
        const QString original = illustration ? illustrationOriginal : QStringLiteral("/orig/photo.jpg");
        SWrittenPicture written;
        // Backgrounds are not objects: they are written from the board's two paths by a separate
        // method that returns the finished text.
        if (c.kind == BACKGROUND) {
            state->board.path = path;
            state->board.originalPath = original;
            written = Board(project->FormatWhiteBaseContent(*state, c.mode, 2, QStringLiteral("Book"), staging));
        } else {
            CQVX_LayerObject_Box* box = AddPicture(*state, path, original);
            box->illustration = illustration ? 1 : 0;
            box->templateImage = c.kind == TEMPLATE_PICTURE ? 1 : 0;
            if (c.kind == ORGANIZER_REFERENCE) {
                box->organizerImage = 1;
                // Entries of earlier rows would still be in the project's list. With exactly one
                // entry the organizer rows expect the value 1.
                project->pageOrganizerLists[2]->RemoveAll();
                AddOrganizerEntry(2, original);
            }
            QString lines;
            ASSERT_TRUE(WriteObjects(*state, c.mode, lines));
            const auto pictures = Pictures(lines);
            // Must hold before pictures[0] is read, and it also shows that page 2 had no picture
            // boxes of its own.
            ASSERT_EQ(pictures.size(), 1u) << lines.toStdString();
            written = pictures[0];
        }
        EXPECT_EQ(Tokens(written.formatType).toStdString(), std::string(c.expected[0]));
        EXPECT_EQ(Tokens(written.originalPath).toStdString(), std::string(c.expected[1]));
        EXPECT_EQ(Tokens(written.name).toStdString(), std::string(c.expected[2]));
        EXPECT_EQ(Tokens(written.value).toStdString(), std::string(c.expected[3]));
        EXPECT_EQ(written.splitCount.toStdString(), std::string(c.expected[4]));
        EXPECT_EQ(written.templateFlag.toStdString(), std::string(c.expected[5]));
        // Styles 2 and 3 leave only a .link file for an organizer reference, named after the copy
        // that a plain picture would have had, so this line also proves that no picture was
        // copied.
        EXPECT_EQ(StagedFiles().join(QLatin1Char('|')).toStdString(), std::string(c.expected[6]));
    }
}

// The writer may change a box while it works, as style 5 does when it writes the page template's
// picture in place of the box's own. After any of the 20 pairs of style and mode the boxes must be
// as before, or a save would alter the page being edited.
TEST_F(PictureStorageTest, WritingLeavesThePageAsItWas)
{
    // The page as the work copy writes it stands for every field of its boxes.
    const auto snapshot = [this](CQVXLayerManager& state) {
        // Both snapshots must be written under one style, because the style itself shows in a work
        // copy: style 5 writes the template flag as true even for a plain picture. The caller's
        // style is put back afterwards.
        const int style = project->saveStyle;
        project->saveStyle = QVXSAVESTYLE_INSIDE;
        QString lines;
        // EXPECT and not ASSERT, since ASSERT returns without a value and this lambda returns the
        // text.
        EXPECT_TRUE(WriteObjects(state, PAGEXML_WORKCOPY, lines));
        project->saveStyle = style;
        return lines;
    };
    for (int style : {1, 2, 3, 4, 5}) {
        for (int mode : {PAGEXML_CONTAINER, PAGEXML_PAGEDATA, PAGEXML_WORKCOPY, PAGEXML_PAGECOPY}) {
            SCOPED_TRACE(testing::Message() << "style " << style << " mode " << mode);
            QDir(staging).removeRecursively();
            auto state = State(2);
            // One box of each kind that takes its own way through the writer: plain, from a page
            // template, and illustration.
            AddPicture(*state, cachedPhoto, QStringLiteral("/orig/photo.jpg"));
            AddPicture(*state, outsidePhoto, QStringLiteral("/orig/other.jpg"))->templateImage = 1;
            AddPicture(*state, cachedIllustration, illustrationOriginal)->illustration = 1;
            const QString before = snapshot(*state);
            project->saveStyle = style;
            QString lines;
            ASSERT_TRUE(WriteObjects(*state, mode, lines));
            EXPECT_EQ(snapshot(*state).toStdString(), before.toStdString());
            // The first box is the plain one. Its path and template flag are checked directly too,
            // because these are what style 5 writes differently from what the box holds.
            const auto* box = static_cast<CQVX_LayerObject_Box*>(state->GetObjectAt(0));
            EXPECT_EQ(box->path, cachedPhoto);
            EXPECT_EQ(box->templateImage, 0);
        }
    }
}

// Plain pictures count 1, 2, 3 in object order. The illustration between the first two starts its
// own count at 1, and the template picture before the last uses up no number, so the last photo
// becomes p03-3.jpg.
TEST_F(PictureStorageTest, StoredCopiesAreNumberedPerPage)
{
    project->saveStyle = QVXSAVESTYLE_COPIED;
    auto state = State(2);
    AddPicture(*state, cachedPhoto, QStringLiteral("/orig/a.jpg"));
    CQVX_LayerObject_Box* illustration = AddPicture(*state, cachedIllustration, illustrationOriginal);
    illustration->illustration = 1;
    AddPicture(*state, cachedPhoto, QStringLiteral("/orig/a.jpg"));
    CQVX_LayerObject_Box* fromTemplate = AddPicture(*state, outsidePhoto, QStringLiteral("/orig/t.jpg"));
    fromTemplate->templateImage = 1;
    AddPicture(*state, outsidePhoto, QStringLiteral("/orig/b.jpg"));
    // A box with no picture at all must still give a data element, so that the elements stay in
    // step with the page's objects.
    auto empty = std::make_unique<CQVX_LayerObject_Box>();
    state->AddObject(std::move(empty));

    QString lines;
    ASSERT_TRUE(WriteObjects(*state, PAGEXML_CONTAINER, lines));
    const auto pictures = Pictures(lines);
    ASSERT_EQ(pictures.size(), 6u);
    // The same picture twice is copied twice; the illustration and the
    // template picture keep their own counts.
    EXPECT_EQ(pictures[0].value, QStringLiteral("/Book/Picture/p03-1.jpg"));
    EXPECT_EQ(pictures[1].value, QStringLiteral("/Book/Illust/p03-1.png"));
    EXPECT_EQ(pictures[2].value, QStringLiteral("/Book/Picture/p03-2.jpg"));
    EXPECT_EQ(pictures[3].name, QStringLiteral("Templatep03-0.jpg"));
    EXPECT_EQ(pictures[3].formatType, QStringLiteral("base64"));
    EXPECT_EQ(pictures[4].value, QStringLiteral("/Book/Picture/p03-3.jpg"));
    EXPECT_EQ(pictures[4].name, QStringLiteral("p03-3.jpg"));
    // No format and a split count of 0 mark the box without a picture.
    EXPECT_EQ(pictures[5].formatType, QString());
    EXPECT_EQ(pictures[5].splitCount, QStringLiteral("0"));
    // Its template attribute is empty, not false, and the element closes at once.
    EXPECT_TRUE(lines.contains(QStringLiteral("template=\"\" autofit=\"false\" rasterization=\"\"/>")));
    // Four files for five pictures: the template picture is embedded and so stages nothing.
    EXPECT_EQ(StagedFiles(), QStringList({QStringLiteral("Book/Illust/p03-1.png"), QStringLiteral("Book/Picture/p03-1.jpg"),
                                          QStringLiteral("Book/Picture/p03-2.jpg"),
                                          QStringLiteral("Book/Picture/p03-3.jpg")}));
    // The bytes come from the box's current path. Its original path, /orig/b.jpg, names no file
    // made here.
    EXPECT_EQ(ReadTestFile(QDir(staging).filePath(QStringLiteral("Book/Picture/p03-3.jpg"))),
              QByteArray("outside photo"));
}

TEST_F(PictureStorageTest, Base64PartsEndAtGroupsOfFourAndDecodeBack)
{
    // Seven shares no factor with 256, so each run of 256 bytes holds every byte value once, zero
    // included. Text handling that stops at a zero byte would be noticed.
    QByteArray bytes;
    for (int i = 0; i < 2000; ++i)
        bytes.append(char(i * 7));
    const QString photo = WriteFixtureFile(QStringLiteral("photos/big.jpg"), bytes);
    // A limit of 1 means parts of 1024 characters. Zero and negative limits must fall back to the
    // default and not give empty parts or an endless loop.
    for (const int limit : {1, 0, -3}) {
        SCOPED_TRACE(limit);
        services.limitNum = limit;
        project->saveStyle = QVXSAVESTYLE_INSIDE;
        auto state = State(2);
        AddPicture(*state, photo, QStringLiteral("/orig/big.jpg"));
        // This picture adds no parts, so all the parts found below belong to the first one.
        AddPicture(*state, FixturePath(QStringLiteral("photos/missing.jpg")), QStringLiteral("/orig/missing.jpg"));
        QString lines;
        ASSERT_TRUE(WriteObjects(*state, PAGEXML_CONTAINER, lines));
        // The back reference makes the closing tag carry the same number as the opening one.
        static const QRegularExpression part(QStringLiteral("<value_(\\d+)>([^<]*)</value_\\1>"));
        QStringList parts;
        for (auto it = part.globalMatch(lines); it.hasNext();)
            parts.append(it.next().captured(2));
        // 2000 bytes are 2668 characters: 1024 + 1024 + 620 with pieces of
        // 1 x 1024, one part with the default 10240 x 1024.
        ASSERT_EQ(parts.size(), limit == 1 ? 3 : 1) << lines.toStdString();
        const auto pictures = Pictures(lines);
        ASSERT_EQ(pictures.size(), 2u);
        EXPECT_EQ(pictures[0].splitCount, QString::number(parts.size()));
        EXPECT_EQ(pictures[1].splitCount, QStringLiteral("0"));
        // The parts are decoded one after another into one file, each adding to its end, so every
        // limit needs a name that is not in use yet.
        const QString decodedPath = FixturePath(QStringLiteral("decoded%1.bin").arg(limit));
        for (const QString& text : parts) {
            // A part must end on a whole group to be decoded alone. With limit 1 the parts hold
            // 256, 256 and 155 groups, which give 768 + 768 + 464 = 2000 bytes, the last group
            // being padded.
            EXPECT_EQ(text.size() % 4, 0);
            ASSERT_TRUE(DecodeBase64ToFile(text, decodedPath));
        }
        EXPECT_EQ(ReadTestFile(decodedPath), bytes);
        // The missing file keeps the open form without parts.
        EXPECT_TRUE(lines.contains(QStringLiteral("rasterization=\"false\">  </data>\n")));
    }
}

// A path that exists but cannot be read, also for root: the kernel refuses
// reading the process's own memory at offset 0.
QString UnreadableFile()
{
    // Permission bits do not stop root, so an ordinary file could not play this role there.
    if (geteuid() != 0) {
        const QString path = WriteFixtureFile(QStringLiteral("locked.jpg"), QByteArray("x"));
        // An empty set removes every permission, including the owner's right to read.
        QFile::setPermissions(path, QFileDevice::Permissions());
        return path;
    }
    return QStringLiteral("/proc/self/mem");
}

// Each case must make WriteObjectElements return false and close the device, so that a caller
// cannot go on adding to a half-written body. The second half checks the background writer, which
// reports failure by an empty string instead.
TEST_F(PictureStorageTest, FailuresEndTheWriter)
{
    const QString unreadable = UnreadableFile();
    // An ordinary file used as the parent folder of a staging path. No folder can be made below
    // it, whatever rights the user has.
    const QString blocker = WriteFixtureFile(QStringLiteral("blocker"), QByteArray("file"));
    const struct {
        const char* what;
        int style;
        QString path;
        QString stagingFolder;
        bool organizer;
    } cases[] = {
        {"unreadable embedded picture", 1, unreadable, staging, false},
        {"unreadable page-template picture", 5, unreadable, staging, false},
        {"folder that cannot be made", 2, cachedPhoto, blocker + QStringLiteral("/stage"), false},
        {"marker that cannot be made", 2, cachedPhoto, blocker + QStringLiteral("/stage"), true},
        {"failed copy", 2, cachedPhoto, staging, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder put in place of p03-1.jpg is made anew for every case, but only the last case
        // gets as far as copying onto it.
        QDir(staging).removeRecursively();
        // A folder where the copy should land makes the copy fail.
        ASSERT_TRUE(QDir().mkpath(QDir(staging).filePath(QStringLiteral("Book/Picture/p03-1.jpg"))));
        project->saveStyle = c.style;
        auto state = State(2);
        CQVX_LayerObject_Box* box = AddPicture(*state, c.path, QStringLiteral("/orig/photo.jpg"));
        // Without the lock, style 5 would write the readable Templ002_0.png and the unreadable
        // path would never be opened.
        box->lockValue = 1; // keeps the page template's own picture
        if (c.organizer) {
            box->organizerImage = 1;
            AddOrganizerEntry(2, QStringLiteral("/orig/photo.jpg"));
        }
        CPageXmlBody body;
        // Called directly and not through WriteObjects, because the device must be examined
        // afterwards.
        EXPECT_FALSE(project->WriteObjectElements(body.Context(), body.Device(), *state, PAGEXML_CONTAINER,
                                                  QStringLiteral("Book"), c.stagingFolder, QStringLiteral("p03"), 2, 0));
        EXPECT_FALSE(body.Device().isOpen());
        // Only the marker case adds an entry; clearing it here keeps it out of the following case.
        project->pageOrganizerLists[2]->RemoveAll();
    }

    // A background that exists but cannot be read leaves the white base empty.
    project->saveStyle = QVXSAVESTYLE_INSIDE;
    auto state = State(2);
    // Unreadable and missing are different results: the first gives no board text at all, the
    // second a board element with a split count of 0.
    state->board.path = unreadable;
    state->board.originalPath = QStringLiteral("/orig/board.jpg");
    EXPECT_EQ(project->FormatWhiteBaseContent(*state, PAGEXML_CONTAINER, 2, QStringLiteral("Book"), staging),
              QString());
    // A missing one is embedded without parts.
    state->board.path = FixturePath(QStringLiteral("gone.jpg"));
    EXPECT_TRUE(project->FormatWhiteBaseContent(*state, PAGEXML_CONTAINER, 2, QStringLiteral("Book"), staging)
                    .contains(QStringLiteral("split-count=\"0\">\n        </board>\n")));

    // A page file name from the book-spec file that is not a plain name
    // never becomes a copy's path: the background is not stored at all.
    const QString outside = FixturePath(QStringLiteral("outside"));
    // These are the two styles that store a background as a file named after the page.
    for (int style : {2, 3}) {
        for (const QString& name : {QStringLiteral("../../outside/escaped"), QStringLiteral("../../../outside/escaped"),
                                    outside + QStringLiteral("/absolute"),
                                    QStringLiteral("..\\..\\outside")}) {
            SCOPED_TRACE(testing::Message() << "style " << style << ", name " << name.toStdString());
            QDir(staging).removeRecursively();
            project->saveStyle = style;
            project->bookSpec.ioFileNames[2] = name;
            // Style 3 copies only a background that lies in the cache; an outside one would be
            // written by its path and the page name would not be used.
            state->board.path = cachedPhoto;
            EXPECT_EQ(project->FormatWhiteBaseContent(*state, PAGEXML_CONTAINER, 2, QStringLiteral("Book"), staging),
                      QString());
            EXPECT_TRUE(StagedFiles().isEmpty());
            // StagedFiles sees only the staging folder, so the folder outside it is checked
            // separately; not even an empty one may have been made.
            EXPECT_FALSE(QDir(outside).exists());
        }
    }
}

// With the page template's image gone the writer turns to the box's own picture, which is missing
// as well. The save still succeeds: the element takes its name from the original path, photo.jpg,
// and has a split count of 0.
TEST_F(PictureStorageTest, AMissingPageTemplatePictureIsWrittenWithoutParts)
{
    project->saveStyle = QVXSAVESTYLE_PAGE_TEMPLATE;
    QFile::remove(templateImage);
    auto state = State(2);
    AddPicture(*state, FixturePath(QStringLiteral("gone.jpg")), QStringLiteral("/orig/photo.jpg"));
    QString lines;
    ASSERT_TRUE(WriteObjects(*state, PAGEXML_CONTAINER, lines));
    EXPECT_TRUE(lines.contains(QStringLiteral("<data format-type=\"base64\" original-path=\"/orig/photo.jpg\" "
                                              "name=\"photo.jpg\" split-count=\"0\"")));
    // In this style the element closes itself, unlike the missing picture in style 1, which keeps
    // an open and a closing tag.
    EXPECT_TRUE(lines.contains(QStringLiteral("rasterization=\"false\"/>\n")));
    // The box draws from its own picture again once it is written.
    EXPECT_EQ(static_cast<CQVX_LayerObject_Box*>(state->GetObjectAt(0))->path, FixturePath(QStringLiteral("gone.jpg")));
}

} // namespace
