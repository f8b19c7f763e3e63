#include "dialogs/CDialogEditText.h"
#include "dialogs/EditTextGeometry.h"

#include "support/FakePropertyTextColour.h"
#include "support/FakeTextMetrics.h"
#include "support/TestWait.h"

#include "platform/Geometry.h"
#include "platform/TextMetrics.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QScrollBar>
#include <QTextDocument>
#include <QTest>

#include <gtest/gtest.h>

namespace {

std::string Describe(const RECT& r)
{
    return "{" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + "}";
}

#define EXPECT_RECT(actual, ...) EXPECT_EQ(Describe(actual), Describe(RECT{__VA_ARGS__}))

// A text of font height 130 (an em of 160 layout units) at a text scale of 1:
// the fake measures "W" as 100 x 200 layout units, so 10 x 20 screen pixels
// at zoom 0.1.
void MakeText(CQVX_LayerObject_Text& text, const CFakeTextMetrics& metrics, const char* content)
{
    text.SetTextMetrics(&metrics);
    text.font.lfHeight = 130;
    text.autoFit = 0;
    text.rect = CKD_RectW(0, 0, 500, 500);
    text.text = QString::fromUtf8(content);
}

TEST(EditTextGeometry, FirstRectangleMeasuresOnlyEmptyVerticalOrSpacedText)
{
    CFakeTextMetrics metrics;
    const RECT area{100, 50, 300, 150};

    // Empty: one "W" (10 x 20, times 1.2) at the area's top-left corner.
    CQVX_LayerObject_Text empty;
    MakeText(empty, metrics, "");
    const RECT emptyRect = GetInitialEditTextRect(empty, area, 0.1);
    EXPECT_RECT(emptyRect, 100, 50, 112, 74);
    EXPECT_TRUE(empty.text.isEmpty());
    // The window adds 10 each way and is at least 30 x 30.
    EXPECT_RECT(GetEditWindowRect(emptyRect), 100, 50, 130, 84);

    // Vertical and spaced texts are measured as plain horizontal lines
    // ("WW": 20 x 20, times 1.2) and centred on the area.
    CQVX_LayerObject_Text vertical;
    MakeText(vertical, metrics, "WW");
    vertical.vertical = 1;
    EXPECT_RECT(GetInitialEditTextRect(vertical, area, 0.1), 188, 88, 212, 112);
    EXPECT_EQ(vertical.vertical, 0);
    EXPECT_EQ(vertical.text, "WW");

    CQVX_LayerObject_Text spaced;
    MakeText(spaced, metrics, "WW");
    spaced.kerning = 200;
    EXPECT_RECT(GetInitialEditTextRect(spaced, area, 0.1), 188, 88, 212, 112);
    EXPECT_EQ(spaced.kerning, 0);

    // A plain horizontal text keeps the area it was given.
    CQVX_LayerObject_Text plain;
    MakeText(plain, metrics, "WW");
    EXPECT_RECT(GetInitialEditTextRect(plain, area, 0.1), 100, 50, 300, 150);
}

TEST(EditTextGeometry, MeasuringCountsAnEmptyTextAsW)
{
    CFakeTextMetrics metrics;
    CQVX_LayerObject_Text text;
    MakeText(text, metrics, "");
    PrepareEditTextCopy(text);
    const CKD_RectW w = MeasureEditText(text, QString(), 0.1);
    EXPECT_DOUBLE_EQ(w.Width(), 10.0);
    EXPECT_DOUBLE_EQ(w.Height(), 20.0);
    const CKD_RectW lines = MeasureEditText(text, QStringLiteral("WWW\nW"), 0.1);
    EXPECT_DOUBLE_EQ(lines.Width(), 30.0);
    EXPECT_DOUBLE_EQ(lines.Height(), 40.0);
}

TEST(EditTextGeometry, AFittedTextIsMeasuredAtTheSizeItIsShown)
{
    CFakeTextMetrics metrics;
    CQVX_LayerObject_Text text;
    MakeText(text, metrics, "WW\nW");
    text.rect = CKD_RectW(0, 0, 300, 500);
    text.autoFit = 1;
    const CKD_RectW shown = text.GetTextLayoutRect(nullptr);
    ASSERT_GT(shown.Width(), 0.0);
    ASSERT_NE(text.fittedSize, 20);

    PrepareEditTextCopy(text);
    EXPECT_EQ(text.autoFit, 0);
    const CKD_RectW measured = MeasureEditText(text, QStringLiteral("WW\nW"), 1.0);
    EXPECT_DOUBLE_EQ(measured.Width(), shown.Width());
    EXPECT_DOUBLE_EQ(measured.Height(), shown.Height());
    // Typing on measures at the same size: a third W widens the text by half.
    const CKD_RectW longer = MeasureEditText(text, QStringLiteral("WWW\nW"), 1.0);
    EXPECT_DOUBLE_EQ(longer.Width(), shown.Width() * 3 / 2);
}

TEST(EditTextGeometry, GrowthKeepsTheAlignment)
{
    const RECT current{100, 100, 200, 160};
    const struct {
        CKD_RectW measured;
        int alignment;
        RECT expected;
    } cases[] = {
        // Shrinking.
        {{0, 0, 50, 30}, 0, {100, 100, 160, 140}},
        {{0, 0, 50, 30}, 1, {120, 110, 180, 150}},
        {{0, 0, 50, 30}, 2, {140, 120, 200, 160}},
        // Growing: left-aligned to the right, centred both ways, right-aligned to the left.
        {{0, 0, 150, 80}, 0, {100, 100, 260, 190}},
        {{0, 0, 150, 80}, 1, {70, 85, 230, 175}},
        {{0, 0, 150, 80}, 2, {40, 70, 200, 160}},
        // Never below 30 x 30.
        {{0, 0, 2, 3}, 0, {100, 100, 130, 130}},
        {{0, 0, 2, 3}, 2, {170, 130, 200, 160}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alignment);
        EXPECT_EQ(Describe(GrowEditWindow(current, c.measured, c.alignment)), Describe(c.expected));
    }
}

TEST(EditTextGeometry, FitsTheViewLessItsRulers)
{
    const RECT client{0, 0, 350, 250};
    const RECT area{20, 20, 350, 250}; // less the rulers at the left and top
    for (bool seeThrough : {true, false}) {
        SCOPED_TRACE(seeThrough);
        // Cut to the area for centred and right-aligned text.
        EXPECT_RECT(FitEditWindowToView({100, 100, 400, 300}, area, client, 1, seeThrough), 100, 100, 350, 250);
        EXPECT_RECT(FitEditWindowToView({5, 10, 60, 60}, area, client, 2, seeThrough), 20, 20, 60, 60);
    }
    // A see-through popup of left-aligned text reaches the view's right and
    // bottom edges; an opaque one keeps to its text.
    EXPECT_RECT(FitEditWindowToView({100, 100, 150, 150}, area, client, 0, true), 100, 100, 350, 250);
    EXPECT_RECT(FitEditWindowToView({5, 10, 60, 60}, area, client, 0, true), 20, 20, 350, 250);
    EXPECT_RECT(FitEditWindowToView({100, 100, 150, 150}, area, client, 0, false), 100, 100, 150, 150);
    EXPECT_RECT(FitEditWindowToView({5, 10, 60, 60}, area, client, 0, false), 20, 20, 60, 60);
}

TEST(EditTextGeometry, ThePopupFontWritesLinesAsHighAsThePage)
{
    // With the real metrics a line of the layout is its font's cell; the
    // popup's font takes that height for the face the page writes with.
    const struct {
        const char* face;
        BYTE charSet;
        double lineHeight;
    } cases[] = {{"DejaVu Sans", 0, 24.0}, {"DejaVu Serif", 0, 61.0}, {"MS UI Gothic", SHIFTJIS_CHARSET, 18.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        LOGFONTW font{};
        SetFaceName(font, QString::fromUtf8(c.face));
        font.lfCharSet = c.charSet;
        font.lfWeight = FW_BOLD;
        font.lfItalic = 1;
        const QFont popup = GetEditFont(font, c.lineHeight);
        EXPECT_EQ(QFontInfo(popup).family(), MapFaceName(GetFaceName(font), c.charSet));
        EXPECT_TRUE(popup.bold());
        EXPECT_TRUE(popup.italic());
        const QFontMetricsF metrics(popup);
        EXPECT_NEAR(metrics.ascent() + metrics.descent(), c.lineHeight, 1.5);
    }
}

TEST(EditTextGeometry, KeyColourIsBlackOnlyForWhiteText)
{
    const struct {
        COLORREF text;
        COLORREF key;
    } cases[] = {{0xFFFFFF, 0x000000}, {0xFF000000, 0xFFFFFF}, {0x000000, 0xFFFFFF},
                 {0xFEFFFF, 0xFFFFFF}, {0xFFFFFFFF, 0x000000}, {0x0000FF, 0xFFFFFF}};
    for (const auto& c : cases)
        EXPECT_EQ(GetEditKeyColour(c.text), c.key) << std::hex << c.text;
}

TEST(EditTextGeometry, ContextMenuEnabling)
{
    // Undo, cut, copy, paste, delete.
    const struct {
        bool modified, selection, clipboard;
        std::array<bool, 5> enabled;
    } cases[] = {
        {false, false, false, {false, false, false, false, false}},
        {true, false, false, {true, false, false, false, false}},
        {false, true, false, {false, true, true, false, true}},
        {false, false, true, {false, false, false, true, false}},
        {true, true, true, {true, true, true, true, true}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetEditMenuEnabling(c.modified, c.selection, c.clipboard), c.enabled);
}

class CDialogEditTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.setGeometry(0, 0, 600, 400);
        view.show();
    }

    std::unique_ptr<CDialogEditText> Open(const char* text, int alignment = 0, RECT area = {200, 100, 300, 160})
    {
        auto dialog = std::make_unique<CDialogEditText>(&view);
        MakeText(dialog->m_textObj, metrics, text);
        dialog->m_textObj.alignment = alignment;
        dialog->m_rcText = area;
        dialog->m_dZoom = 0.1;
        dialog->m_pView = &view;
        dialog->show();
        return dialog;
    }

    CFakeTextMetrics metrics;
    CFakePropertyTextColour colour{0x000000};
    QWidget view;
};

TEST_F(CDialogEditTextTest, CtrlEnterAndKeypadEnterEndWithOkWhileEnterAddsALine)
{
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } endings[] = {{Qt::Key_Return, Qt::ControlModifier}, {Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto& ending : endings) {
        auto dialog = Open("ab");
        EXPECT_EQ(dialog->m_edit->toPlainText(), "ab");
        QTest::keyClick(dialog->m_edit, Qt::Key_Return);
        QTest::keyClicks(dialog->m_edit, QStringLiteral("cd"));
        EXPECT_TRUE(dialog->isVisible());
        QTest::keyClick(dialog->m_edit, ending.key, ending.modifiers);
        ASSERT_TRUE(WaitUntil([&] { return !dialog->isVisible(); }));
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(dialog->m_strText, "ab\r\ncd");
    }
}

TEST_F(CDialogEditTextTest, EscapeCancels)
{
    auto dialog = Open("ab");
    QTest::keyClicks(dialog->m_edit, QStringLiteral("cd"));
    QTest::keyClick(dialog->m_edit, Qt::Key_Escape);
    ASSERT_TRUE(WaitUntil([&] { return !dialog->isVisible(); }));
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(dialog->m_strText, "");
}

TEST_F(CDialogEditTextTest, LosingActivationEndsWithOk)
{
    auto dialog = Open("ab");
    QTest::keyClicks(dialog->m_edit, QStringLiteral("c"));
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(dialog.get(), &deactivate);
    ASSERT_TRUE(WaitUntil([&] { return !dialog->isVisible(); }));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->m_strText, "abc");
}

