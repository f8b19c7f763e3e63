// The Selvaro page match over a small page-match file and a two-folder photo
// list: which folder a page takes, the order of the hand-overs, turned
// photos, the progress and a file that cannot be read.

#include "organizer/OrgSelvaroMatch.h"

#include "foundation/CQVXOrgThumbnailData.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/DibImage.h"

#include "support/TestFiles.h"
#include "support/TestWait.h"

#include <QCoreApplication>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Matches the pages of a book to photo folders by an XML file and checks what is handed over and
// in which order. The match calls MakeRecord and LoadPicture for the photos and passes the results
// to a sink: first the photos of a folder, then the page they belong to. One sink just records
// these calls; the other, the poster, sends them as messages to a target, where they must arrive
// in the same order. The three entries here differ in book type, in the case of names and in the
// folders they list.
const QByteArray kMatches = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<selvaro>\n"
                            "  <page-match booktype=\"soft,HARD\" qvx-page-name=\"Cover\">\n"
                            "    <slw-folder-name>front</slw-folder-name>\n"
                            "  </page-match>\n"
                            "  <page-match booktype=\"ALL\" qvx-page-name=\"cover\">\n"
                            "    <slw-folder-name>Missing</slw-folder-name>\n"
                            "    <slw-folder-name>Back</slw-folder-name>\n"
                            "  </page-match>\n"
                            "  <page-match booktype=\"soft\" qvx-page-name=\"Inner\">\n"
                            "    <slw-folder-name>Back</slw-folder-name>\n"
                            "  </page-match>\n"
                            "</selvaro>\n";

// Photos and hand-overs share one log, because their order relative to each other is what the
// tests check.
class CRecordingSink : public IOrgSelvaroMatchSink {
public:
    void AddPhoto(std::unique_ptr<CQVXOrgThumbnailData> record) override
    {
        // The path is logged before the move, after which the record is empty.
        log << QStringLiteral("add ") + record->m_path;
        records.push_back(std::move(record));
    }
    void PlacePhotos(int page) override { log << QStringLiteral("place %1").arg(page); }
    void Progress(int position) override { progress.push_back(position); }

    QStringList log;
    std::vector<std::unique_ptr<CQVXOrgThumbnailData>> records;
    std::vector<int> progress;
};

std::unique_ptr<CQVXOrgThumbnailData> MakeRecord(QString& path)
{
    // A name the organizer does not take is skipped.
    if (path.endsWith(QStringLiteral("skip.jpg")))
        return nullptr;
    auto record = std::make_unique<CQVXOrgThumbnailData>();
    record->m_path = path;
    return record;
}

// Every photo is 40 x 30 pixels.
std::unique_ptr<CKD_DibBuffer> LoadPicture(const QString&)
{
    // Wider than high, so a quarter turn shows in the size.
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return QImageToDibBuffer(image, 24, 0);
}

} // namespace

class OrgSelvaroMatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The match file is named relative to this folder, with a leading slash.
        root = FixturePath(QStringLiteral("orgmatch"));
        WriteFixtureFile(QStringLiteral("orgmatch/selvaro/match.xml"), kMatches);
        input.definitionFolder = root;
        input.matchFile = QStringLiteral("/selvaro/match.xml");
        // Lower case on purpose: it must still find "HARD" within the list "soft,HARD".
        input.bookType = QStringLiteral("hard");
        input.pageNames = {QStringLiteral("Cover"), QStringLiteral("Inner")};
        // Two folders differ only in case, so both fit "front"; the first one wins and /c.jpg must
        // never turn up.
        input.folders = {{QStringLiteral("Front"), {{QStringLiteral("/a.jpg"), 90.0}, {QStringLiteral("/skip.jpg"), 0.0}}},
                         {QStringLiteral("FRONT"), {{QStringLiteral("/c.jpg"), 0.0}}},
                         {QStringLiteral("Back"), {{QStringLiteral("/d.jpg"), 0.0}}}};
    }

    QString root;
    TOrgSelvaroMatchInput input;
};

