/*
 * Drives three small text dialogs through their own widgets: a test sets the fields, shows the
 * dialog, types, and then confirms or cancels. The shared pattern is that the value fields and
 * button texts are set before show(), OK copies the edit into the result, and Cancel or Escape
 * leaves the result as it was. The plain input dialog can also refuse a text and stay open, while
 * the interval and guide line dialogs take their wording from the message table. That table is
 * filled before a dialog is created.
 */
#include "dialogs/CDialogGuideLine.h"
#include "dialogs/CDialogInput.h"
#include "dialogs/CDialogInterval.h"
#include "foundation/ProgramMessages.h"
#include "foundation/StringFunctions.h"

#include "support/FakeFoundationServices.h"
#include "support/FakeUiServices.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Both validators ignore the text, so the outcome depends on their answer alone.
bool Refuse(QStringView) { return false; }
bool Accept(QStringView) { return true; }

// Without a validator only an empty text is refused; three blanks pass. With one, its answer alone
// decides, so even the empty text is taken when the validator accepts it.
TEST(CDialogInput, OkClosesWithTheTextOrStaysWithMessage40004)
{
    enum EValidator { NONE, REFUSING, ACCEPTING };
    const struct {
        EValidator validator;
        const char* typed;
        bool closes;
    } cases[] = {
        {NONE, "", false},         {NONE, "   ", true},         {NONE, "Summer", true},
        {REFUSING, "", false},     {REFUSING, "   ", false},    {REFUSING, "Summer", false},
        {ACCEPTING, "", true},     {ACCEPTING, "   ", true},    {ACCEPTING, "Summer", true},
    };
    for (const auto& c : cases) {
        // The trace shows the validator as a number, so "1 'Summer'" means the refusing validator
        // with that text.
        SCOPED_TRACE(std::to_string(c.validator) + " '" + c.typed + "'");
        // A new fake for each case keeps the message list free of earlier refusals.
        CFakeUiServices ui;
        const PFN_VALIDATE_TEXT validator = c.validator == NONE ? nullptr : c.validator == REFUSING ? &Refuse : &Accept;
        CDialogInput dialog(QStringLiteral("Name"), QString(), validator);
        // A leftover value tells the outcomes apart: acceptance must replace "old" with the typed
        // text, and refusal must empty it.
        dialog.m_strResult = QStringLiteral("old");
        dialog.show();
        dialog.m_edit->setText(QString::fromUtf8(c.typed));
        // click() runs the connected slots before it returns, so the checks below need no wait.
        dialog.m_btnOk->click();
        if (c.closes) {
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(dialog.m_strResult, QString::fromUtf8(c.typed));
            EXPECT_TRUE(ui.ShownNumbers().empty());
        } else {
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.m_strResult, QString());
            EXPECT_EQ(ui.ShownNumbers(), std::vector<int>{40004});
            // The refused text stays in the edit for the user to correct.
            EXPECT_EQ(dialog.m_edit->text(), QString::fromUtf8(c.typed));
        }
    }
}

// The button texts stay empty unless the caller sets them; the dialog supplies no wording of its
// own.
TEST(CDialogInput, OpensWithCaptionInitialTextAndButtonTextsOnlyWhenSet)
{
    CDialogInput plain(QStringLiteral("New folder"), QString(), nullptr);
    plain.show();
    EXPECT_EQ(plain.windowTitle(), "New folder");
    EXPECT_EQ(plain.m_edit->text(), "");
    EXPECT_EQ(plain.m_btnOk->text(), "");
    EXPECT_EQ(plain.m_btnCancel->text(), "");

    CDialogInput named(QStringLiteral("Zoom"), QStringLiteral("100"), nullptr);
    // Set before show(), which is when the test expects them to reach the buttons.
    named.m_strOkText = QStringLiteral("Apply");
    named.m_strCancelText = QStringLiteral("Back");
    named.show();
    EXPECT_EQ(named.m_edit->text(), "100");
    EXPECT_EQ(named.m_btnOk->text(), "Apply");
    EXPECT_EQ(named.m_btnCancel->text(), "Back");

    // The zoom prompt's own validator.
    CFakeUiServices ui;
    CDialogInput zoom(QStringLiteral("Zoom"), QStringLiteral("100"), &IsUnsignedDecimalText);
    zoom.show();
    // A leading zero is refused, so "015" keeps the dialog open. The same dialog then takes "150",
    // which shows that a refusal does not end the input.
    zoom.m_edit->setText(QStringLiteral("015"));
    zoom.m_btnOk->click();
    EXPECT_TRUE(zoom.isVisible());
    zoom.m_edit->setText(QStringLiteral("150"));
    zoom.m_btnOk->click();
    EXPECT_FALSE(zoom.isVisible());
    EXPECT_EQ(zoom.m_strResult, "150");
}

