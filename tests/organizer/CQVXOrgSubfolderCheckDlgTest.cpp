// The sub-folder question: its texts and its three answers.

#include "foundation/ProgramMessages.h"
#include "organizer/CQVXOrgSubfolderCheckDlg.h"

#include "support/FakeFoundationServices.h"

#include <QPushButton>

#include <gtest/gtest.h>

// Checks the filled-in texts and which result and flag each button leaves behind. Every case
// builds its own dialog, so no answer carries over, and opens it without blocking, which lets the
// test click a button and then read both outcomes.
TEST(OrgSubfolderCheck, TextsAndAnswers)
{
    CFakeFoundationServices services;
    // The messages are set before a dialog is built, since its texts are read right after
    // construction. The folder path takes the place of %s, and its space in "day 1" has to come
    // through unchanged.
    services.m_messages[kMsgOrgTakePicturesAndSubfolders] = QStringLiteral("Take %s too?");
    services.m_messages[kMsgProgramName] = QStringLiteral("Organizer");
    services.m_messages[kMsgAllSubfolders] = QStringLiteral("All");
    struct {
        const char* button;
        int result;
        bool all;
    } cases[] = {{"all", QDialog::Accepted, true}, {"ok", QDialog::Accepted, false}, {"cancel", QDialog::Rejected, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        CQVXOrgSubfolderCheckDlg dialog(QStringLiteral("/photos/trip/day 1"));
        EXPECT_EQ(dialog.GetQuestionText(), QStringLiteral("Take /photos/trip/day 1 too?"));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Organizer"));
        EXPECT_EQ(dialog.GetAllButton()->text(), QStringLiteral("All"));
        dialog.open();
        QPushButton* button = std::string(c.button) == "all"  ? dialog.GetAllButton()
                              : std::string(c.button) == "ok" ? dialog.GetOkButton()
                                                              : dialog.GetCancelButton();
        button->click();
        EXPECT_EQ(dialog.result(), c.result);
        EXPECT_EQ(dialog.IsAllSubfolders(), c.all);
    }
}
