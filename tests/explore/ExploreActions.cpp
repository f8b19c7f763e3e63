/*
 * Makes up random user actions as one-line texts and plays such lines against the program's
 * windows, so that a run can be repeated from its lines. ChooseAction draws from what the windows
 * offer at that moment and ends the line with " #" and a number. Perform takes that number as the
 * seed for answering the windows the action opens, splits the rest at spaces and hands it to the
 * method of its kind. The lines carry names and list positions, so the lists built for choosing
 * and for playing must use the same filters. A false result means that the action did not take
 * place.
 */
#include "Explorer.h"
#include "ExploreChecks.h"
#include "ExploreSupport.h"
#include "ExploreChecks.h"

#include "acceptance/ProductChoice.h"

#include "dialogs/CDialogGuide.h"
#include "dialogs/CQVXGuideTextBtn.h"
#include "dialogs/CDialogLanguage.h"
#include "dialogs/CDialogUserInfoA.h"
#include "dialogs/CQVXFileDialog.h"
#include "dialogs/project/CDialogProjectCreaterTab.h"
#include "editor/CQVXImageWnd.h"
#include "frame/CMainFrame.h"
#include "project/CProject.h"
#include "panes/CDockablePaneWithThumb.h"
#include "ui/CQVXThumbnailWnd.h"
#include "ui/ProgramCommands.h"

#include "support/TestWait.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDockWidget>
#include <QDrag>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QWheelEvent>

#include <typeinfo>

// ---- What the program offers ---------------------------------------------

namespace {

// The commands' states brought up to date as a user's opening of a menu
// does (the tool bars follow them on an idle timer), so that a replay finds
// a command enabled or not as the run found it.
void RefreshCommandStates(CMainFrame& frame)
{
    // The first menu of the bar alone gets the signal, and nothing opens on the screen: the signal
    // is emitted directly, so just what is connected to it runs.
    for (QAction* top : frame.menuBar()->actions())
        if (top->menu()) {
            emit top->menu()->aboutToShow();
            break;
        }
    frame.UpdateEditCommands();
}

} // namespace

// Lists by name the commands a user could reach now. The states are refreshed first, since an
// outdated one would offer a command that RunCommand, which refreshes too, then refuses.
QStringList CExplorer::OfferedCommands() const
{
    QStringList offered;
    RefreshCommandStates(Frame());
    for (const TQVXCommand& command : ProgramCommands()) {
        if (kDeniedCommands.contains(command.id) || AvoidedByTheRun(QString::fromLatin1(command.name)))
            continue;
        QAction* action = Frame().Action(command.id);
        if (!action || !action->isEnabled() || action->associatedObjects().isEmpty())
            continue;
        // A closed menu is not visible although its items are within reach, so menus count by
        // their type and other holders, such as tool bars, by being visible.
        bool shown = false;
        for (QObject* holder : action->associatedObjects())
            if (auto* widget = qobject_cast<QWidget*>(holder); widget && (qobject_cast<QMenu*>(widget) || widget->isVisible()))
                shown = true;
        if (shown)
            offered << QString::fromLatin1(command.name);
    }
    return offered;
}

// Hidden panes stay in the list, because the "show" operation needs a closed pane to bring back.
QList<QWidget*> CExplorer::OfferedPanes() const
{
    QList<QWidget*> panes;
    for (QDockWidget* dock : Frame().findChildren<QDockWidget*>())
        panes << dock;
    return panes;
}

