// The buttons that host controls (slider, text field, combo boxes, font
// list), the colour swatch and the archive of the stretch and slider buttons.

#include "ToolBarTestFrame.h"
#include "foundation/ProgramMessages.h"
#include "ui/ProgramCommands.h"

#include "support/FakeFoundationServices.h"
#include "support/FakeModelServices.h"
#include "support/IccProfileFixture.h"
#include "support/TestFiles.h"
#include "support/TestWait.h"
#include "shared/IccColorTransforms.h"
#include "ui/CIconComboBox.h"
#include "ui/CQVXCustomSliderCtrl.h"
#include "ui/CQVXFontComboBox.h"
#include "ui/CQVXSliderButton.h"
#include "ui/CQVXToolBar.h"
#include "ui/CQVXToolBarColorButton.h"
#include "ui/CQVXToolBarComboBoxButton.h"
#include "ui/CQVXToolBarEditBoxButton.h"
#include "ui/CQVXToolBarEditCtrl.h"
#include "ui/CQVXToolBarFontComboBox.h"
#include "ui/CQVXToolBarStretchButton.h"
#include "ui/CQVXVisualManager.h"
#include "ui/ThemeDrawing.h"

#include <QApplication>
#include <QBuffer>
#include <QDataStream>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Bar 60003: 16 x 16 images, commands 40021 and 40022.
constexpr UINT kBar = 60003;
// Both icon numbers are handed to LoadToolBar by address, so the vector lives at namespace scope
// and is shared by the bars of all these tests.
const std::vector<UINT> kIcons{60101, 60102};

// Each call builds a new pixmap and icon, so two icons of one colour are equal to look at but are
// not the same object. The tests rely on that when they offer the "Red" item twice.
QIcon SolidIcon(Qt::GlobalColor colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// Gives the placeholder at `index` the spec's command, then replaces it.
void Replace(CQVXToolBar* bar, int index, const TQVXToolBarButtonSpec& spec)
{
    // GetButton's result is used unchecked, so the index must name a button that LoadToolBar made;
    // the tests use 0 and 1. The command is set first, so the placeholder already carries the
    // spec's number when ReplaceButton runs.
    bar->GetButton(index)->m_nID = spec.command;
    bar->ReplaceButton(index, spec);
}

// Puts the control under test at index 0 and leaves index 1 for a test to replace. In the spec the
// third value is the window style, the fourth picks the kind of button (3 text field, 4 combo box,
// 5 font list, 6 slider, 7 colour swatch, 8 stretch) and the last is the width, where 0 asks for
// none in particular.
CQVXToolBar* AddBar(CToolBarTestFrame& frame, const TQVXToolBarButtonSpec& spec)
{
    auto* bar = new CQVXToolBar;
    frame.AddBar(bar);
    // An ASSERT here would return without a value, which a function returning a pointer cannot do.
    // A failed load is therefore recorded and the code goes on.
    EXPECT_TRUE(bar->LoadToolBar(kBar, &kIcons));
    Replace(bar, 0, spec);
    return bar;
}

// The event is delivered before sendEvent returns, so it can live on the stack. `buttons` is what
// is held after the event: the left button for a press or a move, none for the release, although
// the left button is what caused it.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// QDataStream writes big-endian unless told otherwise. The order is set here because the round
// trip test compares raw bytes, and Load must set the same one or the numbers come back with their
// bytes swapped.
QByteArray Store(CQVXToolBarButtonBase& button)
{
    QByteArray bytes;
    QDataStream archive(&bytes, QIODevice::WriteOnly);
    archive.setByteOrder(QDataStream::LittleEndian);
    button.Serialize(archive, true);
    return bytes;
}

// The same Serialize call reads when its second argument is false. The button handed in can be
// freshly made and on no bar, so what it holds afterwards shows what the bytes carried.
void Load(CQVXToolBarButtonBase& button, const QByteArray& bytes)
{
    QDataStream archive(bytes);
    archive.setByteOrder(QDataStream::LittleEndian);
    button.Serialize(archive, false);
}

} // namespace

