/*
 * Checks the rules for saving a template file at three levels. CheckFileName is tested as a pure
 * function with a callback standing for the disk, the filter conversion as plain text, and the
 * dialog itself through its real widgets with faked messages and answers. In the dialog tests a
 * call to accept either shows a message and leaves the window open or ends it with a result path,
 * so the order of message numbers in the fake tells which rule stopped it.
 */
#include "ui/CQVXTemplateFileDialog.h"
#include "ui/FileDialogFilters.h"

#include "foundation/FileKinds.h"

#include "support/FakeFoundationServices.h"
#include "support/FakeUiServices.h"

#include <QCheckBox>
#include <QFile>
#include <QLayout>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// This is set during static initialisation, before any test body runs and before any fake service
// exists.
const QString kExtension = GetFileKindExtension(FILEKIND_BOOK_TEMPLATE);

TEST(CQVXTemplateFileDialog, AcceptanceTest)
{
    // A refusal of 0 means the name is accepted; otherwise it is the number of the message to
    // show. The path is compared for accepted names only.
    struct Case {
        QString folder;
        QString name;
        QString comment;
        int refusal;
        QString path;
    };
    const QString expected = "/books/title." + kExtension;
    // Each refused row has a single fault, so the table does not depend on which rule is tried
    // first. Accepted names lose only their last extension: "a.b.png" becomes "a.b." plus the
    // template extension. The root folder must not produce a double slash, and a name that is
    // nothing but an extension counts as invalid.
    const Case cases[] = {
        {"/books", "title.jpg", "note", 0, expected},
        {"/books", "title", "note", 0, expected},
        {"/books", "title." + kExtension.toUpper(), "note", 0, expected},
        {"/books", "a.b.png", "note", 0, "/books/a.b." + kExtension},
        {"/", "title", "note", 0, "/title." + kExtension},
        {"/books", "." + kExtension, "note", 21030, ""},
        {"/books", ".jpg", "note", 21030, ""},
        {"/books", "ti:tle", "note", 21030, ""},
        {"/books", "ti:tle.jpg", "note", 21030, ""},
        {"/books", "title.jpg", "", 21050, ""},
        {"/books", "", "note", 21015, ""},
        {"", "title", "note", 21010, ""},
    };
    // The callback reports that no file exists, so accepted rows must come back with exists false.
    for (const Case& c : cases) {
        const auto check =
            CQVXTemplateFileDialog::CheckFileName(c.folder, c.name, c.comment, [](const QString&) { return false; });
        EXPECT_EQ(check.refusal, c.refusal) << c.name.toStdString();
        if (c.refusal == 0) {
            EXPECT_EQ(check.path, c.path) << c.name.toStdString();
            EXPECT_FALSE(check.exists);
        }
    }

    // Existence is asked of the final path, exactly.
    QStringList asked;
    const auto check = CQVXTemplateFileDialog::CheckFileName("/books", "Title.jpg", "note", [&](const QString& path) {
        asked.append(path);
        return true;
    });
    EXPECT_TRUE(check.exists);
    // The list has one entry, so the callback ran once, with the extension already replaced and
    // the capital letter of the name kept.
    EXPECT_EQ(asked, QStringList{"/books/Title." + kExtension});
}

// The input is label and pattern pairs split by bars. Qt reads the patterns from the last
// parentheses of a filter, separated by spaces, so semicolons are replaced and a label without its
// patterns gets them appended.
TEST(FileDialogFilters, ProgramFiltersBecomeNameFilters)
{
    EXPECT_EQ(ConvertFileFilter("Book template(*.qv2template)|*.qv2template||"),
              QStringList{"Book template(*.qv2template)"});
    EXPECT_EQ(ConvertFileFilter("Pictures(*.jpg;*.png)|*.jpg;*.png|All files|*.*||"),
              (QStringList{"Pictures(*.jpg *.png)", "All files (*.*)"}));
    // The label names other patterns than the pair does, so the real ones are added behind it,
    // where Qt will find them.
    EXPECT_EQ(ConvertFileFilter("Pictures (*.tif)|*.jpg||"), QStringList{"Pictures (*.tif) (*.jpg)"});
    EXPECT_TRUE(ConvertFileFilter("").isEmpty());
}

class CQVXTemplateFileDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        // Each text carries its own number, which shows from which message a widget was filled.
        for (int number : {21046, 21047, 21048, 21049, 21051})
            m_messages.m_messages.insert(number, QStringLiteral("text %1").arg(number));
    }

    CFakeFoundationServices m_messages;
    CFakeUiServices m_ui;
    QTemporaryDir m_folder;
};

TEST_F(CQVXTemplateFileDialogTest, ExistingFileIsOverwrittenOnlyAfterYes)
{
    // An empty file is enough, since only its existence matters.
    QFile existing(m_folder.filePath("book." + kExtension));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();

    CQVXTemplateFileDialog dialog(kExtension, "book",
                                  QStringLiteral("Book template(*.%1)|*.%1||").arg(kExtension), &m_ui);
    dialog.setDirectory(m_folder.path());
    // The name is given without an extension, so the question appears only if the dialog checks
    // the completed path, not the typed text.
    dialog.selectFile("book");
    EXPECT_EQ(dialog.windowTitle(), "text 21046");
    auto* comment = dialog.findChild<QLineEdit*>("templateComment");
    auto* check = dialog.findChild<QCheckBox*>("templateCheck");
    ASSERT_NE(comment, nullptr);
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(comment->text(), "text 21051");
    EXPECT_EQ(check->text(), "text 21048");
    comment->setText("For the summer books");
    check->setChecked(true);
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    dialog.show();
    // The panel lies in the dialog's own layout, below its controls.
    auto* panel = dialog.findChild<QWidget*>("templatePanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_GE(dialog.layout()->indexOf(panel), 0);
    EXPECT_GE(panel->mapTo(&dialog, QPoint()).y(), name->mapTo(&dialog, QPoint(0, name->height())).y());

    m_ui.m_answers = {IDNO};
    dialog.accept();
    ASSERT_EQ(m_ui.m_shown.size(), 1);
    EXPECT_EQ(m_ui.m_shown[0], std::make_pair(30002, MB_YESNO));
    EXPECT_TRUE(dialog.isVisible());
    // Rejected is also the initial result of a QDialog, so it is the visible window above that
    // shows the dialog has not ended.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.GetResultPath(), "");
    EXPECT_EQ(name->text(), "book");

    m_ui.m_answers = {IDYES};
    dialog.accept();
    // The list of shown messages keeps growing over both attempts, so two entries mean one new
    // question.
    EXPECT_EQ(m_ui.m_shown.size(), 2);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetResultPath(), m_folder.filePath("book." + kExtension));
    EXPECT_EQ(dialog.GetComment(), "For the summer books");
    EXPECT_TRUE(dialog.GetCheckFlag());
}

TEST_F(CQVXTemplateFileDialogTest, RefusalsShowTheirReasonAndKeepTheDialogOpen)
{
    CQVXTemplateFileDialog dialog(kExtension, "", "", &m_ui);
    dialog.setDirectory(m_folder.path());
    auto* comment = dialog.findChild<QLineEdit*>("templateComment");
    ASSERT_NE(comment, nullptr);
    dialog.show();

    // Three attempts follow, each failing for one reason: no name at all, then a good name with an
    // empty comment, then a colon in the name with the comment filled in again.
    dialog.accept();
    comment->clear();
    dialog.selectFile("summer");
    dialog.accept();
    dialog.selectFile("sum:mer");
    comment->setText("note");
    dialog.accept();
    EXPECT_EQ(m_ui.m_shown, (QList<std::pair<int, UINT>>{{21015, MB_OK}, {21050, MB_OK}, {21030, MB_OK}}));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.GetCheckFlag());

    // A new name is accepted without a question.
    dialog.selectFile("summer.jpg");
    // "summer.jpg" turns into "summer" with the template extension. The temporary folder holds no
    // such file, so the message count stays at three.
    dialog.accept();
    EXPECT_EQ(m_ui.m_shown.size(), 3);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetResultPath(), m_folder.filePath("summer." + kExtension));
    EXPECT_EQ(dialog.GetComment(), "note");
}

} // namespace
