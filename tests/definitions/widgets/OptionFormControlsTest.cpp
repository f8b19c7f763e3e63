/*
 * Drives the fields of an option form as a user would and checks what they show and return. A test
 * fills descriptions through Add, Build has the host turn them into real Qt widgets, and synthetic
 * key, focus and input-method events go to the editors inside. Values are read back through the
 * host's ValueOf, which takes the description and not the widget. Variables, character set texts,
 * fonts and carried values come from the fixture's fakes and are set before Build, though the
 * character filter reads its variable again while typing.
 */
#include "definitions/CQVXXmlUIControlInput.h"
#include "definitions/CQVXXmlUIControlLabel.h"
#include "definitions/CQVXXmlUIControlNumber.h"
#include "definitions/CQVXXmlUIControlSelect.h"
#include "definitions/widgets/CQVXXmlComboBox.h"
#include "definitions/widgets/CQVXXmlEdit.h"
#include "definitions/widgets/CQVXXmlNumberEdit.h"
#include "definitions/widgets/CQVXXmlSpinEdit.h"
#include "definitions/widgets/CQVXXmlStatic.h"

#include "support/FakeDefinitionServices.h"
#include "support/FakeFoundationServices.h"
#include "support/TestOptionFormHost.h"
#include "support/TestWait.h"

#include <QFocusEvent>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QApplication>
#include <QStyle>

#include <gtest/gtest.h>

namespace {

// Left, top, right, bottom: 100 wide and 30 high at (10, 20). Fields that share it overlap, which
// does not matter because events go straight to a widget and not to a screen position.
constexpr RECT kBounds{10, 20, 110, 50};

class OptionFormControlsTest : public ::testing::Test {
protected:
    // The reference stays valid while more descriptions are added, because a growing vector moves
    // the owning pointers and not the objects. Tests still pass it to ValueOf after Build.
    template <typename T>
    T& Add()
    {
        auto description = std::make_unique<T>();
        description->bounds = kBounds;
        description->backgroundColor = OPTION_COLOR_TRANSPARENT;
        T& added = *description;
        m_descriptions.push_back(std::move(description));
        return added;
    }

    // Makes the controls of every description added so far.
    std::vector<QWidget*> Build()
    {
        // Bare pointers in the order of the Add calls; m_descriptions keeps the ownership. The
        // tests count on the result having the same order, so controls[i] belongs to the i-th Add.
        std::vector<const CQVXXmlUIControlBase*> descriptions;
        for (const auto& description : m_descriptions)
            descriptions.push_back(description.get());
        return m_host.Build(descriptions);
    }

    // Finds the one-line editor of a plain edit or, failing that, of a spin edit. Another kind of
    // control makes the reference cast throw std::bad_cast, and a field of several lines gives
    // null because its editor is a QPlainTextEdit.
    static QLineEdit* LineEditOf(QWidget* control)
    {
        auto* edit = dynamic_cast<CQVXXmlEdit*>(control);
        if (!edit)
            edit = dynamic_cast<CQVXXmlSpinEdit&>(*control).GetNumberEdit();
        return dynamic_cast<QLineEdit*>(edit->GetEditor());
    }

    static void LeaveField(QWidget* editor)
    {
        // Sent directly, so leaving a field needs neither a second widget nor an active window,
        // and the handler has run when the call returns.
        QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(editor, &focusOut);
    }

