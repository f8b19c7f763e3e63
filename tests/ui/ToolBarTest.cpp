// The toolbar: its resource layout, images, button replacement, clicks and
// tooltips, shown offscreen and sampled.

#include "ToolBarTestFrame.h"
#include "ui/ProgramCommands.h"

#include "support/TestWait.h"

#include "support/FakeFoundationServices.h"
#include "ui/CQVXMainToolBar.h"
#include "ui/CQVXSliderButton.h"
#include "ui/CQVXToolBar.h"
#include "ui/CQVXToolBarButton.h"
#include "ui/CQVXToolBarCheckButton.h"
#include "ui/CQVXToolBarColorButton.h"
#include "ui/CQVXToolBarComboBoxButton.h"
#include "ui/CQVXToolBarEditBoxButton.h"
#include "ui/CQVXToolBarMenuButton.h"
#include "ui/CQVXToolBarFontComboBox.h"
#include "ui/CQVXToolBarIcon.h"
#include "ui/CQVXToolBarStretchCheckButton.h"
#include "ui/CQVXToolBarStringButton.h"
#include "ui/CQVXVisualManager.h"
#include "ui/ThemeDrawing.h"
#include "ui/ToolBarResource.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QHelpEvent>
#include <QToolTip>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

namespace {

// Test resources: bar 60001 is 31 x 20 with commands 40001, separator,
// 40002, 40003, 40001; bar 60002 is 16 x 16 with 40011 to 40014. Icons 60101
// to 60104 are squares of red, blue, green and yellow.
constexpr UINT kToolBarBar = 60001;
constexpr UINT kGroupBar = 60002;
// Four icons are enough for the five positions of bar 60001, because the separator takes no image.
const std::vector<UINT> kToolBarIcons{60101, 60102, 60103, 60104};
constexpr QRgb kRed = qRgb(255, 0, 0);

// Builds resource bytes from 16-bit words, low byte first: 24 becomes 18 00 in hex. Bits above the
// lowest 16 are dropped.
QByteArray Words(std::initializer_list<int> words)
{
    QByteArray bytes;
    for (int word : words) {
        bytes.append(char(word & 0xFF));
        bytes.append(char((word >> 8) & 0xFF));
    }
    return bytes;
}

// Every call starts from the same white background, so two renderings of one widget can be
// compared as whole images.
QImage ToolBarRender(QWidget* widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    widget->render(&image);
    return image;
}

// The bounding box of the pixels of one colour.
QRect Extent(const QImage& image, QRgb colour)
{
    // Starts as a null rectangle, and uniting with one gives the other operand. If no pixel
    // matches, the result stays invalid, which the tests use to say that a colour is absent. Only
    // exact matches count, so blended edge pixels are left out.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

TEST(ToolBarResource, ReadsIdsAndSeparatorsAndRefusesBrokenBytes)
{
    TQVXToolBarResource resource;
    // The words are the version 1, the image width and height, the number of entries, and then one
    // command for each entry, where 0 stands for a separator.
    ASSERT_TRUE(ParseToolBarResource(Words({1, 24, 22, 3, ID_QVX_PANE_MENU, 0, ID_QVX_PANE_CATEGORY}), resource));
    EXPECT_EQ(resource.imageSize, QSize(24, 22));
    EXPECT_EQ(resource.commands, (std::vector<UINT>{ID_QVX_PANE_MENU, 0, ID_QVX_PANE_CATEGORY}));

    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // Each row breaks one rule of the layout. The first announces three entries and brings two;
    // the second announces one and brings a single byte of its two.
    const Case broken[] = {
        {"ids cut short", Words({1, 24, 22, 3, ID_QVX_PANE_MENU, 0})},
        {"last id cut in half", Words({1, 24, 22, 1}) + QByteArray(1, '\x01')},
        {"header cut short", Words({1, 24, 22})},
        {"another version", Words({2, 24, 22, 1, ID_QVX_PANE_MENU})},
        {"nothing", QByteArray()},
    };
    for (const Case& c : broken) {
        TQVXToolBarResource kept;
        // A known value shows that a failed parse leaves the caller's resource as it was instead
        // of filling it halfway.
        kept.commands = {7};
        EXPECT_FALSE(ParseToolBarResource(c.bytes, kept)) << c.name;
        EXPECT_EQ(kept.commands, std::vector<UINT>{7}) << c.name;
    }

    ASSERT_TRUE(LoadToolBarResource(kToolBarBar, resource));
    EXPECT_EQ(resource.commands, (std::vector<UINT>{40001, 0, 40002, 40003, 40001}));
    EXPECT_FALSE(LoadToolBarResource(59999, resource));
}

TEST(CQVXToolBar, LoadsLayoutAndImagesAndRefusesMissingParts)
{
    CQVXToolBar bar;
    ASSERT_TRUE(bar.LoadToolBar(kToolBarBar, &kToolBarIcons));
    EXPECT_EQ(bar.GetCount(), 5);
    EXPECT_TRUE(bar.GetButton(1)->IsSeparator());
    // The image size plus 6 each way: 31 + 6 by 20 + 6.
    EXPECT_EQ(bar.GetButtonSize(), QSize(37, 26));
    // 40001 is on the bar twice, at positions 0 and 4; the search returns the first.
    EXPECT_EQ(bar.FindButtonByCommand(40001), bar.GetButton(0));
    // 40003 is at position 3 but has image 2, since the separator at position 1 is not counted.
    EXPECT_EQ(bar.FindButtonByCommand(40003)->m_iImage, 2);
    EXPECT_EQ(bar.FindButtonByCommand(12345), nullptr);
    EXPECT_EQ(bar.GetButtonWidget(0)->sizeHint(), QSize(37, 26));

    CQVXToolBar missingResource;
    EXPECT_FALSE(missingResource.LoadToolBar(59999, &kToolBarIcons));
    CQVXToolBar missingIcon;
    const std::vector<UINT> icons{60101, 59998};
    EXPECT_FALSE(missingIcon.LoadToolBar(kToolBarBar, &icons));
}

TEST(CQVXToolBar, DrawsEachPositionAtItsOwnImageSize)
{
    CToolBarTestFrame frame;
    auto* bar = new CQVXToolBar;
    frame.AddBar(bar);
    // One entry for each position, the separator included. An entry of 0 x 0, as for the last
    // button, means the resource's own 31 x 20.
    const std::vector<SIZE> sizes{{31, 20}, {0, 0}, {16, 16}, {31, 20}, {0, 0}};
    const std::vector<UINT> icons{60101, 60101, 60101, 60101};
    ASSERT_TRUE(bar->LoadToolBar(kToolBarBar, &icons, nullptr, true, nullptr, nullptr, nullptr, &sizes));
    frame.show();

    const QImage own = ToolBarRender(bar->GetButtonWidget(2));
    EXPECT_EQ(own.size(), QSize(37, 26));
    // The smaller image is centred in a button of unchanged size: (37 - 16) / 2 gives 10 across
    // and (26 - 16) / 2 gives 5 down.
    EXPECT_EQ(Extent(own, kRed), QRect(10, 5, 16, 16));
    EXPECT_EQ(Extent(ToolBarRender(bar->GetButtonWidget(0)), kRed), QRect(3, 3, 31, 20));
    EXPECT_EQ(Extent(ToolBarRender(bar->GetButtonWidget(4)), kRed), QRect(3, 3, 31, 20));
}

TEST(CQVXToolBar, ReplaceButtonMakesTheKindOfTheSpecForTheFirstButtonOfItsCommand)
{
    using Check = std::function<bool(CQVXToolBarButtonBase*)>;
    // `type` is a reference because std::type_info cannot be copied; the objects that typeid
    // yields last until the program ends. `check` looks at what a kind sets up beyond its class.
    struct Case {
        int kind;
        const std::type_info& type;
        Check check;
    };
    const Case cases[] = {
        {0, typeid(CQVXToolBarButton), [](auto* b) { return static_cast<CQVXToolBarButton*>(b)->IsEnabled(); }},
        {1, typeid(CQVXToolBarCheckButton),
         [](auto* b) {
             auto* check = static_cast<CQVXToolBarCheckButton*>(b);
             return check->IsEnabled() && check->m_bClickable && (b->m_nStyle & TBBS_CHECKBOX);
         }},
        {2, typeid(CQVXToolBarStringButton),
         [](auto* b) { return b->m_bText && !b->m_bImage && b->m_strText == QStringLiteral("Label"); }},
        {3, typeid(CQVXToolBarEditBoxButton),
         [](auto* b) {
             // The spec passes ES_RIGHT only, so ES_MULTILINE must have been added while the
             // button was made.
             auto* edit = static_cast<CQVXToolBarEditBoxButton*>(b);
             return edit->GetEditBox() && (edit->GetStyle() & ES_MULTILINE) && (edit->GetStyle() & ES_RIGHT);
         }},
        {4, typeid(CQVXToolBarComboBoxButton),
         [](auto* b) { return static_cast<CQVXToolBarComboBoxButton*>(b)->GetComboBox() != nullptr; }},
        {5, typeid(CQVXToolBarFontComboBox),
         [](auto* b) { return static_cast<CQVXToolBarFontComboBox*>(b)->GetComboBox() != nullptr; }},
        {6, typeid(CQVXSliderButton),
         [](auto* b) {
             auto* slider = static_cast<CQVXSliderButton*>(b);
             // The spec of a slider carries no range or position, so these are the values each new
             // slider starts with.
             return slider->GetHwnd() && slider->GetRangeMin() == 0 && slider->GetRangeMax() == 100
                    && slider->GetPos() == 0 && (slider->GetStyle() & TBS_NOTICKS);
         }},
        {7, typeid(CQVXToolBarColorButton),
         [](auto* b) { return static_cast<CQVXToolBarColorButton*>(b)->m_color == RGB(0, 0, 0); }},
        {8, typeid(CQVXToolBarStretchButton),
         [](auto* b) { return static_cast<CQVXToolBarStretchButton*>(b)->GetWidth() == 31; }},
        {9, typeid(CQVXToolBarStretchCheckButton), [](auto* b) { return bool(b->m_nStyle & TBBS_CHECKBOX); }},
    };
    for (const Case& c : cases) {
        CToolBarTestFrame frame;
        auto* bar = new CQVXToolBar;
        frame.AddBar(bar);
        ASSERT_TRUE(bar->LoadToolBar(kToolBarBar, &kToolBarIcons));
        // Set on the placeholder before it is replaced: the label kind has to take its text over
        // from there.
        bar->SetButtonText(0, QStringLiteral("Label"));
        CQVXToolBarButtonBase* second = bar->GetButton(4);
        // Only the edit field's check looks for a style given by the spec, so the other kinds get
        // none.
        const UINT style = c.kind == 3 ? ES_RIGHT : 0;
        // The fields of the spec are the command, the image index, the style, the kind and the
        // width, in that order.
        bar->ReplaceButton(0, {40001, 0, style, c.kind, 0});
        CQVXToolBarButtonBase* made = bar->GetButton(0);
        ASSERT_TRUE(made) << c.kind;
        // typeid compares the exact class, so a class derived from the expected one would fail
        // here where a dynamic_cast would pass.
        EXPECT_EQ(typeid(*made), c.type) << c.kind;
        EXPECT_EQ(made->m_nID, 40001u) << c.kind;
        EXPECT_EQ(made->GetParentBar(), bar) << c.kind;
        EXPECT_TRUE(c.check(made)) << c.kind;
        // The second button with command 40001 must be the very same object as before and still a
        // plain placeholder.
        EXPECT_EQ(bar->GetButton(4), second) << c.kind;
        EXPECT_EQ(typeid(*bar->GetButton(4)), typeid(CQVXToolBarButtonBase)) << c.kind;
        EXPECT_EQ(bar->FindButtonByCommand(40001), made) << c.kind;
    }

    CQVXToolBar bar;
    ASSERT_TRUE(bar.LoadToolBar(kToolBarBar, &kToolBarIcons));
    CQVXToolBarButtonBase* placeholder = bar.GetButton(0);
    // Kinds run from 0 to 9, so 10 and -1 are out of range, and 49999 is not on the bar. All three
    // calls must leave the button alone, which the unchanged pointer proves.
    bar.ReplaceButton(0, {40001, 0, 0, 10, 0});
    bar.ReplaceButton(0, {40001, 0, 0, -1, 0});
    bar.ReplaceButton(0, {49999, 0, 0, 0, 0});
    EXPECT_EQ(bar.GetButton(0), placeholder);
    EXPECT_EQ(typeid(*bar.GetButton(0)), typeid(CQVXToolBarButtonBase));
}

TEST(CQVXToolBar, SliderSpecOfWidthZeroLaysOutAlongTheBar)
{
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        CToolBarTestFrame frame;
        auto* bar = new CQVXToolBar;
        frame.AddBar(bar);
        // Set before the slider is made, so that its style, checked for TBS_VERT below, can follow
        // the direction of the bar.
        bar->setOrientation(orientation);
        ASSERT_TRUE(bar->LoadToolBar(kToolBarBar, &kToolBarIcons));
        bar->ReplaceButton(2, {40002, -1, 0, 6, 0});
        frame.show();
        auto* slider = dynamic_cast<CQVXSliderButton*>(bar->FindButtonByCommand(40002));
        ASSERT_TRUE(slider);
        // A width of 0 stands for a length of 150 along the bar; the 25 is across it. On a
        // vertical bar the two change places.
        const QSize expected = orientation == Qt::Horizontal ? QSize(150, 25) : QSize(25, 150);
        EXPECT_EQ(bar->CalculateButtonSize(slider), expected);
        // Only the extent along the bar is compared for the control itself; the extent across it
        // is left to the layout.
        const QSize laidOut = slider->GetHwnd()->size();
        if (orientation == Qt::Horizontal) {
            EXPECT_EQ(laidOut.width(), 150);
        } else {
            EXPECT_EQ(laidOut.height(), 150);
        }
        EXPECT_EQ(bool(slider->GetStyle() & TBS_VERT), orientation == Qt::Vertical);
        EXPECT_EQ(slider->GetRangeMin(), 0);
        EXPECT_EQ(slider->GetRangeMax(), 100);
    }
}

TEST(CQVXToolBar, StretchSpecTakesItsIconOnlyFromInsideBothTables)
{
    CToolBarTestFrame frame;
    auto* bar = new CQVXToolBar;
    frame.AddBar(bar);
    const std::vector<SIZE> sizes{{31, 20}, {0, 0}, {31, 20}};
    ASSERT_TRUE(bar->LoadToolBar(kToolBarBar, &kToolBarIcons, nullptr, true, nullptr, nullptr, nullptr, &sizes));
    // The image index of a spec counts buttons, not positions, so the 0 entry of the separator is
    // passed over here and in the sizes. Index 1 therefore means the entry at position 2, which
    // both tables have. Index 2 would need a third button size, and the sizes cover only two.
    bar->SetButtonIconIds({60104, 0, 60104, 60104, 60104});
    bar->ReplaceButton(2, {40002, 1, 0, 8, 0});   // inside both
    bar->ReplaceButton(3, {40003, 2, 0, 9, -4});  // beyond the image sizes
    bar->ReplaceButton(4, {40001, 0, 0, 8, 60});  // a width of its own; the first 40001 is replaced
    frame.show();

    auto* inside = dynamic_cast<CQVXToolBarStretchButton*>(bar->GetButton(2));
    auto* beyond = dynamic_cast<CQVXToolBarStretchButton*>(bar->GetButton(3));
    auto* wide = dynamic_cast<CQVXToolBarStretchButton*>(bar->GetButton(0));
    ASSERT_TRUE(inside && beyond && wide);
    EXPECT_TRUE(inside->HasIcon());
    EXPECT_FALSE(beyond->HasIcon());
    // Index 0 lies inside both tables, yet a button with a width of its own gets no icon.
    EXPECT_FALSE(wide->HasIcon());
    EXPECT_EQ(bar->CalculateButtonSize(inside), QSize(31, 26));
    // The spec's width of -4 is not taken as a width; the button falls back to the image width of
    // 31.
    EXPECT_EQ(bar->CalculateButtonSize(beyond), QSize(31, 26));
    EXPECT_EQ(bar->CalculateButtonSize(wide), QSize(60, 26));
    // The icon fills the button's width and the image height.
    EXPECT_EQ(Extent(ToolBarRender(bar->GetButtonWidget(2)), qRgb(255, 255, 0)), QRect(0, 3, 31, 20));
    // Without an icon the bar's image (green, image 2) is drawn.
    EXPECT_EQ(Extent(ToolBarRender(bar->GetButtonWidget(3)), qRgb(0, 255, 0)).size(), QSize(31, 20));

    // A stretch button that shows text keeps the computed size.
    wide->m_strText = QStringLiteral("Stretched label text");
    wide->m_bText = true;
    const QSize withText = bar->CalculateButtonSize(wide);
    // The label comes on top of the other widths, so the result has to exceed even the fixed 60
    // and a plain button's 37 together.
    EXPECT_GT(withText.width(), 60 + 37);
    EXPECT_EQ(withText.height(), 26);
}

TEST(CQVXToolBar, GroupCheckButtonsActAsRadioGroup)
{
    CToolBarTestFrame frame;
    auto* bar = new CQVXToolBar;
    frame.AddBar(bar);
    ASSERT_TRUE(bar->LoadToolBar(kGroupBar, &kToolBarIcons));
    // The first three buttons form the group; the fourth is a check button without the group
    // style, to show where the group ends.
    for (int i = 0; i < 4; ++i)
        bar->ReplaceButton(i, {UINT(40011 + i), i, i < 3 ? TBBS_GROUP : 0u, 1, 0});
    // Sets the bits directly, which gives a state that clicks could not produce: two members of
    // the group checked at once. The click on button 1 must clear both, not just one, and leave
    // button 3 alone.
    for (int i : {0, 2, 3})
        bar->GetButton(i)->m_nStyle |= TBBS_CHECKED;
    frame.show();
    const auto checked = [&](int i) { return bool(bar->GetButton(i)->m_nStyle & TBBS_CHECKED); };

    QTest::mouseClick(bar->GetButtonWidget(1), Qt::LeftButton);
    EXPECT_FALSE(checked(0));
    EXPECT_TRUE(checked(1));
    EXPECT_FALSE(checked(2));
    EXPECT_TRUE(checked(3));
    EXPECT_EQ(frame.log, QStringList{QStringLiteral("command 40012")});

    QTest::mouseClick(bar->GetButtonWidget(1), Qt::LeftButton);
    // Clicking the member that is already checked does not clear it, so the group keeps a choice.
    // The command is still sent, which makes two.
    EXPECT_TRUE(checked(1));
    EXPECT_TRUE(checked(3));
    EXPECT_EQ(frame.CountCommands(), 2);

    // Without the group style a click toggles.
    QTest::mouseClick(bar->GetButtonWidget(3), Qt::LeftButton);
    EXPECT_FALSE(checked(3));
    EXPECT_TRUE(checked(1));
}

TEST(CQVXToolBar, DisabledAndUnclickableButtonsIgnorePressesAndLookTheSame)
{
    CToolBarTestFrame frame;
    auto* bar = new CQVXToolBar;
    frame.AddBar(bar);
    ASSERT_TRUE(bar->LoadToolBar(kGroupBar, &kToolBarIcons));
    bar->ReplaceButton(0, {40011, 0, 0, 0, 0});
    bar->ReplaceButton(1, {40012, 1, 0, 1, 0});
    bar->ReplaceButton(2, {40013, 2, 0, 1, 0});
    frame.show();

    // Three ways to switch a button off: a plain button disabled, a check button made unclickable,
    // and a check button disabled.
    static_cast<CQVXToolBarButton*>(bar->GetButton(0))->EnableWindow(false);
    static_cast<CQVXToolBarCheckButton*>(bar->GetButton(1))->m_bClickable = false;
    static_cast<CQVXToolBarCheckButton*>(bar->GetButton(2))->EnableWindow(false);
    for (int i = 0; i < 3; ++i) {
        QWidget* widget = bar->GetButtonWidget(i);
        // The Qt widget stays enabled, so Qt goes on delivering mouse events to it. Ignoring them
        // is therefore the task of the bar and its buttons.
        EXPECT_TRUE(widget->isEnabled()) << i;
        // Taken after the button was switched off: the comparison is between before and after the
        // clicks, not between enabled and disabled.
        const QImage before = ToolBarRender(widget);
        QTest::mouseClick(widget, Qt::LeftButton);
        QTest::mouseDClick(widget, Qt::LeftButton);
        QTest::mouseClick(widget, Qt::LeftButton);
        // A release alone does not reach an unclickable button either.
        QTest::mouseRelease(widget, Qt::LeftButton);
        EXPECT_EQ(ToolBarRender(widget), before) << i;
        EXPECT_FALSE(bar->GetButton(i)->m_nStyle & (TBBS_CHECKED | TBBS_PRESSED)) << i;
    }
    EXPECT_TRUE(frame.log.isEmpty()) << frame.log.join(u',').toStdString();

    // A button the owner disables by its state is greyed and takes no click.
    CQVXToolBarButtonBase* fourth = bar->GetButton(3);
    const QImage normal = ToolBarRender(bar->GetButtonWidget(3));
    // Writing the style bit is enough here: the next rendering and the next click both have to
    // read it.
    fourth->m_nStyle |= TBBS_DISABLED;
    const QImage greyed = ToolBarRender(bar->GetButtonWidget(3));
    // The icon of the fourth button is yellow; greyed, it must not have a single pure yellow pixel
    // left.
    EXPECT_TRUE(Extent(normal, qRgb(255, 255, 0)).isValid());
    EXPECT_FALSE(Extent(greyed, qRgb(255, 255, 0)).isValid());
    QTest::mouseClick(bar->GetButtonWidget(3), Qt::LeftButton);
    EXPECT_TRUE(frame.log.isEmpty());

    // Enabled again, the same button sends its command.
    static_cast<CQVXToolBarButton*>(bar->GetButton(0))->EnableWindow(true);
    QTest::mouseClick(bar->GetButtonWidget(0), Qt::LeftButton);
    EXPECT_EQ(frame.log, QStringList{QStringLiteral("command 40011")});
}

TEST(CQVXToolBar, TooltipsComeFromTheTableOnlyInTheMainFrame)
{
    CFakeFoundationServices messages;
    messages.m_messages.insert(1246, QStringLiteral("Delete"));
    QMainWindow frame;
    // The QMdiArea as central widget is what sets this frame apart as the main one in this test.
    frame.setCentralWidget(new QMdiArea);
    auto* first = new CQVXToolBar;
    auto* second = new CQVXMainToolBar;
    frame.addToolBar(first);
    frame.addToolBar(second);
    ASSERT_TRUE(first->LoadToolBar(60003, &kToolBarIcons));
    ASSERT_TRUE(second->LoadToolBar(60003, &kToolBarIcons));
    // Only the first bar gets a real button; the second keeps its placeholders, so the loop covers
    // both.
    first->ReplaceButton(0, {40021, 0, 0, 0, 0});
    // The type is spelled out because the pointers are of two classes, and a plain braced list
    // would not compile.
    for (CQVXToolBar* bar : std::initializer_list<CQVXToolBar*>{first, second}) {
        bar->GetButton(0)->m_nID = ID_QVX_PANE_MENU;
        bar->GetButton(1)->m_nID = ID_QVX_ZOOM_IN;
        QString text;
        EXPECT_TRUE(bar->OnUserToolTip(bar->GetButton(0), text));
        EXPECT_EQ(text, QStringLiteral("Delete"));
        // Through Qt's tooltip event too.
        QWidget* widget = bar->GetButtonWidget(0);
        QHelpEvent help(QEvent::ToolTip, widget->rect().center(), widget->mapToGlobal(widget->rect().center()));
        QCoreApplication::sendEvent(widget, &help);
        EXPECT_EQ(QToolTip::text(), QStringLiteral("Delete"));
        QToolTip::hideText();
        QString fallback = QStringLiteral("kept");
        // No text belongs to this command, so the answer is false and the caller's text must come
        // back untouched.
        EXPECT_FALSE(bar->OnUserToolTip(bar->GetButton(1), fallback));
        EXPECT_EQ(fallback, QStringLiteral("kept"));
    }
    EXPECT_EQ(CQVXVisualManager::GetBarKind(second), BarKind::MainToolBar);

    // Outside the main frame Qt's own tooltip answers.
    CToolBarTestFrame plain;
    auto* bar = new CQVXToolBar;
    plain.AddBar(bar);
    ASSERT_TRUE(bar->LoadToolBar(60003, &kToolBarIcons));
    bar->GetButton(0)->m_nID = ID_QVX_PANE_MENU;
    QString text;
    // The command and the message table are the same as above; only the frame differs, and that
    // alone turns the answer to false.
    EXPECT_FALSE(bar->OnUserToolTip(bar->GetButton(0), text));
}

TEST(CQVXToolBarMenuButton, KeepsThePlainButtonSizeAndDropsItsMenuInsteadOfACommand)
{
    CToolBarTestFrame frame;
    auto* bar = new CQVXToolBar;
    frame.AddBar(bar);
    ASSERT_TRUE(bar->LoadToolBar(kGroupBar, &kToolBarIcons));
    QMenu menu;
    menu.addAction(QStringLiteral("Rectangle"));
    // This overload finds the button by command and takes ownership of the ready-made one. It
    // reports whether the command was found, so 49999 below gives false.
    ASSERT_TRUE(bar->ReplaceButton(40012, std::make_unique<CQVXToolBarMenuButton>(40012, &menu, 1)));
    EXPECT_FALSE(bar->ReplaceButton(49999, std::make_unique<CQVXToolBarMenuButton>(49999, &menu, 1)));
    frame.show();
    QWidget* widget = bar->GetButtonWidget(1);
    // Both hints are equal, so no extra room is made for the menu.
    EXPECT_EQ(widget->sizeHint(), bar->GetButtonWidget(0)->sizeHint());
    QTest::mouseClick(widget, Qt::LeftButton);
    // The test goes on while the menu is open, so the click must show it without waiting for a
    // choice.
    EXPECT_TRUE(menu.isVisible());
    EXPECT_TRUE(frame.log.isEmpty());
    menu.hide();
}

TEST(CQVXToolBarStringButton, IsDrawnUnpressedAndItsPressedBitStaysCleared)
{
    CToolBarTestFrame frame;
    auto* bar = new CQVXToolBar;
    frame.AddBar(bar);
    ASSERT_TRUE(bar->LoadToolBar(kGroupBar, &kToolBarIcons));
    bar->SetButtonText(1, QStringLiteral("Size"));
    bar->ReplaceButton(1, {40012, 1, 0, 2, 0});
    frame.show();
    CQVXToolBarButtonBase* label = bar->GetButton(1);
    QWidget* widget = bar->GetButtonWidget(1);
    // The button size of the bar is made for images; a label has to grow beyond it to hold its
    // text.
    EXPECT_GT(widget->sizeHint().width(), bar->GetButtonSize().width());
    const QImage plain = ToolBarRender(widget);
    EXPECT_FALSE(Extent(plain, kRed).isValid());  // no image, only the text

    // Forces both bits on, as if the label were held down and checked. The rendering must not
    // change.
    label->m_nStyle |= TBBS_PRESSED | TBBS_CHECKED;
    EXPECT_EQ(ToolBarRender(widget), plain);
    // Checked after the rendering: by then both bits must be gone again, not merely ignored while
    // drawing.
    EXPECT_FALSE(label->m_nStyle & (TBBS_PRESSED | TBBS_CHECKED));
}

TEST(CQVXToolBar, AButtonCanBeReplacedFromTheHandlerOfItsOwnCommand)
{
    // A frame that swaps the button for a check button while that button's own click is still
    // being handled. The old button must not be destroyed under the code that will return into it.
    class CReplacingFrame : public CToolBarTestFrame {
    public:
        LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            // The base class goes first, so the command is in the log before the button changes.
            CToolBarTestFrame::OnAppMessage(message, wParam, lParam);
            // `replaced` limits the swap to the first command. Without it the second click would
            // bring in a fresh, unchecked button and the check at the end would fail.
            if (message == WM_COMMAND && bar && !replaced)
                replaced = bar->ReplaceButton(UINT(wParam), std::make_unique<CQVXToolBarCheckButton>(UINT(wParam), 0, 0));
            return 0;
        }
        CQVXToolBar* bar = nullptr;
        bool replaced = false;
    };
    CReplacingFrame frame;
    frame.bar = new CQVXToolBar;
    frame.AddBar(frame.bar);
    ASSERT_TRUE(frame.bar->LoadToolBar(kGroupBar, &kToolBarIcons));
    frame.show();
    QTest::mouseClick(frame.bar->GetButtonWidget(0), Qt::LeftButton);
    EXPECT_EQ(typeid(*frame.bar->GetButton(0)), typeid(CQVXToolBarCheckButton));
    // Objects given to deleteLater go away only when an event loop runs, and none runs here.
    // Sending the events by hand removes them now, so the second click shows that the bar works
    // without them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The widget is asked for again because the one clicked before may have gone with the old
    // button.
    QTest::mouseClick(frame.bar->GetButtonWidget(0), Qt::LeftButton);
    EXPECT_TRUE(frame.bar->GetButton(0)->m_nStyle & TBBS_CHECKED);
    EXPECT_EQ(frame.CountCommands(), 2);
}

