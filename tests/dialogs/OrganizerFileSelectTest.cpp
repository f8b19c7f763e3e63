// The organizer's file and folder choice with a stand-in for the embedded
// window: the Pictures folder as the start, the modes, the typed path, OK
// and Cancel.
#include "dialogs/CDialogOrganizerFileSelect.h"
#include "platform/UserRoot.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Overrides take the place of the embedded window and log each request the dialog makes of it, in
// call order. Data flows the other way through m_selectedFiles, which a test fills before OnOK so
// that the dialog has files to collect.
class CTestOrganizerFileSelect : public CDialogOrganizerFileSelect {
public:
    using CDialogOrganizerFileSelect::CDialogOrganizerFileSelect;

    QStringList m_shown;
    QStringList m_treeSelections;
    QStringList m_selectedFiles;
    std::vector<int> m_messages;

protected:
    // Parented to the dialog, so Qt deletes it together with the dialog.
    QWidget* CreateSelectWindow() override { return new QWidget(this); }
    void ShowFolderInWindow(const QString& folder) override { m_shown.append(folder); }
    void SelectFolderInWindowTree(const QString& folder) override { m_treeSelections.append(folder); }
    QStringList GetWindowSelectedFiles() const override { return m_selectedFiles; }
    void ShowMessage(int number) override { m_messages.push_back(number); }
};

// sendEvent delivers synchronously, so the dialog has finished reacting when this returns. It also
// leaves ownership with the caller, which is why the event can live on the stack.
void PressEnter(QWidget* edit)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &press);
}

TEST(OrganizerFileSelect, WithoutAFolderItOpensInPictures)
{
    CTestOrganizerFileSelect dialog(CDialogOrganizerFileSelect::MODE_FILES, {"*.jpg"}, "Pick", QString());
    // Inside the test's own per-user root, as everything the program makes.
    const QString pictures = GetUserFolder(EUserFolder::Pictures);
    // The slash keeps a sibling from matching: with root /a/b, the path /a/bc/Pictures must not
    // pass.
    EXPECT_TRUE(pictures.startsWith(GetUserDataRoot() + QLatin1Char('/')));
    EXPECT_EQ(dialog.GetInitialFolder(), pictures);
    EXPECT_TRUE(QDir(pictures).exists());
    EXPECT_EQ(dialog.GetFileSelectSettings().startFolder, pictures);
    CTestOrganizerFileSelect given(CDialogOrganizerFileSelect::MODE_FILES, {"*.jpg"}, "Pick", "/somewhere");
    EXPECT_EQ(given.GetInitialFolder(), QStringLiteral("/somewhere"));
}

TEST(OrganizerFileSelect, FileModeHidesTheSubfolderBox)
{
    CTestOrganizerFileSelect files(CDialogOrganizerFileSelect::MODE_FILES, {"*.jpg"}, "Pick", "/tmp");
    files.InitDialog();
    // The dialog is never shown here, so isVisible would be false in both modes; isHidden tells
    // the explicit hiding apart.
    EXPECT_TRUE(files.GetSubfolderBox()->isHidden());
    // Ticked although hidden, to prove that the mode decides: the same tick yields 0 for files and
    // 1 for a folder.
    files.GetSubfolderBox()->setChecked(true);
    files.m_selectedFiles = QStringList{"/tmp/a.jpg", "/tmp/b.jpg"};
    files.OnOK();
    EXPECT_EQ(files.result(), QDialog::Accepted);
    EXPECT_EQ(files.GetIncludeSubfolders(), 0);
    EXPECT_EQ(files.GetChosenFiles(), (QStringList{"/tmp/a.jpg", "/tmp/b.jpg"}));

    CTestOrganizerFileSelect folder(CDialogOrganizerFileSelect::MODE_FOLDER, {"*.jpg"}, "Pick", "/tmp");
    folder.InitDialog();
    EXPECT_FALSE(folder.GetSubfolderBox()->isHidden());
    folder.GetSubfolderBox()->setChecked(true);
    folder.OnOK();
    EXPECT_EQ(folder.GetIncludeSubfolders(), 1);
}

TEST(OrganizerFileSelect, TypedPathsMustBeExistingFolders)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("a.jpg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    CTestOrganizerFileSelect dialog(CDialogOrganizerFileSelect::MODE_FOLDER, {"*.jpg"}, "Pick", dir.path());
    dialog.InitDialog();
    dialog.show();
    dialog.GetPathEdit()->setText(dir.path());
    dialog.GetPathEdit()->setFocus();
    PressEnter(dialog.GetPathEdit());
    EXPECT_EQ(dialog.GetCurrentFolder(), QDir::cleanPath(dir.path()));
    // Exact one-entry lists cover InitDialog as well as Enter, so a second, redundant request to
    // the window would fail here.
    EXPECT_EQ(dialog.m_treeSelections, QStringList{QDir::cleanPath(dir.path())});
    EXPECT_EQ(dialog.m_shown, QStringList{QDir::cleanPath(dir.path())});
    EXPECT_EQ(dialog.focusWidget(), dialog.GetOkButton());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.m_messages.empty());

    // An existing file and a relative path both get 21028, while empty text has its own number,
    // 21010.
    const struct {
        QString text;
        int message;
    } refused[] = {{dir.filePath("a.jpg"), 21028}, {"relative/folder", 21028}, {"", 21010}};
    for (const auto& r : refused) {
        dialog.GetPathEdit()->setText(r.text);
        PressEnter(dialog.GetPathEdit());
        EXPECT_EQ(dialog.m_messages.back(), r.message) << r.text.toStdString();
        // A refusal puts the last accepted folder back in the field, so each row starts from the
        // same state.
        EXPECT_EQ(dialog.GetPathEdit()->text(), QDir::cleanPath(dir.path()));
    }
    EXPECT_EQ(dialog.GetCurrentFolder(), QDir::cleanPath(dir.path()));

    dialog.OnCancel();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Cancel also drops the folder accepted earlier, so a caller cannot pick it up by mistake.
    EXPECT_TRUE(dialog.GetCurrentFolder().isEmpty());
}

} // namespace