    // Members are destroyed in reverse order: first the host, then the descriptions, last the
    // fakes. A new member that the host uses must stand above m_host.
    CFakeFoundationServices m_messages;
    CFakeDefinitionServices m_definitions;
    std::vector<std::unique_ptr<CQVXXmlUIControlBase>> m_descriptions; // outlive the host's controls
    CTestOptionFormHost m_host;
};

// The descriptions are added as label, 3, 1, 2 and must be made as label, 1, 2, 3. The label sets
// no tab index and still comes first.
TEST_F(OptionFormControlsTest, ControlsAreMadeInTabOrderAtTheOffset)
{
    auto& label = Add<CQVXXmlUIControlLabel>();
    auto& third = Add<CQVXXmlUIControlInput>();
    third.tabIndex = 3;
    auto& first = Add<CQVXXmlUIControlNumber>();
    first.tabIndex = 1;
    auto& second = Add<CQVXXmlUIControlSelect>();
    second.tabIndex = 2;
    // The widgets come back in the order of Add, not of creation: index 1 is the input with tab
    // index 3.
    const std::vector<QWidget*> controls = Build();

    EXPECT_EQ(m_host.CreationOrder(),
              (std::vector<const CQVXXmlUIControlBase*>{&label, &first, &second, &third}));
    EXPECT_NE(dynamic_cast<CQVXXmlStatic*>(controls[0]), nullptr);
    EXPECT_NE(dynamic_cast<CQVXXmlEdit*>(controls[1]), nullptr);
    EXPECT_NE(dynamic_cast<CQVXXmlSpinEdit*>(controls[2]), nullptr);
    EXPECT_NE(dynamic_cast<CQVXXmlComboBox*>(controls[3]), nullptr);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(controls[i]->parentWidget(), m_host.GetFormWindow());
        // The host moves the cell by (5, 10), so (10, 20) becomes (15, 30), and leaves the size
        // alone.
        EXPECT_EQ(controls[i]->geometry(), QRect(15, 30, 100, 30));
    }
    // A list keeps the closed height the style gives it.
    EXPECT_EQ(controls[3]->pos(), QPoint(15, 30));
    EXPECT_EQ(controls[3]->width(), 100);

    // The focus goes from field to field in the order they were made.
    QWidget* number = LineEditOf(controls[2]);
    // Qt's focus chain is a ring that can hold other widgets between the fields, so the walk skips
    // all but the two candidates. From tab index 1 it must meet the select (2) before the input
    // (3).
    QWidget* next = number->nextInFocusChain();
    while (next != controls[3] && next != LineEditOf(controls[1]))
        next = next->nextInFocusChain();
    EXPECT_EQ(next, controls[3]);
}

TEST_F(OptionFormControlsTest, TheCharacterFilterFollowsTheListsAtEachKeystroke)
{
    struct Case {
        const char* trace;
        QStringList allowed;
        QStringList denied;
        const char* typed;
        const char* shown;
    };
    // An entry starting with % names a variable and one with # a character set text; several
    // entries add up. The first case expects the full stop to stay although neither entry holds
    // it. In the last case the denied list, with two entries against one, decides: b and c go but
    // d stays, which the allowed list would have dropped.
    const Case cases[] = {
        {"allowed digits", {"0123", "456789"}, {}, "a1b2.3!", "12.3"},
        {"allowed through a variable", {"%digits"}, {}, "x7y8", "78"},
        {"an allowed entry resolving empty", {"%nothing"}, {}, "any 1!", "any 1!"},
        {"allowed from the character set", {"#vowels"}, {}, "banana", "aaa"},
        {"denied characters", {}, {"abc"}, "abcdxa", "dx"},
        {"no lists", {}, {}, "free text", "free text"},
        {"more denied than allowed entries", {"a"}, {"b", "c"}, "abcd", "ad"},
    };
    m_definitions.m_variables.insert(QStringLiteral("digits"), QStringLiteral("0123456789"));
    m_definitions.m_charset.AddText(QStringLiteral("vowels"), QStringLiteral("aeiou"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        auto& input = Add<CQVXXmlUIControlInput>();
        input.allowedChars = c.allowed;
        input.deniedChars = c.denied;
    }
    const std::vector<QWidget*> controls = Build();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].trace);
        QLineEdit* editor = LineEditOf(controls[i]);
        QTest::keyClicks(editor, QString::fromUtf8(cases[i].typed));
        EXPECT_EQ(editor->text(), QString::fromUtf8(cases[i].shown));
    }

    // The variable is read again at the next keystroke; backspace always passes.
    QLineEdit* followed = LineEditOf(controls[1]);
    m_definitions.m_variables.insert(QStringLiteral("digits"), QStringLiteral("xy"));
    QTest::keyClicks(followed, QStringLiteral("x7y"));
    // The 7 typed now is dropped, since the variable holds xy, but the 78 already there stays: a
    // changed filter does not go back over old text.
    EXPECT_EQ(followed->text(), QStringLiteral("78xy"));
    QTest::keyClick(followed, Qt::Key_Backspace);
    EXPECT_EQ(followed->text(), QStringLiteral("78x"));

    // Text that an input method commits is filtered like typed text.
    QLineEdit* digits = LineEditOf(controls[0]);
    digits->clear();
    QInputMethodEvent commit;
    // The escape takes exactly four hex digits, so the 6 after it is a separate character. The
    // filter drops the a and the kana and keeps the rest, instead of refusing the whole commit.
    commit.setCommitString(QStringLiteral("4a5\u30426"));
    QCoreApplication::sendEvent(digits, &commit);
    EXPECT_EQ(digits->text(), QStringLiteral("456"));
}

