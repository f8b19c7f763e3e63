// Every file and folder chooser takes a whole path typed into its name field
// and OK, as if the place had been picked: one table over the choosers, and
// the shared rule's own cases.

#include "dialogs/CDialogFileSelectWithThumb.h"
#include "dialogs/CDialogLinkImageListFileSelect.h"
#include "dialogs/CDialogOrganizerFileSelect.h"
#include "dialogs/TypedPathChoice.h"

#include "support/FakeDialogFrame.h"
#include "support/FakeFoundationServices.h"
#include "support/FakeUiServices.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Gives each test a new temporary folder with an empty "start", where the choosers open, and a
// "photos" folder holding one file. What is typed thus lies outside the folder on show, and a
// chooser can't succeed by returning its current place.
class TypedPathChooserTest : public ::testing::Test {
protected:
    // A failed ASSERT here also skips the test body, so no chooser runs against a half-built
    // folder tree.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        start = dir.filePath("start");
        photos = dir.filePath("photos");
        ASSERT_TRUE(QDir().mkpath(start));
        ASSERT_TRUE(QDir().mkpath(photos));
        photo = photos + "/lake.jpg";
        // The file closes when SetUp returns, which writes its bytes out before a chooser looks
        // for it.
        QFile file(photo);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\xFF\xD8\xFF\xD9");
    }

public:
    // Public because the table's functions and their lambdas are not members of the fixture and
    // reach these through a reference.
    CFakeFoundationServices messages;
    CFakeUiServices ui;
    CFakeDialogFrame frame;
    // Deletes itself with all its contents when the fixture is destroyed, so a test leaves no
    // files behind.
    QTemporaryDir dir;
    QString start;
    QString photos;
    QString photo;
};

// Types `text` into the chooser's name field and presses OK: what it chose,
// empty when it stayed open.
struct TChooserCase {
    const char* chooser;
    // Builds a new dialog on each call, so the second try with a missing path can't see anything
    // left from the first.
    std::function<QString(TypedPathChooserTest& test, const QString& text)> choose;
    const char* typed; // below the test's folder; what is chosen
    bool picksExisting; // false: it names a place to write, which may be new
};

// Returns the folder in MODE_FOLDER and the chosen files joined with '|' otherwise. One file gives
// its bare path, while a second one would add a separator and fail the comparison.
QString OrganizerChoice(int mode, const QString& startFolder, const QString& text)
{
    // The embedded window is the real one; nothing is picked in it.
    CDialogOrganizerFileSelect dialog(mode, {"*.jpg"}, "Choose", startFolder);
    // Called by hand because this dialog is never shown. The other choosers are set up through
    // show().
    dialog.InitDialog();
    dialog.GetPathEdit()->setText(text);
    dialog.OnOK();
    // A dialog that was never accepted reports Rejected, so staying open comes back as an empty
    // string.
    if (dialog.result() != QDialog::Accepted)
        return QString();
    return mode == CDialogOrganizerFileSelect::MODE_FOLDER ? dialog.GetCurrentFolder()
                                                           : dialog.GetChosenFiles().join('|');
}

// Covers several uses of one dialog. Mode 3 leaves its answer in m_strFolder, the other modes used
// here in m_strResultPath, so the mode decides which member is read.
QString ThumbChoice(CFakeDialogFrame& frame, bool open, bool folderMode, int mode, const QString& startFolder,
                    const QString& text)
{
    // The "pdf" argument goes only to the choosers that write; those that open get an empty
    // string.
    CDialogFileSelectWithThumb dialog(open, false, open ? QString() : QStringLiteral("pdf"), {"*.jpg", "*.pdf"},
                                      "Choose", folderMode, startFolder, 1, mode, &frame);
    dialog.show();
    dialog.GetNameEdit()->setText(text);
    dialog.OnOK();
    if (dialog.result() != QDialog::Accepted)
        return QString();
    return mode == 3 ? dialog.m_strFolder : dialog.m_strResultPath;
}

TEST_F(TypedPathChooserTest, EveryChooserTakesAWholeTypedPath)
{
    const TChooserCase cases[] = {
        {"automatic layout's and organizer's Choose a folder",
         [](TypedPathChooserTest& t, const QString& text) {
             return OrganizerChoice(CDialogOrganizerFileSelect::MODE_FOLDER, t.start, text);
         },
         "photos", true},
        {"automatic layout's and organizer's Add pictures",
         [](TypedPathChooserTest& t, const QString& text) {
             return OrganizerChoice(CDialogOrganizerFileSelect::MODE_FILES, t.start, text);
         },
         "photos/lake.jpg", true},
        {"relink's file pick",
         [](TypedPathChooserTest& t, const QString& text) {
             // This chooser has no start folder argument and takes the folder from the frame, so
             // it must be set before the dialog is built.
             t.frame.m_lastImageFolder = t.start;
             CDialogLinkImageListFileSelect dialog({"*.jpg", "*.png"}, "Relink a missing picture", &t.frame, &t.ui);
             dialog.show();
             dialog.GetNameEdit()->setText(text);
             dialog.OnOK();
             return dialog.result() == QDialog::Accepted ? dialog.m_arrResult.join('|') : QString();
         },
         "photos/lake.jpg", true},
        {"folder pane's Choose a folder",
         [](TypedPathChooserTest& t, const QString& text) { return ThumbChoice(t.frame, true, true, 3, t.start, text); },
         "photos", true},
        {"an existing folder",
         [](TypedPathChooserTest& t, const QString& text) {
             // Also picks a folder, but mode 7 reports it in m_strResultPath, where mode 3 uses
             // m_strFolder.
             CDialogFileSelectWithThumb dialog(true, false, QString(), {"*.jpg"}, "Choose", true, t.start, 1, 7, &t.frame);
             dialog.show();
             dialog.GetNameEdit()->setText(text);
             dialog.OnOK();
             return dialog.result() == QDialog::Accepted ? dialog.m_strResultPath : QString();
         },
         "photos", true},
        {"a file to open",
         [](TypedPathChooserTest& t, const QString& text) { return ThumbChoice(t.frame, true, false, 5, t.start, text); },
         "photos/lake.jpg", true},
        {"a new output folder",
         [](TypedPathChooserTest& t, const QString& text) { return ThumbChoice(t.frame, false, true, 6, t.start, text); },
         "photos/made", false},
        {"a file to write",
         [](TypedPathChooserTest& t, const QString& text) { return ThumbChoice(t.frame, false, false, 4, t.start, text); },
         "photos/book.pdf", false},
    };
    for (const TChooserCase& c : cases) {
        SCOPED_TRACE(c.chooser);
        // The whole path is typed and must come back unchanged. "photos/made" and
        // "photos/book.pdf" don't exist yet, which the two writing choosers have to accept.
        const QString typed = dir.filePath(c.typed);
        EXPECT_EQ(c.choose(*this, typed), typed);
        // A place to pick that does not exist leaves the chooser open.
        if (c.picksExisting) {
            // Several levels are missing here, so the chooser can't fall back on an existing
            // parent folder. The writing cases are left out because a new name is a valid answer
            // there.
            EXPECT_TRUE(c.choose(*this, dir.filePath("nowhere/else/at/all.jpg")).isEmpty());
        }
    }
}

