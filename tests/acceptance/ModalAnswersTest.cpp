// The answers to modal windows themselves: a window raised from inside an
// answer (a message box of a dialog's OK) must be met, not block the scenario.

#include "ModalAnswers.h"

#include "support/TestWait.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A dialog whose OK first asks something in a message box, as the file
// dialog does when it refuses a name; it stays open when the box is not
// answered with Yes.
class CAskingDialog : public QDialog {
public:
    void accept() override
    {
        if (QMessageBox::question(this, QStringLiteral("Check"), QStringLiteral("Choose a file."))
            == QMessageBox::Yes)
            QDialog::accept();
    }
};

// Runs the dialog as the program does; its result, or -1 when it was still
// open after the limit (it is then closed, so the test itself never hangs).
int RunModal(QDialog& dialog)
{
    QTimer limit;
    limit.setSingleShot(true);
    bool late = false;
    QObject::connect(&limit, &QTimer::timeout, [&] {
        late = true;
        for (int i = 0; i < 10 && QApplication::activeModalWidget(); ++i)
            QApplication::activeModalWidget()->close();
    });
    limit.start(60000);
    const int result = dialog.exec();
    return late ? -1 : result;
}

CModalAnswers::Answer PressOk()
{
    return [](QWidget* window) {
        auto* dialog = dynamic_cast<CAskingDialog*>(window);
        if (!dialog)
            return false;
        dialog->accept();
        return true;
    };
}

} // namespace

TEST(ModalAnswers, AWindowRaisedInsideAnAnswerIsAnsweredByTheNextAnswer)
{
    CModalAnswers answers;
    answers.Expect(QStringLiteral("the dialog's OK"), PressOk());
    answers.ExpectMessage(QStringLiteral("Yes"));
    CAskingDialog dialog;
    EXPECT_EQ(RunModal(dialog), QDialog::Accepted);
    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(QLatin1Char('\n')).toStdString();
}

TEST(ModalAnswers, AnUnexpectedWindowInsideAnAnswerFailsWithItsTextAndClosesBoth)
{
    CModalAnswers answers;
    answers.Expect(QStringLiteral("the dialog's OK"), PressOk());
    CAskingDialog dialog;
    EXPECT_EQ(RunModal(dialog), QDialog::Rejected);
    ASSERT_EQ(answers.Unexpected().size(), 2);
    EXPECT_TRUE(answers.Unexpected().front().contains(QStringLiteral("Choose a file.")));
    EXPECT_TRUE(answers.Unexpected().back().contains(QStringLiteral("the dialog's OK")));
}

TEST(ModalAnswers, AWindowThatClosesBeforeTheNextLookStillCountsAsShown)
{
    CModalAnswers answers;
    answers.ExpectShown(QStringLiteral("a progress window"), [](QWidget* window) {
        return window->windowTitle() == QStringLiteral("Working");
    });
    // Shown and closed with no event handled between, as a fast save does.
    QDialog progress;
    progress.setWindowTitle(QStringLiteral("Working"));
    progress.setModal(true);
    progress.show();
    progress.hide();
    EXPECT_TRUE(answers.AllAnswered());
    ASSERT_EQ(answers.Texts().size(), 1);
    EXPECT_TRUE(answers.Texts().front().contains(QStringLiteral("Working")));
}