TEST_F(CDialogEditTextTest, AClickOutsideThePopupEndsWithOk)
{
    auto dialog = Open("ab");
    QTest::keyClicks(dialog->m_edit, QStringLiteral("c"));
    QTest::mousePress(dialog.get(), Qt::LeftButton, {}, QPoint(-5, -5));
    ASSERT_TRUE(WaitUntil([&] { return !dialog->isVisible(); }));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->m_strText, "abc");
}

TEST_F(CDialogEditTextTest, RightAlignedTextGrowsToTheLeftWhileTyping)
{
    auto dialog = Open("W", 2, RECT{250, 100, 280, 130});
    const QRect before = dialog->geometry();
    EXPECT_EQ(before, QRect(250, 100, 40, 40));
    QTest::keyClicks(dialog->m_edit, QStringLiteral("WWWWWW"));
    const QRect after = dialog->geometry();
    EXPECT_EQ(after.left() + after.width(), before.left() + before.width());
    EXPECT_LT(after.left(), before.left());
    // Seven "W" of 10 pixels and the margin of 10.
    EXPECT_EQ(after.width(), 80);
    EXPECT_EQ(dialog->m_edit->geometry(), dialog->rect().adjusted(1, 1, -1, -1));
    dialog->OnCancel();
}

TEST_F(CDialogEditTextTest, ThePopupIsFramedAndOnlyAsLargeAsItsText)
{
    // Offscreen windows are not composed: the popup is opaque in its key
    // colour, so it keeps to its text instead of reaching the view's edges.
    ASSERT_FALSE(CDialogEditText::IsCompositingDisplay());
    auto dialog = Open("W", 0, RECT{100, 100, 130, 130});
    EXPECT_EQ(dialog->geometry(), QRect(100, 100, 40, 40));
    // Each "W" is 10 x 20 pixels; the window adds 10 each way.
    QTest::keyClicks(dialog->m_edit, QStringLiteral("WW"));
    EXPECT_EQ(dialog->geometry(), QRect(100, 100, 40, 30));
    QTest::keyClicks(dialog->m_edit, QStringLiteral("WWW"));
    EXPECT_EQ(dialog->geometry(), QRect(100, 100, 70, 30));

    // A frame in a colour of its own runs round the white popup, also on a
    // white page; the edit inside it is white.
    const QImage shown = dialog->grab().toImage();
    const QColor frame = dialog->palette().color(QPalette::Highlight);
    ASSERT_NE(frame, QColor(Qt::white));
    for (const QPoint at : {QPoint(0, 0), QPoint(69, 15), QPoint(35, 29), QPoint(0, 15)})
        EXPECT_EQ(QColor(shown.pixel(at)), frame) << at.x() << ", " << at.y();
    EXPECT_EQ(QColor(shown.pixel(66, 26)), QColor(Qt::white));
    dialog->OnCancel();
}