// Two bars hold a slider under one command, and the two must act as one control: range and
// position pass from the slider that was touched to the other, while the frame hears of the change
// once.
TEST(CQVXSliderButton, KeyOnOneSliderMovesTheOtherAndSendsOneCommand)
{
    CToolBarTestFrame frame;
    CQVXToolBar* first = AddBar(frame, {IDC_PROP_KERNING_SLIDER, -1, 0, 6, 0});
    CQVXToolBar* second = AddBar(frame, {IDC_PROP_KERNING_SLIDER, -1, 0, 6, 0});
    frame.show();
    auto* one = static_cast<CQVXSliderButton*>(first->FindButtonByCommand(IDC_PROP_KERNING_SLIDER));
    auto* other = static_cast<CQVXSliderButton*>(second->FindButtonByCommand(IDC_PROP_KERNING_SLIDER));
    // Only the first button is given the range. The check reads the QSlider inside the second, so
    // it covers the control itself and not just the numbers its button stores.
    one->SetRange(-20, 20);
    EXPECT_EQ(static_cast<QSlider*>(other->GetHwnd())->minimum(), -20);

    QTest::keyClick(one->GetHwnd(), Qt::Key_Right);
    EXPECT_EQ(one->GetPos(), 1);
    EXPECT_EQ(other->GetPos(), 1);
    EXPECT_EQ(static_cast<QSlider*>(other->GetHwnd())->value(), 1);
    // Two sliders moved from 0 to 1 but the log has a single entry: the one that follows must not
    // report the change as its own, or the command would run twice.
    EXPECT_EQ(frame.log, QStringList{QStringLiteral("command %1").arg(int(IDC_PROP_KERNING_SLIDER))});
}

// While the handle is held, the sliders keep in step but the command waits, so one drag gives one
// command however many positions it passes.
TEST(CQVXSliderButton, DragSendsNothingUntilReleaseThenOneCommand)
{
    CToolBarTestFrame frame;
    CQVXToolBar* first = AddBar(frame, {IDC_PROP_KERNING_SLIDER, -1, 0, 6, 0});
    CQVXToolBar* second = AddBar(frame, {IDC_PROP_KERNING_SLIDER, -1, 0, 6, 0});
    frame.show();
    auto* one = static_cast<CQVXSliderButton*>(first->FindButtonByCommand(IDC_PROP_KERNING_SLIDER));
    auto* other = static_cast<CQVXSliderButton*>(second->FindButtonByCommand(IDC_PROP_KERNING_SLIDER));
    // The empty log checked after the moves also shows that setting a value with false as second
    // argument sends no command.
    one->SetValue(50, false);
    QWidget* slider = one->GetHwnd();
    const QPoint handle = slider->rect().center();
    SendMouse(slider, QEvent::MouseButtonPress, handle, Qt::LeftButton);
    // The offsets are counted from the press point and not from the last move, so the pointer ends
    // 40 pixels to the right of it.
    for (int dx : {10, 25, 40})
        SendMouse(slider, QEvent::MouseMove, handle + QPoint(dx, 0), Qt::LeftButton);
    EXPECT_GT(one->GetPos(), 50);
    EXPECT_EQ(other->GetPos(), one->GetPos());
    EXPECT_TRUE(frame.log.isEmpty());

    // The release is at the same point as the last move, so the position does not change here. The
    // command must come from the release itself and not from a new value.
    SendMouse(slider, QEvent::MouseButtonRelease, handle + QPoint(40, 0), Qt::NoButton);
    EXPECT_EQ(frame.log, QStringList{QStringLiteral("command %1").arg(int(IDC_PROP_KERNING_SLIDER))});
}

