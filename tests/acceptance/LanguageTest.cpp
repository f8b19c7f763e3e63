// A user who chooses Japanese: the windows Qt draws itself (the file window)
// read in Japanese as the program's own do.

#include "AcceptanceTest.h"

#include "dialogs/CDialogLanguage.h"
#include "dialogs/CDialogUserInfoA.h"

#include "support/TestWait.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Three answers are queued before Start(), in the order the program asks: language and office,
// user identity, start guide. The file window is then opened from the menu, its label and button
// texts are copied while it is still open, and the checks compare them with Qt's own translations
// after it has closed.
TEST_F(CAcceptanceTest, WithJapaneseChosenTheFileWindowReadsInJapanese)
{
    m_answers.Expect(QStringLiteral("language and office"), [](QWidget* window) {
        auto* dialog = dynamic_cast<CDialogLanguage*>(window);
        if (!dialog)
            return false;
        // findText gives -1 when no entry contains the word. Returning false then puts the answer
        // back in the queue, so AllAnswered() stays false and the wait after Start() fails.
        const int japanese = dialog->m_cmbLanguage->findText(QStringLiteral("日本語"), Qt::MatchContains);
        if (japanese < 0)
            return false;
        CModalAnswers::ChooseInList(dialog->m_cmbLanguage, japanese);
        CModalAnswers::ChooseInList(dialog->m_cmbOffice, 1);
        dialog->m_btnOk->click();
        return true;
    });
    m_answers.Expect(QStringLiteral("user identity"), [](QWidget* window) {
        auto* dialog = dynamic_cast<CDialogUserInfoA*>(window);
        if (!dialog)
            return false;
        // The digits follow the prefix the dialog itself holds, so the test does not depend on
        // what that prefix is.
        dialog->m_editUserId->setText(dialog->m_strPrefix + QStringLiteral("1234567"));
        dialog->m_editName->setText(QStringLiteral("Alex Example"));
        dialog->m_editPhone->setText(QStringLiteral("0123 456789"));
        dialog->m_btnOk->click();
        return true;
    });
    m_answers.Expect(QStringLiteral("start guide"), CloseGuide);
    Start();
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); }, 60000));

    QStringList labels;
    QStringList buttons;
    m_answers.Expect(QStringLiteral("open window"), [&](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        if (!dialog)
            return false;
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            labels << label->text();
        for (const QAbstractButton* button : dialog->findChildren<QPushButton*>())
            buttons << button->text();
        // Rejecting ends the window without choosing a file, so the test needs no book on disk.
        dialog->reject();
        return true;
    });
    ChooseMenuItem({QStringLiteral("ファイル(F)"), QStringLiteral("開く(O)...")});
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); }));

    // Qt's own words, as its Japanese translation has them.
    const QString lookIn = QCoreApplication::translate("QFileDialog", "Look in:");
    // The source text must match Qt's exactly, '&' included, because the label texts are compared
    // as they stand.
    const QString fileName = QCoreApplication::translate("QFileDialog", "File &name:");
    const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    // translate() returns its source text when it finds no translation. Without this check an
    // English window would be compared with English words and pass.
    ASSERT_NE(lookIn, QStringLiteral("Look in:")) << "no Japanese translation of Qt is loaded";
    EXPECT_TRUE(labels.contains(lookIn)) << labels.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(labels.contains(fileName)) << labels.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(buttons.contains(cancel)) << buttons.join(QStringLiteral(" | ")).toStdString();
    ExpectNoRawReferences(labels, QStringLiteral("the file window"));
}
