// The organizer's information pane with its real tabs: the image tab first,
// the tab buttons and the tabs' own scroll bars, the full path as the file
// name, clearing, the view-area notice (before the tabs exist and relayed to
// the image tab), the suggestions from the list view and the re-read in
// place after a keyword write.

#include "foundation/ProgramMessages.h"
#include "organizer/COrgPreviewLoader.h"
#include "organizer/CQVXOrgInfoWndTabImage.h"
#include "organizer/CQVXOrgInfoWndTabInfo.h"
#include "organizer/CQVXOrgInfoWndTabKeyword.h"
#include "organizer/CQVXOrgPreviewWnd.h"
#include "organizer/CQVXOrgWindowBase.h"
#include "organizer/CQVXOrganizerInfoWnd.h"
#include "organizer/CQVXOrganizerWnd.h"

#include "autolayout/CQVXAutoKeywordList.h"
#include "foundation/CIslInterface.h"
#include "ui/CQVXBmpTextBtn.h"
#include "ui/CScrollBarBase.h"
#include "foundation/CQVXOrgThumbnailData.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/DibImage.h"

#include "support/FakeModelServices.h"
#include "support/FakeUiServices.h"
#include "support/IccProfileFixture.h"
#include "support/organizer/FakeOrgBarHost.h"
#include "support/organizer/FakeOrgPhotoArea.h"
#include "support/organizer/FakeOrgServices.h"
#include "support/FakeFoundationServices.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class OrgInfoPaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        model.srgbProfile = temp.filePath(QStringLiteral("srgb.icc"));
        ASSERT_TRUE(WriteSrgbProfile(model.srgbProfile, QStringLiteral("Built-in sRGB")));
        // These texts turn up as captions on the tab buttons; the first test expects "Image" on
        // the image tab's button.
        messages.m_messages.insert(kMsgOrgPicture, QStringLiteral("Image"));
        messages.m_messages.insert(kMsgOrgInformation, QStringLiteral("Information"));
        messages.m_messages.insert(kMsgOrgKeywords, QStringLiteral("Keywords"));
        // The pane is made here without its tabs, which OnInitialUpdate creates. The tests call it
        // themselves, so the first one can look at the pane before the tabs exist, and the
        // profiles and user interface set here are in place by then.
        pane = new CQVXOrganizerInfoWnd(&base, &frame);
        pane->SetColourProfiles(&model);
        pane->SetUi(&ui);
        pane->resize(300, 400);
        frame.resize(300, 400);
        frame.show();
    }

    // Real JPEG files are needed because some tests write keywords into them and read them back.
    QString WritePhoto(const QString& name)
    {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::darkRed);
        const QString path = temp.filePath(name);
        EXPECT_TRUE(image.save(path, "JPEG"));
        return path;
    }

    // The window base's loaded photo: a picture 40 x 20.
    static TQVXOrgPreviewImage Preview(const QString& path, double rotation = 0.0)
    {
        // The picture is deliberately not the one in the file, which is 8 x 6. A side of 40 or 20
        // found in a tab must therefore have come from this record.
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(qRgb(0, 0, 255));
        TQVXOrgPreviewImage preview;
        preview.path = path;
        // The angle is just noted here and the picture stays 40 x 20; turning it is left to the
        // receiver.
        preview.rotation = rotation;
        preview.picture = QImageToDibBuffer(image, 24, 0);
        // Returned by value, so a caller keeps it in a local variable before passing its address
        // to the pane.
        return preview;
    }

    // Null until OnInitialUpdate has run, and also if the tab were of another class, so comparing
    // with null checks existence and type together. The two functions below work the same way.
    CQVXOrgInfoWndTabImage* ImageTab() const
    {
        return dynamic_cast<CQVXOrgInfoWndTabImage*>(pane->GetTab(CQVXOrganizerInfoWnd::TAB_IMAGE));
    }
    CQVXOrgInfoWndTabInfo* InfoTab() const
    {
        return dynamic_cast<CQVXOrgInfoWndTabInfo*>(pane->GetTab(CQVXOrganizerInfoWnd::TAB_INFO));
    }
    CQVXOrgInfoWndTabKeyword* KeywordTab() const
    {
        return dynamic_cast<CQVXOrgInfoWndTabKeyword*>(pane->GetTab(CQVXOrganizerInfoWnd::TAB_KEYWORD));
    }

    CFakeModelServices model;
    CFakeUiServices ui;
    CFakeOrgServices services;
    CFakeFoundationServices messages;
    QTemporaryDir temp;
    CFakeOrgFrame frame;
    CFakeOrgPhotoArea base;
    CQVXOrganizerInfoWnd* pane = nullptr; // a child of the frame
};