// Returns an empty string when the program is not running or twenty draws found nothing to do.
// Without a side window, and with a page open, 100 rolls give about 34 commands, 6 tools, 22 mouse
// actions on the page, 8 keys, 10 drags from a pane, 8 field edits and 12 pane moves. A draw that
// cannot be used ends in `continue` and is rolled afresh.
QString CExplorer::ChooseAction()
{
    if (!IsRunning())
        return {};
    // Drawn once per call, from 1 to 99999, and appended to whichever action comes out, so a
    // dropped roll does not change it.
    const QString answer = QStringLiteral(" #%1").arg(std::uniform_int_distribution<quint32>(1, 99999)(m_rng));
    CQVXImageWnd* view = ActivePageView();
    // Gives a number from 50 to 949. The size of the view plays no part here: PointIn turns a pair
    // of these into a point when the line is played, with the surface at hand.
    const auto coordinate = [this] { return QString::number(50 + Pick(m_rng, 900)); };
    // A side window (organizer, automatic layout) in front takes the user's
    // attention for a while.
    QList<QMainWindow*> sides;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* side = qobject_cast<QMainWindow*>(window); side && side != &Frame() && side->isVisible())
            sides << side;
    for (int attempt = 0; attempt < 20; ++attempt) {
        const int roll = Pick(m_rng, 100);
        // While a side window is visible this branch takes the rolls 0 to 39 whole, so the command
        // and tool branches below are not reached. A roll of 20 then goes to the side window, a
        // roll of 50 still to the main window.
        if (!sides.isEmpty() && roll < 40) {
            QMainWindow* side = sides[Pick(m_rng, int(sides.size()))];
            QList<QAction*> items;
            for (QAction* top : side->menuBar()->actions())
                if (top->menu() && top->isEnabled())
                    CollectMenu(top->menu(), items);
            // Closing also stands in when the menus gave no item, which keeps Pick below from
            // drawing out of an empty list.
            if (Chance(m_rng, 0.15) || items.isEmpty())
                return QStringLiteral("side-close ") + SideName(side) + answer;
            QAction* item = items[Pick(m_rng, int(items.size()))];
            return QStringLiteral("side-item ") + SideName(side) + QLatin1Char(' ')
                   + ActionPath(item) + answer;
        }
        if (roll < 34) {
            const QStringList commands = OfferedCommands();
            if (commands.isEmpty())
                continue;
            QString command = commands[Pick(m_rng, int(commands.size()))];
            // Exits and restarts are costly: one in a few of the times they come up.
            if (command == QStringLiteral("ID_QVX_APP_EXIT") && !Chance(m_rng, 0.3))
                continue;
            return QStringLiteral("command ") + command + answer;
        }
        if (roll < 40) {
            static const char* const tools[] = {"ID_QVX_TOOL_SELECT", "ID_QVX_TOOL_HAND", "ID_QVX_TOOL_SHAPE",
                                                "ID_QVX_TOOL_TEXT", "ID_QVX_TOOL_ZOOM", "ID_QVX_TOOL_DELETE"};
            const QString tool = QString::fromLatin1(tools[Pick(m_rng, 6)]);
            // The tool is drawn before it is checked, so one that is not offered costs this
            // attempt and the next roll may lead elsewhere.
            if (!OfferedCommands().contains(tool))
                continue;
            return QStringLiteral("command ") + tool + answer;
        }
        // With no page open the rolls 40 to 61 fall through to the key branch, which then takes
        // everything from 40 to 69.
        if (roll < 62 && view) {
            const int kind = Pick(m_rng, 10);
            if (kind < 3)
                return QStringLiteral("click ") + coordinate() + QLatin1Char(' ') + coordinate() + answer;
            if (kind < 4)
                return QStringLiteral("double-click ") + coordinate() + QLatin1Char(' ') + coordinate() + answer;
            if (kind < 7)
                return QStringLiteral("drag ") + coordinate() + QLatin1Char(' ') + coordinate() + QLatin1Char(' ')
                       + coordinate() + QLatin1Char(' ') + coordinate() + answer;
            if (kind < 8)
                return QStringLiteral("wheel ") + coordinate() + QLatin1Char(' ') + coordinate() + QLatin1Char(' ')
                       + (Chance(m_rng, 0.5) ? QStringLiteral("120") : QStringLiteral("-120")) + QLatin1Char(' ')
                       + (Chance(m_rng, 0.5) ? QStringLiteral("ctrl") : QStringLiteral("none")) + answer;
            // The last number, 0 to 39, stands for the menu item. How many items there are is
            // known only once the menu is open, so PageContextMenu reduces it to that count.
            return QStringLiteral("context ") + coordinate() + QLatin1Char(' ') + coordinate() + QLatin1Char(' ')
                   + QString::number(Pick(m_rng, 40)) + answer;
        }
        if (roll < 70)
        {
            // A key's name must hold no space: Perform splits the line at spaces and PressKey
            // reads the first part alone. The same goes for the object names of the panes below.
            const QString key = QString::fromLatin1(kKeys[Pick(m_rng, int(std::size(kKeys)))]);
            if (key == QStringLiteral("Ctrl+Q") && AvoidedByTheRun(QStringLiteral("ID_QVX_APP_EXIT")))
                continue;
            return QStringLiteral("key ") + key + answer;
        }
        if (roll < 80) {
            QList<CDockablePaneWithThumb*> panes = Frame().Panes();
            panes.removeIf([](CDockablePaneWithThumb* pane) { return !pane->isVisible(); });
            if (panes.isEmpty())
                continue;
            CDockablePaneWithThumb* pane = panes[Pick(m_rng, int(panes.size()))];
            // A pane without a thumbnail list counts as empty, and an empty pane has nothing to
            // drag, so the roll is dropped.
            const int count = pane->GetThumbnailWnd() ? pane->GetThumbnailWnd()->GetItemCount() : 0;
            if (count == 0)
                continue;
            // Onto the page mostly, now and then onto another pane.
            QString target = QStringLiteral("page");
            if (Chance(m_rng, 0.2)) {
                // The other pane can turn out to be the source itself, which gives a drop within
                // one pane.
                CDockablePaneWithThumb* other = panes[Pick(m_rng, int(panes.size()))];
                target = other->objectName();
            }
            if (target == QStringLiteral("page") && !view)
                continue;
            // The parts are the source pane, the item's index, the target and a point in it, so "
            // 3 page 120 640" after the pane's name drags its fourth item onto the page.
            return QStringLiteral("pane-drag ") + pane->objectName() + QLatin1Char(' ') + QString::number(Pick(m_rng, count))
                   + QLatin1Char(' ') + target + QLatin1Char(' ') + coordinate() + QLatin1Char(' ') + coordinate() + answer;
        }
        if (roll < 88) {
            // EditField builds this list again with the same tests, and the number in the line is
            // a position in it, so the two must be changed together. The line edit inside an
            // editable combo box is taken out below, or one field would be listed twice.
            QList<QWidget*> fields;
            for (QWidget* field : Frame().PropertyToolBar()->findChildren<QWidget*>())
                if ((qobject_cast<QLineEdit*>(field) || qobject_cast<QComboBox*>(field)) && field->isVisible()
                    && field->isEnabled() && !qobject_cast<QLineEdit*>(field->parentWidget()))
                    fields << field;
            fields.removeIf([](QWidget* field) { return qobject_cast<QComboBox*>(field->parentWidget()) != nullptr; });
            if (fields.isEmpty())
                continue;
            const int index = Pick(m_rng, int(fields.size()));
            QString value;
            // A fixed list gets the number of an entry; the lower bound of 1 keeps Pick valid for
            // an empty list, which EditField then refuses. Other fields get a number from -20 to
            // 379 in seven of ten cases, which includes negative input and zero, and random text
            // otherwise.
            if (auto* list = qobject_cast<QComboBox*>(fields[index]); list && !list->isEditable())
                value = QString::number(Pick(m_rng, std::max(1, list->count())));
            else
                value = Chance(m_rng, 0.7) ? QString::number(Pick(m_rng, 400) - 20) : RandomText(m_rng);
            // Encoded because a space in the value would split it into two parts: "a b" travels as
            // "a%20b", and a "#" as "%23", so it cannot be mistaken for the answer mark.
            return QStringLiteral("field ") + QString::number(index) + QLatin1Char(' ')
                   + QString::fromLatin1(QUrl::toPercentEncoding(value)) + answer;
        }
        static const char* const operations[] = {"float", "dock", "close", "show", "tab", "left", "right", "bottom"};
        const QList<QWidget*> panes = OfferedPanes();
        if (panes.isEmpty())
            continue;
        if (Chance(m_rng, 0.05) && !AvoidedByTheRun(QStringLiteral("ID_QVX_PALETTE_RESET")))
            return QStringLiteral("command ID_QVX_PALETTE_RESET") + answer;
        // The second pane is read by "tab" alone. It may be the same as the first, and ArrangePane
        // then refuses the action.
        return QStringLiteral("pane ") + panes[Pick(m_rng, int(panes.size()))]->objectName() + QLatin1Char(' ')
               + QString::fromLatin1(operations[Pick(m_rng, 8)]) + QLatin1Char(' ')
               + panes[Pick(m_rng, int(panes.size()))]->objectName() + answer;
    }
    return {};
}

