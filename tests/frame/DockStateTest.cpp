// The docking state as it is stored and restored: a tab group names one of
// its own panes as the current tab, and bytes that are not a docking state
// are not restored.

#include "frame/DockState.h"

#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QtEndian>

#include <gtest/gtest.h>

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
