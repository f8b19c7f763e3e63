// The file and folder chooser with thumbnails as a window.

#include "dialogs/CDialogFileSelectWithThumb.h"
#include "foundation/ProgramMessages.h"

#include "support/FakeDialogFrame.h"
#include "support/FakeFoundationServices.h"
#include "support/FakeUiServices.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Stands in for the user at the dialog's questions, so no test waits on a message box. A test may
// queue replies in m_answers before it acts, and read the message numbers back from m_asked.
class CScriptedFileSelect : public CDialogFileSelectWithThumb {
public:
    using CDialogFileSelectWithThumb::CDialogFileSelectWithThumb;
    std::vector<int> m_answers;
    std::vector<int> m_asked;

protected:
    // Replies are used up first in, first out. With the queue empty the answer is IDOK, so a
    // question that was not planned for lets the test run on, and its number is still recorded.
    int Ask(EFileSelectAsk, int message, const QString&) override
    {
        m_asked.push_back(message);
        if (m_answers.empty())
            return IDOK;
        const int answer = m_answers.front();
        m_answers.erase(m_answers.begin());
        return answer;
    }
};

// The dialogs are locals of each test body, so they are gone before these fakes and the temporary
// folder are destroyed.
class FileSelectWithThumbTest : public ::testing::Test {
protected:
    CFakeFoundationServices messages;
    CFakeUiServices ui;
    CFakeDialogFrame frame;
    QTemporaryDir dir;
};

TEST_F(FileSelectWithThumbTest, BookSaveOffersKindsByFlagAndEndsInTheMSubFolder)
{
    // Format 4 goes with the M entry: the list opens on index 1, and the same 4 comes back in
    // m_nFileFormat after OK.
    frame.m_format = 4;
    CScriptedFileSelect dialog(false, true, "qv2m", {"*.qv2m"}, "Save", false, dir.path(), 1, 0, &frame);
    dialog.show();
    ASSERT_EQ(dialog.GetKindsList()->count(), 3); // plain, M, P
    EXPECT_EQ(dialog.GetKindsList()->currentIndex(), 1);
    dialog.m_strFolder = dir.path();
    dialog.GetNameEdit()->setText("Trip");
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The typed name is used twice: "Trip" becomes the sub-folder Trip.mff and, inside it, the
    // file Trip.qv2m with the extension given to the constructor.
    EXPECT_EQ(dialog.m_strResultPath, dir.path() + "/Trip.mff/Trip.qv2m");
    EXPECT_EQ(dialog.m_nFileFormat, 4);

    // An organizer request takes the M entry out. The frame still says format 4, but that entry is
    // no longer there, so the selection falls to index 0.
    frame.m_organizerRequest = true;
    CScriptedFileSelect organizer(false, true, "qv2m", {"*.qv2m"}, "Save", false, dir.path(), 1, 0, &frame);
    organizer.show();
    EXPECT_EQ(organizer.GetKindsList()->count(), 2); // plain, P
    EXPECT_EQ(organizer.GetKindsList()->currentIndex(), 0);
    // Cancelling leaves folder, name and path empty, so a caller that reads them finds no
    // half-made choice.
    organizer.reject();
    EXPECT_TRUE(organizer.m_strFolder.isEmpty());
    EXPECT_TRUE(organizer.m_strFileName.isEmpty());
    EXPECT_TRUE(organizer.m_strResultPath.isEmpty());
}

TEST_F(FileSelectWithThumbTest, RefusalsShowTheMessageAndTypedFoldersAreTaken)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    CScriptedFileSelect dialog(true, false, QString(), {"*.jpg"}, "Folder", true, dir.path(), 1, 3, &frame);
    dialog.show();
    dialog.m_strFolder = dir.path();
    // Enter on a path that does not exist shows 21028 once and puts the current folder back into
    // the edit.
    dialog.GetNameEdit()->setText(dir.path() + "/missing");
    dialog.OnNameEnter();
    EXPECT_EQ(ui.ShownNumbers(), std::vector<int>{21028});
    EXPECT_EQ(dialog.GetNameEdit()->text(), dir.path());

    // An existing folder typed in full becomes the current folder on Enter. Since this dialog
    // picks folders, OK then returns that folder itself.
    dialog.GetNameEdit()->setText(dir.path() + "/sub");
    dialog.OnNameEnter();
    EXPECT_EQ(dialog.m_strFolder, dir.path() + "/sub");
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_strResultPath, dir.path() + "/sub");

    messages.m_messages.insert(kMsgExportedPages, QStringLiteral("Export"));
    CScriptedFileSelect naming(false, false, "jpg", {"*.jpg"}, "Export", true, dir.path(), 1, 9, &frame);
    naming.show();
    // Given only a folder, the dialog proposes a complete target by adding a name to it, here
    // "Export".
    naming.SetPathText(dir.path());
    EXPECT_EQ(naming.GetNameEdit()->text(), dir.path() + "/Export");
}

TEST_F(FileSelectWithThumbTest, AFolderTypedBeforeAnyPickIsTakenInTheStartFolder)
{
    CScriptedFileSelect dialog(false, false, "jpg", {"*.jpg"}, "Export", true, dir.path(), 1, 9, &frame);
    dialog.show();
    // m_strFolder is not set by hand here, unlike in the tests above, so the bare name "Pages" can
    // only be resolved against the start folder passed to the constructor.
    dialog.GetNameEdit()->setText("Pages");
    dialog.OnOK();
    EXPECT_TRUE(ui.ShownNumbers().empty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_strResultPath, dir.path() + "/Pages");
    EXPECT_EQ(dialog.m_strFolder, dir.path());

    // Started in a folder that is not there: a whole path names its own place.
    CScriptedFileSelect elsewhere(false, false, "jpg", {"*.jpg"}, "Export", true, dir.filePath("gone"), 1, 9, &frame);
    elsewhere.show();
    // The parent "out" has not been created either, yet the path is accepted without a message.
    elsewhere.GetNameEdit()->setText(dir.filePath("out/Pages"));
    elsewhere.OnOK();
    EXPECT_TRUE(ui.ShownNumbers().empty());
    EXPECT_EQ(elsewhere.result(), QDialog::Accepted);
    EXPECT_EQ(elsewhere.m_strResultPath, dir.filePath("out/Pages"));
}

} // namespace