// The frame's log tells the two routes apart: "command" is a committed value, "key" is a key
// passed on by the field. Return takes the first route, Tab both, Delete the second, and an
// ordinary character neither.
TEST(CQVXToolBarEditCtrl, EnterAndTabCommitAndDeleteGoesToTheBar)
{
    CToolBarTestFrame frame;
    CQVXToolBar* bar = AddBar(frame, {IDC_PROP_X, -1, ES_RIGHT, 3, 60});
    auto* button = static_cast<CQVXToolBarEditBoxButton*>(bar->FindButtonByCommand(IDC_PROP_X));
    frame.show();
    QLineEdit* edit = button->GetEditBox();
    // Setting the text from code must not commit it; the log after Return would otherwise hold two
    // commands.
    button->SetContents(QStringLiteral("12.5"));

    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(frame.log, QStringList{QStringLiteral("command %1").arg(int(IDC_PROP_X))});

    frame.log.clear();
    QTest::keyClick(edit, Qt::Key_Tab);
    // The order counts: the value is committed before Tab is passed on. The outer parentheses keep
    // the preprocessor from splitting the braced list at its comma.
    EXPECT_EQ(frame.log, (QStringList{QStringLiteral("command %1").arg(int(IDC_PROP_X)),
                                      QStringLiteral("key %1").arg(Qt::Key_Tab)}));

    frame.log.clear();
    // At position 0 a Delete handled by the field would take the "1" and leave "2.5", so the
    // unchanged text below proves that the key went past the field.
    edit->setCursorPosition(0);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(frame.log, QStringList{QStringLiteral("key %1").arg(Qt::Key_Delete)});
    EXPECT_EQ(button->GetContents(), QStringLiteral("12.5"));

    // Other keys edit as usual.
    frame.log.clear();
    // Position 4 is the end of "12.5", so the typed 0 gives "12.50". The log stays empty because
    // typing alone commits nothing.
    edit->setCursorPosition(4);
    QTest::keyClick(edit, Qt::Key_0);
    EXPECT_EQ(button->GetContents(), QStringLiteral("12.50"));
    EXPECT_TRUE(frame.log.isEmpty());
}

// Focus events are sent straight to the edit part, so the result does not depend on whether the
// window system really gives the window the focus.
TEST(CQVXToolBarComboBoxEdit, LeavingTheEditPartCommitsAndKeysAreRouted)
{
    CToolBarTestFrame frame;
    CQVXToolBar* bar = AddBar(frame, {IDC_PROP_LINEWIDTH, -1, CBS_DROPDOWN, 4, 80});
    auto* button = static_cast<CQVXToolBarComboBoxButton*>(bar->FindButtonByCommand(IDC_PROP_LINEWIDTH));
    frame.show();
    QLineEdit* edit = button->GetComboBox()->lineEdit();
    // lineEdit() is null for a combo box that cannot be edited, so this also checks that the
    // CBS_DROPDOWN style gave an editable one.
    ASSERT_TRUE(edit);
    edit->setText(QStringLiteral("10"));

    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(edit, &in);
    EXPECT_TRUE(frame.log.isEmpty());
    // Opening a popup takes the focus from the edit part with this reason. The user has not left
    // the field then, so the text must not be committed yet; leaving with Tab does commit it.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(edit, &popup);
    EXPECT_TRUE(frame.log.isEmpty());
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(edit, &out);
    EXPECT_EQ(frame.log, QStringList{QStringLiteral("command %1").arg(int(IDC_PROP_LINEWIDTH))});

    frame.log.clear();
    // Key_Enter is the key of the numeric keypad, a different code from the Key_Return used for
    // the plain field, and must commit as well.
    QTest::keyClick(edit, Qt::Key_Enter);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(frame.log, (QStringList{QStringLiteral("command %1").arg(int(IDC_PROP_LINEWIDTH)),
                                      QStringLiteral("key %1").arg(Qt::Key_Delete)}));
    EXPECT_EQ(edit->text(), QStringLiteral("10"));
}

TEST(CQVXToolBarEditCtrl, DisabledFieldIsToolbarColouredAndEnabledWhite)
{
    CToolBarTestFrame frame;
    CQVXToolBar* bar = AddBar(frame, {IDC_PROP_X, -1, 0, 3, 60});
    auto* button = static_cast<CQVXToolBarEditBoxButton*>(bar->FindButtonByCommand(IDC_PROP_X));
    frame.show();
    QLineEdit* edit = button->GetEditBox();
    // Reads one pixel 6 in from the right edge at half height, away from the frame and, as the
    // field is empty, from text. The black fill beforehand means that an unpainted pixel matches
    // neither expected colour.
    const auto inside = [&] {
        QImage image(edit->size(), QImage::Format_ARGB32);
        image.fill(Qt::black);
        edit->render(&image);
        return image.pixel(edit->width() - 6, edit->height() / 2);
    };
    EXPECT_EQ(inside(), qRgb(255, 255, 255));
    edit->setEnabled(false);
    const QColor toolbar = ToQColor(CQVXVisualManager::GetInstance()->GetToolBarBackgroundColor());
    EXPECT_EQ(inside(), toolbar.rgb());
    // Keeps the two checks above apart: with a white toolbar, a field that ignored being disabled
    // would pass both.
    EXPECT_NE(toolbar.rgb(), qRgb(255, 255, 255));
}