TEST_F(OptionFormControlsTest, InputsShowTheirInitialValueAndLimits)
{
    m_host.m_carried.insert(QStringLiteral("zip"), QStringLiteral("#kept"));
    m_definitions.m_variables.insert(QStringLiteral("city"), QStringLiteral("Sapporo"));
    m_definitions.m_charset.AddText(QStringLiteral("greeting"), QStringLiteral("Hello"));
    auto& carried = Add<CQVXXmlUIControlInput>();
    carried.initialValue = QStringLiteral("%zip");
    auto& variable = Add<CQVXXmlUIControlInput>();
    variable.initialValue = QStringLiteral("%city");
    auto& reference = Add<CQVXXmlUIControlInput>();
    reference.initialValue = QStringLiteral("#greeting");
    // Hello leaves room for two more characters, so of the typed " world" the space and the w are
    // kept.
    reference.maxLength = 7;
    auto& fixed = Add<CQVXXmlUIControlInput>();
    // Has the same colours as the free field further down; the palette checks at the end expect
    // them there and not in the disabled look of this one.
    fixed.fixed = 1;
    fixed.id = QStringLiteral("fixed");
    fixed.initialValue = QStringLiteral("locked");
    fixed.textColor = RGB(255, 0, 0);
    fixed.backgroundColor = RGB(0, 0, 255);
    auto& lines = Add<CQVXXmlUIControlInput>();
    lines.multiLine = 1;
    lines.initialValue = QStringLiteral("one\r\ntwo");
    auto& coloured = Add<CQVXXmlUIControlInput>();
    coloured.textColor = RGB(255, 0, 0);
    coloured.backgroundColor = RGB(0, 0, 255);
    const std::vector<QWidget*> controls = Build();

    EXPECT_EQ(m_host.ValueOf(carried), QStringLiteral("#kept")); // a carried value is not resolved
    EXPECT_EQ(m_host.ValueOf(variable), QStringLiteral("Sapporo"));
    EXPECT_EQ(m_host.ValueOf(reference), QStringLiteral("Hello"));
    QTest::keyClicks(LineEditOf(controls[2]), QStringLiteral(" world"));
    EXPECT_EQ(m_host.ValueOf(reference), QStringLiteral("Hello w"));

    auto* locked = dynamic_cast<CQVXXmlEdit*>(controls[3]);
    // Fixed disables the control and makes its editor read-only, but the value can still be read.
    EXPECT_FALSE(locked->isEnabled());
    EXPECT_TRUE(LineEditOf(locked)->isReadOnly());
    EXPECT_EQ(m_host.ValueOf(fixed), QStringLiteral("locked"));

    auto* several = dynamic_cast<CQVXXmlEdit*>(controls[4]);
    ASSERT_NE(dynamic_cast<QPlainTextEdit*>(several->GetEditor()), nullptr);
    EXPECT_EQ(m_host.ValueOf(lines), QStringLiteral("one\r\ntwo"));

    // Colours: the description's where given; the style's normal field
    // background without "bgcolor"; the style's disabled look when fixed.
    const QPalette colouredPalette = LineEditOf(controls[5])->palette();
    EXPECT_EQ(colouredPalette.color(QPalette::Active, QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(colouredPalette.color(QPalette::Active, QPalette::Base), QColor(0, 0, 255));
    // This input kept the transparent background from Add. QApplication::palette with a widget
    // gives the default for its class, which the field must still use.
    EXPECT_EQ(LineEditOf(controls[0])->palette().color(QPalette::Active, QPalette::Base),
              QApplication::palette(LineEditOf(controls[0])).color(QPalette::Active, QPalette::Base));
    EXPECT_NE(LineEditOf(locked)->palette().color(QPalette::Disabled, QPalette::Base), QColor(0, 0, 255));
    EXPECT_NE(LineEditOf(locked)->palette().color(QPalette::Disabled, QPalette::Text), QColor(255, 0, 0));
}

TEST_F(OptionFormControlsTest, AFieldOfSeveralLinesFiltersAndLimitsLikeOneLine)
{
    auto& lines = Add<CQVXXmlUIControlInput>();
    lines.multiLine = 1;
    lines.maxLength = 6;
    lines.allowedChars = {QStringLiteral("ab"), QStringLiteral("\r\n")};
    auto& letters = Add<CQVXXmlUIControlInput>();
    letters.multiLine = 1;
    letters.allowedChars = {QStringLiteral("ab")};
    const std::vector<QWidget*> controls = Build();

    // A line break counts two characters, as CR LF.
    auto* editor = dynamic_cast<CQVXXmlEdit&>(*controls[0]).GetEditor();
    QTest::keyClicks(editor, QStringLiteral("axb"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The x was dropped, so ab takes two characters and the break two more; of the four b two fit
    // into the limit of 6.
    QTest::keyClicks(editor, QStringLiteral("bbbb"));
    EXPECT_EQ(m_host.ValueOf(lines), QStringLiteral("ab\r\nbb"));

    // Without CR and LF among the allowed characters, Enter types nothing.
    auto* other = dynamic_cast<CQVXXmlEdit&>(*controls[1]).GetEditor();
    QTest::keyClicks(other, QStringLiteral("a"));
    QTest::keyClick(other, Qt::Key_Return);
    QTest::keyClicks(other, QStringLiteral("b"));
    EXPECT_EQ(m_host.ValueOf(letters), QStringLiteral("ab"));
}

TEST_F(OptionFormControlsTest, NumbersStayInTheirRange)
{
    struct Case {
        const char* typed;
        bool enter;
        const char* shown;
    };
    // 25 is cut to the maximum 10; 0 and an empty field become the minimum 1. 1.5 gives 1, so the
    // fraction is cut off: merely losing the point would make 15 and then 10. -3 gives 3, so the
    // minus sign does not count; a real -3 would have become 1.
    const Case cases[] = {
        {"25", false, "10"}, {"1.5", false, "1"}, {"", false, "1"},   {"ab7", false, "7"},
        {"0", false, "1"},   {"25", true, "10"},  {"-3", false, "3"},
    };
    auto& number = Add<CQVXXmlUIControlNumber>();
    number.minimum = 1;
    number.maximum = 10;
    number.initialValue = QStringLiteral("4");
    // The 5 is below this minimum and above this maximum, so the result shows which limit has the
    // last word.
    auto& reversed = Add<CQVXXmlUIControlNumber>();
    reversed.minimum = 10;
    reversed.maximum = 1;
    reversed.initialValue = QStringLiteral("5");
    const std::vector<QWidget*> controls = Build();

    QLineEdit* field = LineEditOf(controls[0]);
    EXPECT_EQ(field->text(), QStringLiteral("4"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.enter ? " Enter" : " leave"));
        field->clear();
        QTest::keyClicks(field, QString::fromUtf8(c.typed));
        if (c.enter)
            QTest::keyClick(field, Qt::Key_Return);
        else
            LeaveField(field);
        EXPECT_EQ(field->text(), QString::fromUtf8(c.shown));
    }

    // Reading the value brings it into the range too, and so does stepping.
    field->setText(QStringLiteral("99"));
    // setText goes past the key filter and the correction on leaving, so the field holds 99 until
    // the value is read.
    EXPECT_EQ(m_host.ValueOf(number), QStringLiteral("10"));
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(field->text(), QStringLiteral("10"));
    QTest::keyClick(field, Qt::Key_Down);
    EXPECT_EQ(field->text(), QStringLiteral("9"));

    // A minimum above the maximum gives the maximum.
    LeaveField(LineEditOf(controls[1]));
    EXPECT_EQ(LineEditOf(controls[1])->text(), QStringLiteral("1"));
}

TEST_F(OptionFormControlsTest, ASelectChoosesItsDefault)
{
    using Option = CQVXXmlUIControlSelect::SQVXOption;
    m_host.m_carried.insert(QStringLiteral("kind"), QStringLiteral("second"));
    auto& byValue = Add<CQVXXmlUIControlSelect>();
    byValue.defaultValue = QStringLiteral("b");
    byValue.options = {Option{"A", "", "first"}, Option{"B", "", "Second"}, Option{"B", "", "third"}};
    auto& byCarried = Add<CQVXXmlUIControlSelect>();
    byCarried.defaultValue = QStringLiteral("%kind");
    byCarried.options = byValue.options;
    auto& noMatch = Add<CQVXXmlUIControlSelect>();
    noMatch.defaultValue = QStringLiteral("%unknown");
    noMatch.options = byValue.options;
    auto& empty = Add<CQVXXmlUIControlSelect>();
    empty.defaultValue = QStringLiteral("b");
    empty.fixed = 1;
    const std::vector<QWidget*> controls = Build();
    EXPECT_TRUE(controls[0]->isEnabled());
    EXPECT_FALSE(controls[3]->isEnabled());

    // Default b matches the value B without regard to case, and of the matches at 1 and 2 the last
    // is taken. The carried "second" finds the shown text Second at 1. An unknown variable falls
    // back to the first option, and a list without options has no choice, -1.
    const int expected[] = {2, 1, 0, -1};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dynamic_cast<QComboBox&>(*controls[i]).currentIndex(), expected[i]);
    }
    QString shown;
    EXPECT_EQ(m_host.ValueOf(byCarried, &shown), QStringLiteral("B"));
    EXPECT_EQ(shown, QStringLiteral("Second"));
    // shown still holds Second from the call above, so this also checks that ValueOf empties it
    // when nothing is chosen.
    EXPECT_TRUE(m_host.ValueOf(empty, &shown).isEmpty());
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(OptionFormControlsTest, EachPickPostsOneNoticeWithItsIndex)
{
    using Option = CQVXXmlUIControlSelect::SQVXOption;
    auto& select = Add<CQVXXmlUIControlSelect>();
    select.options = {Option{"a", "", "a"}, Option{"b", "", "b"}, Option{"c", "", "c"}};
    auto& other = Add<CQVXXmlUIControlSelect>();
    other.options = select.options;
    const std::vector<QWidget*> controls = Build();
    auto* combo = dynamic_cast<CQVXXmlComboBox*>(controls[0]);
    auto* otherCombo = dynamic_cast<CQVXXmlComboBox*>(controls[1]);
    // The token in wParam is what tells the lists apart, so two lists must not share one.
    ASSERT_NE(combo->GetNoticeToken(), otherCombo->GetNoticeToken());

    combo->setCurrentIndex(1); // the program's choice tells nobody
    // Moves from 1 to 2. A notice from the call above would show up as an extra message or as
    // index 1.
    QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_TRUE(WaitUntil([&] { return !m_host.m_messages.empty(); }));
    ASSERT_EQ(m_host.m_messages.size(), 1u);
    EXPECT_EQ(m_host.m_messages[0].message, 32788u);
    EXPECT_EQ(m_host.m_messages[0].wParam, combo->GetNoticeToken());
    EXPECT_EQ(m_host.m_messages[0].lParam, 2);

    // A list destroyed before its notice arrives: the notice is dropped, the
    // later one of another list still comes.
    m_host.m_messages.clear();
    QTest::keyClick(combo, Qt::Key_Up);
    // Qt takes a deleted child out of its parent, so the form window does not delete it again.
    // combo and controls[0] dangle from here on.
    delete combo;
    QTest::keyClick(otherCombo, Qt::Key_Down);
    ASSERT_TRUE(WaitUntil([&] { return !m_host.m_messages.empty(); }));
    ASSERT_EQ(m_host.m_messages.size(), 1u);
    // Both picks end at index 1, so it is the token that proves this notice came from the other
    // list.
    EXPECT_EQ(m_host.m_messages[0].wParam, otherCombo->GetNoticeToken());
    EXPECT_EQ(m_host.m_messages[0].lParam, 1);
}

// Counts pixels of one exact colour, leaving out the alpha byte. QRect's right and bottom are the
// last column and row inside it, hence <= in both loops. The area must lie within the image.
int CountPixels(const QImage& image, const QRect& area, QRgb color)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF) ? 1 : 0;
    }
    return count;
}

