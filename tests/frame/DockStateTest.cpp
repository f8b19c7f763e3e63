// The docking state as it is stored and restored: a tab group names one of
// its own panes as the current tab, and bytes that are not a docking state
// are not restored.

#include "frame/DockState.h"

#include <QDataStream>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QToolBar>
#include <QtEndian>

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace {

// A window with a group of three tabbed panes at the bottom and a pane of
// its own on the left; `shown` tells which of the group stay open.
QByteArray StateOf(const std::vector<bool>& shown)
{
    QMainWindow window;
    window.setCentralWidget(new QLabel);
    window.setDockOptions(QMainWindow::AllowNestedDocks | QMainWindow::AllowTabbedDocks | QMainWindow::GroupedDragging);
    auto* left = new QDockWidget(&window);
    left->setObjectName(QStringLiteral("Left"));
    window.addDockWidget(Qt::LeftDockWidgetArea, left);
    QDockWidget* base = nullptr;
    std::vector<QDockWidget*> group;
    for (size_t i = 0; i < shown.size(); ++i) {
        auto* pane = new QDockWidget(&window);
        pane->setObjectName(QStringLiteral("Tab%1").arg(i));
        if (base)
            window.tabifyDockWidget(base, pane);
        else
            window.addDockWidget(Qt::BottomDockWidgetArea, base = pane);
        group.push_back(pane);
    }
    // Closed before the window first shows, as the folder panes are.
    for (size_t i = 0; i < shown.size(); ++i)
        if (!shown[i])
            group[i]->hide();
    window.resize(600, 400);
    window.show();
    return window.saveState();
}

// The group's current index: after its marker, in the only tab group.
int CurrentTabOf(const QByteArray& state)
{
    const qsizetype at = state.indexOf(QByteArray::fromHex("fa")) + 1;
    return at > 0 ? qFromBigEndian<qint32>(state.constData() + at) : -2;
}

} // namespace

TEST(DockStateTest, ATabGroupTakesOneOfItsOwnPanesAsItsCurrentTab)
{
    // Whatever Qt names stays; a group with no current tab takes its first
    // pane, shown or not.
    const QByteArray healthy = StateOf({true, true, true});
    EXPECT_EQ(RestorableDockState(healthy), healthy);

    const QByteArray closed = StateOf({false, false, false});
    ASSERT_EQ(CurrentTabOf(closed), -1) << "Qt names a current tab for a group of closed panes";
    const std::optional<QByteArray> mended = RestorableDockState(closed);
    ASSERT_TRUE(mended);
    EXPECT_EQ(CurrentTabOf(*mended), 0);
    EXPECT_EQ(mended->size(), closed.size());
    EXPECT_EQ(RestorableDockState(*mended), *mended);

    // Named out of range by hand: the first shown pane.
    QByteArray outOfRange = StateOf({false, true, true});
    const qsizetype at = outOfRange.indexOf(QByteArray::fromHex("fa")) + 1;
    qToBigEndian<qint32>(7, outOfRange.data() + at);
    ASSERT_TRUE(RestorableDockState(outOfRange));
    EXPECT_EQ(CurrentTabOf(*RestorableDockState(outOfRange)), 1);

    QMainWindow window;
    auto* pane = new QDockWidget(&window);
    pane->setObjectName(QStringLiteral("Tab0"));
    window.addDockWidget(Qt::BottomDockWidgetArea, pane);
    EXPECT_TRUE(window.restoreState(*mended));
}

TEST(DockStateTest, BytesThatAreNoDockingStateAreNotRestored)
{
    const QByteArray state = StateOf({true, true});
    QByteArray foreignMarker = state;
    foreignMarker[8] = char(0x42);
    QByteArray hugeCount = state;
    qToBigEndian<qint32>(100000, hugeCount.data() + 9);
    for (const QByteArray& bytes : {QByteArray(), QByteArray("not a state"), state.left(state.size() / 2),
                                    state.left(9), foreignMarker, hugeCount})
        EXPECT_FALSE(RestorableDockState(bytes)) << bytes.toHex().toStdString();
}

namespace {

struct TToolBarEntry {
    QString name;
    int area = 0;
    int pos = 0;
    // A floating bar's window, packed as the window packs it.
    QRect floating;
};

// The packed form: the floating flag, the left and the width in the first
// int, the top and the height in the second.
std::pair<quint32, quint32> PackedGeometry(const QRect& rect)
{
    if (rect.isNull())
        return {0, 0};
    return {1u | (quint32(rect.x() + 0x7fff) << 1) | (quint32(rect.width()) << 17),
            quint32(rect.y() + 0x7fff) | (quint32(rect.height()) << 16)};
}

// A tool-bar section as the window writes one (the extended form): a line
// per entry of `lines`, each in its area with its bars. `countOf` changes
// the line count and `barsOf` the bar count of the first line written.
QByteArray ToolBarSection(const std::vector<std::vector<TToolBarEntry>>& lines, std::optional<qint32> countOf = {},
                          std::optional<qint32> barsOf = {})
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << uchar(0xfc) << countOf.value_or(qint32(lines.size()));
    bool first = true;
    for (const std::vector<TToolBarEntry>& line : lines) {
        stream << qint32(line.empty() ? 0 : line.front().area)
               << (first && barsOf ? *barsOf : qint32(line.size()));
        first = false;
        for (const TToolBarEntry& bar : line) {
            const auto [first, second] = PackedGeometry(bar.floating);
            stream << bar.name << uchar(1) << qint32(bar.pos) << qint32(-1) << first << second;
        }
    }
    return bytes;
}

