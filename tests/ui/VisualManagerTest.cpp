// The installed theme, its rules and what it paints, sampled offscreen.

#include "ui/CQVXVisualManager.h"
#include "ui/ThemeDrawing.h"
#include "ui/ThemeRules.h"

#include <QDir>
#include <QDockWidget>
#include <QLineEdit>
#include <QPaintEvent>
#include <QGuiApplication>
#include <QImage>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QToolBar>

#include "support/TestWait.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// qRgb sets alpha to 255, so comparing a pixel with this also requires it to be fully opaque. Use
// it for QImage pixels and RGB for theme values: a COLORREF keeps red in the low byte, a QRgb
// keeps blue there.
QRgb Rgb(int r, int g, int b) { return qRgb(r, g, b); }

// Painted at the size the widget settles on: a first painting polishes it and
// lets its layout place it.
QImage VisualManagerRender(QWidget& widget)
{
    // Only the side effects of this first painting matter; its pixels are never read. The second
    // image is created afterwards because the layout may have changed the widget's size by then,
    // and it is cleared first so that a pixel nobody paints stays at alpha 0.
    QImage settle(widget.size(), QImage::Format_ARGB32);
    widget.render(&settle);
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget.render(&image);
    return image;
}

} // namespace

TEST(VisualManager, InstalledDocumentGivesTheThemeValues)
{
    CQVXVisualManager manager;
    ASSERT_TRUE(manager.CanDrawImage());
    EXPECT_EQ(manager.GetToolBarBackgroundColor(), RGB(222, 222, 222));

    // The call fills all nine through references. Starting from 0 means a value left unset cannot
    // pass for one of the greys checked below.
    COLORREF dark = 0, black = 0, highlight = 0, face = 0, darkShadow = 0, light = 0, faceBrush = 0,
             blackBrush = 0, frameBorder = 0;
    manager.GetTabFrameColorsEx(nullptr, dark, black, highlight, face, darkShadow, light, faceBrush, blackBrush,
                                frameBorder);
    EXPECT_EQ(dark, RGB(180, 180, 180));  // BARS/DEFAULT GradientLight
    EXPECT_EQ(frameBorder, RGB(192, 192, 192));

    const ThemeStyle& s = manager.GetStyle();
    EXPECT_EQ(s.type, 11);
    EXPECT_EQ(s.paneOuterTopRight, RGB(50, 50, 50));
    EXPECT_EQ(s.paneMiddleBottomLeft, RGB(127, 127, 127));
    EXPECT_EQ(s.toolbarInnerBottomLeft, RGB(88, 88, 88));
    EXPECT_EQ(s.toolbarCaption, RGB(88, 88, 88));
    EXPECT_EQ(s.dockSiteGradientDark, RGB(180, 180, 180));
    EXPECT_EQ(s.menuBarGradientDark, RGB(180, 180, 180));
    EXPECT_EQ(s.comboStartNormal, RGB(178, 178, 178));
    EXPECT_EQ(s.comboButtonBorderDisabled, RGB(204, 204, 204));
    EXPECT_EQ(s.captionText, RGB(255, 255, 255));
    EXPECT_EQ(manager.GetDockingTabsBordersSize(), 0);
    EXPECT_FALSE(manager.IsOwnerDrawCaption());
    // The theme has no combo-button image: the button is drawn from colours.
    EXPECT_FALSE(s.Image(ThemeImage::ComboButton).IsValid());
}