// ---- Playing an action ---------------------------------------------------

bool CExplorer::Perform(const QString& action)
{
    QString body = action;
    // The last mark counts, so an earlier " #" would stay part of the action. "click 120 300
    // #4711" gives the seed 4711, the kind "click" and the arguments 120 and 300. A line without
    // the mark is played with seed 1.
    const qsizetype mark = body.lastIndexOf(QStringLiteral(" #"));
    m_answerSeed = 1;
    if (mark >= 0) {
        m_answerSeed = body.mid(mark + 2).toUInt();
        body = body.left(mark);
    }
    // Answer numbers the windows of an action from here. Without the reset their seeds would
    // depend on how many windows earlier actions had opened, and a line played alone would be
    // answered differently.
    m_answerCount = 0;
    QStringList args = body.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (args.isEmpty() || !IsRunning())
        return false;
    const QString kind = args.takeFirst();
    // Whatever the user does starts with the program's window in front.
    QWidget* active = QApplication::activeWindow();
    // A visible active window, such as a side window, keeps its place; the main window is called
    // forward just when there is none.
    if (!active || !active->isVisible())
        Frame().activateWindow();
    if (kind == QStringLiteral("command"))
        return RunCommand(args);
    if (kind == QStringLiteral("side-item"))
        return RunSideWindowItem(args);
    if (kind == QStringLiteral("side-close")) {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && SideName(window) == args.value(0)) {
                // Leaves the loop at once, since closing may change the set of windows. The action
                // counts as played even if the window refuses to close.
                window->close();
                return true;
            }
        return false;
    }
    if (kind == QStringLiteral("click") || kind == QStringLiteral("double-click") || kind == QStringLiteral("drag")
        || kind == QStringLiteral("wheel"))
        return PageMouse(kind, args);
    if (kind == QStringLiteral("context"))
        return PageContextMenu(args);
    if (kind == QStringLiteral("key"))
        return PressKey(args);
    if (kind == QStringLiteral("pane-drag"))
        return DragFromPane(args);
    if (kind == QStringLiteral("field"))
        return EditField(args);
    if (kind == QStringLiteral("pane"))
        return ArrangePane(args);
    return false;
}

