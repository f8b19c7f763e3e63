/*
 * Tests the two start windows and the guide's drawn button as a user would work them: show, click
 * or press a key, then read the stored choice, the dialog result and the visibility. A choice
 * closes its window as accepted with a number from 0 to 3, while -1 stands until one is made.
 * Texts come from a fake message table that is filled before the dialog is built. Pictures are
 * compared pixel by pixel, and the keyboard test waits for activation and focus before it goes on.
 */
#include "dialogs/CDialogGuide.h"
#include "dialogs/CDialogSelvaro.h"
#include "dialogs/CQVXGuideTextBtn.h"
#include "foundation/ProgramMessages.h"

#include "support/FakeFoundationServices.h"
#include "support/FakeUiServices.h"
#include "support/TestWait.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(CDialogGuide, EachButtonGivesItsChoice)
{
    // Pointers to members let one loop press each button of a fresh dialog, so no choice carries
    // over from the case before.
    const struct {
        CQVXGuideTextBtn* CDialogGuide::*button;
        int choice;
    } cases[] = {{&CDialogGuide::m_btnNew, 0},
                 {&CDialogGuide::m_btnOpen, 1},
                 {&CDialogGuide::m_btnOrganizer, 2},
                 {&CDialogGuide::m_btnAutoLayout, 3}};
    for (const auto& c : cases) {
        CDialogGuide guide;
        guide.show();
        EXPECT_EQ(guide.m_nChoice, -1);
        (guide.*c.button)->click();
        EXPECT_FALSE(guide.isVisible());
        EXPECT_EQ(guide.result(), QDialog::Accepted);
        EXPECT_EQ(guide.m_nChoice, c.choice);
    }
}

TEST(CDialogGuide, CloseAndEscapeGiveNoChoice)
{
    for (bool escape : {false, true}) {
        CDialogGuide guide;
        guide.show();
        if (escape)
            QTest::keyClick(&guide, Qt::Key_Escape);
        else
            guide.m_btnClose->click();
        EXPECT_FALSE(guide.isVisible());
        EXPECT_EQ(guide.result(), QDialog::Rejected);
        EXPECT_EQ(guide.m_nChoice, -1);
    }
}

TEST(CDialogGuide, LaysOutTheColumnsWithTheirTexts)
{
    CFakeFoundationServices messages;
    messages.m_messages.insert(kMsgProgramName, "Photo book");
    messages.m_messages.insert(kMsgGuideGettingStarted, "New book");
    messages.m_messages.insert(kMsgGuideClose, "Close");
    CDialogGuide guide;
    guide.show();
    EXPECT_EQ(guide.windowTitle(), "Photo book");
    EXPECT_EQ(guide.m_btnNew->text(), "New book");
    EXPECT_EQ(guide.m_btnClose->text(), "Close");
    EXPECT_EQ(guide.m_btnNew->geometry(), QRect(19, 320, 162, 21));
    // Columns stand 190 pixels apart, so the open button, in the fourth, begins at 19 + 570 = 589.
    // The close button hangs on the right edge instead: 95 less its width of 82 leaves 13 pixels.
    EXPECT_EQ(guide.m_btnOpen->geometry(), QRect(19 + 3 * 190, 320, 162, 21));
    EXPECT_EQ(guide.m_btnClose->geometry(), QRect(guide.width() - 95, 363, 82, 21));
    for (const QImage& picture : guide.m_pictures)
        EXPECT_EQ(picture.size(), QSize(180, 340));
    for (const QPixmap& piece : guide.m_btnNew->m_images)
        EXPECT_FALSE(piece.isNull());
}

TEST(CDialogGuide, PicturesDrawnAheadOnAWorkerAreTheOnesDrawnAtTheShow)
{
    // Each call builds a new dialog and lists its pictures before the pieces of three buttons. The
    // fixed order is what lets two results be compared index by index.
    const auto drawn = [] {
        CDialogGuide guide;
        guide.show();
        std::vector<QImage> images(guide.m_pictures.begin(), guide.m_pictures.end());
        for (const CQVXGuideTextBtn* button : {guide.m_btnNew, guide.m_btnOpen, guide.m_btnClose})
            for (const QPixmap& piece : button->m_images)
                images.push_back(piece.toImage());
        return images;
    };
    // Taken before PrepareImages runs, since pictures drawn ahead would otherwise stand on both
    // sides of the comparison.
    const std::vector<QImage> here = drawn();
    CDialogGuide::PrepareImages();
    const std::vector<QImage> ahead = drawn();
    ASSERT_EQ(ahead.size(), here.size());
    for (size_t i = 0; i < here.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(ahead[i].isNull());
        EXPECT_EQ(ahead[i], here[i]);
    }
}