// Text is smoothed: its strokes are dark, not all of them black.
int CountDarkPixels(const QImage& image, const QRect& area)
{
    // qGray weighs the channels as (11 r + 16 g + 5 b) / 32. Yellow comes out at 215, far above
    // 96, so the label's fill is not taken for text.
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += qGray(image.pixel(x, y)) < 96 ? 1 : 0;
    }
    return count;
}

TEST_F(OptionFormControlsTest, ALabelFillsOnlyTheCellsOfItsText)
{
    m_definitions.m_charset.AddText(QStringLiteral("title"), QStringLiteral("Hi"));
    auto& filled = Add<CQVXXmlUIControlLabel>();
    filled.bounds = RECT{0, 0, 200, 80};
    filled.text = QStringLiteral("#title");
    filled.textColor = 0x000000;
    filled.backgroundColor = RGB(255, 255, 0);
    auto& clear = Add<CQVXXmlUIControlLabel>();
    clear.bounds = RECT{0, 100, 200, 180};
    clear.text = QStringLiteral("Hi");
    const std::vector<QWidget*> controls = Build();
    EXPECT_EQ(dynamic_cast<CQVXXmlStatic&>(*controls[0]).GetWindowText(), QStringLiteral("Hi"));

    const QImage image = controls[0]->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb yellow = qRgb(255, 255, 0);
    const QRect textCells(0, 0, 60, 30);
    EXPECT_GT(CountPixels(image, textCells, yellow), 0);
    EXPECT_GT(CountDarkPixels(image, textCells), 0);
    // The lower right quarter of the 200 by 80 label lies away from the text; filling the whole
    // control would turn it yellow.
    EXPECT_EQ(CountPixels(image, QRect(100, 40, 100, 40), yellow), 0);

    const QImage transparent = controls[1]->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(CountPixels(transparent, transparent.rect(), yellow), 0);
    EXPECT_GT(CountDarkPixels(transparent, textCells), 0);
}

