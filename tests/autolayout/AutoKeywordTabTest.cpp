/*
 * Tests keyword editing against real JPEG and TIFF files. A fixture writes three keywords into a
 * photo, shows them in the tab and points the fake host at the file; each test then adds, renames
 * or deletes as a user would. Results are compared in three places: the rows of the list, the file
 * as read by the separate exiv2 program, and what the host and the message fake recorded. The last
 * test covers only the list's own scroll bar and needs no file.
 */
#include "autolayout/CQVXAutoInfoWndTabKeyword.h"
#include "autolayout/CQVXAutoKeywordList.h"
#include "foundation/CIslInterface.h"
#include "platform/CodePage.h"
#include "support/FakeInfoTabHost.h"
#include "support/FakeUiServices.h"
#include "support/TestWait.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The keywords exiv2 reads from the file, in stored order. A record without
// the UTF-8 mark stores the ANSI code page, which exiv2 prints unchanged.
QStringList Exiv2Keywords(const QString& path)
{
    // The program has to be on the search path. If it cannot start, the wait below fails the test
    // and the returned list is empty.
    QProcess exiv2;
    exiv2.start(QStringLiteral("exiv2"),
                {QStringLiteral("-q"), QStringLiteral("-K"), QStringLiteral("Iptc.Application2.Keywords"),
                 QStringLiteral("-Pv"), path});
    EXPECT_TRUE(exiv2.waitForFinished(30000));
    QStringList keywords;
    for (const QByteArray& line : exiv2.readAllStandardOutput().split('\n')) {
        // The output ends with a line break, so splitting it leaves an empty last piece that is no
        // keyword.
        if (line.isEmpty())
            continue;
        const QString utf8 = QString::fromUtf8(line);
        // Decided line by line: bytes that are not valid UTF-8 turn into the replacement
        // character, and such a line is read again as code page 932. ASCII keywords read the same
        // either way.
        keywords.append(utf8.contains(QChar::ReplacementCharacter) ? Cp932ToString(line) : utf8);
    }
    return keywords;
}

// A file that cannot be opened gives an empty array and no failure, so a comparison means
// something only while the file exists.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The keyword tab over a photo of the parameter's kind that holds three
// keywords, one of them Japanese.
class AutoKeywordTabTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("photo.") + QString::fromLatin1(GetParam()));
        QImage image(16, 12, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        ASSERT_TRUE(image.save(m_path));
        ASSERT_TRUE(CIslInterface::WriteIptcKeywords(m_path, m_initial));
        // Confirms the starting state with exiv2 before the tab is involved, so a later difference
        // comes from the tab's own writing.
        ASSERT_EQ(Exiv2Keywords(m_path), m_initial);

        m_top = std::make_unique<QWidget>();
        m_top->resize(320, 400);
        m_tab = new CQVXAutoInfoWndTabKeyword(m_top.get(), &m_host, &m_ui);
        m_tab->setGeometry(7, 0, 300, 300);
        m_top->show();
        // The tab asks the host which file to write to. ShowKeywords only fills the rows, so
        // without this path no edit would reach the photo.
        m_host.currentPath = m_path;
        m_tab->ShowKeywords(m_initial);
        m_tab->EnableInput(true);
    }

    CQVXAutoKeywordList* List() const { return m_tab->GetKeywordList(); }
    QStringList Rows() const { return List()->GetKeywords(); }

    // Takes the same way as the user: the text goes into the input box and the add handler picks
    // it up there.
    void Add(const QString& text)
    {
        m_tab->GetKeywordInput()->setEditText(text);
        m_tab->OnAddKeyword();
    }

    // Edits the row in place as the user does: the editor, a text, Return.
    void EditRow(int row, const QString& text)
    {
        // F2 opens the editor on the current item, so the row has to be made current first.
        List()->setCurrentItem(List()->topLevelItem(row));
        QTest::keyClick(List(), Qt::Key_F2);
        const QModelIndex cell = List()->model()->index(row, 0);
        auto* edit = qobject_cast<QLineEdit*>(List()->indexWidget(cell));
        // An ASSERT here leaves only this helper; the calling test goes on.
        ASSERT_NE(edit, nullptr);
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Return);
        // The editor hands its text over once the key has been handled.
        ASSERT_TRUE(WaitUntil([&] { return List()->indexWidget(cell) == nullptr; }));
    }

    // The delete icon sits in column 1. The point lies 8 right and 9 down from the cell's corner,
    // about the middle of a row 19 high. It is valid only until the rows move.
    QPoint IconPoint(int row) const
    {
        return List()->visualRect(List()->model()->index(row, 1)).topLeft() + QPoint(8, 9);
    }

    const QStringList m_initial{QStringLiteral("sea"), QStringLiteral("beach"), QStringLiteral("海")};
    QTemporaryDir m_dir;
    QString m_path;
    CFakeUiServices m_ui;
    CFakeInfoTabHost m_host;
    std::unique_ptr<QWidget> m_top;
    CQVXAutoInfoWndTabKeyword* m_tab = nullptr; // child of m_top
};