// Unlike a refused OK, which empties the result, leaving the dialog keeps the value it had before.
TEST(CDialogInput, CancelAndEscapeLeaveTheResult)
{
    for (bool escape : {false, true}) {
        CDialogInput dialog(QStringLiteral("Name"), QStringLiteral("a"), nullptr);
        dialog.m_strResult = QStringLiteral("kept");
        dialog.show();
        dialog.m_edit->setText(QStringLiteral("typed"));
        // The key goes to the edit, where the focus would be while typing, and must still close
        // the dialog.
        if (escape)
            QTest::keyClick(dialog.m_edit, Qt::Key_Escape);
        else
            dialog.m_btnCancel->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(dialog.m_strResult, "kept");
    }
}

// The unit picks the number of decimals and the suffix: one decimal for mm, three for inch, none
// for pixel and two for percent. Values without a unit, here 4, 0 and -1, give an empty text and
// not a default unit.
TEST(CDialogInterval, StartTextFollowsTheRulerUnit)
{
    const struct {
        int unit;
        const char* text;
    } cases[] = {{1, "0.0 mm"}, {2, "0.000 inch"}, {3, "0 pixel"}, {5, "0.00 %"}, {4, ""}, {0, ""}, {-1, ""}};
    CFakeFoundationServices messages;
    messages.m_messages.insert(kMsgGapTitle, "Spacing");
    messages.m_messages.insert(kMsgGapGapBetweenObjects, "Gap");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        CDialogInterval dialog(0, c.unit);
        dialog.show();
        EXPECT_EQ(dialog.m_edit->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(dialog.windowTitle(), "Spacing");
        EXPECT_EQ(dialog.m_label->text(), "Gap");
    }
    // In a printf format the percent sign is written twice, so this checks that a single one
    // reaches the user.
    EXPECT_EQ(GetIntervalStartText(5).count(QLatin1Char('%')), 1);
}

TEST(CDialogInterval, OkReturnsTheTextAndCancelKeepsTheValue)
{
    // The first argument is the direction, which the dialog carries through unchanged; the second
    // is the ruler unit.
    CDialogInterval accepted(1, 1);
    accepted.show();
    accepted.m_edit->setText(QStringLiteral("2.5 mm"));
    accepted.m_btnOk->click();
    EXPECT_EQ(accepted.result(), QDialog::Accepted);
    // The result is the text as typed, unit included; the dialog does not turn it into a number.
    EXPECT_EQ(accepted.m_strValue, "2.5 mm");
    EXPECT_EQ(accepted.m_nDirection, 1);

    for (bool escape : {false, true}) {
        CDialogInterval dialog(0, 2);
        dialog.m_strValue = QStringLiteral("kept");
        dialog.show();
        dialog.m_edit->setText(QStringLiteral("3 inch"));
        if (escape)
            QTest::keyClick(dialog.m_edit, Qt::Key_Escape);
        else
            dialog.m_btnCancel->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(dialog.m_strValue, "kept");
    }
}

// Orientation 0 uses the message for a vertical guide, whose text speaks of the horizontal
// position: a vertical line is placed by its distance across the page.
TEST(CDialogGuideLine, LabelByOrientationAndTheValueInAndOut)
{
    CFakeFoundationServices messages;
    messages.m_messages.insert(kMsgGuideLineTitle, "Guide line");
    messages.m_messages.insert(kMsgGuideLineVerticalGuidePosition, "Horizontal position");
    messages.m_messages.insert(kMsgGuideLineHorizontalGuidePosition, "Vertical position");
    messages.m_messages.insert(kMsgGuideLineOk, "OK");
    messages.m_messages.insert(kMsgGuideLineCancel, "Cancel");
    for (int orientation : {0, 1}) {
        CDialogGuideLine dialog(orientation);
        // m_strValue works both ways: it fills the edit on show() and receives the typed text on
        // acceptance.
        dialog.m_strValue = QStringLiteral("12.5");
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "Guide line");
        EXPECT_EQ(dialog.m_label->text(), orientation == 0 ? "Horizontal position" : "Vertical position");
        EXPECT_EQ(dialog.m_btnOk->text(), "OK");
        EXPECT_EQ(dialog.m_btnCancel->text(), "Cancel");
        EXPECT_EQ(dialog.m_edit->text(), "12.5");
        dialog.m_edit->setText(QStringLiteral("40"));
        // Return in the edit confirms just as the OK button does.
        QTest::keyClick(dialog.m_edit, Qt::Key_Return);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.m_strValue, "40");
    }
    for (bool escape : {false, true}) {
        CDialogGuideLine dialog(0);
        // The old value must survive, although "99" was typed over it in the edit.
        dialog.m_strValue = QStringLiteral("12.5");
        dialog.show();
        dialog.m_edit->setText(QStringLiteral("99"));
        if (escape)
            QTest::keyClick(dialog.m_edit, Qt::Key_Escape);
        else
            dialog.m_btnCancel->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(dialog.m_strValue, "12.5");
    }
}

} // namespace