// OnUpdateToolTip takes the proposed text and may overwrite it. For a command without a message
// the kinds differ: the text field keeps the proposal, the combo box empties it, and both still
// return true.
TEST(ToolBarControls, TooltipsComeFromEachKindsTable)
{
    CFakeFoundationServices messages;
    messages.m_messages.insert(kMsgPropXPosition, QStringLiteral("Left"));
    messages.m_messages.insert(kMsgPropLineWidth, QStringLiteral("Size"));
    messages.m_messages.insert(kMsgPropFont, QStringLiteral("Font"));
    CToolBarTestFrame frame;
    auto* editBar = AddBar(frame, {IDC_PROP_X, -1, 0, 3, 0});
    Replace(editBar, 1, {40022, -1, 0, 3, 0});
    auto* comboBar = AddBar(frame, {IDC_PROP_LINEWIDTH, -1, 0, 4, 0});
    Replace(comboBar, 1, {40022, -1, 0, 4, 0});
    auto* fontBar = AddBar(frame, {IDC_PROP_FONT, -1, 0, 5, 0});

    const auto edit = [&](int i) { return static_cast<CQVXToolBarEditBoxButton*>(editBar->GetButton(i)); };
    const auto combo = [&](int i) { return static_cast<CQVXToolBarComboBoxButton*>(comboBar->GetButton(i)); };
    QString text = QStringLiteral("proposed");
    EXPECT_TRUE(edit(0)->OnUpdateToolTip(text));
    EXPECT_EQ(text, QStringLiteral("Left"));
    // The text is set again before the next call because the last one wrote into it; "Left" would
    // otherwise stand in for the proposal.
    text = QStringLiteral("proposed");
    EXPECT_TRUE(edit(1)->OnUpdateToolTip(text));
    EXPECT_EQ(text, QStringLiteral("proposed"));

    text = QStringLiteral("proposed");
    EXPECT_TRUE(combo(0)->OnUpdateToolTip(text));
    EXPECT_EQ(text, QStringLiteral("Size"));
    text = QStringLiteral("proposed");
    EXPECT_TRUE(combo(1)->OnUpdateToolTip(text));
    EXPECT_TRUE(text.isEmpty());
    text.clear();
    EXPECT_TRUE(static_cast<CQVXToolBarFontComboBox*>(fontBar->GetButton(0))->OnUpdateToolTip(text));
    EXPECT_EQ(text, QStringLiteral("Font"));

    // A combo box on a vertical bar has no tooltip.
    comboBar->setOrientation(Qt::Vertical);
    // Only the return value tells here: `text` still holds "Font" from the call before.
    EXPECT_FALSE(combo(0)->OnUpdateToolTip(text));
}