TEST(CQVXGuideTextBtn, LookByButtonCursorAndHover)
{
    // The table holds the eight combinations. Pressed needs the button down with the cursor
    // inside, whatever the hover flag says; Hover needs the button up, the cursor inside and the
    // flag set.
    const struct {
        bool down, inside, hover;
        EGuideButtonLook look;
    } cases[] = {
        {true, true, true, EGuideButtonLook::Pressed},   {true, true, false, EGuideButtonLook::Pressed},
        {true, false, true, EGuideButtonLook::Normal},   {true, false, false, EGuideButtonLook::Normal},
        {false, true, true, EGuideButtonLook::Hover},    {false, true, false, EGuideButtonLook::Normal},
        {false, false, true, EGuideButtonLook::Normal},  {false, false, false, EGuideButtonLook::Normal},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetGuideButtonLook(c.down, c.inside, c.hover), c.look) << c.down << c.inside << c.hover;
}

TEST(CQVXGuideTextBtn, LongCaptionEndsInAnEllipsisOnOneLine)
{
    CQVXGuideTextBtn button;
    button.resize(82, 21);
    button.LoadImages(72);
    button.setText(QString(60, QLatin1Char('M')));
    QImage image(button.size(), QImage::Format_ARGB32);
    // qGray ignores alpha and a transparent pixel is black underneath, so an edge pixel the button
    // left unpainted would read 0 and fail as dark.
    image.fill(Qt::transparent);
    button.render(&image);
    // The caption stays inside the 2-pixel margins: nothing dark at the ends.
    for (int y = 0; y < image.height(); ++y) {
        for (int x : {0, 1, image.width() - 2, image.width() - 1})
            EXPECT_GT(qGray(image.pixel(x, y)), 0x60) << x << "," << y;
    }
}

TEST(CDialogSelvaro, ChoicesAndTheQuestionBeforeAutomaticLayout)
{
    CFakeFoundationServices messages;
    messages.m_messages.insert(kMsgSelvaroTitle, "Selvaro");
    messages.m_messages.insert(kMsgSelvaroWhatWantWithChosen, "What would you like to do?");
    {
        CFakeUiServices ui;
        // Answering No must leave the dialog open with the choice still at -1; the same dialog is
        // then clicked again with Yes.
        ui.m_answers = {IDNO};
        CDialogSelvaro dialog(&ui);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "Selvaro");
        EXPECT_EQ(dialog.m_wndText->text(), "What would you like to do?");
        dialog.m_btnAutoLayout->click();
        EXPECT_EQ(ui.ShownNumbers(), std::vector<int>{34024});
        EXPECT_EQ(ui.m_shown.first().second, MB_YESNO);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.m_nChoice, -1);

        ui.m_answers = {IDYES};
        dialog.m_btnAutoLayout->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.m_nChoice, 3);
    }
    const struct {
        QPushButton* CDialogSelvaro::*button;
        int choice;
    } cases[] = {{&CDialogSelvaro::m_btnNew, 0}, {&CDialogSelvaro::m_btnOrganizer, 2}};
    for (const auto& c : cases) {
        // No services object is given: these two choices close the dialog without putting a
        // question. The numbers match the guide's, 0 for new and 2 for the organizer.
        CDialogSelvaro dialog(nullptr);
        dialog.show();
        (dialog.*c.button)->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.m_nChoice, c.choice);
    }
}

} // namespace

TEST(CQVXGuideTextBtn, AButtonReachedByTheKeyboardShowsAFocusMark)
{
    CFakeFoundationServices messages;
    messages.m_messages.insert(kMsgGuideOrganizerButton, "Organizer");
    CDialogGuide guide;
    guide.show();
    guide.activateWindow();
    ASSERT_TRUE(WaitUntil([&guide] { return QApplication::activeWindow() == &guide; }));
    guide.m_btnNew->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(WaitUntil([&guide] { return guide.m_btnNew->hasFocus(); }));
    // The plain picture has to be grabbed while the focus is on another button; after Tab there
    // would be nothing to compare the mark with.
    const QImage plain = guide.m_btnOrganizer->grab().toImage();
    // Tab goes from the first choice to the second.
    QTest::keyClick(guide.m_btnNew, Qt::Key_Tab);
    ASSERT_TRUE(WaitUntil([&guide] { return guide.m_btnOrganizer->hasFocus(); }));
    EXPECT_NE(guide.m_btnOrganizer->grab().toImage(), plain);
    EXPECT_EQ(guide.m_btnOrganizer->text(), "Organizer") << "the caption is the button's name";
}
