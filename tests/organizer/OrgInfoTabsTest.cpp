/*
 * Drives the organizer's information and keyword tabs as real widgets under a shown parent window,
 * with fakes in place of the services and the surrounding pane. The fake pane is both input and
 * record: a test sets its chosen tab, current path and chosen photos, the tab reads them, and the
 * paths it reports as changed collect in the pane's refreshed list. Photos and the colour profile
 * are real files in a temporary directory, so a keyword written by a tab is checked by reading the
 * file again. Each tab is built inside its test, after SetUp has put the label texts and model
 * services in place.
 */
#include "autolayout/CQVXAutoKeywordList.h"
#include "foundation/CIslInterface.h"
#include "foundation/ProgramMessages.h"
#include "organizer/CQVXOrgInfoWndTabInfo.h"
#include "organizer/CQVXOrgInfoWndTabKeyword.h"
#include "organizer/CQVXOrgKeywordList.h"
#include "support/FakeFoundationServices.h"
#include "support/FakeModelServices.h"
#include "support/FakeOrgInfoPane.h"
#include "support/FakeUiServices.h"
#include "support/IccProfileFixture.h"
#include "ui/CScrollBarBase.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class OrgInfoTabsTest : public ::testing::Test {
protected:
    // The directory check comes first because the profile is written into it. A failed assertion
    // here makes the framework skip the test body, but TearDown still runs.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_services.srgbProfile = m_dir.filePath(QStringLiteral("srgb.icc"));
        ASSERT_TRUE(WriteSrgbProfile(m_services.srgbProfile, QStringLiteral("Built-in sRGB")));
        SetModelServices(&m_services);
        for (int number = 26073; number <= 26077; ++number)
            m_messages.m_messages[number] = QStringLiteral("label %1").arg(number);
        m_messages.m_messages[kMsgAutoLayoutKeywords] = QStringLiteral("Keywords");
        m_messages.m_messages[kMsgAutoLayoutNewKeyword] = QStringLiteral("New keyword");
        m_top = std::make_unique<QWidget>();
        m_top->resize(300, 400);
        m_top->show();
    }
    void TearDown() override
    {
        // The window goes first and takes the tabs parented to it along, so no tab is left when
        // the model services are withdrawn.
        m_top.reset();
        SetModelServices(nullptr);
    }

    QTemporaryDir m_dir;
    CFakeModelServices m_services;
    CFakeFoundationServices m_messages;
    CFakeUiServices m_ui;
    CFakeOrgInfoPane m_pane;
    std::unique_ptr<QWidget> m_top;
};

TEST_F(OrgInfoTabsTest, InformationTabShowsTheOrganizerLabelsAndScrollsWhileChosen)
{
    auto* tab = new CQVXOrgInfoWndTabInfo(m_top.get(), &m_pane, &m_services);
    tab->show();
    // Message numbers follow the row: row 0 shows 26073 and row 4 shows 26077. Before any file is
    // shown, each value is the five-star placeholder.
    for (int fact = 0; fact < 5; ++fact) {
        EXPECT_EQ(tab->GetLabelText(fact), QStringLiteral("label %1").arg(26073 + fact));
        EXPECT_EQ(tab->GetValueText(fact), QStringLiteral("*****"));
    }
    TQVXFileInfo info;
    info.fileName = QStringLiteral("a.jpg");
    tab->ShowFileInfo(info);
    // Only the file name was filled in, yet row 4 shows the description that SetUp wrote into the
    // profile, while row 1 keeps its placeholder.
    EXPECT_EQ(tab->GetValueText(4), QStringLiteral("Built-in sRGB"));
    EXPECT_EQ(tab->GetValueText(1), QStringLiteral("*****"));

    m_pane.chosenTab = 0; // the image tab
    // A height of 251 needs no scroll bar and 200 does. The tab then narrows from 250 to 237 to
    // make room, even though another tab is chosen; needing the bar and showing it are separate
    // states.
    tab->setGeometry(0, 0, 250, 251);
    EXPECT_FALSE(tab->IsScrollBarShown());
    tab->setGeometry(0, 0, 250, 200);
    ASSERT_TRUE(tab->IsScrollBarShown());
    EXPECT_EQ(tab->width(), 237);
    EXPECT_FALSE(tab->GetTabScrollBar()->isVisible());
    m_pane.chosenTab = 1;
    // Setting the field on the fake pane notifies nobody, so the tab has to be told to look at the
    // chosen tab again.
    tab->UpdateScrollBarVisibility();
    EXPECT_TRUE(tab->GetTabScrollBar()->isVisible());
    tab->OnVScroll(1, 0);
    EXPECT_EQ(tab->GetScrollPosition(), 20);
    tab->OnVScroll(3, 0); // a page goes no further than the range's end
    // The range ends at 61: 251 plus 10, less the visible 200. The line step before went to 20, so
    // a page from there is cut off at 61.
    EXPECT_EQ(tab->GetScrollPosition(), 251 + 10 - 200);
}