TEST(CQVXToolBarComboBoxButton, SelectOrAddItemAddsNoDuplicateAndSetComboItemsReplacesAll)
{
    CToolBarTestFrame frame;
    CQVXToolBar* bar = AddBar(frame, {IDC_PROP_LINEWIDTH, -1, CBS_DROPDOWN, 4, 0});
    auto* button = static_cast<CQVXToolBarComboBoxButton*>(bar->FindButtonByCommand(IDC_PROP_LINEWIDTH));
    CIconComboBox* combo = button->GetComboBox();
    EXPECT_EQ(combo->iconSize(), QSize(16, 16));

    EXPECT_EQ(button->SelectOrAddItem(SolidIcon(Qt::red), QStringLiteral("Red")), 0);
    EXPECT_EQ(button->SelectOrAddItem(SolidIcon(Qt::blue), QStringLiteral("Blue")), 1);
    // The result is 1 although "Red" stays in row 0. In all three calls it equals the last row,
    // the count less one, so it must not be read as the row selected; currentText below shows the
    // selection. The icon is a new object, so an equal item is found without being the same icon.
    EXPECT_EQ(button->SelectOrAddItem(SolidIcon(Qt::red), QStringLiteral("Red")), 1);
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Red"));
    EXPECT_EQ(button->GetItems(), (QStringList{QStringLiteral("Red"), QStringLiteral("Blue")}));

    bar->SetComboItems(IDC_PROP_LINEWIDTH, {QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("12")});
    EXPECT_EQ(button->GetItems(), (QStringList{QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("12")}));
    // The loop below indexes by row, so a wrong count has to stop the test here.
    ASSERT_EQ(combo->count(), 3);
    // The list draws its rows from the records: each item has its own.
    ASSERT_EQ(combo->GetItemRecords().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(combo->itemText(i), button->GetItems()[i]);
        EXPECT_EQ(combo->GetItemRecords()[size_t(i)].kind, CIconComboBox::KIND_TEXT);
        EXPECT_EQ(combo->GetItemRecords()[size_t(i)].text, button->GetItems()[i]);
    }
    // A control made again takes the items, and their records, from the button.
    button->CreateControl(bar);
    ASSERT_EQ(button->GetComboBox()->GetItemRecords().size(), 3u);
    EXPECT_EQ(button->GetComboBox()->GetItemRecords()[1].text, QStringLiteral("10"));
    // CreateControl has made a new control, so the pointer taken at the start no longer names the
    // button's combo box and must be fetched again.
    combo = button->GetComboBox();
    // The list opens at the row of the text shown.
    button->SetText(QStringLiteral("10"));
    EXPECT_EQ(combo->currentIndex(), 1);
    button->SetText(QStringLiteral("11"));
    // "11" is not among 8, 10 and 12, so no row is current, yet the button keeps the text: an
    // editable box may show a value its list lacks.
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(button->GetText(), QStringLiteral("11"));

    // Another kind of button under the command is left alone.
    Replace(bar, 1, {40022, -1, 0, 3, 0});
    bar->SetComboItems(40022, {QStringLiteral("x")});
    // The bar's combo box still has its three items, so the call did not fall back to a button
    // with another command.
    EXPECT_EQ(button->GetCount(), 3);
}

TEST(CQVXToolBarFontComboBox, ANameThatIsNoListedFaceGivesWayToTheFaceShownBefore)
{
    CToolBarTestFrame frame;
    CQVXToolBar* bar = AddBar(frame, {IDC_PROP_FONT, -1, CBS_DROPDOWN, 5, 220});
    auto* button = dynamic_cast<CQVXToolBarFontComboBox*>(bar->FindButtonByCommand(IDC_PROP_FONT));
    ASSERT_NE(button, nullptr);
    CQVXFontComboBox* combo = button->GetComboBox();
    ASSERT_TRUE(combo && combo->lineEdit());
    // Two different faces are needed below, so at least two must be listed on the machine running
    // the test.
    ASSERT_GT(combo->count(), 1);
    const QString first = combo->itemText(0);
    const QString second = combo->itemText(1);
    // Types as a user does: selecting everything first makes the name replace the old text, and
    // Return commits it. The result is what the button holds afterwards, which is the typed name
    // only if it was accepted.
    const auto type = [&](const QString& name) {
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), name);
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        return button->GetText();
    };
    combo->SelectFace(first);
    EXPECT_EQ(type(QStringLiteral("No Such Face")), first);
    EXPECT_EQ(type(second), second);
    // The fallback moves with each accepted face: `second` was accepted just before, so an unknown
    // name now returns to it and no longer to `first`.
    EXPECT_EQ(type(QStringLiteral("Z791bZ7")), second);
    // A text's own face that is not listed is the one shown before.
    combo->SelectFace(QStringLiteral("Own Face"));
    EXPECT_EQ(type(QStringLiteral("No Such Face")), QStringLiteral("Own Face"));
}