TEST_F(OrgInfoPaneTest, TheImageTabComesFirstAndButtonsSwitchTabs)
{
    // Before the tabs exist the view-area notice goes nowhere.
    EXPECT_EQ(pane->GetTab(CQVXOrganizerInfoWnd::TAB_IMAGE), nullptr);
    const double area[4] = {0, 0, 1, 1};
    EXPECT_EQ(SendAppMessage(pane, WM_QVX_ORGPREVIEWVIEWPORT, reinterpret_cast<WPARAM>(area), 0), 0);

    pane->OnInitialUpdate();
    ASSERT_NE(ImageTab(), nullptr);
    ASSERT_NE(InfoTab(), nullptr);
    ASSERT_NE(KeywordTab(), nullptr);
    EXPECT_EQ(pane->GetChosenTab(), CQVXOrganizerInfoWnd::TAB_IMAGE);
    EXPECT_TRUE(pane->GetTab(CQVXOrganizerInfoWnd::TAB_IMAGE)->isVisible());
    EXPECT_FALSE(pane->GetTab(CQVXOrganizerInfoWnd::TAB_INFO)->isVisible());
    EXPECT_EQ(pane->GetTabButton(CQVXOrganizerInfoWnd::TAB_IMAGE)->text(), QStringLiteral("Image"));
    EXPECT_EQ(pane->GetTabButton(CQVXOrganizerInfoWnd::TAB_IMAGE)->m_nChecked, 1);
    EXPECT_GE(pane->GetTabWidth(), 84);

    // The image tab is already chosen at the start, so it comes last; in this order every click is
    // a real change of tab.
    for (const int tab : {CQVXOrganizerInfoWnd::TAB_KEYWORD, CQVXOrganizerInfoWnd::TAB_INFO,
                          CQVXOrganizerInfoWnd::TAB_IMAGE}) {
        pane->GetTabButton(tab)->click();
        EXPECT_EQ(pane->GetChosenTab(), tab);
        // Goes through all three tabs after each click, so a tab or button left on from the step
        // before would be noticed.
        for (int other = 0; other < 3; ++other) {
            EXPECT_EQ(pane->GetTab(other)->isVisible(), other == tab) << tab << " " << other;
            EXPECT_EQ(pane->GetTabButton(other)->m_nChecked, other == tab ? 1 : 0);
        }
    }
}

TEST_F(OrgInfoPaneTest, ThePhotoShowsItsFullPathAndClearingEmptiesEverything)
{
    pane->OnInitialUpdate();
    const QString path = WritePhoto("holiday.jpg");
    // The pane takes the keywords from the window base's record of the path. A photo without such
    // a record is not shown at all, as the next test proves.
    base.AddPhoto(path, {QStringLiteral("sea"), QStringLiteral("sky")});
    TQVXOrgPreviewImage preview = Preview(path, 90.0);
    SendAppMessage(pane, WM_QVX_ORGPREVIEWREADY, reinterpret_cast<WPARAM>(&preview), 0);
    EXPECT_EQ(pane->GetCurrentPath(), path);
    EXPECT_EQ(pane->GetShown().fileName, path);
    EXPECT_TRUE(pane->GetShown().keywordInput);
    EXPECT_TRUE(pane->GetShown().hasImage);
    // The tabs show it: turned in the image tab, the full path as the file
    // name, the keywords with the input open for a JPEG.
    ASSERT_TRUE(ImageTab()->GetPreviewWnd()->HasImage());
    // The 40 x 20 picture turned by 90 degrees is 20 wide and 40 high.
    EXPECT_EQ(GetDibWidth(&ImageTab()->GetPreviewWnd()->GetImage()), 20);
    EXPECT_EQ(GetDibHeight(&ImageTab()->GetPreviewWnd()->GetImage()), 40);
    EXPECT_EQ(InfoTab()->GetValueText(0), path);
    // This is the name SetUp wrote into the profile file.
    EXPECT_EQ(InfoTab()->GetValueText(4), QStringLiteral("Built-in sRGB"));
    EXPECT_EQ(KeywordTab()->GetKeywordList()->GetKeywords(), (QStringList{QStringLiteral("sea"), QStringLiteral("sky")}));
    EXPECT_TRUE(KeywordTab()->IsInputEnabled());

    SendAppMessage(pane, WM_QVX_ORGCLEARDISPLAY, 0, 0);
    EXPECT_TRUE(pane->GetCurrentPath().isEmpty());
    // Five asterisks stand for a fact without a value, here and in all five rows of the
    // information tab below.
    EXPECT_EQ(pane->GetShown().fileName, QStringLiteral("*****"));
    EXPECT_FALSE(pane->GetShown().keywordInput);
    EXPECT_FALSE(pane->GetShown().hasImage);
    EXPECT_FALSE(ImageTab()->GetPreviewWnd()->HasImage());
    for (int fact = 0; fact < 5; ++fact)
        EXPECT_EQ(InfoTab()->GetValueText(fact), QStringLiteral("*****")) << fact;
    EXPECT_TRUE(KeywordTab()->GetKeywordList()->GetKeywords().isEmpty());
    // With no photo shown there is nothing a keyword could be written to, so the input closes
    // again.
    EXPECT_FALSE(KeywordTab()->IsInputEnabled());
}