TEST(VisualManager, EveryShippedImageHasItsSizeAndFrames)
{
    // Width and height are those of the whole strip, not of one frame: 24 by 120 with 5 frames
    // stacked vertically gives frames of 24 by 24, and 70 by 23 with 2 frames side by side gives
    // 35 by 23. For a single frame the direction means nothing and is not compared.
    struct Expected {
        int width, height, frames;
        bool vertical;
    };
    const std::map<QString, Expected> table = {
        {"TOOLBAR_BTN", {24, 120, 5, true}},        {"TOOLBAR_BTN_TOOLBAR", {32, 160, 5, true}},
        {"TOOLBAR_BTN_KAKUCCHOU", {37, 130, 5, true}}, {"TOOLBAR_BTN_DOCKING", {24, 120, 5, true}},
        {"TOOLBAR_BORDER", {7, 7, 1, false}},       {"GRIPPER", {4, 4, 1, false}},
        {"TEAR", {35, 3, 1, false}},                {"MENUBAR_BTN", {22, 40, 2, true}},
        {"MENU_ITEM_BACK", {22, 44, 2, true}},      {"MENU_ITEM_MARKER_C", {10, 28, 2, true}},
        {"MENU_ITEM_MARKER_R", {10, 28, 2, true}},  {"MENU_BTN", {55, 22, 1, false}},
        {"MENU_BTN_DISABLED", {55, 22, 1, false}},  {"MENU_BTN_SCROLL_T", {30, 24, 2, true}},
        {"POPUPMENU_BORDER", {7, 7, 1, false}},     {"POPUPMENU_RESIZEBAR", {3, 11, 1, true}},
        {"POPUPMENU_RESIZEBAR_ICON_HV", {9, 8, 1, false}}, {"POPUPMENU_RESIZEBAR_ICON_HVT", {9, 8, 1, false}},
        {"POPUPMENU_RESIZEBAR_ICON_V", {15, 3, 1, false}}, {"STATUSBAR_BACK", {70, 23, 2, false}},
        {"STATUSBAR_BACK_EXT", {70, 23, 2, false}}, {"STATUSBAR_PANEBORDER", {2, 20, 1, true}},
        {"STATUSBAR_SIZEBOX", {11, 11, 1, false}},  {"TAB_3D", {72, 125, 5, true}},
        {"TAB_FLAT", {72, 15, 3, false}},
    };

    CQVXVisualManager manager;
    const QString prefix = QStringLiteral("QVX_IDB_OFFICE2007_");
    const QStringList shipped = QDir(QStringLiteral(":/res/PNG")).entryList(QDir::Files);
    // Equal counts, together with the lookup of each file below, make the match exact in both
    // directions: an extra file fails the lookup, and a missing one fails the count. Adding or
    // removing an image therefore needs a change to the table too.
    EXPECT_EQ(shipped.size(), int(table.size()));
    for (const QString& file : shipped) {
        ASSERT_TRUE(file.startsWith(prefix) && file.endsWith(QStringLiteral(".png"))) << file.toStdString();
        // The assertion above guarantees both ends, so cutting the prefix and the four characters
        // of ".png" leaves just the table key, such as GRIPPER.
        const QString name = file.mid(prefix.size()).chopped(4);
        const auto it = table.find(name);
        ASSERT_NE(it, table.end()) << name.toStdString();
        const QImage image(QStringLiteral(":/res/PNG/") + file);
        EXPECT_EQ(image.size(), QSize(it->second.width, it->second.height)) << name.toStdString();
    }

    // Loaded through their elements, each strip splits into the table's frames.
    for (const ThemeImageEntry& entry : ThemeImageTable()) {
        // Entry names begin with IDB_OFFICE2007_, without the QVX_ that the file names carry, so a
        // different length is cut to reach the same key.
        const QString name = QString::fromLatin1(entry.name).mid(QStringLiteral("IDB_OFFICE2007_").size());
        const auto it = table.find(name);
        const CQVXControlRenderer& strip = manager.GetStyle().Image(entry.image);
        // The theme may name an image that is not shipped. Its renderer must then be invalid,
        // which is what lets drawing code fall back to colours.
        if (it == table.end()) {
            EXPECT_FALSE(strip.IsValid()) << name.toStdString();
            continue;
        }
        ASSERT_TRUE(strip.IsValid()) << name.toStdString();
        EXPECT_EQ(strip.GetFrameCount(), it->second.frames) << name.toStdString();
        if (it->second.frames > 1) {
            EXPECT_EQ(strip.IsStackedVertically(), it->second.vertical) << name.toStdString();
        }
    }

    // Frame 1 of a tall strip lies below frame 0, of a wide strip beside it.
    const CQVXControlRenderer& tall = manager.GetStyle().Image(ThemeImage::MainToolBarButton);
    // The strip is 32 by 160 with five frames, so frame 1 starts at y = 32. In the 70 by 23 status
    // bar strip it starts at x = 35.
    EXPECT_EQ(tall.GetFrame(1), tall.GetImage().copy(0, 32, 32, 32));
    const CQVXControlRenderer& wide = manager.GetStyle().Image(ThemeImage::StatusBarBack);
    EXPECT_EQ(wide.GetFrame(1), wide.GetImage().copy(35, 0, 35, 23));
}

