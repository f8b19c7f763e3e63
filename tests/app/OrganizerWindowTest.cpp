// The real organizer window opened by the main frame through the
// application's side windows on a small book: it shows its panes and the
// automatic-layout strip for the book, and closing it without keeping its
// changes hands the main frame's copies of the pages back.

#include "app/CAppSideWindows.h"
#include "app/CQuentarisZuzav2App.h"
#include "foundation/CQVXOrgThumbnailData.h"
#include "frame/CMainFrame.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Text.h"
#include "organizer/CQVXOrgAutoPageScrollWnd.h"
#include "organizer/CQVXOrgPageCellWnd.h"
#include "organizer/CQVXOrgPageScrollWnd.h"
#include "organizer/CQVXOrganizerFrame.h"
#include "organizer/CQVXOrganizerWnd.h"
#include "platform/AppMessageNumbers.h"

#include "support/FakeFrameAppServices.h"
#include "support/FakeFrameConvertDialogs.h"
#include "support/FakeFrameFolders.h"
#include "support/FakeFrameOptions.h"
#include "support/FakeFrameProjectDialogs.h"
#include "support/FakeFrameProjectSave.h"
#include "support/FakeFrameQuestions.h"
#include "support/FakeUiServices.h"
#include "support/ProjectFixture.h"
#include "support/TestImages.h"
#include "support/TestWait.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QStringList PageTexts(const CProject& book, int page)
{
    QStringList texts;
    const CQVXLayerManager* state = book.GetCurrentState(page);
    for (int i = 0; state && i < state->GetObjectCount(); ++i)
        if (const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(state->GetObjectAt(i)))
            texts << text->text;
    return texts;
}

void AddText(CProject& book, int page, const QString& text)
{
    CQVXLayerManagerList* history = book.GetPageHistory(page);
    ASSERT_NE(history, nullptr);
    std::unique_ptr<CKD_LayerManager> copy = history->GetCurrent(false);
    auto* state = dynamic_cast<CQVXLayerManager*>(copy.get());
    ASSERT_NE(state, nullptr);
    auto object = std::make_unique<CQVX_LayerObject_Text>();
    object->text = text;
    object->rect = CKD_RectW(100, 100, 2000, 1000);
    state->AddObject(std::move(object));
    history->Push(*state);
}

CQVXOrganizerFrame* FindOrganizer()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* organizer = dynamic_cast<CQVXOrganizerFrame*>(widget))
            return organizer;
    return nullptr;
}

class OrganizerWindowTest : public ::testing::Test, public CProjectFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        m_app = std::make_unique<CQuentarisZuzav2App>(m_temp.filePath(QStringLiteral("registry.ini")));
        m_sideWindows = std::make_unique<CAppSideWindows>(*m_app, m_frame);
        ASSERT_TRUE(m_frame.Create());
        m_frame.SetProjectRoles(m_appServices, m_questions, m_dialogs, m_save);
        m_frame.SetSideWindowRoles(m_convert, *m_sideWindows, m_questions);
        ASSERT_TRUE(CreateBook());
        m_book = project.release();
        m_frame.AttachProject(m_book);
    }
    void TearDown() override
    {
        if (CQVXOrganizerFrame* organizer = FindOrganizer()) {
            organizer->SetAskOnClose(0);
            delete organizer;
        }
    }

    QTemporaryDir m_temp;
    CFakeUiServices m_ui;
    CFakeFrameOptions m_options;
    CFakeFrameFolders m_folders;
    CFakeFrameAppServices m_appServices;
    CFakeFrameQuestions m_questions;
    CFakeFrameProjectDialogs m_dialogs;
    CFakeFrameProjectSave m_save;
    CFakeFrameConvertDialogs m_convert;
    std::unique_ptr<CQuentarisZuzav2App> m_app;
    CMainFrame m_frame{m_options, m_folders};
    std::unique_ptr<CAppSideWindows> m_sideWindows;
    CProject* m_book = nullptr; // the frame's
};

} // namespace

TEST_F(OrganizerWindowTest, OpensOnTheBookAndClosingWithoutKeepingHandsThePagesBack)
{
    AddText(*m_book, 0, QStringLiteral("before"));
    m_frame.OnAppMessage(WM_QVX_OPENORGANIZER, 1, 0);
    ASSERT_NE(m_frame.GetOrganizerWindow(), nullptr);
    QPointer<CQVXOrganizerFrame> organizer = FindOrganizer();
    ASSERT_FALSE(organizer.isNull());
    QCoreApplication::processEvents();
    EXPECT_TRUE(organizer->isVisible());
    EXPECT_FALSE(m_frame.isEnabled());
    EXPECT_EQ(organizer->GetCurrentProject(), m_book);
    ASSERT_NE(organizer->GetPhotoArea(), nullptr);
    ASSERT_NE(organizer->GetAutoStripWindow(), nullptr);
    EXPECT_EQ(organizer->GetAutoStripWindow()->GetCellCount(), m_book->GetPageCount());

    // Every page holds a photo that exists, so the close may ask.
    const QString photo = m_temp.filePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(WriteTestJpeg(photo, 40, 30));
    CQVXOrgPageScrollWnd* strip = organizer->GetPageWindow()->GetStrip();
    ASSERT_EQ(strip->GetCellCount(), m_book->GetPageCount());
    for (int page = 0; page < strip->GetCellCount(); ++page) {
        auto record = std::make_shared<CQVXOrgThumbnailData>();
        record->m_path = photo;
        strip->GetCell(page)->InsertPhotos({record}, -1);
    }
    AddText(*m_book, 0, QStringLiteral("organizer"));
    organizer->SetOrganizerModified(1);

    // 26118: No keeps nothing of the organizer's.
    m_ui.m_answers = {IDNO};
    m_frame.GetOrganizerWindow()->Close();
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents(&m_frame);
        return organizer.isNull();
    }));
    EXPECT_EQ(PageTexts(*m_book, 0), QStringList{"before"});
    EXPECT_EQ(m_frame.GetKeptPageStateCount(), 0);
    EXPECT_EQ(m_frame.GetOrganizerWindow(), nullptr);
    EXPECT_TRUE(m_frame.isEnabled());
}

TEST_F(OrganizerWindowTest, ANewBookReachesThePanesThatKeepIt)
{
    m_frame.OnAppMessage(WM_QVX_OPENORGANIZER, 1, 0);
    ASSERT_NE(m_frame.GetOrganizerWindow(), nullptr);
    CQVXOrganizerFrame* organizer = FindOrganizer();
    ASSERT_NE(organizer, nullptr);
    QCoreApplication::processEvents();
    ASSERT_TRUE(CreateBook()); // the converted book
    m_frame.GetOrganizerWindow()->SetBook(project.get());
    EXPECT_EQ(organizer->GetCurrentProject(), project.get());
    EXPECT_EQ(organizer->GetAutoStripWindow()->GetContext().creationProject, project.get());
}
