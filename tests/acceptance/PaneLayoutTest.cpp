// Window > Reset the pane layout gives back the layout of a first start,
// whatever the user docked, floated, tabbed, closed or widened before, and
// the next start on the same root comes up with that layout again; a stored
// layout that Qt itself could not lay out again does not stop a start.

#include "AcceptanceTest.h"

#include "frame/CMainFrame.h"
#include "panes/CDockablePaneWithThumb.h"
#include "platform/Registry.h"

#include "support/TestWait.h"

#include <QAction>
#include <QCoreApplication>
#include <QDockWidget>
#include <QStringList>
#include <QToolBar>

#include <map>
#include <sstream>

namespace {

// What a user sees of one pane or bar.
struct TPanePlace {
    bool shown = false;
    bool floating = false;
    Qt::DockWidgetArea area = Qt::NoDockWidgetArea;
    QStringList group; // the tabs it shares its place with, itself among them
    bool onTop = false; // the tab its group shows
    QSize size;
};

using TLayout = std::map<QString, TPanePlace>;

TLayout LayoutOf(const CMainFrame& frame)
{
    TLayout layout;
    for (QDockWidget* dock : frame.findChildren<QDockWidget*>()) {
        const bool bar = dock->objectName().startsWith(QStringLiteral("ToolBarDock-"));
        if (!bar && !dynamic_cast<CDockablePaneWithThumb*>(dock))
            continue;
        TPanePlace place;
        place.shown = !dock->isHidden();
        place.floating = dock->isFloating();
        place.area = frame.dockWidgetArea(dock);
        if (place.shown && !place.floating) {
            for (QDockWidget* tab : frame.tabifiedDockWidgets(dock))
                if (!tab->isHidden())
                    place.group << tab->objectName();
            place.group << dock->objectName();
            place.group.sort();
            // A tab behind others is moved out of the window.
            place.onTop = dock->geometry().right() >= 0 && dock->geometry().bottom() >= 0;
            // A tab behind others keeps whatever size it last had.
            if (!bar && place.onTop)
                place.size = dock->size();
        }
        layout[dock->objectName()] = place;
    }
    return layout;
}

// The differences a user would see, one a line; sizes within `slack` pixels
// are alike.
std::string Differences(const TLayout& first, const TLayout& now, int slack)
{
    std::ostringstream out;
    for (const auto& [name, want] : first) {
        const auto it = now.find(name);
        if (it == now.end()) {
            out << name.toStdString() << ": gone\n";
            continue;
        }
        const TPanePlace& got = it->second;
        const auto note = [&](const char* what, const auto& a, const auto& b) {
            out << name.toStdString() << ": " << what << " " << a << " at a first start, " << b << " now\n";
        };
        if (want.shown != got.shown)
            note("shown", want.shown, got.shown);
        if (!want.shown || !got.shown)
            continue;
        if (want.floating != got.floating)
            note("floating", want.floating, got.floating);
        if (want.area != got.area)
            note("area", int(want.area), int(got.area));
        if (want.group != got.group)
            note("tabs", want.group.join(u',').toStdString(), got.group.join(u',').toStdString());
        if (want.onTop != got.onTop)
            note("on top", want.onTop, got.onTop);
        if (std::abs(want.size.width() - got.size.width()) > slack || std::abs(want.size.height() - got.size.height()) > slack)
            note("size", std::to_string(want.size.width()) + "x" + std::to_string(want.size.height()),
                 std::to_string(got.size.width()) + "x" + std::to_string(got.size.height()));
    }
    return out.str();
}

QDockWidget* Pane(const CMainFrame& frame, const char* name)
{
    return frame.findChild<QDockWidget*>(QString::fromLatin1(name));
}

} // namespace