// The method returns the new row, or -1 when refused. A refusal must leave neither a row nor a
// record behind, so the first accepted item gets row 0 and the only record.
TEST(CIconComboBox, AddIconItemRefusesANullIcon)
{
    CIconComboBox combo;
    EXPECT_EQ(combo.AddIconItem(QIcon(), QStringLiteral("none")), -1);
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.AddIconItem(SolidIcon(Qt::green), QStringLiteral("Green")), 0);
    ASSERT_EQ(combo.GetItemRecords().size(), 1u);
    EXPECT_EQ(combo.GetItemRecords()[0].kind, 1);
    EXPECT_EQ(combo.GetItemRecords()[0].text, QStringLiteral("Green"));
}

TEST(ToolBarArchive, StretchWidthAndSliderValuesSurviveARoundTrip)
{
    CToolBarTestFrame frame;
    CQVXToolBar* bar = AddBar(frame, {40021, 0, 0, 8, 0});
    Replace(bar, 1, {40022, -1, 0, 6, 0});
    auto* stretch = static_cast<CQVXToolBarStretchButton*>(bar->GetButton(0));
    auto* slider = static_cast<CQVXSliderButton*>(bar->GetButton(1));
    stretch->OnSize(60);
    slider->SetRange(-20, 20);
    // The range is set first so that -7 lies within it when it arrives. Negative numbers also
    // check that the sign survives the archive.
    slider->SetValue(-7, false);

    const QByteArray stretchBytes = Store(*stretch);
    const QByteArray sliderBytes = Store(*slider);
    // The width is the last little-endian int.
    EXPECT_EQ(stretchBytes.right(4), QByteArray::fromHex("3c000000"));

    CQVXToolBarStretchButton restoredStretch;
    Load(restoredStretch, stretchBytes);
    EXPECT_EQ(restoredStretch.GetWidth(), 60);
    EXPECT_EQ(restoredStretch.m_nID, 40021u);

    CQVXSliderButton restoredSlider;
    Load(restoredSlider, sliderBytes);
    // The spec asked for width 0, and 150 is what the slider reports after loading. The range and
    // position come back exactly as set on the stored one.
    EXPECT_EQ(restoredSlider.GetWidth(), 150);
    EXPECT_EQ(restoredSlider.GetRangeMin(), -20);
    EXPECT_EQ(restoredSlider.GetRangeMax(), 20);
    EXPECT_EQ(restoredSlider.GetPos(), -7);
    EXPECT_EQ(restoredSlider.GetStyle(), slider->GetStyle());
}