TEST_F(OrgInfoPaneTest, APhotoTheTabsCannotShowLeavesThePaneAsItWas)
{
    pane->OnInitialUpdate();
    const QString shown = WritePhoto("shown.jpg");
    const QString other = WritePhoto("other.jpg");
    base.AddPhoto(shown, {QStringLiteral("sea")});
    base.AddPhoto(other, {QStringLiteral("sky")});
    TQVXOrgPreviewImage first = Preview(shown);
    // Shows a good photo first, so that the cases below have a state they could spoil.
    pane->OnShowImageInfo(&first);
    ASSERT_EQ(pane->GetCurrentPath(), shown);

    // Each case takes away one thing: the first has a picture but no record of its path, the
    // second a record but no picture.
    struct Case {
        const char* name;
        QString path;
        bool picture;
    };
    const Case cases[] = {
        {"no record of the path", temp.filePath(QStringLiteral("unknown.jpg")), true},
        {"no picture", other, false},
    };
    for (const Case& c : cases) {
        TQVXOrgPreviewImage preview = Preview(c.path);
        if (!c.picture)
            preview.picture.reset();
        pane->OnShowImageInfo(&preview);
        // The current path and all three tabs are checked, because a pane that gave up halfway
        // would leave them showing different photos. The keywords "sea" and "sky" tell the two
        // photos apart.
        EXPECT_EQ(pane->GetCurrentPath(), shown) << c.name;
        EXPECT_EQ(InfoTab()->GetValueText(0), shown) << c.name;
        EXPECT_EQ(KeywordTab()->GetKeywordList()->GetKeywords(), QStringList{QStringLiteral("sea")}) << c.name;
        EXPECT_EQ(GetDibWidth(&ImageTab()->GetPreviewWnd()->GetImage()), 40) << c.name;
    }
    // A null record is ignored in the same way and does not clear the pane.
    pane->OnShowImageInfo(nullptr);
    EXPECT_EQ(pane->GetCurrentPath(), shown);
}

TEST_F(OrgInfoPaneTest, TheViewAreaReachesTheImageTabAndEachTabBarShowsOnlyWithItsTab)
{
    pane->OnInitialUpdate();
    const QString path = WritePhoto("wide.jpg");
    base.AddPhoto(path);
    TQVXOrgPreviewImage preview = Preview(path);
    pane->OnShowImageInfo(&preview);
    // Fractions of the photo, left, top, right, bottom. For the 40 x 20 photo they mark x from 10
    // to 30 and y from 5 to 15.
    const double area[4] = {0.25, 0.25, 0.75, 0.75};
    const double photo[4] = {0, 0, 40, 20};
    SendAppMessage(pane, WM_QVX_ORGPREVIEWVIEWPORT, reinterpret_cast<WPARAM>(area), reinterpret_cast<LPARAM>(photo));
    RECT mark{};
    EXPECT_TRUE(ImageTab()->GetPreviewWnd()->GetViewportMark(&mark));
    // Four zeros say that no part is being shown any more, which takes the mark away.
    const double none[4] = {0, 0, 0, 0};
    SendAppMessage(pane, WM_QVX_ORGPREVIEWVIEWPORT, reinterpret_cast<WPARAM>(none), reinterpret_cast<LPARAM>(none));
    EXPECT_FALSE(ImageTab()->GetPreviewWnd()->GetViewportMark(&mark));

    // Lower than the information tab's content: its bar shows while it is
    // chosen, and the tab stands 13 pixels narrower beside it.
    pane->resize(300, 200);
    CScrollBarBase* bar = InfoTab()->GetTabScrollBar();
    // The pane is already too low for the information tab's content, but the image tab is still
    // chosen, so the bar stays hidden.
    EXPECT_FALSE(bar->isVisible());
    pane->GetTabButton(CQVXOrganizerInfoWnd::TAB_INFO)->click();
    ASSERT_TRUE(InfoTab()->IsScrollBarShown());
    EXPECT_TRUE(bar->isVisible());
    // 300 - 7 - 13 = 280. The 7 pixels are missing from a tab without a bar as well, as the image
    // tab's width at the end shows; the 13 are the bar's.
    EXPECT_EQ(InfoTab()->width(), 300 - 7 - 13);
    // The pane's own layout leaves the bar its room.
    pane->resize(320, 200);
    EXPECT_EQ(InfoTab()->width(), 320 - 7 - 13);
    // The bar begins exactly where the tab ends, with no gap and no overlap.
    EXPECT_EQ(bar->geometry().left(), InfoTab()->geometry().left() + InfoTab()->width());
    pane->GetTabButton(CQVXOrganizerInfoWnd::TAB_KEYWORD)->click();
    EXPECT_FALSE(bar->isVisible());
    pane->GetTabButton(CQVXOrganizerInfoWnd::TAB_IMAGE)->click();
    EXPECT_FALSE(bar->isVisible());
    // Without a bar the tab gets the 13 pixels back: 320 - 7 = 313.
    EXPECT_EQ(ImageTab()->width(), 320 - 7);
}