// The line holds the command's name, which is looked up in the same table that OfferedCommands
// lists from. A command that is disabled by now gives false instead of being forced.
bool CExplorer::RunCommand(const QStringList& args)
{
    int id = 0;
    for (const TQVXCommand& command : ProgramCommands())
        if (QString::fromLatin1(command.name) == args.value(0))
            id = command.id;
    // Zero stands for a name that the table does not hold.
    if (id == 0)
        return false;
    RefreshCommandStates(Frame());
    QAction* action = Frame().Action(id);
    if (!action || !action->isEnabled())
        return false;
    // A menu fills and updates its items as it opens.
    for (QObject* holder : action->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(holder))
            emit menu->aboutToShow();
    // Checked a second time, because the handlers that just ran for the menus may have disabled
    // the action.
    if (!action->isEnabled())
        return false;
    // If the command runs a modal window, this call returns only after that window has closed, so
    // its answer has to come from a timer inside the window's own loop, as Answer arranges it.
    action->trigger();
    return true;
}

// Collects the menu items afresh and compares their paths, as ChooseAction stored a path and no
// position. With two side windows of the same name, the search goes on to the second when the
// first lacks the item.
bool CExplorer::RunSideWindowItem(const QStringList& args)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* side = qobject_cast<QMainWindow*>(window);
        if (!side || !side->isVisible() || SideName(side) != args.value(0))
            continue;
        QList<QAction*> items;
        for (QAction* top : side->menuBar()->actions())
            if (top->menu() && top->isEnabled())
                CollectMenu(top->menu(), items);
        for (QAction* item : items)
            if (ActionPath(item) == args.value(1)) {
                // Returns straight after the trigger: the item may have closed its window or
                // rebuilt the menus, and the pointers collected above must not be used again.
                item->trigger();
                return true;
            }
    }
    return false;
}