TEST(VisualManager, ThemeReadOnAWorkerIsTheOneReadAtTheMaking)
{
    // The order matters: this manager is made before PrepareTheme is called and the other after
    // it, so the two can be compared as the theme read on the spot and the theme prepared ahead.
    const CQVXVisualManager here;
    CQVXVisualManager::PrepareTheme();
    const CQVXVisualManager ahead;
    const ThemeStyle& a = ahead.GetStyle();
    const ThemeStyle& h = here.GetStyle();
    // Without this, two styles that both failed to load could compare equal and the test would
    // pass for nothing.
    ASSERT_TRUE(h.loaded);
    EXPECT_EQ(a.loaded, h.loaded);
    EXPECT_EQ(a.type, h.type);
    EXPECT_EQ(a.imagePrefix, h.imagePrefix);
    EXPECT_EQ(a.barFace, h.barFace);
    EXPECT_EQ(a.menuBarGradientDark, h.menuBarGradientDark);
    EXPECT_EQ(a.tabBorder, h.tabBorder);
    for (size_t i = 0; i < h.images.size(); ++i) {
        // Adds the image index to a failure message, since the compared images do not identify
        // themselves.
        SCOPED_TRACE(i);
        EXPECT_EQ(a.images[i].GetImage(), h.images[i].GetImage());
    }
}

