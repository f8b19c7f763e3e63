// The choice of the pages a conversion drops, over a scripted page list.

#include "dialogs/CDialogDeletePage.h"
#include "foundation/ProgramMessages.h"

#include "support/FakePageChoiceList.h"
#include "support/FakeUiServices.h"
#include "support/ProjectFixture.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives the page-dropping dialog, in its main-window and organizer forms, against a scripted page
// list and scripted message answers. The tests mark rows through the list, then read the dialog's
// counter, buttons, visibility and result. Rows are positions in the list, while the result holds
// the book's page indices. The list and the message record belong to the fixture, so dialogs built
// in one test share them and the tests reset them in between.
class DeletePageDialogTest : public CProjectTest {
protected:
    void SetUp() override
    {
        CProjectTest::SetUp();
        messages.m_messages.insert(kMsgChoosePagesPagesLeftChoose, QStringLiteral("%d of %d"));
        // These indices differ from the row positions, so a result holding rows would fail: rows 1
        // and 2 must come back as 3 and 4.
        list.SetPages({1, 3, 4}); // the book's pages of the kind, in display order
    }

    std::unique_ptr<CDialogDeletePage> Make(bool organizer, bool required = false)
    {
        std::unique_ptr<CDialogDeletePage> dialog;
        if (organizer)
            dialog = std::make_unique<CDialogOrgDeletePage>(project.get(), "inner", 2, required, &list, &ui);
        else
            dialog = std::make_unique<CDialogDeletePage>(project.get(), "inner", 2, required, &list, &ui);
        dialog->show();
        return dialog;
    }

    CFakeUiServices ui;
    CFakePageChoiceList list;
};

TEST_F(DeletePageDialogTest, CountsPicksUndoesAnExtraOneAndReturnsBookIndices)
{
    for (const bool organizer : {false, true}) {
        SCOPED_TRACE(organizer ? "organizer" : "main window");
        list.SetPages({1, 3, 4});
        std::unique_ptr<CDialogDeletePage> dialog = Make(organizer);
        EXPECT_EQ(list.m_filledKind, "inner");
        EXPECT_EQ(dialog->GetCounter()->text(), "2 of 2");
        EXPECT_FALSE(dialog->GetOkButton()->isEnabled());

        list.Toggle(0);
        list.Toggle(2);
        EXPECT_EQ(dialog->GetCounter()->text(), "0 of 2");
        // With no picks left the dialog takes the new mark back, so rows 0 and 2 stay picked and
        // OK remains enabled.
        list.Toggle(1); // a third pick
        EXPECT_FALSE(list.IsItemMarked(1));
        EXPECT_EQ(dialog->GetCounter()->text(), "0 of 2");
        EXPECT_TRUE(dialog->GetOkButton()->isEnabled());

        list.Toggle(0); // one unpicked
        EXPECT_EQ(dialog->GetCounter()->text(), "1 of 2");
        EXPECT_FALSE(dialog->GetOkButton()->isEnabled());
        // Called directly, past the disabled button: OnOK itself must refuse while one pick is
        // missing.
        dialog->OnOK();
        EXPECT_TRUE(dialog->isVisible());

        list.Toggle(1);
        ui.m_answers = {IDNO};
        dialog->reject();
        // The exact list also proves that neither the undone third pick nor the refused OnOK
        // showed a message.
        EXPECT_EQ(ui.ShownNumbers(), std::vector<int>{10005});
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(list.IsItemMarked(1));
        EXPECT_TRUE(list.IsItemMarked(2));

        dialog->OnOK();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(dialog->m_arrResult, (std::vector<int>{3, 4}));
        ui.m_shown.clear();
    }
}

TEST_F(DeletePageDialogTest, CancelAsksAndARequiredConversionEndsOnlyWithOk)
{
    std::unique_ptr<CDialogDeletePage> dialog = Make(false);
    ui.m_answers = {IDYES};
    dialog->reject();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);

    list.SetPages({1, 3, 4});
    std::unique_ptr<CDialogDeletePage> required = Make(false, true);
    EXPECT_FALSE(required->GetCancelButton()->isEnabled());
    // Drops the question the first dialog asked, so the empty record below shows that a required
    // dialog ignores both ways of cancelling without asking.
    ui.m_shown.clear();
    required->reject();
    required->OnCancel();
    EXPECT_TRUE(required->isVisible());
    EXPECT_TRUE(ui.m_shown.isEmpty());
    list.Toggle(0);
    list.Toggle(1);
    required->OnOK();
    EXPECT_EQ(required->result(), QDialog::Accepted);
    EXPECT_EQ(required->m_arrResult, (std::vector<int>{1, 3}));
}

} // namespace