// Positions are worked out on the viewport, which receives the events, and not on the view around
// it. With no page open nothing is sent and the result is false.
bool CExplorer::PageMouse(const QString& kind, const QStringList& args)
{
    CQVXImageWnd* view = ActivePageView();
    if (!view)
        return false;
    QWidget* surface = view->viewport();
    const QPoint at = PointIn(surface, args.value(0), args.value(1));
    if (kind == QStringLiteral("click")) {
        QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, at);
    } else if (kind == QStringLiteral("double-click")) {
        QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(surface, Qt::LeftButton, Qt::NoModifier, at);
    } else if (kind == QStringLiteral("drag")) {
        // The move is sent in four steps so that the view sees a drag under way and not just its
        // end. From (100, 100) to (300, 200) they are (150, 125), (200, 150), (250, 175) and (300,
        // 200). Multiplying before dividing makes the last step land exactly on the release point.
        const QPoint to = PointIn(surface, args.value(2), args.value(3));
        QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, at);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(surface, at + (to - at) * step / 4);
        QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, to);
    } else {
        const Qt::KeyboardModifiers modifiers = args.value(3) == QStringLiteral("ctrl") ? Qt::ControlModifier : Qt::NoModifier;
        // The third argument is the vertical turn in Qt's eighths of a degree, so 120 is one notch
        // of a common wheel and -120 one notch back. sendEvent delivers at once, which lets the
        // event live on the stack.
        QWheelEvent wheel(at, surface->mapToGlobal(at), QPoint(), QPoint(0, args.value(2).toInt()), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(surface, &wheel);
    }
    return true;
}

bool CExplorer::PageContextMenu(const QStringList& args)
{
    CQVXImageWnd* view = ActivePageView();
    if (!view)
        return false;
    QWidget* surface = view->viewport();
    const QPoint at = PointIn(surface, args.value(0), args.value(1));
    const int choice = args.value(2).toInt();
    // The menu runs its own loop: the item is chosen from inside it, as the
    // keys choose it. The timers end with `context`.
    QObject context;
    bool seen = false;
    // Declared before it is assigned, because the function schedules itself and so has to capture
    // its own variable. The captures are references to locals, which is why the timers must not
    // outlive `context`.
    std::function<void(int)> chooser;
    // Looks for an open menu every 50 ms, for about 8 seconds (160 tries). `depth` counts these
    // tries and the submenus together.
    chooser = [&context, &chooser, &seen, choice](int depth) {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            if (depth < 160)
                QTimer::singleShot(50, &context, [&chooser, depth] { chooser(depth + 1); });
            return;
        }
        // Tells the code after the mouse release that a menu did come up, even if it has closed
        // again by then.
        seen = true;
        QList<QAction*> items;
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && action->isVisible() && action->isEnabled())
                items << action;
        if (items.isEmpty()) {
            CloseMenus();
            return;
        }
        // The same number serves on every level: 17 takes the third of five items, and in a
        // submenu of four items the second.
        QAction* item = items[choice % items.size()];
        menu->setActiveAction(item);
        const bool sub = item->menu() != nullptr;
        // The right arrow opens a submenu, which is then the active popup that the next call
        // finds. Return triggers a plain item and ends the choosing.
        QTest::keyClick(menu, sub ? Qt::Key_Right : Qt::Key_Return);
        if (sub && depth < 40)
            QTimer::singleShot(50, &context, [&chooser, depth] { chooser(depth + 1); });
    };
    // Has to be set before the mouse events, since a menu opened by them may hold the call until
    // it is closed.
    QTimer::singleShot(50, &context, [&chooser] { chooser(0); });
    // Whatever the menu did, it is closed by then, as Escape closes it.
    QTimer::singleShot(10000, &context, [] { CloseMenus(); });
    QTest::mousePress(surface, Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(surface, Qt::RightButton, Qt::NoModifier, at);
    // Where the release opened no menu, the menu key opens it.
    if (!seen && !QApplication::activePopupWidget() && ActivePageView() == view) {
        // Reached only while the same view is still the active one, so the pointer is good to use.
        // The chooser keeps looking meanwhile and picks from this menu in the same way.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, at, surface->mapToGlobal(at));
        QApplication::sendEvent(view, &event);
    }
    // A menu still open (its item gone) closes as Escape closes it.
    WaitUntil([] { return QApplication::activePopupWidget() == nullptr; }, 3000);
    CloseMenus();
    // The action counts as played even when no menu came up.
    return true;
}

