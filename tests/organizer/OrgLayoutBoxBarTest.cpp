// The organizer's layout-box bar: its folder entries on a temporary template
// tree, the folder choice, the three switches, the count list from the
// system settings file and the count text, each told to the strip under it.

#include "organizer/COrgAutoLayoutBoxDlgBar.h"

#include "foundation/AppFolders.h"
#include "project/CProject.h"
#include "ui/CIconComboBox.h"
#include "ui/CQVXCheckButton.h"

#include "support/TestWait.h"
#include "support/organizer/FakeOrgBarHost.h"
#include "support/FakeFoundationServices.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr UINT kMarker = WM_APP + 0x3FF;

// The strip under the bar: records the codes it is told.
class CStripRecorder : public QWidget, public CAppMessageHandler {
public:
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM) override
    {
        if (message == WM_QVX_BOXBARACTION)
            codes.push_back(int(wParam));
        else if (message == kMarker)
            marked = true;
        return 0;
    }
    // The codes told so far, after a marker posted behind them arrived.
    std::vector<int> Told()
    {
        marked = false;
        PostAppMessage(this, kMarker);
        EXPECT_TRUE(WaitUntil([this] { return marked; }));
        std::vector<int> told;
        told.swap(codes);
        return told;
    }
    std::vector<int> codes;
    bool marked = false;

protected:
    bool event(QEvent* event) override { return HandleAppMessageEvent(event, this) || QWidget::event(event); }
};

class OrgLayoutBoxBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        services.m_messages = {{26134, QStringLiteral("All layouts")}, {403, QStringLiteral("Favourites")},
                               {26136, QStringLiteral("Any")},         {26137, QStringLiteral("%d of %d")}};
        strip = new CStripRecorder;
        strip->setParent(&frame);
    }
    COrgAutoLayoutBoxDlgBar* MakeBar()
    {
        auto* bar = new COrgAutoLayoutBoxDlgBar;
        bar->Create(strip, COrgAutoLayoutBoxDlgBar::kBarId);
        return bar;
    }
    static QStringList Texts(const QComboBox* combo)
    {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts.append(combo->itemText(i));
        return texts;
    }

    CFakeFoundationServices services;
    CFakeOrgFrame frame;
    CStripRecorder* strip = nullptr; // a child of the frame
};

TEST_F(OrgLayoutBoxBarTest, FolderEntriesCarryTheirFoldersAndAChoiceIsToldOnce)
{
    const QString root = GetAppFolderPath(APPFOLDER_TEMPLATE);
    for (const char* name : {"A&B", "favorite"})
        ASSERT_TRUE(QDir().mkpath(root + QLatin1Char('/') + QString::fromLatin1(name)));
    COrgAutoLayoutBoxDlgBar* bar = MakeBar();
    CIconComboBox* combo = bar->GetFolderCombo();
    EXPECT_EQ(Texts(combo), QStringList({QStringLiteral("All layouts"), QStringLiteral("Favourites"),
                                         QStringLiteral("A&B")}));
    // Each kind of entry has its own mark: all layouts, favourites, a folder.
    const QImage marks[3] = {combo->itemIcon(0).pixmap(16, 16).toImage(), combo->itemIcon(1).pixmap(16, 16).toImage(),
                             combo->itemIcon(2).pixmap(16, 16).toImage()};
    for (const QImage& mark : marks)
        EXPECT_FALSE(mark.isNull());
    EXPECT_NE(marks[0], marks[1]);
    EXPECT_NE(marks[1], marks[2]);
    EXPECT_NE(marks[0], marks[2]);
    // The layout-template folder has no entry.
    EXPECT_EQ(bar->currentFolder, GetAppFolderPath(APPFOLDER_TEMPLATEAL));
    EXPECT_EQ(combo->currentIndex(), -1);

    emit combo->activated(2);
    EXPECT_EQ(bar->currentFolder, root + QStringLiteral("/A&B"));
    emit combo->activated(2);
    emit combo->activated(0);
    EXPECT_EQ(bar->currentFolder, root);
    EXPECT_EQ(strip->Told(), (std::vector<int>{ORGBOXBAR_FOLDER, ORGBOXBAR_FOLDER}));

    // A bar opened on a folder selects its entry.
    auto* again = new COrgAutoLayoutBoxDlgBar;
    again->currentFolder = root + QStringLiteral("/A&B");
    again->Create(strip, COrgAutoLayoutBoxDlgBar::kBarId);
    EXPECT_EQ(again->GetFolderCombo()->currentIndex(), 2);

    // The entries without a template tree: the two fixed ones.
    EXPECT_EQ(BuildOrgBoxFolders({}, QStringLiteral("/none"), QStringLiteral("All"), QStringLiteral("Fav")).size(),
              2u);
}

