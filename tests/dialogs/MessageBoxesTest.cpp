/*
 * Checks the message boxes that take their texts by message number, and how they hand back the
 * state of their check box. The message table is filled first, then the fields are set, and show()
 * turns them into texts and layout. OK stores the check state in m_nCheck, while Cancel and Escape
 * leave that field alone. Two tests look at geometry instead: the row removed together with the
 * check box, and the place where the plain message box opens.
 */
#include "dialogs/CDialogMsgBox.h"
#include "dialogs/CDialogMsgBoxConfirm.h"
#include "dialogs/CDialogMsgBoxSaveProject.h"
#include "foundation/ProgramMessages.h"

#include "support/FakeFoundationServices.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Shows the same message with and without the check box and compares the two layouts, so no fixed
// pixel sizes are needed.
TEST(CDialogMsgBoxSaveProject, WithoutCheckBoxTheDialogLosesItsRow)
{
    CFakeFoundationServices messages;
    messages.m_messages.insert(kMsgFilePictureFolderQuestion, "Save the book?");
    messages.m_messages.insert(kMsgFileNotAskAgain, "Keep a copy");
    messages.m_messages.insert(kMsgFileSaveButton, "Save");
    messages.m_messages.insert(kMsgFileNotSave, "Cancel");

    CDialogMsgBoxSaveProject with;
    with.m_nMessageId = 21020;
    with.show();
    CDialogMsgBoxSaveProject without;
    // The defaults explain the first dialog: the check box is shown unless a caller turns it off.
    EXPECT_EQ(without.m_nMessageId, -1);
    EXPECT_EQ(without.m_bShowCheck, 1);
    without.m_nMessageId = 21020;
    // Has to be set before show(), where the layout is settled.
    without.m_bShowCheck = 0;
    without.show();

    EXPECT_EQ(with.m_chkCheck->text(), "Keep a copy");
    EXPECT_TRUE(with.m_chkCheck->isVisible());
    EXPECT_FALSE(without.m_chkCheck->isVisible());
    const int row = with.m_chkCheck->height();
    // With a height of 0 the comparisons below would hold even if nothing had moved.
    ASSERT_GT(row, 0);
    EXPECT_EQ(without.width(), with.width());
    // The dialog shrinks by the height of the check box and both buttons move up by the same
    // amount. With a row of 20, a button at y 100 must sit at 80, while the width stays.
    EXPECT_EQ(without.height(), with.height() - row);
    EXPECT_EQ(without.m_btnOk->y(), with.m_btnOk->y() - row);
    EXPECT_EQ(without.m_btnCancel->y(), with.m_btnCancel->y() - row);
    EXPECT_EQ(without.m_wndText->text(), "Save the book?");
    EXPECT_EQ(without.m_btnOk->text(), "Save");
    EXPECT_EQ(without.m_btnCancel->text(), "Cancel");

    without.m_btnOk->click();
    EXPECT_EQ(without.result(), QDialog::Accepted);
    // With the check box hidden, OK reports unchecked.
    EXPECT_EQ(without.m_nCheck, 0);
}

TEST(CDialogMsgBoxSaveProject, OkStoresTheCheckStateAndCancelDoesNot)
{
    CDialogMsgBoxSaveProject ok;
    ok.show();
    ok.m_chkCheck->setChecked(true);
    ok.m_btnOk->click();
    EXPECT_EQ(ok.result(), QDialog::Accepted);
    EXPECT_EQ(ok.m_nCheck, 1);

    for (bool escape : {false, true}) {
        CDialogMsgBoxSaveProject cancelled;
        cancelled.show();
        // The box is ticked before leaving, so a 0 afterwards proves that the state was not
        // copied.
        cancelled.m_chkCheck->setChecked(true);
        if (escape)
            QTest::keyClick(&cancelled, Qt::Key_Escape);
        else
            cancelled.m_btnCancel->click();
        EXPECT_EQ(cancelled.result(), QDialog::Rejected);
        EXPECT_EQ(cancelled.m_nCheck, 0);
    }
}

TEST(CDialogMsgBoxConfirm, OkStoresTheCheckAndEscapeKeepsIt)
{
    CFakeFoundationServices messages;
    messages.m_messages.insert(kMsgProgramName, "Photo book");
    messages.m_messages.insert(kMsgLargeImage, "Texts are drawn by the service.");
    messages.m_messages.insert(kMsgDoNotShowAgain, "Do not show again");

    CDialogMsgBoxConfirm ok;
    // The box text and the check text have separate numbers, and both are looked up in the message
    // table.
    ok.m_nMessageId = 30042;
    ok.m_nCheckTextId = 30043;
    ok.m_nCheck = 0;
    ok.show();
    EXPECT_EQ(ok.windowTitle(), "Photo book");
    EXPECT_EQ(ok.m_wndText->text(), "Texts are drawn by the service.");
    EXPECT_EQ(ok.m_chkCheck->text(), "Do not show again");
    EXPECT_FALSE(ok.m_chkCheck->isChecked());
    ok.m_chkCheck->setChecked(true);
    ok.m_btnOk->click();
    EXPECT_EQ(ok.result(), QDialog::Accepted);
    EXPECT_EQ(ok.m_nCheck, 1);

    CDialogMsgBoxConfirm escaped;
    // The stored value also sets the box when the dialog opens. Unticking it and pressing Escape
    // must leave 1, so this runs opposite to the OK case, which goes from 0 to 1.
    escaped.m_nCheck = 1;
    escaped.show();
    EXPECT_TRUE(escaped.m_chkCheck->isChecked());
    escaped.m_chkCheck->setChecked(false);
    QTest::keyClick(&escaped, Qt::Key_Escape);
    EXPECT_FALSE(escaped.isVisible());
    EXPECT_EQ(escaped.result(), QDialog::Rejected);
    EXPECT_EQ(escaped.m_nCheck, 1);
}

TEST(CDialogMsgBox, OpensCentredOnThePrimaryScreenWhereverItsOwnerIs)
{
    CFakeFoundationServices messages;
    messages.m_messages.insert(kMsgProgramName, "Photo book");
    messages.m_messages.insert(kMsgShowingPageRealSize, "The preview has no pages.");
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // The whole screen area is used, not the part left free by task bars.
    const QRect area = screen->geometry();

    QWidget owner;
    // The owner sits in the top left corner, so a box centred on its owner would land far from the
    // expected place.
    owner.setGeometry(area.left() + 5, area.top() + 5, 120, 80);
    owner.show();
    CDialogMsgBox box(&owner);
    box.m_nMessageId = 30004;
    box.show();
    EXPECT_EQ(box.windowTitle(), "Photo book");
    EXPECT_EQ(box.m_wndText->text(), "The preview has no pages.");
    // The outer frame, title bar included, is what gets centred. On a 1920 by 1080 screen starting
    // at 0, a frame of 400 by 200 belongs at 760, 440. One pixel of tolerance covers the rounding
    // when an odd difference is halved.
    const QRect frame = box.frameGeometry();
    EXPECT_NEAR(frame.left(), area.left() + (area.width() - frame.width()) / 2, 1);
    EXPECT_NEAR(frame.top(), area.top() + (area.height() - frame.height()) / 2, 1);
    box.m_btnOk->click();
    EXPECT_EQ(box.result(), QDialog::Accepted);
}

} // namespace