bool CExplorer::PressKey(const QStringList& args)
{
    const QKeySequence keys = QKeySequence::fromString(args.value(0));
    if (keys.isEmpty())
        return false;
    // The key reaches the window in front as the keyboard's keys do: its
    // shortcuts first, then the widget with the focus.
    QWidget* window = QApplication::activeWindow();
    if (!window || !window->isVisible())
        window = &Frame();
    if (!window->windowHandle())
        return false;
    // Only the first combination of a sequence is pressed; for "Ctrl+K, Ctrl+C" that would be
    // Ctrl+K.
    const QKeyCombination combination = keys[0];
    QTest::keyClick(window->windowHandle(), combination.key(), combination.keyboardModifiers());
    return true;
}

// Finds both ends by name and checks them again, since in a replay the panes may be hidden or hold
// fewer items than when the line was written.
bool CExplorer::DragFromPane(const QStringList& args)
{
    CDockablePaneWithThumb* source = nullptr;
    QWidget* target = nullptr;
    for (CDockablePaneWithThumb* pane : Frame().Panes()) {
        if (pane->objectName() == args.value(0))
            source = pane;
        if (pane->objectName() == args.value(2) && pane->GetThumbnailWnd())
            target = pane->GetThumbnailWnd()->viewport();
    }
    if (args.value(2) == QStringLiteral("page") && ActivePageView())
        target = ActivePageView()->viewport();
    if (!source || !target || !source->isVisible() || !source->GetThumbnailWnd())
        return false;
    CQVXThumbnailWnd* list = source->GetThumbnailWnd();
    const int index = args.value(1).toInt();
    if (index >= list->GetItemCount())
        return false;
    // The drag takes what is selected, so the selection is first cut down to this one item.
    list->DeselectAll(false);
    list->SelectItem(index, true, false);
    const QPoint at = PointIn(target, args.value(3), args.value(4));
    QPointer<QWidget> guard(target);
    // The drag runs its own loop: from inside it the drop lands where the
    // user lets go, then the drag ends.
    bool dropped = false;
    QTimer::singleShot(30, [list, guard, at, &dropped] {
        QDrag* drag = nullptr;
        for (QDrag* candidate : list->findChildren<QDrag*>())
            drag = candidate;
        if (!drag)
            for (QDrag* candidate : list->viewport()->findChildren<QDrag*>())
                drag = candidate;
        // Each format is copied into an object of its own, so the drop does not work on the data
        // that the running drag holds.
        if (drag && drag->mimeData() && guard) {
            QMimeData copy;
            for (const QString& format : drag->mimeData()->formats())
                copy.setData(format, drag->mimeData()->data(format));
            DropData(guard, copy, at);
            dropped = true;
        }
        // The drop has already been delivered by hand, so the drag itself is cancelled; this ends
        // its loop and lets DragSelectedFiles return. It is cancelled also when no drag object was
        // found.
        QDrag::cancel();
    });
    DROPEFFECT effect = 0;
    list->DragSelectedFiles(true, &effect);
    return dropped;
}