TEST_F(OrgInfoPaneTest, SuggestionsAreTheListViewsKeywordsOnceEachInNaturalOrder)
{
    const QString a = WritePhoto("a.jpg");
    const QString b = WritePhoto("b.jpg");
    // The keywords are written before the files are added, so that they are there when the photo
    // area takes the photos in.
    ASSERT_TRUE(CIslInterface::WriteIptcKeywords(a, {QStringLiteral("day10"), QStringLiteral("Sea")}));
    ASSERT_TRUE(CIslInterface::WriteIptcKeywords(b, {QStringLiteral("sea"), QStringLiteral("day2")}));
    // A local child of the frame: it is destroyed at the end of the test and leaves the frame's
    // children then, so the frame does not delete it a second time.
    CQVXOrganizerWnd area(&frame, &services);
    area.SetAutoLoad(false);
    ASSERT_TRUE(area.AddFilesToPool({a, b}));
    pane->SetPhotoArea(&area);
    // Natural order compares the numbers, so day2 precedes day10, where plain text order would put
    // day10 first. "Sea" and "sea" count as one keyword, kept in the spelling of the first photo.
    // No tabs are needed for this.
    EXPECT_EQ(pane->GetOrganizerKeywords(),
              (QStringList{QStringLiteral("day2"), QStringLiteral("day10"), QStringLiteral("Sea")}));
}

TEST_F(OrgInfoPaneTest, AKeywordWriteMakesThePhotoAnewAtTheEndOfTheList)
{
    const QString a = WritePhoto("a.jpg");
    const QString b = WritePhoto("b.jpg");
    CQVXOrganizerWnd area(&frame, &services);
    area.SetAutoLoad(false);
    ASSERT_TRUE(area.AddFilesToPool({a, b}));
    area.GetMasterList()[0]->m_rotation = 90.0;
    // Just the address is kept, to be compared at the end; the pointer is not followed again.
    const CQVXOrgThumbnailData* before = area.GetMasterList()[0].get();
    // Taken after the photos are added, since the pane looks the path up through the window base
    // and shows nothing for a path it does not find.
    base.m_master = area.GetMasterList();
    pane->SetPhotoArea(&area);
    // The pane passes on the paths it wants read again, and the photo area does the reading.
    // Without this link the write would reach the file but this list would not change.
    pane->onReloadFiles = [&](const QStringList& paths) { return area.ReloadFiles(paths); };
    pane->OnInitialUpdate();
    TQVXOrgPreviewImage preview = Preview(a, 90.0);
    pane->OnShowImageInfo(&preview);
    ASSERT_EQ(pane->GetCurrentPath(), a);

    // A keyword added on the keyword tab goes into the file, and the photo
    // is made anew at the end of the list.
    pane->GetTabButton(CQVXOrganizerInfoWnd::TAB_KEYWORD)->click();
    ASSERT_TRUE(KeywordTab()->IsInputEnabled());
    KeywordTab()->GetKeywordInput()->setEditText(QStringLiteral("Sea"));
    // The file and the list are checked straight afterwards without a wait, so both the write and
    // the reload must be done when this returns.
    KeywordTab()->OnAddKeyword();
    QStringList stored;
    // Reads the file itself, so the check does not depend on what the pane or the list believes.
    ASSERT_TRUE(CIslInterface::ReadIptcKeywords(a, stored));
    EXPECT_EQ(stored, QStringList{QStringLiteral("Sea")});

    // Still two photos: the old entry is replaced, not joined by a second one for the same path.
    ASSERT_EQ(area.GetMasterList().size(), 2u);
    EXPECT_EQ(area.GetMasterList()[0]->m_path, b);
    EXPECT_EQ(area.GetMasterList()[1]->m_path, a);
    // A new object under the same path, so a pointer to an entry must not be kept across a keyword
    // write.
    EXPECT_NE(area.GetMasterList()[1].get(), before);
    EXPECT_EQ(area.GetMasterList()[1]->m_keywords, QStringList{QStringLiteral("Sea")});
}

} // namespace