TEST_F(OptionFormControlsTest, AControlFontComesFromAnInstalledFaceOrTheHost)
{
    m_definitions.m_fonts = {QStringLiteral("Installed Face")};
    m_definitions.m_variables.insert(QStringLiteral("bigger"), QStringLiteral("20"));
    m_host.m_hostFont = QFont(QStringLiteral("Host Face"), 11);
    m_host.m_hostFaceName = QStringLiteral("Host Face");
    m_host.m_hostPointSize = 11;
    struct Case {
        const char* name;
        const char* size;
        const char* family;
        int points;
    };
    // Face and size are settled apart. An installed face is found without regard to case and keeps
    // the description's spelling; a missing or empty one gives way to the host's. A size may be a
    // number or a variable, here 20 through %bigger, and an empty one means the host's 11.
    const Case cases[] = {
        {"installed face", "", "installed face", 11},
        {"Installed Face", "%bigger", "Installed Face", 20},
        {"Missing Face", "14", "Host Face", 14},
        {"Missing Face", "", "Host Face", 11},
        {"", "", "Host Face", 11},
    };
    for (const Case& c : cases) {
        auto& number = Add<CQVXXmlUIControlNumber>();
        number.fontName = QString::fromUtf8(c.name);
        number.fontSize = QString::fromUtf8(c.size);
    }
    const std::vector<QWidget*> controls = Build();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(std::string(cases[i].name) + "/" + cases[i].size);
        // QFont::family returns the name asked for, not the face Qt found, so these faces need not
        // exist on the machine.
        const QFont font = LineEditOf(controls[i])->font();
        EXPECT_EQ(font.family(), QString::fromUtf8(cases[i].family));
        EXPECT_EQ(font.pointSize(), cases[i].points);
    }
}

} // namespace