bool CExplorer::EditField(const QStringList& args)
{
    QList<QWidget*> fields;
    for (QWidget* field : Frame().PropertyToolBar()->findChildren<QWidget*>())
        if ((qobject_cast<QLineEdit*>(field) || qobject_cast<QComboBox*>(field)) && field->isVisible()
            && field->isEnabled() && !qobject_cast<QLineEdit*>(field->parentWidget()))
            fields << field;
    fields.removeIf([](QWidget* field) { return qobject_cast<QComboBox*>(field->parentWidget()) != nullptr; });
    const int index = args.value(0).toInt();
    // The tool bar may show fewer fields now than when the line was written.
    if (index >= fields.size())
        return false;
    const QString value = QUrl::fromPercentEncoding(args.value(1).toLatin1());
    QWidget* field = fields[index];
    if (auto* list = qobject_cast<QComboBox*>(field); list && !list->isEditable()) {
        if (list->count() == 0)
            return false;
        // The remainder keeps the entry within a list that has become shorter: entry 7 of a list
        // with 5 entries becomes entry 2.
        CModalAnswers::ChooseInList(list, value.toInt() % list->count());
        return true;
    }
    QLineEdit* edit = qobject_cast<QLineEdit*>(field);
    if (auto* list = qobject_cast<QComboBox*>(field))
        edit = list->lineEdit();
    if (!edit)
        return false;
    edit->setFocus();
    // Typing replaces the selected text. An empty value types nothing, so Return then confirms the
    // text that was there.
    edit->selectAll();
    QTest::keyClicks(edit, value);
    QTest::keyClick(edit, Qt::Key_Return);
    return true;
}

// Prefers the buttons of the pane's title bar, as a user would click them, and falls back to the
// dock widget's own calls where the button cannot be used and the pane's features allow it.
bool CExplorer::ArrangePane(const QStringList& args)
{
    QDockWidget* pane = nullptr;
    QDockWidget* other = nullptr;
    for (QDockWidget* dock : Frame().findChildren<QDockWidget*>()) {
        if (dock->objectName() == args.value(0))
            pane = dock;
        if (dock->objectName() == args.value(2))
            other = dock;
    }
    if (!pane)
        return false;
    const QString operation = args.value(1);
    // The names looked for are those Qt gives the buttons of its standard dock title bar. A pane
    // with another title bar, or with the button hidden or disabled, yields null.
    const auto button = [pane](const char* name) {
        auto* found = pane->findChild<QAbstractButton*>(QString::fromLatin1(name));
        return found && found->isVisible() && found->isEnabled() ? found : nullptr;
    };
    if (operation == QStringLiteral("float")) {
        if (QAbstractButton* floatButton = button("qt_dockwidget_floatbutton"); floatButton && !pane->isFloating())
            floatButton->click();
        else if (pane->features() & QDockWidget::DockWidgetFloatable)
            pane->setFloating(true);
    } else if (operation == QStringLiteral("dock")) {
        // The float button toggles, so it is clicked only while the pane floats; on a docked pane
        // the click would tear it off.
        if (QAbstractButton* floatButton = button("qt_dockwidget_floatbutton"); floatButton && pane->isFloating())
            floatButton->click();
        else
            pane->setFloating(false);
    } else if (operation == QStringLiteral("close")) {
        if (QAbstractButton* closeButton = button("qt_dockwidget_closebutton"))
            closeButton->click();
        else if (pane->features() & QDockWidget::DockWidgetClosable)
            pane->close();
    } else if (operation == QStringLiteral("show")) {
        pane->show();
        pane->raise();
    } else if (operation == QStringLiteral("tab")) {
        // Both panes must be docked and distinct, as a tab group needs a place in the main window.
        // The moved pane must also allow moving.
        if (!other || other == pane || other->isFloating() || pane->isFloating()
            || !(pane->features() & QDockWidget::DockWidgetMovable))
            return false;
        Frame().tabifyDockWidget(other, pane);
    } else {
        if (!(pane->features() & QDockWidget::DockWidgetMovable))
            return false;
        // Any operation not named before ends up here, and whatever is neither "left" nor "right"
        // goes to the bottom.
        const Qt::DockWidgetArea area = operation == QStringLiteral("left")    ? Qt::LeftDockWidgetArea
                                        : operation == QStringLiteral("right") ? Qt::RightDockWidgetArea
                                                                               : Qt::BottomDockWidgetArea;
        if (!pane->isAreaAllowed(area))
            return false;
        Frame().addDockWidget(area, pane);
    }
    return true;
}