TEST(CQVXToolBar, HiddenButtonsLeaveTheBarAndComeBack)
{
    CToolBarTestFrame frame;
    auto* bar = new CQVXToolBar;
    frame.AddBar(bar);
    ASSERT_TRUE(bar->LoadToolBar(kGroupBar, &kToolBarIcons));
    bar->ReplaceButton(1, {40012, -1, 0, 6, 0});
    frame.show();
    CQVXToolBarButtonBase* slider = bar->GetButton(1);
    EXPECT_TRUE(slider->GetHwnd()->isVisible());
    // Changing the bit alone is not enough; UpdateButton makes the bar act on it. The change may
    // take effect later, hence the wait.
    slider->m_nStyle |= TBBS_HIDDEN;
    bar->UpdateButton(slider);
    EXPECT_TRUE(WaitUntil([&] { return !slider->GetHwnd()->isVisible(); }));
    // A hidden button takes no room at all, so the buttons beside it close up.
    EXPECT_EQ(bar->CalculateButtonSize(slider), QSize(0, 0));
    slider->m_nStyle &= ~TBBS_HIDDEN;
    bar->UpdateButton(slider);
    // The same pointer is used throughout: hiding keeps the button and its control instead of
    // making them again.
    EXPECT_TRUE(WaitUntil([&] { return slider->GetHwnd()->isVisible(); }));
}

