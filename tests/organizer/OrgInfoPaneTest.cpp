// The organizer's information pane: the image tab first, the tab buttons,
// the full path as the file name, clearing, the view-area notice before the
// tabs exist and the re-read after a keyword write.

#include "organizer/COrgPreviewLoader.h"
#include "organizer/CQVXOrgWindowBase.h"
#include "organizer/CQVXOrganizerInfoWnd.h"
#include "organizer/CQVXOrganizerWnd.h"

#include "ui/CQVXBmpTextBtn.h"
#include "foundation/CQVXOrgThumbnailData.h"
#include "shared/CKD_DibBuffer.h"

#include "support/organizer/FakeOrgBarHost.h"
#include "support/organizer/FakeOrgPhotoArea.h"
#include "support/organizer/FakeOrgServices.h"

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
        services.m_messages.insert(26068, QStringLiteral("Image"));
        services.m_messages.insert(26069, QStringLiteral("Information"));
        services.m_messages.insert(26070, QStringLiteral("Keywords"));
        pane = new CQVXOrganizerInfoWnd(&base, &frame);
        pane->resize(300, 400);
        frame.resize(300, 400);
        frame.show();
    }

    QString WritePhoto(const QString& name)
    {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::darkRed);
        const QString path = temp.filePath(name);
        EXPECT_TRUE(image.save(path, "JPEG"));
        return path;
    }

    CFakeOrgServices services;
    QTemporaryDir temp;
    CFakeOrgFrame frame;
    CFakeOrgPhotoArea base;
    CQVXOrganizerInfoWnd* pane = nullptr; // a child of the frame
};

} // namespace

TEST_F(OrgInfoPaneTest, TheImageTabComesFirstAndButtonsSwitchTabs)
{
    // Before the tabs exist the view-area notice goes nowhere.
    EXPECT_EQ(pane->GetTab(CQVXOrganizerInfoWnd::TAB_IMAGE), nullptr);
    const double area[4] = {0, 0, 1, 1};
    EXPECT_EQ(SendAppMessage(pane, WM_QVX_ORGPREVIEWVIEWPORT, reinterpret_cast<WPARAM>(area), 0), 0);

    pane->OnInitialUpdate();
    EXPECT_EQ(pane->GetChosenTab(), CQVXOrganizerInfoWnd::TAB_IMAGE);
    EXPECT_TRUE(pane->GetTab(CQVXOrganizerInfoWnd::TAB_IMAGE)->isVisible());
    EXPECT_FALSE(pane->GetTab(CQVXOrganizerInfoWnd::TAB_INFO)->isVisible());
    EXPECT_EQ(pane->GetTabButton(CQVXOrganizerInfoWnd::TAB_IMAGE)->text(), QStringLiteral("Image"));
    EXPECT_EQ(pane->GetTabButton(CQVXOrganizerInfoWnd::TAB_IMAGE)->m_nChecked, 1);
    EXPECT_GE(pane->GetTabWidth(), 84);

    for (const int tab : {CQVXOrganizerInfoWnd::TAB_KEYWORD, CQVXOrganizerInfoWnd::TAB_INFO,
                          CQVXOrganizerInfoWnd::TAB_IMAGE}) {
        pane->GetTabButton(tab)->click();
        EXPECT_EQ(pane->GetChosenTab(), tab);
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
    TQVXOrgPreviewImage preview;
    preview.path = path;
    preview.rotation = 90.0;
    preview.picture = std::make_unique<CKD_DibBuffer>();
    SendAppMessage(pane, WM_QVX_ORGPREVIEWREADY, reinterpret_cast<WPARAM>(&preview), 0);
    EXPECT_EQ(pane->GetCurrentPath(), path);
    EXPECT_EQ(pane->GetShown().fileName, path);
    EXPECT_TRUE(pane->GetShown().keywordInput);
    EXPECT_TRUE(pane->GetShown().hasImage);

    SendAppMessage(pane, WM_QVX_ORGCLEARDISPLAY, 0, 0);
    EXPECT_TRUE(pane->GetCurrentPath().isEmpty());
    EXPECT_EQ(pane->GetShown().fileName, QStringLiteral("*****"));
    EXPECT_FALSE(pane->GetShown().keywordInput);
    EXPECT_FALSE(pane->GetShown().hasImage);
}

TEST_F(OrgInfoPaneTest, AKeywordWriteRereadsThePhotoInItsPlaceWithItsRotation)
{
    const QString a = WritePhoto("a.jpg");
    const QString b = WritePhoto("b.jpg");
    CQVXOrganizerWnd area(&frame);
    area.SetAutoLoad(false);
    ASSERT_TRUE(area.AddFilesToPool({a, b}));
    area.GetMasterList()[0]->m_rotation = 90.0;
    const CQVXOrgThumbnailData* before = area.GetMasterList()[0].get();
    pane->SetPhotoArea(&area);
    pane->onReloadFiles = [&](const QStringList& paths) { return area.ReloadFiles(paths); };
    pane->OnInitialUpdate();
    TQVXOrgPreviewImage preview;
    preview.path = a;
    pane->OnShowImageInfo(&preview);

    pane->RefreshAfterKeywordWrite(a);
    ASSERT_EQ(area.GetMasterList().size(), 2u);
    EXPECT_EQ(area.GetMasterList()[0]->m_path, a);
    EXPECT_NE(area.GetMasterList()[0].get(), before);
    EXPECT_EQ(area.GetMasterList()[0]->m_rotation, 90.0);
    EXPECT_EQ(area.GetMasterList()[1]->m_path, b);
}