// A swatch colour goes from the book's profile to the display's, with sRGB taking the place of
// either one that is not given or not on disk.
TEST(CQVXToolBarColorButton, SwatchShowsTheColourConvertedForTheDisplay)
{
    const QString srgb = FixturePath(QStringLiteral("profiles/srgb.icc"));
    const QString wide = FixturePath(QStringLiteral("profiles/wide.icc"));
    // The && fixes the order: the profile is written only once the empty file has been made.
    ASSERT_TRUE(WriteTestFile(srgb, {}) && WriteSrgbProfile(srgb));
    ASSERT_TRUE(WriteWideRgbProfile(wide));
    // This path is never written, so it stands for a profile that is named but not there.
    const QString missing = FixturePath(QStringLiteral("profiles/missing.icc"));

    struct Case {
        const char* name;
        QString book;
        QString monitor;
        COLORREF colour;
        QString expectedSource;
        QString expectedTarget;
    };
    // In the third row the book names the missing file, so red is converted from sRGB to wide. In
    // the last row the display's profile is missing and the book has none, so both ends are sRGB.
    const Case cases[] = {
        {"no book, black", {}, wide, RGB(0, 0, 0), srgb, wide},
        {"no book, red", {}, wide, RGB(255, 0, 0), srgb, wide},
        {"book profile missing", missing, wide, RGB(255, 0, 0), srgb, wide},
        {"book profile", wide, srgb, RGB(0, 200, 0), wide, srgb},
        {"display profile missing", {}, missing, RGB(255, 0, 0), srgb, srgb},
    };
    for (const Case& c : cases) {
        // New services are made for each case, so no profile of the case before carries over into
        // this one.
        CFakeModelServices services;
        services.srgbProfile = srgb;
        services.colorSpaceProfile = c.book;
        services.monitorProfile = c.monitor;
        // The expected colour comes from the transform itself, given the profiles by name. What is
        // tested is therefore which two profiles the button picks, not the arithmetic of the
        // conversion.
        const COLORREF expected = COLORREF(TransformColorByProfiles(int(c.colour), c.expectedSource, c.expectedTarget));

        CToolBarTestFrame frame;
        auto* bar = new CQVXToolBar;
        frame.AddBar(bar);
        ASSERT_TRUE(bar->LoadToolBar(kBar, &kIcons));
        Replace(bar, 0, {40021, -1, 0, 7, 0});
        auto* button = static_cast<CQVXToolBarColorButton*>(bar->GetButton(0));
        button->m_color = c.colour;
        frame.show();
        QWidget* widget = bar->GetButtonWidget(0);
        QImage image(widget->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        widget->render(&image);
        // 22 x 22 button, 16 x 16 image centred at 3, swatch from 6 to 16.
        EXPECT_EQ(image.pixel(11, 11), ToQColor(expected).rgb()) << c.name;
        // Column 6 is the left edge of the swatch, which is black for every colour in the table.
        EXPECT_EQ(image.pixel(6, 11), qRgb(0, 0, 0)) << c.name;
        EXPECT_EQ(ColorSwatchDisplayColor(c.colour), expected) << c.name;
    }
    // The conversion shows: a saturated colour moves on a wide display.
    CFakeModelServices services;
    services.srgbProfile = srgb;
    services.monitorProfile = wide;
    EXPECT_NE(ColorSwatchDisplayColor(RGB(255, 0, 0)), RGB(255, 0, 0));
    // The mask drops the top byte, so only the three colour channels are compared.
    EXPECT_EQ(ColorSwatchDisplayColor(RGB(0, 0, 0)) & 0xFFFFFF, RGB(0, 0, 0));
}

TEST(CQVXToolBarFontComboBox, FontListKeepsNeitherRasterNorVerticalFacesAndStaysSorted)
{
    CQVXToolBarFontComboBox button(IDC_PROP_FONT, -1, RASTER_FONTTYPE | TRUETYPE_FONTTYPE, DEFAULT_CHARSET, 0, 0);
    // The list belongs to the class and is held by reference, so faces added through `button`
    // below show up in it.
    const auto& list = CQVXToolBarFontComboBox::GetFontList();
    ASSERT_FALSE(list.empty());
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_FALSE(list[i].name.startsWith(u'@')) << list[i].name.toStdString();
        if (i > 0) {
            // The strict comparison also rules out the same name twice in a row, and in a sorted
            // list that means anywhere.
            EXPECT_TRUE(list[i - 1].name < list[i].name);
        }
    }
    EXPECT_FALSE(button.AddFont(QStringLiteral("@Vertical Face"), TRUETYPE_FONTTYPE));
    // The button was made with RASTER_FONTTYPE in its type mask, and a raster face is refused all
    // the same.
    EXPECT_FALSE(button.AddFont(QStringLiteral("Raster Face"), RASTER_FONTTYPE));
    EXPECT_FALSE(button.AddFont(list.front().name, TRUETYPE_FONTTYPE));
    ASSERT_TRUE(button.AddFont(QStringLiteral("Zz Face"), TRUETYPE_FONTTYPE));
    // The two names differ only in case and both are accepted, so the test for a name already
    // listed is case-sensitive.
    ASSERT_TRUE(button.AddFont(QStringLiteral("ZZ Face"), TRUETYPE_FONTTYPE));
    // By code units: "ZZ" (0x5A 0x5A) sorts before "Zz" (0x5A 0x7A).
    const auto at = [&](const QString& name) {
        return std::find_if(list.begin(), list.end(), [&](const auto& info) { return info.name == name; });
    };
    EXPECT_LT(at(QStringLiteral("ZZ Face")), at(QStringLiteral("Zz Face")));
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.name < b.name; }));

    CQVXToolBarFontComboBox vertical;
    vertical.m_vertical = true;
    // With m_vertical set the filter is turned round: only names that begin with @ get in. This
    // comes after the checks of the shared list, so it cannot disturb them.
    EXPECT_TRUE(vertical.AddFont(QStringLiteral("@Vertical Face"), TRUETYPE_FONTTYPE));
    EXPECT_FALSE(vertical.AddFont(QStringLiteral("Upright Face"), TRUETYPE_FONTTYPE));

    CQVXFontComboBox combo;
    // AddFontItem does not filter, unlike AddFont: both faces go in, and RemoveVerticalFonts then
    // takes out the one with @.
    combo.AddFontItem(QStringLiteral("@Vertical Face"));
    combo.AddFontItem(QStringLiteral("Upright Face"));
    combo.RemoveVerticalFonts();
    ASSERT_EQ(combo.count(), 1);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("Upright Face"));
    EXPECT_FALSE(combo.itemIcon(0).isNull());
}