TEST(CQVXToolBar, StaticTextIsFilledWithTheToolbarColour)
{
    CToolBarTestFrame frame;
    auto* bar = new CQVXToolBar;
    frame.AddBar(bar);
    ASSERT_TRUE(bar->LoadToolBar(kGroupBar, &kToolBarIcons));
    auto* label = new QLabel(QStringLiteral("mm"));
    bar->addWidget(label);
    frame.show();
    // The size is fixed after the frame is shown, so the pixel sampled at (38, 1) lies inside the
    // label, in its top right corner and away from the text.
    label->resize(40, 20);
    QImage image(label->size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    label->render(&image);
    const QColor toolbar = ToQColor(CQVXVisualManager::GetInstance()->GetToolBarBackgroundColor());
    EXPECT_EQ(image.pixel(38, 1), toolbar.rgb());
}

TEST(CQVXToolBarIcon, IconsReadOnAWorkerDrawAsTheWindowThreadDrawsThem)
{
    const QSize size(30, 30);
    // Draws the reference image directly from the resource on the calling thread. The image has
    // size times ratio pixels, 60 x 60 for ratio 2, while the device pixel ratio lets the painter
    // go on working in units of 30 x 30.
    const auto drawnHere = [size](UINT id, qreal ratio) {
        QSvgRenderer renderer(QStringLiteral(":/res/icon/%1.svg").arg(id));
        QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        // A new QImage holds undefined pixels, and the icon does not have to cover them all;
        // without the fill the comparison could fail at random.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
        return image;
    };
    // 60199 names no resource.
    const std::vector<std::pair<QSize, qreal>> sizes{{size, 1.0}, {size, 2.0}};
    // The list ends with an id that has no resource, which must not keep the other two from being
    // prepared.
    CQVXToolBarIcon::Prepare({{60103, sizes}, {60104, sizes}, {60199, sizes}});
    // Asks for the icons in the opposite order to the one they were prepared in, so a result
    // cannot be right merely by its place in the list.
    for (const UINT id : {60104u, 60103u}) {
        SCOPED_TRACE(id);
        const auto icon = CQVXToolBarIcon::Load(id);
        ASSERT_NE(icon, nullptr);
        // A second load returns the same object, so an icon is shared rather than read again.
        EXPECT_EQ(CQVXToolBarIcon::Load(id), icon);
        for (const qreal ratio : {1.0, 2.0})
            EXPECT_EQ(icon->Render(size, ratio), drawnHere(id, ratio));
        // A size the worker did not draw is drawn on this thread.
        EXPECT_EQ(icon->Render(QSize(16, 16)).size(), QSize(16, 16));
    }
    // Having been passed to Prepare does not make an unknown id valid: loading it still gives
    // null.
    EXPECT_EQ(CQVXToolBarIcon::Load(60199), nullptr);
}