TEST_F(CDialogEditTextTest, JapaneseTypedIntoALatinFaceStaysWhollyInView)
{
    // On the real faces: the popup writes the characters its face lacks in
    // the face that has them, and grows to hold them as the page lays them
    // out, so none scrolls out of view at the left.
    for (const QString typed : {QString::fromUtf16(u"\u590F\u306E\u601D\u3044\u51FA"),
                                QString::fromUtf16(u"\u3053\u3093\u306B\u3061\u306F\u4E16\u754C"),
                                QString::fromUtf16(u"Summer \u590F \U0001F600")}) {
        auto dialog = std::make_unique<CDialogEditText>(&view);
        CQVX_LayerObject_Text& text = dialog->m_textObj;
        text.SetTextMetrics(&DefaultTextMetrics());
        SetFaceName(text.font, QStringLiteral("Arial"));
        text.font.lfHeight = 400;
        text.autoFit = 0;
        text.rect = CKD_RectW(0, 0, 500, 500);
        dialog->m_rcText = RECT{20, 100, 60, 140};
        dialog->m_dZoom = 0.1;
        dialog->m_pView = &view;
        CQVX_LayerObject_Text measuring;
        measuring.CopyFrom(&text, 0);
        measuring.SetTextMetrics(&DefaultTextMetrics());
        PrepareEditTextCopy(measuring);
        dialog->m_font = GetEditFont(text.font, GetEditLineHeight(measuring, 0.1));
        dialog->show();
        // Committed by the input method, as Japanese is typed.
        QInputMethodEvent committed;
        committed.setCommitString(typed);
        QApplication::sendEvent(dialog->m_edit, &committed);
        QApplication::processEvents();
        QTextEdit* edit = dialog->m_edit;
        EXPECT_EQ(edit->toPlainText(), typed);
        EXPECT_EQ(edit->horizontalScrollBar()->value(), 0) << typed.toStdString();
        EXPECT_LE(edit->document()->idealWidth(), edit->viewport()->width()) << typed.toStdString();
        dialog->OnCancel();
    }
}

TEST_F(CDialogEditTextTest, WhiteTextGetsABlackKey)
{
    colour.m_colour = 0xFFFFFF;
    auto white = Open("ab");
    EXPECT_EQ(white->m_crKey, 0x000000u);
    EXPECT_EQ(white->m_edit->palette().color(QPalette::Text), QColor(Qt::white));
    white->OnCancel();
    colour.m_colour = 0x0000FF;
    auto red = Open("ab");
    EXPECT_EQ(red->m_crKey, 0xFFFFFFu);
    EXPECT_EQ(red->m_edit->palette().color(QPalette::Text), QColor(255, 0, 0));
    red->OnCancel();
}

} // namespace
