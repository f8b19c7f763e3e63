// The two questions after an M-variant book opened.

#include "dialogs/CDialogMultiGuide.h"
#include "dialogs/CDialogMultiPageSelect.h"

#include "support/FakeFoundationServices.h"
#include "support/FakePageChoiceList.h"
#include "support/FakeUiServices.h"

#include <QPushButton>

#include <gtest/gtest.h>

TEST(MultiGuide, ButtonsGiveTheChoiceAndEscapeNone)
{
    CFakeFoundationServices messages;
    // 0 stands for opening all, 1 for choosing pages and -1 for leaving without an answer. Each
    // pass builds a new guide, because a press closes it.
    for (const int choice : {0, 1, -1}) {
        SCOPED_TRACE(choice);
        CDialogMultiGuide guide;
        guide.show();
        if (choice == 0)
            guide.GetOpenAllButton()->click();
        else if (choice == 1)
            guide.GetChooseButton()->click();
        else
            guide.reject();
        EXPECT_FALSE(guide.isVisible());
        EXPECT_EQ(guide.m_nChoice, choice);
        EXPECT_EQ(guide.result(), choice < 0 ? QDialog::Rejected : QDialog::Accepted);
    }
}

TEST(MultiPageSelect, TickedPagesSplitAndCancelLeavesAllUnselected)
{
    CFakeFoundationServices messages;
    CFakeUiServices ui;
    CFakePageChoiceList list;
    list.SetPages({0, 1, 2});
    CDialogMultiPageSelect dialog(nullptr, &list, &ui);
    dialog.show();
    EXPECT_EQ(list.m_fills, 1);
    EXPECT_TRUE(list.m_filledKind.isEmpty());

    // Nothing is ticked yet, so OK shows message 26176 and the dialog stays open.
    dialog.OnOK();
    EXPECT_EQ(ui.ShownNumbers(), std::vector<int>{26176});
    EXPECT_TRUE(dialog.isVisible());

    // Leaving asks a question first, and the fake answers it from m_answers. IDNO keeps the dialog
    // open, so the same dialog can go on to the OK below.
    ui.m_answers = {IDNO};
    dialog.reject();
    EXPECT_TRUE(dialog.isVisible());

    // Ticking 0 and 2 out of 0, 1 and 2 leaves page 1 for the unselected list.
    list.Toggle(0);
    list.Toggle(2);
    dialog.OnOK();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.m_arrSelected, (std::vector<int>{0, 2}));
    EXPECT_EQ(dialog.m_arrUnselected, std::vector<int>{1});

    // A second dialog on the same list object. Once the question is answered with IDYES, all three
    // pages are reported as unselected and none as selected.
    CDialogMultiPageSelect cancelled(nullptr, &list, &ui);
    cancelled.show();
    ui.m_answers = {IDYES};
    cancelled.reject();
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
    EXPECT_TRUE(cancelled.m_arrSelected.empty());
    EXPECT_EQ(cancelled.m_arrUnselected, (std::vector<int>{0, 1, 2}));
}