TEST(ThemeRules, ButtonInteriorFrame)
{
    // The rows fix an order of precedence. Disabled comes first and ignores the mouse: frame 0 if
    // checked, otherwise none. Pressed comes next and gives 2 whether checked or not. Highlighted
    // gives 4 if checked, otherwise 1. With none of these nothing is drawn, even for a checked
    // button. So checked, pressed and highlighted together give 2, not 4.
    struct Case {
        bool checked, disabled, pressed, highlighted;
        int frame;
    };
    const Case cases[] = {
        {false, false, false, false, kNoFrame},
        {false, false, false, true, 1},
        {false, false, true, false, 2},
        {false, false, true, true, 2},
        {false, true, false, false, kNoFrame},
        {false, true, true, true, kNoFrame},
        {true, true, false, false, 0},
        {true, true, true, true, 0},
        {true, false, false, false, kNoFrame},
        {true, false, false, true, 4},
        {true, false, true, false, 2},
        {true, false, true, true, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ButtonInteriorFrame(c.checked, c.disabled, c.pressed, c.highlighted), c.frame)
            << c.checked << c.disabled << c.pressed << c.highlighted;
}

TEST(ThemeRules, StripByBarKind)
{
    EXPECT_EQ(ButtonStripFor(BarKind::MainToolBar), ThemeImage::MainToolBarButton);
    EXPECT_EQ(ButtonStripFor(BarKind::PropertyToolBar), ThemeImage::PropertyToolBarButton);
    EXPECT_EQ(ButtonStripFor(BarKind::PaneToolBar), ThemeImage::PaneToolBarButton);
    EXPECT_EQ(ButtonStripFor(BarKind::Other), ThemeImage::ToolBarButton);
    EXPECT_EQ(ButtonStripFor(BarKind::MenuBar), ThemeImage::ToolBarButton);

    // The same state on two bars draws frames of different sizes.
    CQVXVisualManager manager;
    // The sizes follow from the strips: 160 / 5 = 32 for the main bar, 130 / 5 = 26 for the
    // property bar and 120 / 5 = 24 for the rest. Picking the wrong strip therefore shows up as a
    // wrong size.
    for (auto [kind, size] : {std::pair{BarKind::MainToolBar, QSize(32, 32)},
                              std::pair{BarKind::PropertyToolBar, QSize(37, 26)},
                              std::pair{BarKind::Other, QSize(24, 24)}}) {
        QToolBar bar;
        CQVXVisualManager::SetBarKind(&bar, kind);
        EXPECT_EQ(CQVXVisualManager::GetBarKind(&bar), kind);
        EXPECT_EQ(manager.GetStyle().Image(ButtonStripFor(CQVXVisualManager::GetBarKind(&bar))).GetFrameSize(), size);
    }
    // A bar that was never given a kind counts as Other, so it gets the general button strip.
    QToolBar plain;
    EXPECT_EQ(CQVXVisualManager::GetBarKind(&plain), BarKind::Other);
}

TEST(ThemeRules, ComboColoursByState)
{
    CQVXVisualManager manager;
    const ThemeStyle& s = manager.GetStyle();
    // Disabled wins over dropped, and dropped over highlighted, so the rows with several flags
    // repeat the colours of the strongest one. Dropping the list reverses the highlighted
    // gradient: 204 to 255 becomes 255 to 204.
    struct Case {
        bool disabled, dropped, highlighted;
        COLORREF border, start, finish, buttonBorder;
    };
    // Taken from the style instead of written as a number, because this colour depends on the
    // application palette. The last check of the test ties it to that palette.
    const COLORREF face = s.comboStartDisabled;
    const Case cases[] = {
        {false, false, false, RGB(102, 102, 102), RGB(178, 178, 178), RGB(230, 230, 230), RGB(102, 102, 102)},
        {false, false, true, RGB(50, 50, 50), RGB(204, 204, 204), RGB(255, 255, 255), RGB(50, 50, 50)},
        {false, true, false, RGB(50, 50, 50), RGB(255, 255, 255), RGB(204, 204, 204), RGB(50, 50, 50)},
        {false, true, true, RGB(50, 50, 50), RGB(255, 255, 255), RGB(204, 204, 204), RGB(50, 50, 50)},
        {true, false, false, RGB(204, 204, 204), face, face, RGB(204, 204, 204)},
        {true, true, true, RGB(204, 204, 204), face, face, RGB(204, 204, 204)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ComboBorderColor(s, c.disabled, c.dropped, c.highlighted), c.border);
        const ComboButtonColors colors = ComboDropButtonColors(s, c.disabled, c.dropped, c.highlighted);
        EXPECT_EQ(colors.start, c.start);
        EXPECT_EQ(colors.finish, c.finish);
        EXPECT_EQ(colors.border, c.buttonBorder);
    }
    // Without a disabled gradient in the document both ends are the button face.
    EXPECT_EQ(face, ToCOLORREF(QGuiApplication::palette().color(QPalette::Button)));
}

TEST(VisualManagerPainting, DockedToolBarIsFilledWithItsBackground)
{
    // Widgets do not take ownership of a style set with setStyle, so the manager is declared
    // before the window and outlives it. The bar needs its own setStyle call, since a style set on
    // a widget does not pass to its children.
    CQVXVisualManager manager;
    QMainWindow window;
    window.setStyle(&manager);
    auto* bar = new QToolBar;
    bar->setStyle(&manager);
    window.addToolBar(Qt::TopToolBarArea, bar);
    bar->resize(200, 30);
    const QImage image = VisualManagerRender(*bar);
    const int w = image.width();
    const int h = image.height();
    ASSERT_GT(h, 10);
    // The points lie on the top, right and bottom edges, so a border line drawn around a docked
    // bar would fail here as well as a wrong fill.
    for (QPoint p : {QPoint(w / 2, 0), QPoint(w - 1, h / 2), QPoint(w / 3, h - 1)})
        EXPECT_EQ(image.pixel(p), Rgb(222, 222, 222)) << p.x() << "," << p.y();
}

TEST(VisualManagerPainting, MenuBarsRunTopToBottomWithTheirDockColours)
{
    CQVXVisualManager manager;

    QMenuBar top;
    top.setStyle(&manager);
    top.addMenu(QStringLiteral("File"));
    top.resize(300, 24);
    const QImage horizontal = VisualManagerRender(top);
    ASSERT_EQ(horizontal.size(), QSize(300, 24));
    // Away from the items: MENUBAR GradientLight at the top, GradientDark at the bottom.
    EXPECT_EQ(horizontal.pixel(290, 0), Rgb(255, 255, 255));
    EXPECT_EQ(horizontal.pixel(290, 23), Rgb(180, 180, 180));
    // The middle must lie strictly between the two ends, which rules out a flat fill with only the
    // edge rows coloured.
    EXPECT_LT(qRed(horizontal.pixel(290, 12)), 255);
    EXPECT_GT(qRed(horizontal.pixel(290, 12)), 180);

    QMainWindow window;
    auto* left = new QToolBar;
    left->setStyle(&manager);
    CQVXVisualManager::SetBarKind(left, BarKind::MenuBar);
    window.addToolBar(Qt::LeftToolBarArea, left);
    left->setOrientation(Qt::Vertical);
    left->resize(24, 200);
    const QImage vertical = VisualManagerRender(*left);
    const int w = vertical.width();
    const int h = vertical.height();
    // Makes sure the layout really left the bar taller than wide before its top and bottom are
    // sampled.
    ASSERT_GT(h, w);
    // GradientVertDark at the top, GradientVertLight at the bottom: still a top-to-bottom gradient.
    EXPECT_EQ(vertical.pixel(w / 2, 0), Rgb(180, 180, 180));
    EXPECT_EQ(vertical.pixel(w / 2, h - 1), Rgb(255, 255, 255));
    // Equal colours at both ends of one row show that the gradient does not also run sideways.
    EXPECT_EQ(vertical.pixel(0, h / 2), vertical.pixel(w - 1, h / 2));
}

TEST(VisualManagerPainting, FloatingToolBarHasFourRings)
{
    CQVXVisualManager manager;
    QToolBar bar;  // without a parent it is a window of its own, as when floating
    bar.setStyle(&manager);
    bar.resize(120, 40);
    ASSERT_TRUE(bar.isWindow());
    const QImage image = VisualManagerRender(bar);
    // Listed from the outside in. Index i is the distance from the edge, so all four sides share
    // one list. Sampling halfway along each side keeps clear of the corners, where two sides meet.
    const QRgb rings[] = {Rgb(50, 50, 50), Rgb(127, 127, 127), Rgb(127, 127, 127), Rgb(88, 88, 88)};
    const int w = image.width();
    const int h = image.height();
    ASSERT_GT(h, 10);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(image.pixel(i, h / 2), rings[i]) << "left ring " << i;
        EXPECT_EQ(image.pixel(w / 2, i), rings[i]) << "top ring " << i;
        EXPECT_EQ(image.pixel(w - 1 - i, h / 2), rings[i]) << "right ring " << i;
        EXPECT_EQ(image.pixel(w / 2, h - 1 - i), rings[i]) << "bottom ring " << i;
    }
    EXPECT_EQ(image.pixel(w / 2, h / 2), Rgb(222, 222, 222));
}

