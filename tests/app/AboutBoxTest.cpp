/*
 * Checks the about box against a fake message table: each label, the title and the button take
 * their text from a table entry, and the version is merged into its pattern. The fake is not
 * passed to the dialog, so each test creates it first and keeps it alive throughout.
 */
#include "app/CAboutDlg.h"
#include "foundation/ProgramMessages.h"

#include "support/FakeFoundationServices.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(CAboutDlg, TextsComeFromTheTableWithTheVersion)
{
    CFakeFoundationServices messages;
    messages.m_messages.insert(kMsgAboutTitle, QStringLiteral("About"));
    messages.m_messages.insert(kMsgAboutVersion, QStringLiteral("Editor %s (64-bit)"));
    messages.m_messages.insert(kMsgAboutPhotoBookEditor, QStringLiteral("Second"));
    messages.m_messages.insert(kMsgAboutTalvenor, QStringLiteral("Text area"));
    messages.m_messages.insert(kMsgAboutOk, QStringLiteral("Close"));
    messages.m_messages.insert(kMsgAboutAllRightsReserved, QStringLiteral("Credit"));

    CAboutDlg dialog(QStringLiteral("2.30.1.0"));
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("About"));
    // The version given to the constructor replaces the %s of the table's pattern.
    EXPECT_EQ(dialog.m_wndVersion->text(), QStringLiteral("Editor 2.30.1.0 (64-bit)"));
    EXPECT_EQ(dialog.m_wndSecond->text(), QStringLiteral("Second"));
    EXPECT_EQ(dialog.m_wndText->text(), QStringLiteral("Text area"));
    EXPECT_EQ(dialog.m_btnOk->text(), QStringLiteral("Close"));
    EXPECT_EQ(dialog.m_wndCredit->text(), QStringLiteral("Credit"));
    EXPECT_FALSE(dialog.m_wndIcon->pixmap().isNull());

    // The rows as they open, and as they follow a larger window.
    EXPECT_EQ(dialog.m_wndVersion->geometry(), QRect(74, 19, 266, 12));
    EXPECT_EQ(dialog.m_wndText->geometry(), QRect(74, 84, 266, 110));
    EXPECT_EQ(dialog.m_btnOk->geometry(), QRect(240, 199, 100, 28));
    const QSize opening = dialog.size();
    dialog.resize(opening + QSize(100, 50));
    // The right and bottom margins stay fixed: the opening rows imply a 396 by 234 window, so at
    // 496 by 284 the credit is 496 - 130 = 366 wide.
    EXPECT_EQ(dialog.m_wndCredit->geometry(), QRect(74, 59, opening.width() + 100 - 130, 12));
    EXPECT_EQ(dialog.m_wndText->geometry().height(), opening.height() + 50 - 124);
    EXPECT_EQ(dialog.m_btnOk->pos(), QPoint(opening.width() + 100 - 156, opening.height() + 50 - 35));

    // Never smaller than it opened.
    dialog.resize(opening - QSize(100, 100));
    // The window was larger before this call, so ending at the opening size shows the request was
    // clamped, not ignored.
    EXPECT_EQ(dialog.size(), opening);
    EXPECT_EQ(dialog.m_openingSize, opening);
}

TEST(CAboutDlg, AnEmptyTableGivesEmptyTexts)
{
    CFakeFoundationServices messages;
    CAboutDlg dialog(QStringLiteral("2.30.1.0"));
    dialog.show();
    EXPECT_TRUE(dialog.windowTitle().isEmpty());
    // Without a pattern the version number does not appear on its own either.
    EXPECT_TRUE(dialog.m_wndVersion->text().isEmpty());
    EXPECT_TRUE(dialog.m_btnOk->text().isEmpty());
    // Qt reports a child as visible only once its window is shown, hence the show() above.
    EXPECT_TRUE(dialog.m_btnOk->isVisible());
}