TEST_P(AutoKeywordTabTest, AddsAKeywordAndRefusesOneThatDiffersInCaseOnly)
{
    Add(QStringLiteral("Tide"));
    const QStringList added = m_initial + QStringList{QStringLiteral("Tide")};
    EXPECT_EQ(Rows(), added);
    EXPECT_EQ(Exiv2Keywords(m_path), added);
    // The host is told once for each successful write. The flag in second is true for an added
    // keyword and false for a rename.
    ASSERT_EQ(m_host.written.size(), 1);
    EXPECT_TRUE(m_host.written.front().second);
    // The input keeps its text.
    EXPECT_EQ(m_tab->GetKeywordInput()->currentText(), QStringLiteral("Tide"));

    // Taken after the first write, so the comparison covers the refused keyword alone.
    const QByteArray before = FileBytes(m_path);
    Add(QStringLiteral("Sea"));
    EXPECT_EQ(m_ui.ShownNumbers(), std::vector<int>{26115});
    EXPECT_EQ(Rows(), added);
    EXPECT_EQ(FileBytes(m_path), before);
}

TEST_P(AutoKeywordTabTest, RenamesARowButNotToAnotherRowsText)
{
    const QByteArray before = FileBytes(m_path);
    // Row 1 would collide with "sea" in row 0, as case is ignored. The refusal shows the same
    // message as a refused addition and leaves the file untouched.
    EditRow(1, QStringLiteral("SEA"));
    EXPECT_EQ(m_ui.ShownNumbers(), std::vector<int>{26115});
    EXPECT_EQ(Rows(), m_initial);
    EXPECT_EQ(FileBytes(m_path), before);

    // Its own text in another case is no duplicate.
    EditRow(0, QStringLiteral("Sea"));
    const QStringList renamed{QStringLiteral("Sea"), QStringLiteral("beach"), QStringLiteral("海")};
    EXPECT_EQ(Rows(), renamed);
    EXPECT_EQ(Exiv2Keywords(m_path), renamed);
    // Only the accepted rename counts; the refused one never reached the host.
    ASSERT_EQ(m_host.written.size(), 1);
    EXPECT_FALSE(m_host.written.front().second);
}

TEST_P(AutoKeywordTabTest, DeletesByTheIconOnlyDownToNoKeyword)
{
    // A click on the text chooses the row and deletes nothing.
    const QPoint text = List()->visualRect(List()->model()->index(1, 0)).center();
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier, text);
    EXPECT_EQ(List()->GetSelectedRow(), 1);
    EXPECT_EQ(Rows(), m_initial);

    QTest::mouseClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier, IconPoint(0));
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("beach"), QStringLiteral("海")}));
    EXPECT_EQ(Exiv2Keywords(m_path), Rows());
    // The rows move up after each deletion, so row 0 is clicked again, at a point worked out anew,
    // until none is left.
    while (!Rows().isEmpty())
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier, IconPoint(0));
    EXPECT_TRUE(Exiv2Keywords(m_path).isEmpty());
    QStringList stored;
    // A failed read and an empty list both count as no keyword.
    EXPECT_FALSE(CIslInterface::ReadIptcKeywords(m_path, stored) && !stored.isEmpty());
    EXPECT_TRUE(m_ui.ShownNumbers().empty());
}

TEST_P(AutoKeywordTabTest, AFailedWriteLeavesTheListAsItWas)
{
    // The host still names the path, so each of the three edits tries to write and fails, giving
    // one message apiece. The rows change only after a successful write, which is why row 2 is
    // still there to click.
    ASSERT_TRUE(QFile::remove(m_path));
    Add(QStringLiteral("Tide"));
    EditRow(0, QStringLiteral("ocean"));
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier, IconPoint(2));
    EXPECT_EQ(m_ui.ShownNumbers(), (std::vector<int>{40008, 40008, 40008}));
    EXPECT_EQ(Rows(), m_initial);
    EXPECT_TRUE(m_host.written.isEmpty());
}

TEST_P(AutoKeywordTabTest, WithoutAPhotoNothingIsWrittenOrChanged)
{
    // With no current path the edits are dropped silently, unlike a failed write, which shows a
    // message.
    m_host.currentPath.clear();
    const QByteArray before = FileBytes(m_path);
    Add(QStringLiteral("Tide"));
    EditRow(0, QStringLiteral("ocean"));
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier, IconPoint(2));
    EXPECT_EQ(Rows(), m_initial);
    EXPECT_EQ(FileBytes(m_path), before);
    EXPECT_TRUE(m_ui.ShownNumbers().empty());
}

// The parameter is the file extension that SetUp appends, so each test of the fixture runs once on
// photo.jpg and once on photo.tif.
INSTANTIATE_TEST_SUITE_P(JpegAndTiff, AutoKeywordTabTest, ::testing::Values("jpg", "tif"));

TEST(AutoKeywordList, ScrollsWithItsOwnBarOnceTheRowsDoNotFit)
{
    QWidget top;
    top.resize(300, 200);
    auto* list = new CQVXAutoKeywordList(&top);
    list->setGeometry(10, 10, 200, 100);
    top.show();
    list->SetKeywords({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                       QStringLiteral("5")});
    // Five rows need 5 x 19 = 95 of the 100 pixels.
    EXPECT_FALSE(list->IsListBarShown());
    list->AppendKeyword(QStringLiteral("6")); // 6 x 19 > 100
    EXPECT_TRUE(list->IsListBarShown());
    EXPECT_EQ(list->width(), 187);
    EXPECT_TRUE(list->GetListScrollBar()->isVisible());
    // The bar is placed in the parent's coordinates, beside the list: it starts at 10 + 187 = 197
    // and fills the 13 pixels the list gave up.
    EXPECT_EQ(list->GetListScrollBar()->geometry(), QRect(197, 10, 13, 100));
    list->RemoveKeyword(0);
    EXPECT_FALSE(list->IsListBarShown());
    EXPECT_EQ(list->width(), 200);
}

} // namespace