TEST_F(OrgLayoutBoxBarTest, AtMostOneSwitchIsOn)
{
    struct Step {
        int flip;
        int a, b, c;
        bool cEnabled;
        int code;
    };
    const Step steps[] = {
        {2, 0, 0, 1, true, ORGBOXBAR_SWITCH_C},   // C on
        {0, 1, 0, 0, false, ORGBOXBAR_SWITCH_AB}, // A on clears C and disables it
        {1, 0, 1, 0, false, ORGBOXBAR_SWITCH_AB}, // B on clears A
        {0, 1, 0, 0, false, ORGBOXBAR_SWITCH_AB}, // A on clears B
        {0, 0, 0, 0, true, ORGBOXBAR_SWITCH_AB},  // A off enables C
        {1, 0, 1, 0, false, ORGBOXBAR_SWITCH_AB},
        {1, 0, 0, 0, true, ORGBOXBAR_SWITCH_AB},  // B off enables C
        {2, 0, 0, 1, true, ORGBOXBAR_SWITCH_C},
        {2, 0, 0, 0, true, ORGBOXBAR_SWITCH_C},
    };
    TOrgBoxSwitches switches;
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(switches.Flip(s.flip), s.code);
        EXPECT_EQ(switches.a, s.a);
        EXPECT_EQ(switches.b, s.b);
        EXPECT_EQ(switches.c, s.c);
        EXPECT_EQ(switches.cEnabled, s.cEnabled);
    }
    // A turned off while B is on (set by the strip) leaves C disabled.
    switches = TOrgBoxSwitches{1, 1, 0, false};
    switches.Flip(0);
    EXPECT_FALSE(switches.cEnabled);

    // The buttons follow, and the strip is told.
    COrgAutoLayoutBoxDlgBar* bar = MakeBar();
    auto* a = static_cast<CQVXCheckButton*>(bar->GetControl(COrgAutoLayoutBoxDlgBar::IDC_SWITCH_A));
    auto* c = static_cast<CQVXCheckButton*>(bar->GetControl(COrgAutoLayoutBoxDlgBar::IDC_SWITCH_C));
    c->click();
    a->click();
    EXPECT_EQ(a->GetCheck(), 1);
    EXPECT_EQ(c->GetCheck(), 0);
    EXPECT_FALSE(c->isEnabled());
    a->click();
    EXPECT_TRUE(c->isEnabled());
    bar->OnCommand(COrgAutoLayoutBoxDlgBar::IDC_MIRROR_LEFTRIGHT);
    bar->OnCommand(COrgAutoLayoutBoxDlgBar::IDC_MIRROR_UPDOWN);
    bar->OnCommand(COrgAutoLayoutBoxDlgBar::IDC_REMOVE);
    EXPECT_EQ(strip->Told(), (std::vector<int>{ORGBOXBAR_SWITCH_C, ORGBOXBAR_SWITCH_AB, ORGBOXBAR_SWITCH_AB,
                                               ORGBOXBAR_MIRROR_LEFTRIGHT, ORGBOXBAR_MIRROR_UPDOWN,
                                               ORGBOXBAR_REMOVE}));
}

TEST_F(OrgLayoutBoxBarTest, CountListComesFromTheSystemSettingsWhenThereIsABook)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString system = dir.filePath(QStringLiteral("system.qvx"));
    QFile file(system);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[AUTO_LAYOUT]\r\nBOX_NUM=4\r\n");
    file.close();
    CProject project;

    struct Case {
        const char* name;
        bool book;
        QString path;
        QStringList entries;
    };
    const Case cases[] = {
        {"a book and BOX_NUM 4", true, system,
         {QStringLiteral("Any"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}},
        {"no settings file", true, QString(), {QStringLiteral("Any")}},
        {"no book", false, system, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame.m_project = c.book ? &project : nullptr;
        frame.m_systemPath = c.path;
        std::unique_ptr<COrgAutoLayoutBoxDlgBar> bar(MakeBar());
        EXPECT_EQ(Texts(bar->GetCountCombo()), c.entries);
        EXPECT_EQ(bar->GetCountCombo()->currentIndex(), c.entries.isEmpty() ? -1 : 0);
    }

    frame.m_project = &project;
    frame.m_systemPath = system;
    COrgAutoLayoutBoxDlgBar* bar = MakeBar();
    emit bar->GetCountCombo()->activated(3);
    EXPECT_EQ(strip->Told(), std::vector<int>{ORGBOXBAR_COUNT});

    EXPECT_EQ(bar->GetCountText()->text(), QStringLiteral("0 of 0"));
    bar->SetCountText(3, 10);
    EXPECT_EQ(bar->GetCountText()->text(), QStringLiteral("10 of 3"));
}

}  // namespace