TEST(VisualManagerPainting, ButtonInteriorDrawsTheFrameOfItsBarsStrip)
{
    CQVXVisualManager manager;
    QToolBar bar;
    CQVXVisualManager::SetBarKind(&bar, BarKind::MainToolBar);
    // The kind is set on the bar, not on the button, so the right strip can be found only by way
    // of the button's parent.
    QWidget button(&bar);
    const QRect rect(0, 0, 32, 32);
    const CQVXControlRenderer& strip = manager.GetStyle().Image(ThemeImage::MainToolBarButton);

    for (auto [checked, highlighted, frame] : {std::tuple{true, true, 4}, std::tuple{false, true, 1}}) {
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        EXPECT_TRUE(manager.OnFillButtonInterior(painter, &button, rect, checked, false, false, highlighted));
        painter.end();
        // The frame is converted first because images in different formats do not compare equal
        // even when they look the same.
        EXPECT_EQ(image, strip.GetFrame(frame).convertToFormat(QImage::Format_ARGB32)) << frame;
    }

    // Checked but neither hot nor pressed: nothing.
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The result is true here too, so it does not tell whether a frame was drawn; only the
    // untouched transparent pixel does.
    EXPECT_TRUE(manager.OnFillButtonInterior(painter, &button, rect, true, false, false, false));
    painter.end();
    EXPECT_EQ(image.pixel(16, 16), 0u);
}

TEST(VisualManagerPainting, MenusUseTheDocumentsMenuColours)
{
    CQVXVisualManager manager;
    QMenu menu;
    menu.setStyle(&manager);
    menu.addAction(QStringLiteral("Open"));
    menu.addSeparator();
    menu.addAction(QStringLiteral("Close"));
    // At its size hint the menu has room for both items and the separator, so the samples near the
    // corners fall inside it.
    menu.resize(menu.sizeHint());
    const QImage image = VisualManagerRender(menu);
    const int w = image.width();
    const int h = image.height();
    EXPECT_EQ(image.pixel(0, h / 2), Rgb(102, 102, 102));       // MENU Border
    EXPECT_EQ(image.pixel(w - 4, 4), Rgb(222, 222, 222));       // MENU Light behind an item
    EXPECT_EQ(image.pixel(w - 4, h - 4), Rgb(222, 222, 222));
    // The row of the separator depends on font and item heights, so the whole middle column is
    // searched and one matching pixel is enough.
    bool separator = false;
    for (int y = 0; y < h; ++y)
        separator = separator || image.pixel(w / 2, y) == Rgb(153, 153, 153);
    EXPECT_TRUE(separator);
}

