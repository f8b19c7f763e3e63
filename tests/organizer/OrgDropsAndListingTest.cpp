// Folders and files dropped on the organizer's views: natural order, the
// sub-folder question (ask, all, skip, again for the next folder), skipped
// names and kinds, links to folders left alone, and Selvaro mode.

#include "OrgTestGrid.h"

#include "organizer/CQVXOrgNoSelectDlg.h"
#include "organizer/CQVXOrgThumbListDlg.h"
#include "organizer/OrgFolderListing.h"

#include "support/TestFiles.h"
#include "support/TestImages.h"
#include "support/organizer/FakeOrgPhotoArea.h"
#include "support/organizer/FakeOrgServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// root/ img10.jpg img2.jpg tiny.png ._x.jpg notes.txt
//       sub1/ s1.jpg   sub2/ s2.jpg   loop -> root
class OrgDropTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal assertion here ends SetUp at once, and gtest then skips the test body, so no
        // test runs on a half-built tree.
        ASSERT_TRUE(m_temp.isValid());
        m_root = m_temp.filePath(QStringLiteral("root"));
        ASSERT_TRUE(WriteTestJpeg(Path("img10.jpg"), 4, 3));
        ASSERT_TRUE(WriteTestJpeg(Path("img2.jpg"), 4, 3));
        QImage png(4, 3, QImage::Format_RGB888);
        png.fill(Qt::blue);
        ASSERT_TRUE(png.save(Path("tiny.png"), "PNG"));
        // This is a real JPEG, so only the "._" at the start of its name can keep it out of a
        // listing. notes.txt is the opposite case, an ordinary name with a kind that is not a
        // picture.
        ASSERT_TRUE(WriteTestJpeg(Path("._x.jpg"), 4, 3));
        ASSERT_TRUE(WriteTestFile(Path("notes.txt"), "text"));
        ASSERT_TRUE(WriteTestJpeg(Path("sub1/s1.jpg"), 4, 3));
        ASSERT_TRUE(WriteTestJpeg(Path("sub2/s2.jpg"), 4, 3));
        // The link points back at the folder that holds it. A listing that followed it would come
        // to root again from inside root, without end.
        ASSERT_TRUE(QFile::link(m_root, Path("loop")));
    }

    QString Path(const char* name) const { return m_root + QLatin1Char('/') + QString::fromLatin1(name); }

    // Answers the questions in turn: 0 cancel, 1 OK, 2 all sub-folders.
    FOrgSubfolderQuestion Script(std::vector<int> answers)
    {
        // The closure keeps its own copy of the answers and its place in them, so it has to be
        // mutable. It also writes to m_asked through this and therefore must not be called after
        // the fixture is gone. The path is recorded before the answer is chosen, so a cancelled
        // folder counts as asked too.
        return [this, answers, next = size_t(0)](const QString& path, bool* all) mutable {
            m_asked.append(path);
            // Questions beyond the script count as cancel. An unexpected question thus shows up as
            // an extra entry in m_asked instead of reading past the end of the answers.
            const int answer = next < answers.size() ? answers[next++] : 0;
            *all = answer == 2;
            return answer != 0;
        };
    }

    QTemporaryDir m_temp;
    QString m_root;
    QStringList m_asked;
};

