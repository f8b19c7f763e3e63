// The frame's preview prompt runs the book preview from the page it is
// given and leaves no page image behind.

#include "frame/CFrameOutputPrompts.h"

#include "dialogs/project/CDialogPreview.h"
#include "dialogs/project/CDialogPreviewTypeControl.h"
#include "dialogs/project/CQVXIconStretchTextBtn.h"
#include "foundation/AppFolders.h"

#include "support/ProjectFixture.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class PreviewPromptsTest : public ::testing::Test, public CProjectFixture {
protected:
    void SetUp() override { ASSERT_TRUE(CreateBook()); }
};

TEST_F(PreviewPromptsTest, ThePreviewStartsOnThePageAndCleansUp)
{
    CFrameOutputPrompts prompts(nullptr, nullptr);
    int shownPage = -1;
    QStringList writtenWhileOpen;
    // Queued before RunPreview because that call blocks until the dialog closes; the timer fires
    // inside the dialog's own event loop. The lambda writes to locals by reference, which works as
    // they outlive the call.
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<CDialogPreview*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shownPage = dialog->GetCurrentPage();
        // The folder has to be read before the click, since the images are gone once the preview
        // has ended.
        writtenWhileOpen = QDir(GetAppFolderPath(APPFOLDER_PREVIEW)).entryList({"*_Image.jpg"});
        dialog->GetTypeBar()->GetButton(1083)->click();
    });
    prompts.RunPreview(*project, 2, nullptr);
    EXPECT_EQ(shownPage, 2);
    // Page index 2 appears as 3 in the name's first number and as 0002 in the second.
    EXPECT_EQ(writtenWhileOpen, QStringList{"Page 3_0002_Image.jpg"});
    EXPECT_TRUE(QDir(GetAppFolderPath(APPFOLDER_PREVIEW)).entryList({"*.jpg"}).isEmpty());
}

} // namespace