TEST(VisualManager, ReloadsWhenTheApplicationPaletteChanges)
{
    CQVXVisualManager manager;
    manager.polish(qApp);
    // An empty document fails to load and leaves the manager unable to draw. This is the starting
    // point the test needs: if CanDrawImage is true afterwards, the palette event must have
    // brought the theme back.
    ASSERT_FALSE(manager.LoadStyleDocument(QStringLiteral("<STYLE></STYLE>")));
    ASSERT_FALSE(manager.CanDrawImage());
    QEvent change(QEvent::ApplicationPaletteChange);
    // sendEvent delivers before it returns, so the result can be checked at once without waiting.
    QCoreApplication::sendEvent(qApp, &change);
    EXPECT_TRUE(manager.CanDrawImage());
    EXPECT_EQ(manager.GetToolBarBackgroundColor(), RGB(222, 222, 222));
    manager.unpolish(qApp);
}

namespace {

// The parts of a widget painted since it was last asked.
class CPaintedArea : public QObject {
public:
    // Qt drops an event filter by itself when the filter object is destroyed, so no matching
    // removal is needed.
    explicit CPaintedArea(QWidget& widget) { widget.installEventFilter(this); }
    // Grows with each paint event until the test assigns an empty region. Coordinates are those of
    // the watched widget.
    QRegion painted;

protected:
    // Runs before the widget handles the event. The base class returns false, so the painting
    // still takes place and is only noted here.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// A pane's title is drawn as active while the pane holds the focus: when the
// focus moves from one pane to another, both titles are painted again (the
// pane the user left kept its active title on the screen).
TEST(VisualManagerPainting, PaneTitlesFollowTheFocus)
{
    CQVXVisualManager manager;
    manager.polish(qApp);
    QMainWindow window;
    window.setStyle(&manager);
    window.setCentralWidget(new QWidget);
    QDockWidget* panes[2];
    QLineEdit* fields[2];
    // Both panes go into the same dock area without being tabbed together, so both titles are
    // visible and can be painted.
    for (int i = 0; i < 2; ++i) {
        panes[i] = new QDockWidget(QStringLiteral("Pane %1").arg(i), &window);
        fields[i] = new QLineEdit;
        panes[i]->setWidget(fields[i]);
        window.addDockWidget(Qt::LeftDockWidgetArea, panes[i]);
    }
    CPaintedArea first(*panes[0]);
    CPaintedArea second(*panes[1]);
    // The title is taken as the strip above the pane's content widget. It is worked out at each
    // call because the layout moves that widget while the window is being shown.
    const auto title = [](QDockWidget* pane) { return QRect(0, 0, pane->width(), pane->widget()->y()); };
    window.resize(400, 300);
    window.show();
    window.activateWindow();
    // A field gets the keyboard focus only in an active window, so the focus steps below depend on
    // this wait.
    ASSERT_TRUE(WaitUntil([&] { return window.isActiveWindow(); }));
    fields[0]->setFocus();
    // Waits until the first field has the focus and both titles have been painted once. Otherwise
    // a late first painting could be taken for the repainting under test.
    ASSERT_TRUE(WaitUntil([&] {
        return fields[0]->hasFocus() && first.painted.contains(title(panes[0]).center())
               && second.painted.contains(title(panes[1]).center());
    }));
    // A title without height would make the checks on its centre meaningless.
    ASSERT_FALSE(title(panes[0]).isEmpty());

    // Cleared just before the focus moves, so whatever is recorded from here on was painted after
    // that.
    first.painted = QRegion();
    second.painted = QRegion();
    fields[1]->setFocus();
    EXPECT_TRUE(WaitUntil([&] { return first.painted.contains(title(panes[0]).center()); }))
        << "the title of the pane the focus left was not painted again";
    // The second region also fills during the wait before this one, so the order in which the two
    // titles are painted does not matter.
    EXPECT_TRUE(WaitUntil([&] { return second.painted.contains(title(panes[1]).center()); }))
        << "the title of the pane the focus entered was not painted again";
    // Undoes the polish at the start while the manager still exists, since the application
    // outlives it.
    manager.unpolish(qApp);
}