TEST(CQVXFontComboBox, FacesThatCannotWriteTheirNamesAreListedInTheInterfaceFont)
{
    CQVXFontComboBox combo;
    EXPECT_TRUE(combo.CanWriteOwnName(QStringLiteral("DejaVu Sans")));
    // A symbol face claims the letters of its name for its symbols.
    for (const QString& family : QFontDatabase::families()) {
        if (QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol)) {
            EXPECT_FALSE(combo.CanWriteOwnName(family)) << family.toStdString();
        }
    }
}

// The spec's width of 120 is a minimum: the box grows for an item that does not fit and goes back
// to 120 when only short ones are left.
TEST(CQVXToolBarComboBoxButton, AListBoxIsWideEnoughForItsItemsInAnyLanguage)
{
    CToolBarTestFrame frame;
    CQVXToolBar* bar = AddBar(frame, {ID_QVX_PANE_CATEGORY, -1, CBS_DROPDOWNLIST, 4, 120});
    auto* button = static_cast<CQVXToolBarComboBoxButton*>(bar->FindButtonByCommand(ID_QVX_PANE_CATEGORY));
    ASSERT_NE(button, nullptr);
    frame.show();
    CIconComboBox* combo = button->GetComboBox();
    // What the box shows of its current item: the item's text in the box's
    // edit field, elided where it does not fit.
    const auto shown = [combo] {
        // Pending events are handled first so that a resize already requested counts. The result
        // equals the item's full text only when nothing had to be elided.
        QApplication::processEvents();
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.frame = true;
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxEditField, combo);
        return QFontMetrics(combo->font()).elidedText(combo->currentText(), Qt::ElideRight, field.width());
    };
    button->AddItem(QStringLiteral("All"));
    combo->setCurrentIndex(0);
    EXPECT_EQ(combo->width(), 120) << "a short item keeps the width given";
    for (const QString& item : {QStringLiteral("All page templates of the book"),
                                QString::fromUtf16(u"\u3059\u3079\u3066\u306E\u30DA\u30FC\u30B8\u30C6\u30F3\u30D7"
                                                   u"\u30EC\u30FC\u30C8")}) {
        // Filled by the button, or by a pane on the box itself.
        button->RemoveAllItems();
        button->AddItem(item);
        button->AddItem(QStringLiteral("All"));
        combo->setCurrentIndex(0);
        // The check is repeated until it holds because the box may take its new width only after
        // further events have run.
        EXPECT_TRUE(WaitUntil([&] { return shown() == item; })) << shown().toStdString();
        combo->clear();
        combo->addItem(QStringLiteral("All"));
        // The box must shrink as well: the long item has gone, so the width returns to the 120 it
        // was given.
        EXPECT_TRUE(WaitUntil([&] { return combo->width() == 120; })) << combo->width();
        combo->addItem(item);
        combo->setCurrentIndex(1);
        EXPECT_TRUE(WaitUntil([&] { return shown() == item; })) << shown().toStdString();
    }
    // The same items in a larger face.
    QFont larger = combo->font();
    larger.setPointSizeF(larger.pointSizeF() * 1.5);
    combo->setFont(larger);
    // The long item of the last pass is still current. At one and a half times the size it needs
    // more room, so a change of font alone must widen the box with no item added.
    EXPECT_TRUE(WaitUntil([&] { return shown() == combo->currentText(); })) << shown().toStdString();
}