TEST(TypedPathChoice, WhatATypedTextNames)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString shown = dir.filePath("shown");
    const QString other = dir.filePath("other");
    QDir().mkpath(shown);
    QDir().mkpath(other);
    const QString jpeg = shown + "/a.jpg";
    const QString text = shown + "/notes.txt";
    // The files stay empty: the rule is tested on whether they exist and on their extension.
    for (const QString& path : {jpeg, text}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    using A = ETypedPathAction;
    // The last three fields belong together: the Take and Browse actions carry a path, Refuse
    // carries message 21028, and UseChoice carries neither because the picked list stands.
    // "../other" is resolved against the shown folder and comes back as the plain path of "other".
    const struct {
        const char* what;
        EChooserKind kind;
        QString typed;
        // Typing "a.jpg" while a.jpg and b.jpg are both picked gives UseChoice, so the two stay
        // chosen. With nothing picked, the same text gives TakeFile. A caption without its
        // extension, "a", also counts as the picked file.
        QStringList picked;
        A action;
        QString path;
        int message;
    } cases[] = {
        {"folder chooser, a folder", EChooserKind::Folder, other, {}, A::TakeFolder, other, 0},
        {"folder chooser, the shown folder", EChooserKind::Folder, shown, {}, A::TakeFolder, shown, 0},
        {"folder chooser, a name in the shown folder", EChooserKind::Folder, "../other", {}, A::TakeFolder, other, 0},
        {"folder chooser, a file", EChooserKind::Folder, jpeg, {}, A::Refuse, QString(), 21028},
        {"folder chooser, nothing typed", EChooserKind::Folder, "", {}, A::UseChoice, QString(), 0},
        {"file chooser, a photo", EChooserKind::File, jpeg, {}, A::TakeFile, jpeg, 0},
        {"file chooser, a photo's name", EChooserKind::File, "a.jpg", {}, A::TakeFile, jpeg, 0},
        {"file chooser, a photo already picked", EChooserKind::File, "a.jpg", {jpeg, shown + "/b.jpg"}, A::UseChoice,
         QString(), 0},
        {"file chooser, a caption of the picked", EChooserKind::File, "a", {jpeg}, A::UseChoice, QString(), 0},
        {"file chooser, a kind it does not offer", EChooserKind::File, text, {}, A::Refuse, QString(), 21028},
        {"file chooser, another folder", EChooserKind::File, other, {}, A::BrowseFolder, other, 0},
        {"file chooser, the shown folder", EChooserKind::File, shown + "/", {jpeg}, A::UseChoice, QString(), 0},
        {"file chooser, nothing typed", EChooserKind::File, " ", {jpeg}, A::UseChoice, QString(), 0},
        {"file chooser, a path to nothing", EChooserKind::File, dir.filePath("gone.jpg"), {jpeg}, A::Refuse,
         QString(), 21028},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The filter is written "*.JPG" while the file is a.jpg, so the extension must match
        // whatever its case. notes.txt exists but fits neither pattern and is refused.
        const TQVXTypedPathChoice choice = ChooseTypedPath(c.kind, c.typed, shown, {"*.JPG", "*.png"}, c.picked);
        EXPECT_EQ(choice.action, c.action);
        EXPECT_EQ(choice.path, c.path);
        EXPECT_EQ(choice.message, c.message);
    }
    // The part after the last slash becomes the name and the part before it the folder. A bare
    // name keeps the shown folder.
    const TQVXTypedTarget split = SplitTypedTarget(other + "/book.pdf", shown);
    EXPECT_EQ(split.folder, other);
    EXPECT_EQ(split.name, "book.pdf");
    const TQVXTypedTarget kept = SplitTypedTarget("book.pdf", shown);
    EXPECT_EQ(kept.folder, shown);
    EXPECT_EQ(kept.name, "book.pdf");
    // "new" was never created, so the split must not depend on the folder existing.
    EXPECT_EQ(SplitTypedTarget(dir.filePath("new/book.pdf"), shown).folder, dir.filePath("new"));
}

} // namespace