// A window of the left pane and two tool bars, as the frame's.
struct CBarWindow {
    CBarWindow()
    {
        window.setCentralWidget(new QLabel);
        auto* left = new QDockWidget(&window);
        left->setObjectName(QStringLiteral("Left"));
        window.addDockWidget(Qt::LeftDockWidgetArea, left);
        for (const QString& name : {QStringLiteral("Standard"), QStringLiteral("Tools")}) {
            auto* bar = new QToolBar(name, &window);
            bar->setObjectName(name);
            bar->addAction(name);
            window.addToolBar(Qt::TopToolBarArea, bar);
            bars.push_back(bar);
        }
        window.insertToolBarBreak(bars.back());
        window.resize(600, 400);
    }
    QMainWindow window;
    std::vector<QToolBar*> bars;
};

} // namespace

// The tool bars are read as the panes are: counts no frame has, or bytes
// that are not there, mean a damaged state, which is not restored (Qt would
// read every line and bar it names, for minutes), and whatever follows the
// tool bars is read too.
TEST(DockStateTest, ToolBarsAreReadWithTheirCountsBounded)
{
    CBarWindow real;
    real.window.show();
    const QByteArray saved = real.window.saveState();
    EXPECT_EQ(RestorableDockState(saved), saved) << "the window's own state";

    // A state of the pane alone; its empty tool-bar section ends it.
    QMainWindow bare;
    bare.setCentralWidget(new QLabel);
    auto* left = new QDockWidget(&bare);
    left->setObjectName(QStringLiteral("Left"));
    bare.addDockWidget(Qt::LeftDockWidgetArea, left);
    const QByteArray emptyBars = ToolBarSection({});
    QByteArray withoutBars = bare.saveState();
    ASSERT_TRUE(withoutBars.endsWith(emptyBars)) << withoutBars.toHex().toStdString();
    withoutBars.chop(emptyBars.size());
    const QByteArray docks = withoutBars.mid(8);

    const std::vector<std::vector<TToolBarEntry>> lines = {{{QStringLiteral("Standard"), 0, 0}},
                                                           {{QStringLiteral("Tools"), 1, 0}}};
    const QByteArray bars = ToolBarSection(lines);
    // The same state from hand: Qt takes it, and the second bar goes where it says.
    const QByteArray healthy = withoutBars + bars;
    ASSERT_EQ(RestorableDockState(healthy), healthy);
    CBarWindow restored;
    EXPECT_TRUE(restored.window.restoreState(healthy));
    EXPECT_EQ(restored.window.toolBarArea(restored.bars.back()), Qt::RightToolBarArea);
    // A floating bar of a bar's size floats where it says.
    const QByteArray floatingBar =
        withoutBars + ToolBarSection({{{QStringLiteral("Tools"), 2, 0, QRect(100, 80, 400, 40)}}});
    ASSERT_TRUE(RestorableDockState(floatingBar));
    CBarWindow floated;
    floated.window.show();
    EXPECT_TRUE(floated.window.restoreState(floatingBar));
    EXPECT_TRUE(floated.bars.back()->isFloating());
    EXPECT_EQ(floated.bars.back()->size(), QSize(400, 40));

    std::vector<std::vector<TToolBarEntry>> many(0x2000, std::vector<TToolBarEntry>(1, TToolBarEntry{}));
    QByteArray truncated = bars;
    truncated.chop(3);
    QByteArray farArea = bars;
    qToBigEndian<qint32>(4, farArea.data() + 5);
    struct Case {
        const char* what;
        QByteArray state;
        bool restorable;
    };
    const Case cases[] = {
        {"docks after the tool bars", withoutBars.left(8) + bars + docks, true},
        {"about 2e9 lines and no bytes", withoutBars + ToolBarSection({}, 2000000000), false},
        {"a line of 2^31 - 1 bars", withoutBars + ToolBarSection(lines, {}, 0x7fffffff), false},
        {"0x2000 lines of many bars", withoutBars + ToolBarSection(many, {}, 100000), false},
        {"0x2000 lines of a bar each", withoutBars + ToolBarSection(many), false},
        {"a negative line count", withoutBars + ToolBarSection({}, -1), false},
        {"a bar cut short", withoutBars + truncated, false},
        {"an area beyond the four", withoutBars + farArea, false},
        {"two tool-bar sections", healthy + bars, false},
        {"a floating bar of 32767 x 65535 pixels",
         withoutBars + ToolBarSection({{{QStringLiteral("Tools"), 2, 0, QRect(0, 0, 0x7fff, 0xffff)}}}), false},
        {"a broken floating group after the tool bars", healthy + QByteArray::fromHex("f9") + QByteArray(8, '\0'),
         false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RestorableDockState(c.state).has_value(), c.restorable) << c.what;
}