TEST_F(OrgSelvaroMatchTest, EachRecordHandsOverItsFirstMatchingFolderInOrder)
{
    CRecordingSink sink;
    ASSERT_TRUE(MatchSelvaroPages(input, sink, MakeRecord, LoadPicture));
    // The first entry takes Front for page 0 and drops /skip.jpg. The second also names page 0,
    // passes over "Missing", which is not in the list, and takes Back. The third is for "soft"
    // alone, so the page "Inner" gets nothing with the book type "hard".
    EXPECT_EQ(sink.log, (QStringList{QStringLiteral("add /a.jpg"), QStringLiteral("place 0"),
                                     QStringLiteral("add /d.jpg"), QStringLiteral("place 0")}));
    ASSERT_EQ(sink.records.size(), 2u);
    // The 90-degree photo arrives turned.
    EXPECT_DOUBLE_EQ(sink.records[0]->m_rotation, 90.0);
    // Width and height have changed places, 40 x 30 to 30 x 40, and the record keeps its 90
    // degrees as well.
    EXPECT_EQ(GetDibWidth(sink.records[0]->m_picture.get()), 30);
    EXPECT_EQ(GetDibHeight(sink.records[0]->m_picture.get()), 40);
    EXPECT_EQ(GetDibWidth(sink.records[1]->m_picture.get()), 40);
    // Two equal steps of 450, the last one ending at 900.
    EXPECT_EQ(sink.progress, (std::vector<int>{450, 900}));
}

TEST_F(OrgSelvaroMatchTest, AMissingOrEscapingFileOnlyEnds)
{
    for (const char* file : {"/selvaro/none.xml", "/../outside.xml"}) {
        SCOPED_TRACE(file);
        // This file lies right beside the definition folder and holds valid matches, so the second
        // path can fail only because it leads out of that folder.
        WriteFixtureFile(QStringLiteral("outside.xml"), kMatches);
        input.matchFile = QString::fromLatin1(file);
        CRecordingSink sink;
        EXPECT_FALSE(MatchSelvaroPages(input, sink, MakeRecord, LoadPicture));
        EXPECT_TRUE(sink.log.isEmpty());
        EXPECT_TRUE(sink.progress.empty());
    }
}

namespace {

// Stands at the receiving end of the poster and logs photos in the same form as the recording
// sink, other messages by number and wParam.
class CRecordingTarget : public CAppMessageObject {
public:
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_QVX_ORGADDMATCHPHOTO) {
            // The lParam is the address of the unique_ptr, not of the record. The record is only
            // read here and not taken over.
            auto* record = reinterpret_cast<std::unique_ptr<CQVXOrgThumbnailData>*>(lParam);
            log << QStringLiteral("add ") + (*record)->m_path;
        } else {
            log << QStringLiteral("%1 %2").arg(message).arg(wParam);
        }
        return 0;
    }
    QStringList log;
};

} // namespace

TEST(OrgSelvaroMatchPoster, PostsRecordsAndHandOversInOrder)
{
    // Declared before the poster, which points to it, so the poster is destroyed first.
    CRecordingTarget target;
    COrgSelvaroMatchPoster poster(&target, nullptr);
    auto record = std::make_unique<CQVXOrgThumbnailData>();
    record->m_path = QStringLiteral("/a.jpg");
    poster.AddPhoto(std::move(record));
    poster.PlacePhotos(3);
    // The messages are posted, so nothing can be expected in the log until the event loop has run.
    ASSERT_TRUE(WaitUntil([&] { return target.log.size() == 2; }));
    // The hand-over carries the page, 3, in its wParam.
    EXPECT_EQ(target.log, (QStringList{QStringLiteral("add /a.jpg"), QStringLiteral("%1 3").arg(WM_APP + 0x88)}));
}