// Follows one photo through add, rename, delete and a failed add. All of them aim at the file
// itself, but only a successful add or delete makes the pane refresh; a rename is written
// silently.
TEST_F(OrgInfoTabsTest, KeywordTabWritesThePhotoAndRefreshesOnAddAndDeleteOnly)
{
    const QString path = m_dir.filePath(QStringLiteral("photo.tif"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    ASSERT_TRUE(image.save(path));
    ASSERT_TRUE(CIslInterface::WriteIptcKeywords(path, {QStringLiteral("sea")}));
    m_pane.currentPath = path;
    m_pane.chosenTab = 2;
    auto* tab = new CQVXOrgInfoWndTabKeyword(m_top.get(), &m_pane, &m_ui);
    tab->setGeometry(0, 0, 280, 300);
    tab->show();
    EXPECT_EQ(tab->GetListCaption()->text(), QStringLiteral("Keywords"));
    ASSERT_NE(dynamic_cast<CQVXOrgKeywordList*>(tab->GetKeywordList()), nullptr);
    EXPECT_FALSE(tab->IsInputEnabled());
    tab->ShowKeywords({QStringLiteral("sea")});
    tab->EnableInput(true);

    tab->GetKeywordInput()->setEditText(QStringLiteral("Sky"));
    tab->OnAddKeyword();
    // Row 1 is the keyword just added. A rename that differs only in case must still reach the
    // file and not be dropped as a duplicate of itself.
    tab->OnKeywordEdited(1, QStringLiteral("sky"));
    QStringList stored;
    ASSERT_TRUE(CIslInterface::ReadIptcKeywords(path, stored));
    EXPECT_EQ(stored, (QStringList{QStringLiteral("sea"), QStringLiteral("sky")}));
    // Still one entry after two writes: it comes from the add.
    EXPECT_EQ(m_pane.refreshed, QStringList{path});

    CQVXAutoKeywordList* list = tab->GetKeywordList();
    // The point lies inside column 1 of the first row, where a click deletes that row's keyword,
    // here "sea".
    const QPoint icon = list->visualRect(list->model()->index(0, 1)).topLeft() + QPoint(8, 9);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, icon);
    EXPECT_EQ(list->GetKeywords(), QStringList{QStringLiteral("sky")});
    EXPECT_EQ(m_pane.refreshed, (QStringList{path, path}));

    // The suggestions are the organizer's, the typed text stays.
    m_pane.keywords = {QStringLiteral("a2"), QStringLiteral("a10")};
    tab->GetKeywordInput()->setEditText(QStringLiteral("b"));
    tab->OnKeywordDropDown();
    EXPECT_EQ(tab->GetKeywordInput()->count(), 2);
    EXPECT_EQ(tab->GetKeywordInput()->currentText(), QStringLiteral("b"));

    ASSERT_TRUE(QFile::remove(path));
    tab->OnAddKeyword();
    // The typed "b" cannot be written once the file is gone. The user gets message 40008, and
    // neither the list nor the refresh record changes.
    EXPECT_EQ(m_ui.ShownNumbers(), std::vector<int>{40008});
    EXPECT_EQ(list->GetKeywords(), QStringList{QStringLiteral("sky")});
    EXPECT_EQ(m_pane.refreshed.size(), 2);
}

// Several photos chosen: an added keyword goes to each, each keeping its own
// keywords; one that has it already (in another case) is left alone, a
// missing one is passed over without a word.
TEST_F(OrgInfoTabsTest, AKeywordAddedGoesToEveryChosenPhoto)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QStringList paths;
    for (const QString& name : {QStringLiteral("shown.jpg"), QStringLiteral("other.jpg"), QStringLiteral("has.jpg"),
                                QStringLiteral("gone.jpg"), QStringLiteral("last.tif")}) {
        paths << m_dir.filePath(name);
        ASSERT_TRUE(image.save(paths.last()));
    }
    ASSERT_TRUE(CIslInterface::WriteIptcKeywords(paths[1], {QStringLiteral("dog")}));
    ASSERT_TRUE(CIslInterface::WriteIptcKeywords(paths[2], {QStringLiteral("SEA"), QStringLiteral("cat")}));
    ASSERT_TRUE(QFile::remove(paths[3]));
    const QString unchosen = m_dir.filePath(QStringLiteral("unchosen.jpg"));
    ASSERT_TRUE(image.save(unchosen));

    m_pane.currentPath = paths[0];
    // The order differs from the file order on purpose of the later check, and the shown photo
    // stands in the middle, so that the sequence of writes can be told from the refresh list.
    m_pane.chosen = {paths[4], paths[1], paths[0], paths[2], paths[3]};
    m_pane.chosenTab = 2;
    auto* tab = new CQVXOrgInfoWndTabKeyword(m_top.get(), &m_pane, &m_ui);
    tab->setGeometry(0, 0, 280, 300);
    tab->show();
    tab->EnableInput(true);
    tab->GetKeywordInput()->setEditText(QStringLiteral("sea"));
    tab->OnAddKeyword();

    const struct {
        QString path;
        QStringList keywords;
    } expected[] = {
        {paths[0], {QStringLiteral("sea")}},
        {paths[1], {QStringLiteral("dog"), QStringLiteral("sea")}},
        {paths[2], {QStringLiteral("SEA"), QStringLiteral("cat")}},
        {paths[4], {QStringLiteral("sea")}},
        {unchosen, {}},
    };
    for (const auto& photo : expected) {
        SCOPED_TRACE(photo.path.toStdString());
        QStringList stored;
        // The list starts empty in each round, so the photo that was not chosen compares equal to
        // an empty list when nothing is read from it.
        CIslInterface::ReadIptcKeywords(photo.path, stored);
        EXPECT_EQ(stored, photo.keywords);
    }
    EXPECT_EQ(tab->GetKeywordList()->GetKeywords(), QStringList{QStringLiteral("sea")});
    // Every photo written is read again by the organizer.
    EXPECT_EQ(m_pane.refreshed, (QStringList{paths[0], paths[4], paths[1]}));
    EXPECT_EQ(m_ui.ShownNumbers(), std::vector<int>{});

    // Renaming and deleting stay with the shown photo.
    tab->OnKeywordEdited(0, QStringLiteral("lake"));
    QStringList other;
    CIslInterface::ReadIptcKeywords(paths[1], other);
    // This photo holds "sea" too; a rename spread over the chosen photos would have left "dog" and
    // "lake" here.
    EXPECT_EQ(other, (QStringList{QStringLiteral("dog"), QStringLiteral("sea")}));
}

} // namespace
