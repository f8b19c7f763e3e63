// What the panes ask of the frame, on the frame's adapter without a frame:
// the lists the panes add to, the book's uses of a photo and the extension
// option.

#include "frame/CFramePaneServices.h"

#include "frame/CFrameFolderPanes.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "project/CProject.h"

#include "support/FakeFrameFolders.h"
#include "support/FakeFrameOptionSettings.h"
#include "support/FakeFrameOptions.h"
#include "support/FakeFrameUserLists.h"
#include "support/ProjectFixture.h"

#include <QWidget>

#include <gtest/gtest.h>

TEST(FramePaneServicesTest, WhatThePanesAddReachesTheApplicationsListsOnceGiven)
{
    QWidget frame;
    CFakeFrameOptions options;
    CFakeFrameFolders folders;
    CFrameFolderPanes pool(frame, options, nullptr);
    CFramePaneServices services(frame, options, folders, pool, [] { return nullptr; }, [] { return false; });
    IPaneHost& host = services;
    EXPECT_EQ(host.GetFrameWindow(), &frame);
    // No lists have been given yet, so these two calls are dropped, not kept for later: /lost is
    // missing from the folders below and m_confirmations ends at 1, not 2.
    host.AddFolderHistory(QStringLiteral("/lost"));
    host.ConfirmOpenWithApplication();

    CFakeFrameUserLists lists;
    services.SetUserLists(&lists);
    host.AddFolderHistory(QStringLiteral("/photos"));
    // An empty folder name is not added, so the history holds /photos alone.
    host.AddFolderHistory(QString());
    host.AddOpenWithProgram(QStringLiteral("/usr/bin/viewer"));
    host.ConfirmOpenWithApplication();
    EXPECT_EQ(lists.m_folders, QStringList{QStringLiteral("/photos")});
    EXPECT_EQ(lists.m_programs, QStringList{QStringLiteral("/usr/bin/viewer")});
    EXPECT_EQ(lists.m_confirmations, 1);
}

namespace {

class FramePaneServicesBookTest : public ::testing::Test, public CProjectFixture {
protected:
    QWidget m_frame;
    CFakeFrameOptions m_options;
    CFakeFrameFolders m_folders;
    CFrameFolderPanes m_pool{m_frame, m_options, nullptr};
    const CProject* m_book = nullptr;
    // Both functions read m_book at the time of each call, so a test switches books by setting
    // that pointer. m_services comes last because it is built from the members above it.
    CFramePaneServices m_services{m_frame, m_options, m_folders, m_pool, [this] { return m_book; },
                                  [this] { return m_book != nullptr; }};
};

TEST_F(FramePaneServicesBookTest, TheListsLearnTheCurrentBooksUsesAndTheExtensionOptionOnceGiven)
{
    const QString photo = QStringLiteral("/photos/used.jpg");
    ASSERT_TRUE(CreateBook());
    // Two boxes on page 0 show the same photo: that makes two uses but one page, so the count is 2
    // while the page's name is listed once.
    ChangePage(0, [&](CQVXLayerManager& state) {
        for (int i = 0; i < 2; ++i) {
            auto box = std::make_unique<CQVX_LayerObject_Box>();
            box->rect = CKD_RectW(1000 + 2000 * i, 1000, 20000, 20000);
            box->hasImage = 1;
            box->path = box->originalPath = photo;
            state.AddObject(std::move(box));
        }
    });
    // Without a book nothing uses it.
    EXPECT_EQ(m_services.CountImageUses(photo), 0);
    EXPECT_TRUE(m_services.GetPageNamesUsingImage(photo).isEmpty());
    m_book = project.get();
    EXPECT_EQ(m_services.CountImageUses(photo), 2);
    EXPECT_EQ(m_services.GetPageNamesUsingImage(photo), QStringList{project->bookSpec.GetPageName(0)});
    EXPECT_EQ(m_services.CountImageUses(QStringLiteral("/photos/other.jpg")), 0);

    // The extension option is the option settings', read at each call.
    EXPECT_FALSE(m_services.GetShowExtension());
    CFakeFrameOptionSettings settings{m_options};
    m_services.SetOptionSettings(&settings);
    // The option is changed in place, without handing the settings over again, so a value copied
    // at SetOptionSettings would fail one of the two steps.
    for (const int shown : {1, 0}) {
        settings.m_optionSetting.showExtension = shown;
        EXPECT_EQ(m_services.GetShowExtension(), shown != 0);
    }
}

} // namespace