TEST_F(OrgDropTest, ListingAsksForEachSubfolderAndNeverFollowsLinks)
{
    // In "ask", {1, 0} takes sub1 and leaves sub2, so both are asked about but only s1.jpg is
    // added. In "all", the single 2 given for sub1 covers sub2 as well, so there is just one
    // question.
    struct {
        const char* name;
        std::vector<int> answers;
        QStringList asked;
        QStringList extra;
    } cases[] = {
        {"ask", {1, 0}, {"sub1", "sub2"}, {"sub1/s1.jpg"}},
        {"all", {2}, {"sub1"}, {"sub1/s1.jpg", "sub2/s2.jpg"}},
        {"skip", {0, 0}, {"sub1", "sub2"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's list lives through all three cases, so the questions of the case before
        // have to go first. The listing state is made new for each case for the same reason.
        m_asked.clear();
        TOrgListingState state;
        state.ask = Script(c.answers);
        QStringList out;
        ASSERT_TRUE(ListOrgFolderImages(m_root, &out, true, state));
        // Natural order compares the digits as numbers: 2 comes before 10, while a plain text
        // comparison would put img10.jpg first.
        QStringList expected{Path("img2.jpg"), Path("img10.jpg")};
        for (const QString& e : c.extra)
            expected.append(m_root + QLatin1Char('/') + e);
        expected.append(Path("tiny.png")); // after the sub-folders in name order
        EXPECT_EQ(out, expected);
        QStringList asked;
        for (const QString& a : c.asked)
            asked.append(m_root + QLatin1Char('/') + a);
        EXPECT_EQ(m_asked, asked);
    }
    // With sub-folders turned off no question is needed, so the state has none set. The three
    // files are img2.jpg, img10.jpg and tiny.png.
    TOrgListingState state;
    QStringList out;
    ASSERT_TRUE(ListOrgFolderImages(m_root, &out, false, state));
    EXPECT_EQ(out.size(), 3);
    // A missing folder, an empty path and a null output list each have to be reported by the
    // return value.
    EXPECT_FALSE(ListOrgFolderImages(Path("missing"), &out, true, state));
    EXPECT_FALSE(ListOrgFolderImages(QString(), &out, true, state));
    EXPECT_FALSE(ListOrgFolderImages(m_root, nullptr, true, state));
}

TEST_F(OrgDropTest, ListingByNameLeavesTheFilesUnopened)
{
    // Every file but a "._" one, usable or not, with the sub-folders' files in
    // their places.
    TOrgListingState state;
    state.ask = Script({2});
    QStringList out;
    // The last argument asks for the listing by name. notes.txt now appears because its content is
    // not looked at, yet "loop" stays out even though the answer was "all sub-folders".
    ASSERT_TRUE(ListOrgFolderImages(m_root, &out, true, state, true));
    EXPECT_EQ(out, (QStringList{Path("img2.jpg"), Path("img10.jpg"), Path("notes.txt"), Path("sub1/s1.jpg"),
                                Path("sub2/s2.jpg"), Path("tiny.png")}));
}

TEST_F(OrgDropTest, DropsGoToThePhotoAreaInOneCallAndAskAgainPerFolder)
{
    CFakeOrgServices services;
    CFakeOrgPhotoArea area;
    auto* view = new CQVXOrgThumbListDlg(&services, &area);
    view->InitDialog();
    area.show();
    ASSERT_TRUE(WriteTestJpeg(m_temp.filePath(QStringLiteral("second/sub/t.jpg")), 4, 3));
    // The 2 is used up by root/sub1 and covers sub2; the 1 is for second/sub. If "all" carried
    // over from one dropped folder to the next, second/sub would never be asked about and m_asked
    // would be one entry short.
    view->SetSubfolderQuestion(Script({2, 1}));
    const QString second = m_temp.filePath(QStringLiteral("second"));
    const QString loose = m_temp.filePath(QStringLiteral("loose.jpg"));
    ASSERT_TRUE(WriteTestJpeg(loose, 4, 3));
    // img2.jpg is dropped twice, once inside root and once by itself, and both are expected to
    // arrive: a drop does not filter duplicates. The results follow the order of the drop, with
    // each folder replaced by its files.
    view->OnDropFiles(QStringList{m_root, second, loose, Path("._x.jpg"), Path("notes.txt"), Path("img2.jpg")});
    ASSERT_EQ(area.m_added.size(), 1u);
    EXPECT_EQ(area.m_added[0],
              (QStringList{Path("img2.jpg"), Path("img10.jpg"), Path("sub1/s1.jpg"), Path("sub2/s2.jpg"),
                           Path("tiny.png"), second + QStringLiteral("/sub/t.jpg"), loose, Path("img2.jpg")}));
    EXPECT_EQ(m_asked, (QStringList{Path("sub1"), second + QStringLiteral("/sub")}));
    EXPECT_EQ(view->GetSubfolderAnswer(), 0);

    // Nothing usable: nothing added.
    view->OnDropFiles(QStringList{Path("._x.jpg"), Path("notes.txt")});
    EXPECT_EQ(area.m_added.size(), 1u);

    // A drop from the file manager arrives as a URI list.
    QMimeData data;
    // The drag events only hold a pointer to the mime data, so it has to stay alive until both
    // have been sent.
    data.setUrls({QUrl::fromLocalFile(Path("img10.jpg"))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers directly, without the event loop, so the result can be checked on the
    // next line.
    QCoreApplication::sendEvent(view, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &drop);
    ASSERT_EQ(area.m_added.size(), 2u);
    EXPECT_EQ(area.m_added[1], QStringList{Path("img10.jpg")});
}

TEST_F(OrgDropTest, SelvaroModeIgnoresDropsAndTheEmptyViewTakesThem)
{
    CFakeOrgServices services;
    CFakeOrgPhotoArea area;
    auto* list = new CQVXOrgThumbListDlg(&services, &area);
    list->InitDialog();
    auto* empty = new CQVXOrgNoSelectDlg(&services, &area);
    empty->InitDialog();
    // Both answers are still unused when Selvaro mode ends, because a drop in that mode must
    // return before any folder is listed or asked about. The empty m_asked below checks this.
    empty->SetSubfolderQuestion(Script({0, 0}));
    const QStringList dropped{m_root, Path("img2.jpg"), Path("img10.jpg")};
    services.m_selvaro = true;
    list->OnDropFiles(dropped);
    empty->OnDropFiles(dropped);
    EXPECT_TRUE(area.m_added.empty());
    EXPECT_TRUE(m_asked.isEmpty());
    services.m_selvaro = false;
    empty->OnDropFiles(dropped);
    ASSERT_EQ(area.m_added.size(), 1u);
    // Both sub-folders were refused, which leaves the three pictures of root itself. The two loose
    // files follow in drop order and are repeated, not merged.
    EXPECT_EQ(area.m_added[0], (QStringList{Path("img2.jpg"), Path("img10.jpg"), Path("tiny.png"), Path("img2.jpg"),
                                            Path("img10.jpg")}));
}

} // namespace