TEST_F(CAcceptanceTest, ResetGivesTheFirstStartLayoutAndTheNextStartKeepsIt)
{
    // Sizes as far as the window allows: a side laid out again in a window
    // already up may differ from the first start's by about a tab bar.
    constexpr int kSlack = 30;
    StartFirstTime();
    // The frame, its panes and the bars settled at their first places.
    TLayout first;
    ASSERT_TRUE(WaitUntil([&] {
        const TLayout now = LayoutOf(Frame());
        const bool settled = now.size() == first.size() && Differences(first, now, 0).empty();
        first = now;
        return settled && !first.empty();
    }));

    // The user rearranges: a pane floated, one closed, one moved to the
    // other side, one tabbed onto another group, a column widened, a bar
    // docked.
    QDockWidget* boxes = Pane(Frame(), "BasePane-1300");
    QDockWidget* pages = Pane(Frame(), "BasePane-1200");
    QDockWidget* stencils = Pane(Frame(), "BasePane-1100");
    QDockWidget* mounts = Pane(Frame(), "BasePane-335");
    QDockWidget* folder = Pane(Frame(), "BasePane-1610");
    QDockWidget* tools = Pane(Frame(), "ToolBarDock-132");
    for (QDockWidget* dock : {boxes, pages, stencils, mounts, folder, tools})
        ASSERT_NE(dock, nullptr);
    boxes->setFloating(true);
    boxes->move(boxes->pos() + QPoint(200, 150));
    pages->close();
    Frame().addDockWidget(Qt::RightDockWidgetArea, stencils);
    Frame().tabifyDockWidget(folder, mounts);
    Frame().resizeDocks({folder}, {folder->width() + 180}, Qt::Horizontal);
    tools->setFloating(false);
    QCoreApplication::processEvents();
    ASSERT_FALSE(Differences(first, LayoutOf(Frame()), kSlack).empty()) << "nothing was rearranged";

    ChooseMenuItem({"Window", "Reset the pane layout"});
    std::string left;
    EXPECT_TRUE(WaitUntil([&] { return (left = Differences(first, LayoutOf(Frame()), kSlack)).empty(); }))
        << "after the reset:\n" << left;

    // Stored at the exit, restored at the next start.
    Quit();
    m_answers.Expect(QStringLiteral("start guide"), CloseGuide);
    Start();
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); }, 60000));
    EXPECT_TRUE(WaitUntil([&] { return (left = Differences(first, LayoutOf(Frame()), kSlack)).empty(); }))
        << "at the next start:\n" << left;
    // The floating bars come back in the shape they had: along their
    // windows' longer side, every button shown.
    for (const char* name : {"ToolBarDock-132", "ToolBarDock-1700"}) {
        QDockWidget* dock = Pane(Frame(), name);
        auto* bar = dock ? qobject_cast<QToolBar*>(dock->widget()) : nullptr;
        ASSERT_NE(bar, nullptr) << name;
        EXPECT_EQ(bar->orientation(), dock->width() > dock->height() ? Qt::Horizontal : Qt::Vertical) << name;
        for (QAction* action : bar->actions())
            if (QWidget* button = bar->widgetForAction(action); button && !action->isSeparator()) {
                EXPECT_TRUE(button->isVisible() && bar->rect().contains(button->geometry()))
                    << name << ": " << action->toolTip().toStdString() << " is not shown";
            }
    }
}

TEST_F(CAcceptanceTest, AStoredLayoutWithATabGroupOfClosedPanesStartsAgain)
{
    StartFirstTime();
    // As the reset of an earlier build left them: the first folder pane
    // beside its group of closed folder panes, which Qt writes with no
    // current tab.
    QDockWidget* folder = Pane(Frame(), "BasePane-1610");
    ASSERT_NE(folder, nullptr);
    Frame().removeDockWidget(folder);
    Frame().addDockWidget(Qt::LeftDockWidgetArea, folder);
    folder->show();
    QCoreApplication::processEvents();
    const QByteArray written = Frame().saveState();
    Quit();
    // Stored as Qt wrote it, as that build stored it.
    CRegistry(GetRegistryFilePath()).SetBinary(QStringLiteral("Workspace"), QStringLiteral("DockingState"), written);

    m_answers.Expect(QStringLiteral("start guide"), CloseGuide);
    Start();
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); }, 60000));
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    folder = Pane(Frame(), "BasePane-1610");
    EXPECT_TRUE(WaitUntil([folder] { return folder->isVisible(); })) << "the folder pane is not shown";
}
