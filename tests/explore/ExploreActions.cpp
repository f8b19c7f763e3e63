/*
 * Drives the editor as a user at random would, and can play the same steps again. ChooseAction
 * looks at what is visible and enabled now and composes one line of text: a kind, its arguments
 * parted by blanks, and " #" with a seed. Perform takes such a line apart and hands it to the
 * method for its kind, which looks its target up afresh and answers false where the target is not
 * to be had. Choosing and playing therefore must list and name commands, surfaces and fields by
 * the same tests and in the same order. Menus and drags run event loops of their own, so the
 * timers that answer them are started before the mouse is pressed.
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
#include "ui/CQVXToolBar.h"
#include "ui/CQVXToolBarButtonBase.h"
#include "ui/ProgramCommands.h"

#include "support/TestWait.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDockWidget>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>
#include <typeinfo>

#include <csignal>
#include <unistd.h>

// ---- What the program offers ---------------------------------------------

namespace {

// The commands' states brought up to date as a user's opening of a menu
// does (the tool bars follow them on an idle timer), so that a replay finds
// a command enabled or not as the run found it.
void RefreshCommandStates(CMainFrame& frame)
{
    // The first entry of the menu bar that has a menu gets the signal, and the loop stops there.
    // UpdateEditCommands runs last, so its states are the ones that OfferedCommands and RunCommand
    // then read.
    for (QAction* top : frame.menuBar()->actions())
        if (top->menu()) {
            emit top->menu()->aboutToShow();
            break;
        }
    frame.UpdateEditCommands();
}

} // namespace

namespace {

// A tool bar button as an action names it. The owner and the command go into the action's text and
// are compared again when it is played. The widget is a plain pointer, good for the moment of the
// listing; ClickBarButton puts it into a QPointer before it clicks.
struct TBarButton {
    QString owner;
    QString command;
    QWidget* widget = nullptr;
};

// Who holds a bar, in an action: its pane, "property" for the property
// bar, a side window's class; empty for the main window's own bars, whose
// commands the command actions reach.
QString BarOwner(CMainFrame& frame, QWidget* bar)
{
    // Told apart before the walk, so that the property bar's name does not depend on what holds
    // it.
    if (bar == frame.PropertyToolBar())
        return QStringLiteral("property");
    // The walk goes from the inside out and the first dock with a name wins. The dock is tested
    // before isWindow(), because a floating dock is a window itself and still has to answer with
    // its object name.
    for (QWidget* up = bar->parentWidget(); up; up = up->parentWidget()) {
        if (auto* dock = qobject_cast<QDockWidget*>(up); dock && !dock->objectName().isEmpty())
            return dock->objectName();
        if (up->isWindow())
            return up == &frame ? QString() : SideName(up);
    }
    return {};
}

// The list that ChooseBarButton draws from and ClickBarButton searches. A button that has been
// hidden or disabled since it was chosen is missing from the second listing, and the action is
// then refused instead of clicking something a user could not click.
QList<TBarButton> OfferedBarButtons(CMainFrame& frame)
{
    QList<TBarButton> buttons;
    for (CQVXToolBar* bar : CQVXToolBar::GetAllToolBars()) {
        if (!bar->isVisible() || !bar->isEnabled() || !bar->window()->isVisible())
            continue;
        const QString owner = BarOwner(frame, bar);
        if (owner.isEmpty())
            continue;
        for (int index = 0; index < bar->GetCount(); ++index) {
            CQVXToolBarButtonBase* button = bar->GetButton(index);
            QWidget* widget = bar->GetButtonWidget(index);
            // The null tests stand first because the later ones read through the pointers.
            // Separators, buttons with the id 0, those with a GetHwnd() and denied commands are
            // passed over along with hidden and disabled ones.
            if (!button || button->IsSeparator() || button->m_nID == 0 || button->GetHwnd() || !widget
                || !widget->isVisible() || !widget->isEnabled() || DeniedCommand(int(button->m_nID)))
                continue;
            if (auto* tool = qobject_cast<QAbstractButton*>(widget); tool && !tool->isEnabled())
                continue;
            // The name must not be empty: Perform splits the line with SkipEmptyParts, so an empty
            // word would vanish and the choice number after it would be taken for the command. A
            // command without a name goes by its number.
            QString name = CommandName(int(button->m_nID));
            if (name.isEmpty())
                name = QString::number(button->m_nID);
            buttons << TBarButton{owner, name, widget};
        }
    }
    return buttons;
}

// The leaves of a side window a user clicks and drags on: its grids, cells,
// strips and lists (their viewports), not its bars and scroll bars.
QList<QWidget*> SideSurfaces(QWidget* side)
{
    QList<QWidget*> surfaces;
    // The search covers the whole tree below the window, so a container and its content both come
    // up here; the leaf test further down keeps the content.
    for (QWidget* widget : side->findChildren<QWidget*>()) {
        if (!widget->isVisible() || !widget->isEnabled() || widget->isWindow() || widget->width() < 8
            || widget->height() < 8)
            continue;
        // The tests on the parent leave out the widgets set straight into a tool bar or a status
        // bar. qobject_cast answers null for a null parent, so a widget without one needs no test
        // of its own.
        if (qobject_cast<QMenuBar*>(widget) || qobject_cast<QToolBar*>(widget->parentWidget())
            || qobject_cast<QToolBar*>(widget) || qobject_cast<QScrollBar*>(widget) || qobject_cast<QStatusBar*>(widget)
            || qobject_cast<QStatusBar*>(widget->parentWidget()) || qobject_cast<QLabel*>(widget)
            || qobject_cast<QSplitterHandle*>(widget) || qobject_cast<QMenu*>(widget))
            continue;
        // Direct children are enough: a container whose visible child holds more widgets is
        // already no leaf through that child. Hidden children and children that are windows do not
        // count, so a widget with nothing but those is still a surface.
        bool leaf = true;
        for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisible() && !child->isWindow())
                leaf = false;
        if (leaf)
            surfaces << widget;
    }
    return surfaces;
}

// A surface's name in an action: its class and its place among the
// window's visible surfaces of that class.
QString SurfaceName(const QList<QWidget*>& surfaces, QWidget* surface)
{
    // With surfaces of the classes A, B, A, B in this order the last one is "B-1": one B stands
    // before it. The number shifts when an earlier surface of the class appears or hides, so a
    // name holds for the window's present state and not for its lifetime.
    const QString kind = QString::fromLatin1(surface->metaObject()->className());
    int place = 0;
    for (QWidget* other : surfaces) {
        if (other == surface)
            break;
        if (QString::fromLatin1(other->metaObject()->className()) == kind)
            ++place;
    }
    return kind + QLatin1Char('-') + QString::number(place);
}

// Lists the surfaces anew and compares names, the reverse of SurfaceName. Null when the window now
// shows fewer surfaces of the class than the name needs.
QWidget* SurfaceNamed(QWidget* side, const QString& name)
{
    const QList<QWidget*> surfaces = SideSurfaces(side);
    for (QWidget* surface : surfaces)
        if (SurfaceName(surfaces, surface) == name)
            return surface;
    return nullptr;
}

QWidget* VisibleSide(const QString& name)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(window) && window->isVisible() && SideName(window) == name)
            return window;
    return nullptr;
}

// The main menu's items that are no command of the program's list: the
// recent books, the Window menu's page windows and folder tabs, the zoom
// list, the open-with lists.
QList<QAction*> RangeItems(CMainFrame& frame)
{
    // What the program's command list reaches is gathered first and taken away at the end, so that
    // the `command` actions and the `menu-item` actions do not cover the same entries twice.
    QSet<QAction*> commands;
    for (const TQVXCommand& command : ProgramCommands())
        if (QAction* action = frame.Action(command.id))
            commands.insert(action);
    QList<QAction*> items;
    for (QAction* top : frame.menuBar()->actions())
        if (top->menu() && top->isEnabled())
            CollectMenu(top->menu(), items);
    // An item without a path goes too: the path is the one thing by which RunMenuItem could find
    // it again.
    items.removeIf([&commands](QAction* item) { return commands.contains(item) || ActionPath(item).isEmpty(); });
    return items;
}

// While a drag runs its own loop (QDrag::exec), the drop lands where the
// user lets go: on `to` at `end`, then the drag ends. Lives as long as the
// mouse gesture.
class CDragDelivery {
public:
    CDragDelivery(QWidget* to, QPoint end) : m_to(to), m_end(end)
    {
        // A repeating timer, because the moment the drag begins is not known: each tick looks for
        // a QDrag and does nothing until there is one. The connection belongs to m_timer, a
        // member, so no tick can reach an object that is gone.
        m_timer.setInterval(30);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Deliver(); });
        m_timer.start();
    }
    bool delivered = false;

private:
    void Deliver()
    {
        // A menu the button opened (the right button's) closes as Escape
        // closes it, and the gesture goes on.
        if (QApplication::activePopupWidget())
            CloseMenus();
        // A QDrag is a child of the object that started it, so it is found below one of the
        // top-level windows. Until the gesture has started one, the timer goes on ticking.
        QDrag* drag = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            for (QDrag* candidate : window->findChildren<QDrag*>())
                drag = candidate;
        if (!drag)
            return;
        // Stopped before the events go out. A drop handler may open a dialog with a loop of its
        // own; the timer would tick inside it and deliver the same drop again.
        m_timer.stop();
        if (drag->mimeData() && m_to) {
            // The events carry a copy made here on the stack, so their data stays valid through
            // all three handlers whatever becomes of the drag meanwhile.
            QMimeData copy;
            for (const QString& format : drag->mimeData()->formats())
                copy.setData(format, drag->mimeData()->data(format));
            const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
            // Enter, move and drop come in the order a drag brings them. Each handler may close
            // the target, so m_to is asked again before the next event. The drop carries no
            // button, as the user has let go by then.
            QDragEnterEvent enter(m_end, actions, &copy, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(m_to, &enter);
            QDragMoveEvent move(m_end, actions, &copy, Qt::LeftButton, Qt::NoModifier);
            if (m_to)
                QApplication::sendEvent(m_to, &move);
            QDropEvent drop(m_end, actions, &copy, Qt::NoButton, Qt::NoModifier);
            if (m_to)
                QApplication::sendEvent(m_to, &drop);
            delivered = true;
        }
        // Outside the block above on purpose: a drag without data or with its target gone has to
        // end as well. Otherwise QDrag::exec would keep running and the mouse gesture that started
        // it would not return.
        QDrag::cancel();
    }
    // A QPointer, as the target can be deleted between the start of the gesture and the tick that
    // finds the drag.
    QPointer<QWidget> m_to;
    QPoint m_end;
    QTimer m_timer;
};

// Plays one gesture from press to release. Both widgets may be the same; `at` is in the
// coordinates of `from`, `end` in those of `to`.
void MouseDrag(QWidget* from, QPoint at, QWidget* to, QPoint end, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // Must exist before the press. Once a handler enters QDrag::exec, this function stands still
    // until that returns, and nothing but a timer already running can end it.
    CDragDelivery delivery(to, end);
    QPointer<QWidget> guard(from);
    QTest::mousePress(from, button, modifiers, at);
    // The moves and the release go to the widget that was pressed, as with a held mouse button, so
    // the end point is carried over into its coordinates by way of the screen.
    const QPoint target = to == from ? end : from->mapFromGlobal(to->mapToGlobal(end));
    // From (100, 100) to (180, 140) the moves go to (120, 110), (140, 120), (160, 130) and (180,
    // 140). Several steps let a widget see the distance grow, as one that waits for a minimum
    // distance before it drags needs. The loop ends early when a move has deleted the widget.
    for (int step = 1; step <= 4 && guard; ++step)
        QTest::mouseMove(from, at + (target - at) * step / 4);
    if (!guard)
        return;
    QTest::mouseRelease(from, button, modifiers, target);
}

// Reads the button's word from a drag action. "left" has no test of its own: it, a missing word
// and an unknown one all give the left button.
Qt::MouseButton ButtonFrom(const QString& word)
{
    if (word == QStringLiteral("right"))
        return Qt::RightButton;
    if (word == QStringLiteral("middle"))
        return Qt::MiddleButton;
    return Qt::LeftButton;
}

} // namespace

// The names of the commands a user could reach now. The states are refreshed first, for an
// action's enabled flag may be behind what the program would allow.
QStringList CExplorer::OfferedCommands() const
{
    QStringList offered;
    RefreshCommandStates(Frame());
    for (const TQVXCommand& command : ProgramCommands()) {
        if (DeniedCommand(command.id))
            continue;
        QAction* action = Frame().Action(command.id);
        if (!action || !action->isEnabled() || action->associatedObjects().isEmpty())
            continue;
        bool shown = false;
        // A menu counts as a holder even while it is closed, since a user can open it. Another
        // widget, such as a tool bar, has to be visible for its action to be within reach.
        for (QObject* holder : action->associatedObjects())
            if (auto* widget = qobject_cast<QWidget*>(holder); widget && (qobject_cast<QMenu*>(widget) || widget->isVisible()))
                shown = true;
        if (shown)
            offered << QString::fromLatin1(command.name);
    }
    return offered;
}

// Hidden docks are listed too, so that the `show` operation has a chance to bring a closed pane
// back.
QList<QWidget*> CExplorer::OfferedPanes() const
{
    QList<QWidget*> panes;
    for (QDockWidget* dock : Frame().findChildren<QDockWidget*>())
        panes << dock;
    return panes;
}

// Makes up to twenty attempts. Each rolls a number below 100 that picks the sort of action; a sort
// with nothing to offer at the moment uses up its attempt and a new roll follows. An empty string
// means that the program is not running, shows no window to act on, or that all attempts came to
// nothing.
QString CExplorer::ChooseAction()
{
    if (!IsRunning())
        return {};
    // The tail of the action's line. Perform reads the number back into m_answerSeed, so a replay
    // of the line gets the same seed as the run did.
    const QString answer = QStringLiteral(" #%1").arg(std::uniform_int_distribution<quint32>(1, 99999)(m_rng));
    CQVXImageWnd* view = ActivePageView();
    // A number from 50 to 949 as text. PointIn turns a pair of them into a point of the target
    // widget when the action is played, so the widget's size at that time is the one that counts.
    const auto coordinate = [this] { return QString::number(50 + Pick(m_rng, 900)); };
    // A side window (organizer, automatic layout) in front takes the user's
    // attention for a while.
    QList<QMainWindow*> sides;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* side = qobject_cast<QMainWindow*>(window); side && side != &Frame() && side->isVisible())
            sides << side;
    if (sides.isEmpty() && !Frame().isVisible())
        return {};
    // A side window modal over the main window (the organizer, the
    // automatic layout) leaves the user only its own actions.
    const bool mainBlocked = std::any_of(sides.begin(), sides.end(), [](QMainWindow* side) { return side->isModal(); });
    for (int attempt = 0; attempt < 20; ++attempt) {
        // While a side window is open, rolls below 40 end in the next block, which returns in
        // every case. The main window's commands and tools (below 30) then do not come up at all,
        // and of the page's mouse actions (below 48) the rolls 40 to 47 are left.
        const int roll = Pick(m_rng, 100);
        // With the main window hidden (the automatic layout in its place)
        // only the side windows take the user's actions.
        if (!sides.isEmpty() && (roll < 40 || !Frame().isVisible() || mainBlocked)) {
            QMainWindow* side = sides[Pick(m_rng, int(sides.size()))];
            QList<QAction*> items;
            for (QAction* top : side->menuBar()->actions())
                if (top->menu() && top->isEnabled())
                    CollectMenu(top->menu(), items);
            // Of 100 parts 8 close the window, 42 go to its surfaces or keys and 50 to its menu. A
            // window without menu items to choose is closed whatever the number.
            const int part = Pick(m_rng, 100);
            if (part < 8 || items.isEmpty())
                return (Chance(m_rng, 0.5) ? QStringLiteral("side-close ") : QStringLiteral("close-box ")) + SideName(side)
                       + answer;
            if (part < 50)
                return ChooseSideSurface(side, answer);
            QAction* item = items[Pick(m_rng, int(items.size()))];
            return QStringLiteral("side-item ") + SideName(side) + QLatin1Char(' ')
                   + ActionPath(item) + answer;
        }
        if (roll < 26) {
            const QStringList commands = OfferedCommands();
            if (commands.isEmpty())
                continue;
            QString command = commands[Pick(m_rng, int(commands.size()))];
            // Exits and restarts are costly: one in a few of the times they come up.
            if (command == QStringLiteral("ID_QVX_APP_EXIT") && !Chance(m_rng, 0.3))
                continue;
            return QStringLiteral("command ") + command + answer;
        }
        // Six tools with a share of their own, four rolls in a hundred, besides their chance in
        // the full list above. A tool that is not on offer now costs the attempt, since RunCommand
        // would refuse it.
        if (roll < 30) {
            static const char* const tools[] = {"ID_QVX_TOOL_SELECT", "ID_QVX_TOOL_HAND", "ID_QVX_TOOL_SHAPE",
                                                "ID_QVX_TOOL_TEXT", "ID_QVX_TOOL_ZOOM", "ID_QVX_TOOL_DELETE"};
            const QString tool = QString::fromLatin1(tools[Pick(m_rng, 6)]);
            if (!OfferedCommands().contains(tool))
                continue;
            return QStringLiteral("command ") + tool + answer;
        }
        // Without a page view these rolls fall through to the key branch below, whose test `roll <
        // 54` holds for them as well.
        if (roll < 48 && view) {
            // Out of twelve: three clicks, one double click, four drags, one drag into a pane, one
            // turn of the wheel, and two context menus for the 10 and 11 that pass every test.
            const int kind = Pick(m_rng, 12);
            if (kind < 3)
                return QStringLiteral("click ") + coordinate() + QLatin1Char(' ') + coordinate() + QLatin1Char(' ')
                       + RandomModifiers(m_rng) + answer;
            if (kind < 4)
                return QStringLiteral("double-click ") + coordinate() + QLatin1Char(' ') + coordinate() + QLatin1Char(' ')
                       + RandomModifiers(m_rng) + answer;
            if (kind < 8) {
                // The repeated word is a weight: four drags in six use the left button.
                static const char* const buttons[] = {"left", "left", "left", "left", "right", "middle"};
                return QStringLiteral("drag ") + coordinate() + QLatin1Char(' ') + coordinate() + QLatin1Char(' ')
                       + coordinate() + QLatin1Char(' ') + coordinate() + QLatin1Char(' ') + RandomModifiers(m_rng)
                       + QLatin1Char(' ') + QString::fromLatin1(buttons[Pick(m_rng, 6)]) + answer;
            }
            if (kind < 9) {
                // From the page into a pane.
                QList<CDockablePaneWithThumb*> panes = Frame().Panes();
                panes.removeIf([](CDockablePaneWithThumb* pane) { return !pane->isVisible() || !pane->GetThumbnailWnd(); });
                if (panes.isEmpty())
                    continue;
                return QStringLiteral("page-drag ") + coordinate() + QLatin1Char(' ') + coordinate() + QLatin1Char(' ')
                       + panes[Pick(m_rng, int(panes.size()))]->objectName() + QLatin1Char(' ') + coordinate()
                       + QLatin1Char(' ') + coordinate() + QLatin1Char(' ') + RandomModifiers(m_rng) + answer;
            }
            if (kind < 10)
                return QStringLiteral("wheel ") + coordinate() + QLatin1Char(' ') + coordinate() + QLatin1Char(' ')
                       + (Chance(m_rng, 0.5) ? QStringLiteral("120") : QStringLiteral("-120")) + QLatin1Char(' ')
                       + (Chance(m_rng, 0.5) ? QStringLiteral("ctrl") : QStringLiteral("none")) + answer;
            // The last number, 0 to 39, chooses the menu item. The menu's length is not known yet,
            // so PageContextMenu takes the remainder: 17 in a menu of five items is the item at
            // index 2.
            return QStringLiteral("context ") + coordinate() + QLatin1Char(' ') + coordinate() + QLatin1Char(' ')
                   + QString::number(Pick(m_rng, 40)) + answer;
        }
        if (roll < 54)
        {
            // Ctrl+Q stands for ID_QVX_APP_EXIT, so a run that avoids this command must not come
            // to it by the keyboard either.
            const QString key = QString::fromLatin1(kKeys[Pick(m_rng, int(std::size(kKeys)))]);
            if (key == QStringLiteral("Ctrl+Q") && AvoidedByTheRun(QStringLiteral("ID_QVX_APP_EXIT")))
                continue;
            return QStringLiteral("key ") + key + answer;
        }
        if (roll < 60) {
            QList<CDockablePaneWithThumb*> panes = Frame().Panes();
            panes.removeIf([](CDockablePaneWithThumb* pane) { return !pane->isVisible(); });
            if (panes.isEmpty())
                continue;
            CDockablePaneWithThumb* pane = panes[Pick(m_rng, int(panes.size()))];
            // A visible pane without a list, or with an empty one, has nothing to drag; the
            // attempt is given up.
            const int count = pane->GetThumbnailWnd() ? pane->GetThumbnailWnd()->GetItemCount() : 0;
            if (count == 0)
                continue;
            // Within the list (pages reordered, items moved), now and then.
            if (count >= 2 && Chance(m_rng, 0.2))
                return QStringLiteral("list-drag ") + pane->objectName() + QLatin1Char(' ') + QString::number(Pick(m_rng, count))
                       + QLatin1Char(' ') + QString::number(Pick(m_rng, count)) + QLatin1Char(' ') + RandomModifiers(m_rng)
                       + answer;
            // Onto the page mostly, now and then onto another pane.
            QString target = QStringLiteral("page");
            // Drawn from all visible panes, the source included, so a drag may end on the pane it
            // came from.
            if (Chance(m_rng, 0.2)) {
                CDockablePaneWithThumb* other = panes[Pick(m_rng, int(panes.size()))];
                target = other->objectName();
            }
            if (target == QStringLiteral("page") && !view)
                continue;
            return QStringLiteral("pane-drag ") + pane->objectName() + QLatin1Char(' ') + QString::number(Pick(m_rng, count))
                   + QLatin1Char(' ') + target + QLatin1Char(' ') + coordinate() + QLatin1Char(' ') + coordinate() + answer;
        }
        if (roll < 66) {
            // The action keeps just the field's place in this list. EditField builds the list
            // again with the same tests, so a change to them here has to be made there too, or a
            // recorded place would mean another field.
            QList<QWidget*> fields;
            for (QWidget* field : Frame().PropertyToolBar()->findChildren<QWidget*>())
                if ((qobject_cast<QLineEdit*>(field) || qobject_cast<QComboBox*>(field)) && field->isVisible()
                    && field->isEnabled() && !qobject_cast<QLineEdit*>(field->parentWidget()))
                    fields << field;
            // An editable list box contains a line edit of its own. It is dropped, so that the two
            // do not count as two fields; EditField gets at it through the box.
            fields.removeIf([](QWidget* field) { return qobject_cast<QComboBox*>(field->parentWidget()) != nullptr; });
            if (fields.isEmpty())
                continue;
            const int index = Pick(m_rng, int(fields.size()));
            QString value;
            // For a list box without free text the value is a row; max() keeps the range at 1 or
            // more when the list is empty. Otherwise seven in ten values are numbers from -20 to
            // 379, so negative and zero entries come up too, and the rest is random text.
            if (auto* list = qobject_cast<QComboBox*>(fields[index]); list && !list->isEditable())
                value = QString::number(Pick(m_rng, std::max(1, list->count())));
            else
                value = Chance(m_rng, 0.7) ? QString::number(Pick(m_rng, 400) - 20) : RandomText(m_rng);
            return QStringLiteral("field ") + QString::number(index) + QLatin1Char(' ') + EncodedText(value) + answer;
        }
        if (roll < 72) {
            // An empty line says that the helper found nothing on offer; the next attempt then
            // rolls afresh. The branches for context menus, menu items and drops work the same
            // way.
            if (QString line = ChooseBarButton(answer); !line.isEmpty())
                return line;
            continue;
        }
        if (roll < 76) {
            if (QString line = ChoosePaneContext(answer); !line.isEmpty())
                return line;
            continue;
        }
        if (roll < 79) {
            if (QString line = ChooseMenuItem(answer); !line.isEmpty())
                return line;
            continue;
        }
        if (roll < 84) {
            // Typed where the focus is: a field, a dialog's edit, the text
            // being written on the page.
            return QStringLiteral("type ") + EncodedText(RandomText(m_rng))
                   + (Chance(m_rng, 0.3) ? QStringLiteral(" enter") : QString()) + answer;
        }
        if (roll < 87) {
            if (QString line = ChooseDrop(answer); !line.isEmpty())
                return line;
            continue;
        }
        if (roll < 88) {
            // The ends a user's desktop and system bring: the window
            // manager's close box (as File > Exit), the system's SIGTERM
            // and SIGKILL. Each costs a start: one in a few times.
            const int end = Pick(m_rng, 20);
            if (end < 6 && !AvoidedByTheRun(QStringLiteral("ID_QVX_APP_EXIT")))
                return QStringLiteral("close-box main") + answer;
            if (end < 8 && !AvoidedByTheRun(QStringLiteral("SIGKILL")))
                return QStringLiteral("signal KILL") + answer;
            if (end < 9 && !AvoidedByTheRun(QStringLiteral("SIGTERM")))
                return QStringLiteral("signal TERM") + answer;
            continue;
        }
        // Rolls from 88 up arrange the panes.
        static const char* const operations[] = {"float", "dock", "close", "show", "tab", "left", "right", "bottom"};
        const QList<QWidget*> panes = OfferedPanes();
        if (panes.isEmpty())
            continue;
        if (Chance(m_rng, 0.05) && !AvoidedByTheRun(QStringLiteral("ID_QVX_PALETTE_RESET")))
            return QStringLiteral("command ID_QVX_PALETTE_RESET") + answer;
        // A second pane is written for each operation, though `tab` alone reads it in ArrangePane.
        // It may be the same pane as the first, which ArrangePane refuses for `tab`.
        return QStringLiteral("pane ") + panes[Pick(m_rng, int(panes.size()))]->objectName() + QLatin1Char(' ')
               + QString::fromLatin1(operations[Pick(m_rng, 8)]) + QLatin1Char(' ')
               + panes[Pick(m_rng, int(panes.size()))]->objectName() + answer;
    }
    return {};
}

// ---- Playing an action ---------------------------------------------------

bool CExplorer::Perform(const QString& action)
{
    // Takes "wheel 120 430 -120 ctrl #5321" apart into the seed 5321, the kind "wheel" and the
    // arguments 120, 430, -120 and ctrl. The result tells whether the action could be played, not
    // what the program made of it.
    QString body = action;
    const qsizetype mark = body.lastIndexOf(QStringLiteral(" #"));
    // A line without a mark gets the seed 1. Seed and count are both set anew for each action, so
    // an action's answers do not depend on how many the one before it used.
    m_answerSeed = 1;
    if (mark >= 0) {
        m_answerSeed = body.mid(mark + 2).toUInt();
        body = body.left(mark);
    }
    m_answerCount = 0;
    // The arguments are told apart by blanks alone, so none of them may contain one. Typed text is
    // put through EncodedText for the line and through DecodedText when it is read back.
    QStringList args = body.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (args.isEmpty() || !IsRunning())
        return false;
    const QString kind = args.takeFirst();
    // Whatever the user does starts with the program's window in front.
    QWidget* active = QApplication::activeWindow();
    // A visible window already in front stays there, be it a side window or a dialog; the main
    // window is brought forward when there is no such window.
    if (!active || !active->isVisible())
        Frame().activateWindow();
    if (kind == QStringLiteral("command"))
        return RunCommand(args);
    if (kind == QStringLiteral("side-item"))
        return RunSideWindowItem(args);
    if (kind == QStringLiteral("side-close")) {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && SideName(window) == args.value(0)) {
                // Returns at once, since closing may delete windows that the rest of the list
                // still points to. A window that refuses to close counts as played too.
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
    if (kind == QStringLiteral("bar-button"))
        return ClickBarButton(args);
    if (kind == QStringLiteral("pane-context"))
        return PaneContextMenu(args);
    if (kind == QStringLiteral("menu-item"))
        return RunMenuItem(args);
    if (kind == QStringLiteral("type"))
        return TypeText(args);
    if (kind == QStringLiteral("drop-files"))
        return DropFiles(args);
    if (kind == QStringLiteral("side-mouse"))
        return SideMouse(args);
    if (kind == QStringLiteral("side-key"))
        return SideKey(args);
    if (kind == QStringLiteral("close-box"))
        return CloseBox(args);
    if (kind == QStringLiteral("signal")) {
        // The run's runner judges what follows: a killed editor's service
        // ends by itself, a terminated editor ends as its exit ends it.
        if (args.value(0) == QStringLiteral("KILL"))
            ::kill(::getpid(), SIGKILL);
        // SIGKILL ends the process on the spot, so what comes here is TERM or a word that is no
        // signal of ours.
        if (args.value(0) != QStringLiteral("TERM"))
            return false;
        ::kill(::getpid(), SIGTERM);
        // The signal is no more than a request. The quit has two minutes to be asked for, and a
        // longer wait is recorded as a failure. The action counts as played in both cases.
        if (!WaitUntil([this] { return m_quitWatch->asked; }, 120000))
            Fail(QStringLiteral("SIGTERM did not end the editor"));
        return true;
    }
    if (kind == QStringLiteral("list-drag")) {
        // An item dragged with the mouse to another item's place.
        for (CDockablePaneWithThumb* pane : Frame().Panes()) {
            if (pane->objectName() != args.value(0) || !pane->isVisible() || !pane->GetThumbnailWnd())
                continue;
            CQVXThumbnailWnd* list = pane->GetThumbnailWnd();
            const int from = args.value(1).toInt();
            const int to = args.value(2).toInt();
            // The list may have become shorter than it was when the line was written, so both
            // places are checked again.
            if (from >= list->GetItemCount() || to >= list->GetItemCount())
                return false;
            // The item's rectangle is in layout coordinates and is converted to the visible area,
            // which depends on the scroll position. Hence the centres are taken after ScrollToItem
            // and not before.
            const auto centre = [list](int index) {
                RECT cell{};
                list->GetItemImageRect(&cell, index);
                const RECT shown = list->LayoutToClientRect(cell);
                return QPoint((shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2);
            };
            list->ScrollToItem(from);
            const QPoint start = centre(from);
            const QPoint end = centre(to);
            // The start has to lie in the viewport, or the press would not meet the item. The end
            // is not held to this: a drag may go out over the list's edge.
            if (!list->viewport()->rect().contains(start))
                return false;
            MouseDrag(list->viewport(), start, list->viewport(), end, Qt::LeftButton, ModifiersFrom(args.value(3)));
            return true;
        }
        return false;
    }
    if (kind == QStringLiteral("page-drag")) {
        CQVXImageWnd* view = ActivePageView();
        QWidget* to = nullptr;
        // The pane must still be visible and have a list; otherwise `to` stays null and the action
        // is refused before the mouse is pressed.
        for (CDockablePaneWithThumb* pane : Frame().Panes())
            if (pane->objectName() == args.value(2) && pane->isVisible() && pane->GetThumbnailWnd())
                to = pane->GetThumbnailWnd()->viewport();
        if (!view || !to)
            return false;
        MouseDrag(view->viewport(), PointIn(view->viewport(), args.value(0), args.value(1)), to,
                  PointIn(to, args.value(3), args.value(4)), Qt::LeftButton, ModifiersFrom(args.value(5)));
        return true;
    }
    return false;
}

bool CExplorer::RunCommand(const QStringList& args)
{
    // 0 marks a name that is not in the program's command list.
    int id = 0;
    for (const TQVXCommand& command : ProgramCommands())
        if (QString::fromLatin1(command.name) == args.value(0))
            id = command.id;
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
    // Asked a second time because the menus' aboutToShow handlers may just have disabled the
    // action. trigger() does nothing on a disabled action, and the command would be reported as
    // run.
    if (!action->isEnabled())
        return false;
    action->trigger();
    return true;
}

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
        // The first item with the path is taken; two items with equal paths cannot be told apart
        // by an action. The return right after trigger() matters, as the item's work may rebuild
        // the menus or close the window.
        for (QAction* item : items)
            if (ActionPath(item) == args.value(1)) {
                item->trigger();
                return true;
            }
    }
    return false;
}

bool CExplorer::PageMouse(const QString& kind, const QStringList& args)
{
    CQVXImageWnd* view = ActivePageView();
    if (!view)
        return false;
    QWidget* surface = view->viewport();
    const QPoint at = PointIn(surface, args.value(0), args.value(1));
    if (kind == QStringLiteral("click")) {
        QTest::mouseClick(surface, Qt::LeftButton, ModifiersFrom(args.value(2)), at);
    } else if (kind == QStringLiteral("double-click")) {
        // The first click can have effects of its own, up to closing the page view. The double
        // click is then left out instead of being sent to a deleted widget.
        QPointer<QWidget> guard(surface);
        QTest::mouseClick(surface, Qt::LeftButton, ModifiersFrom(args.value(2)), at);
        if (guard)
            QTest::mouseDClick(surface, Qt::LeftButton, ModifiersFrom(args.value(2)), at);
    } else if (kind == QStringLiteral("drag")) {
        MouseDrag(surface, at, surface, PointIn(surface, args.value(2), args.value(3)), ButtonFrom(args.value(5)),
                  ModifiersFrom(args.value(4)));
    } else {
        // "ctrl" is the one modifier word known here; anything else turns the wheel without a key
        // held.
        const Qt::KeyboardModifiers modifiers = args.value(3) == QStringLiteral("ctrl") ? Qt::ControlModifier : Qt::NoModifier;
        // The amount goes into the angle delta with its sign, so -120 turns the other way from
        // 120. The pixel delta stays empty, as with a plain mouse wheel.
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
    // Set by the chooser once it has met a menu. After the release it tells a menu that was opened
    // and closed again from one that did not open at all.
    bool seen = false;
    std::function<void(int)> chooser;
    // Calls itself by timer: first until a menu is up, then once more for each submenu it enters.
    // `depth` counts both. 160 waits of 50 ms give a menu about eight seconds to appear, and a
    // submenu is followed while the count is below 40, which is about the first two seconds.
    chooser = [&context, &chooser, &seen, choice](int depth) {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            if (depth < 160)
                QTimer::singleShot(50, &context, [&chooser, depth] { chooser(depth + 1); });
            return;
        }
        seen = true;
        QList<QAction*> items;
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && action->isVisible() && action->isEnabled())
                items << action;
        // A menu with nothing to choose is closed here; left open, its loop would hold the gesture
        // until the ten-second timer.
        if (items.isEmpty()) {
            CloseMenus();
            return;
        }
        // The same number serves at each level. A choice of 17 takes index 2 of five items, and if
        // that opens a submenu of four, index 1 there.
        QAction* item = items[choice % items.size()];
        menu->setActiveAction(item);
        const bool sub = item->menu() != nullptr;
        // The right arrow opens the submenu, which then is the active popup that the next call
        // finds. Return runs a plain item and closes the menu.
        QTest::keyClick(menu, sub ? Qt::Key_Right : Qt::Key_Return);
        if (sub && depth < 40)
            QTimer::singleShot(50, &context, [&chooser, depth] { chooser(depth + 1); });
    };
    QTimer::singleShot(50, &context, [&chooser] { chooser(0); });
    // Whatever the menu did, it is closed by then, as Escape closes it.
    QTimer::singleShot(10000, &context, [] { CloseMenus(); });
    // Where the press or the release opens the menu with exec(), the call comes back after the
    // menu has closed. That is why the timers are already waiting at this point.
    QTest::mousePress(surface, Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(surface, Qt::RightButton, Qt::NoModifier, at);
    // Where the release opened no menu, the menu key opens it.
    if (!seen && !QApplication::activePopupWidget() && ActivePageView() == view) {
        // Not sent when a menu was seen, for the action would then play two menus, nor when the
        // page view in front is another one by now.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, at, surface->mapToGlobal(at));
        QApplication::sendEvent(view, &event);
    }
    // A menu still open (its item gone) closes as Escape closes it.
    WaitUntil([] { return QApplication::activePopupWidget() == nullptr; }, 3000);
    CloseMenus();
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
    // The key is sent to the native window, and a widget that has not been shown yet has none.
    if (!window->windowHandle())
        return false;
    // Of a sequence with several strokes the first alone is pressed.
    const QKeyCombination combination = keys[0];
    QTest::keyClick(window->windowHandle(), combination.key(), combination.keyboardModifiers());
    return true;
}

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
    // The source is checked here and not in the loop, so a pane that is found but hidden, or has
    // no list, refuses the action just as a missing one does.
    if (!source || !target || !source->isVisible() || !source->GetThumbnailWnd())
        return false;
    CQVXThumbnailWnd* list = source->GetThumbnailWnd();
    const int index = args.value(1).toInt();
    if (index >= list->GetItemCount())
        return false;
    // The selection is what DragSelectedFiles drags. It is cleared first, so that the drag carries
    // this one item and nothing left over from earlier actions.
    list->DeselectAll(false);
    list->SelectItem(index, true, false);
    const QPoint at = PointIn(target, args.value(3), args.value(4));
    QPointer<QWidget> guard(target);
    // The drag runs its own loop: from inside it the drop lands where the
    // user lets go, then the drag ends.
    bool dropped = false;
    // The timer ends with this function (a drag that never began leaves it
    // pending, and it holds a reference to `dropped`).
    QObject context;
    QTimer::singleShot(30, &context, [list, guard, at, &dropped] {
        QDrag* drag = nullptr;
        for (QDrag* candidate : list->findChildren<QDrag*>())
            drag = candidate;
        if (!drag)
            for (QDrag* candidate : list->viewport()->findChildren<QDrag*>())
                drag = candidate;
        // The guard is asked because the target can go away while the drag starts. The data is
        // copied before the drop, so the handler does not depend on the drag's own object.
        if (drag && drag->mimeData() && guard) {
            QMimeData copy;
            for (const QString& format : drag->mimeData()->formats())
                copy.setData(format, drag->mimeData()->data(format));
            DropData(guard, copy, at);
            dropped = true;
        }
        // Runs whether or not there was a drop, since the drag's loop has to end for
        // DragSelectedFiles to return.
        QDrag::cancel();
    });
    DROPEFFECT effect = 0;
    list->DragSelectedFiles(true, &effect);
    // True when the drop was sent, not when the target took it. A drag that did not begin leaves
    // it false.
    return dropped;
}

bool CExplorer::EditField(const QStringList& args)
{
    // The same list as the `field` branch of ChooseAction builds. It may be shorter now, as the
    // property bar changes with what it shows, and a place past its end is refused.
    QList<QWidget*> fields;
    for (QWidget* field : Frame().PropertyToolBar()->findChildren<QWidget*>())
        if ((qobject_cast<QLineEdit*>(field) || qobject_cast<QComboBox*>(field)) && field->isVisible()
            && field->isEnabled() && !qobject_cast<QLineEdit*>(field->parentWidget()))
            fields << field;
    fields.removeIf([](QWidget* field) { return qobject_cast<QComboBox*>(field->parentWidget()) != nullptr; });
    const int index = args.value(0).toInt();
    if (index >= fields.size())
        return false;
    const QString value = DecodedText(args.value(1));
    QWidget* field = fields[index];
    // The row is taken modulo the list's present length: the value 7 in a list of three rows
    // chooses row 1. An empty list is refused first, which also keeps the remainder from dividing
    // by zero.
    if (auto* list = qobject_cast<QComboBox*>(field); list && !list->isEditable()) {
        if (list->count() == 0)
            return false;
        CModalAnswers::ChooseInList(list, value.toInt() % list->count());
        return true;
    }
    // Null for an editable list box, whose inner line edit is fetched next. The steps after that
    // are the same for both sorts of field.
    QLineEdit* edit = qobject_cast<QLineEdit*>(field);
    if (auto* list = qobject_cast<QComboBox*>(field))
        edit = list->lineEdit();
    if (!edit)
        return false;
    // With the old text selected, the first typed character replaces it.
    edit->setFocus();
    edit->selectAll();
    // Typing may make the property bar rebuild its fields; Return is then left out.
    QPointer<QLineEdit> guard(edit);
    TypeInto(edit, value);
    if (guard)
        QTest::keyClick(guard, Qt::Key_Return);
    return true;
}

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
    // The second pane may be missing here, because `tab` is the one operation that needs it.
    if (!pane)
        return false;
    const QString operation = args.value(1);
    // Finds a button of the dock's title bar by the name Qt gives it. Null when it is hidden or
    // disabled, and the operations below then act on the dock itself.
    const auto button = [pane](const char* name) {
        auto* found = pane->findChild<QAbstractButton*>(QString::fromLatin1(name));
        return found && found->isVisible() && found->isEnabled() ? found : nullptr;
    };
    if (operation == QStringLiteral("float")) {
        // The button is clicked where there is one, so the program sees what a user's click does.
        // It toggles, so it is used only when the pane is not floating yet.
        if (QAbstractButton* floatButton = button("qt_dockwidget_floatbutton"); floatButton && !pane->isFloating())
            floatButton->click();
        else if (pane->features() & QDockWidget::DockWidgetFloatable)
            pane->setFloating(true);
    } else if (operation == QStringLiteral("dock")) {
        if (QAbstractButton* floatButton = button("qt_dockwidget_floatbutton"); floatButton && pane->isFloating())
            floatButton->click();
        else
            pane->setFloating(false);
    } else if (operation == QStringLiteral("close")) {
        // A pane with neither a usable button nor the closable feature stays open, and the action
        // still counts as played.
        if (QAbstractButton* closeButton = button("qt_dockwidget_closebutton"))
            closeButton->click();
        else if (pane->features() & QDockWidget::DockWidgetClosable)
            pane->close();
    } else if (operation == QStringLiteral("show")) {
        pane->show();
        pane->raise();
    } else if (operation == QStringLiteral("tab")) {
        // Tabbing needs two different panes that are both docked, and a pane that a user may move.
        if (!other || other == pane || other->isFloating() || pane->isFloating()
            || !(pane->features() & QDockWidget::DockWidgetMovable))
            return false;
        Frame().tabifyDockWidget(other, pane);
    } else {
        // A user can drag movable panes only, and only to the sides they allow. The two tests hold
        // the action to the same limits. Any word other than left and right comes out as the
        // bottom.
        if (!(pane->features() & QDockWidget::DockWidgetMovable))
            return false;
        const Qt::DockWidgetArea area = operation == QStringLiteral("left")    ? Qt::LeftDockWidgetArea
                                        : operation == QStringLiteral("right") ? Qt::RightDockWidgetArea
                                                                               : Qt::BottomDockWidgetArea;
        if (!pane->isAreaAllowed(area))
            return false;
        Frame().addDockWidget(area, pane);
    }
    return true;
}


// ---- The panes' and the property bar's buttons, menus and lists ----------


bool CExplorer::ChooseInPopup(const std::function<void()>& open, int choice)
{
    // A menu opened by exec() runs its own loop: the item is chosen from
    // inside it, as the keys choose it. The timers end with `context`.
    QObject context;
    // Tells the caller whether a menu came up. The chooser sets it for menus that run inside
    // `open`, and the wait below for those that are still up after it.
    bool seen = false;
    std::function<void(int)> chooser;
    chooser = [&context, &chooser, &seen, choice](int depth) {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            if (depth < 160)
                QTimer::singleShot(50, &context, [&chooser, depth] { chooser(depth + 1); });
            return;
        }
        seen = true;
        QList<QAction*> items;
        for (QAction* action : menu->actions()) {
            // An action's data may be a command's id. When it converts to a number, denied
            // commands are left out of the choice, as they are in OfferedCommands; `numbered`
            // keeps an action without an id from being asked about as command 0.
            bool numbered = false;
            const int id = action->data().toInt(&numbered);
            if (!action->isSeparator() && action->isVisible() && action->isEnabled() && !(numbered && DeniedCommand(id)))
                items << action;
        }
        if (items.isEmpty()) {
            CloseMenus();
            return;
        }
        // The remainder fits any length of menu, and it is taken over the items that can be
        // chosen, so separators and denied commands do not shift the result.
        QAction* item = items[choice % items.size()];
        menu->setActiveAction(item);
        const bool sub = item->menu() != nullptr;
        QTest::keyClick(menu, sub ? Qt::Key_Right : Qt::Key_Return);
        if (sub && depth < 40)
            QTimer::singleShot(50, &context, [&chooser, depth] { chooser(depth + 1); });
    };
    QTimer::singleShot(50, &context, [&chooser] { chooser(0); });
    // Whatever the menu did, it is closed by then, as Escape closes it.
    QTimer::singleShot(10000, &context, [] { CloseMenus(); });
    // Comes after the timers are set, for this call may not return until its menu is closed. When
    // it opens no menu, the function ends and `context` takes the waiting timers with it.
    open();
    // A menu opened by popup() is up once `open` returned.
    if (QApplication::activePopupWidget()) {
        seen = true;
        // Twelve seconds, longer than the ten of the closing timer, so that this timer still fires
        // within the wait if the chooser has not closed the menu.
        WaitUntil([] { return QApplication::activePopupWidget() == nullptr; }, 12000);
    }
    CloseMenus();
    return seen;
}

QString CExplorer::ChooseBarButton(const QString& answer)
{
    const QList<TBarButton> buttons = OfferedBarButtons(Frame());
    if (buttons.isEmpty())
        return {};
    const TBarButton& button = buttons[Pick(m_rng, int(buttons.size()))];
    // The last number matters when the click opens a menu; for a plain button it goes unused.
    return QStringLiteral("bar-button ") + button.owner + QLatin1Char(' ') + button.command + QLatin1Char(' ')
           + QString::number(Pick(m_rng, 40)) + answer;
}

bool CExplorer::ClickBarButton(const QStringList& args)
{
    for (const TBarButton& button : OfferedBarButtons(Frame())) {
        if (button.owner != args.value(0) || button.command != args.value(1))
            continue;
        // The click is made from inside ChooseInPopup, and the button may be gone by then; the
        // pointer turns null instead of dangling.
        QPointer<QWidget> widget(button.widget);
        ChooseInPopup([widget] {
            if (widget)
                QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
        }, args.value(2).toInt());
        return true;
    }
    return false;
}

QString CExplorer::ChoosePaneContext(const QString& answer)
{
    QList<CDockablePaneWithThumb*> panes = Frame().Panes();
    // Empty lists are left out, as the action needs an item to point at and Pick a count above
    // zero.
    panes.removeIf([](CDockablePaneWithThumb* pane) {
        return !pane->isVisible() || !pane->GetThumbnailWnd() || pane->GetThumbnailWnd()->GetItemCount() == 0;
    });
    if (panes.isEmpty())
        return {};
    CDockablePaneWithThumb* pane = panes[Pick(m_rng, int(panes.size()))];
    return QStringLiteral("pane-context ") + pane->objectName() + QLatin1Char(' ')
           + QString::number(Pick(m_rng, pane->GetThumbnailWnd()->GetItemCount())) + QLatin1Char(' ')
           + QString::number(Pick(m_rng, 40)) + answer;
}

bool CExplorer::PaneContextMenu(const QStringList& args)
{
    for (CDockablePaneWithThumb* pane : Frame().Panes()) {
        if (pane->objectName() != args.value(0) || !pane->isVisible() || !pane->GetThumbnailWnd())
            continue;
        CQVXThumbnailWnd* list = pane->GetThumbnailWnd();
        const int index = args.value(1).toInt();
        if (index >= list->GetItemCount())
            return false;
        RECT cell{};
        list->GetItemImageRect(&cell, index);
        const RECT shown = list->LayoutToClientRect(cell);
        const QPoint centre((shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2);
        QPointer<QWidget> surface(list->viewport());
        if (!surface->rect().contains(centre))
            list->ScrollToItem(index);
        // Measured again, because scrolling has moved the cell. The first rectangle served to see
        // whether scrolling was needed at all.
        list->GetItemImageRect(&cell, index);
        const RECT now = list->LayoutToClientRect(cell);
        const QPoint at((now.left + now.right) / 2, (now.top + now.bottom) / 2);
        QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, at);
        // The click alone can have closed the list. It was played, so the action counts, but there
        // is nothing left to open a menu on.
        if (!surface)
            return true;
        // The pointer is asked again between press and release, since either handler may delete
        // the list.
        const bool menu = ChooseInPopup([surface, at] {
            if (!surface)
                return;
            QTest::mousePress(surface, Qt::RightButton, Qt::NoModifier, at);
            if (!surface)
                return;
            QTest::mouseRelease(surface, Qt::RightButton, Qt::NoModifier, at);
            // Where the release opened no menu, the menu key opens it.
            if (surface && !QApplication::activePopupWidget()) {
                QContextMenuEvent event(QContextMenuEvent::Mouse, at, surface->mapToGlobal(at));
                QApplication::sendEvent(surface, &event);
            }
        }, args.value(2).toInt());
        Q_UNUSED(menu);
        return true;
    }
    return false;
}

QString CExplorer::ChooseMenuItem(const QString& answer)
{
    // Built from the menus as they are now. The recent books or page windows may have changed
    // since the line was written; RunMenuItem then finds no such path and answers false.
    const QList<QAction*> items = RangeItems(Frame());
    if (items.isEmpty())
        return {};
    return QStringLiteral("menu-item ") + ActionPath(items[Pick(m_rng, int(items.size()))]) + answer;
}

bool CExplorer::RunMenuItem(const QStringList& args)
{
    for (QAction* item : RangeItems(Frame()))
        if (ActionPath(item) == args.value(0)) {
            // The loop must not go on after this: the item may rebuild the menus, and the other
            // pointers in the list would be stale.
            item->trigger();
            return true;
        }
    return false;
}

bool CExplorer::TypeText(const QStringList& args)
{
    QWidget* window = QApplication::activeWindow();
    if (!window || !window->isVisible())
        window = &Frame();
    // The widget with the focus counts when it sits in the window in front. Otherwise the window
    // itself gets the keys, so that text does not end up in a field of another window.
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != window)
        target = window;
    const QString text = DecodedText(args.value(0));
    QPointer<QWidget> guard(target);
    TypeInto(target, text);
    if (guard && args.value(1) == QStringLiteral("enter"))
        QTest::keyClick(guard, Qt::Key_Return);
    return true;
}

QString CExplorer::ChooseDrop(const QString& answer)
{
    // Three forms of name: "page", a pane's object name, and "window/surface" for a side window.
    // DropFiles knows the third by its slash.
    QStringList targets;
    if (ActivePageView())
        targets << QStringLiteral("page");
    for (CDockablePaneWithThumb* pane : Frame().Panes())
        if (pane->isVisible() && pane->GetThumbnailWnd())
            targets << pane->objectName();
    // The organizer's and the automatic layout's cells and grids.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(window) && window != &Frame() && window->isVisible()) {
            const QList<QWidget*> surfaces = SideSurfaces(window);
            for (QWidget* surface : surfaces)
                targets << SideName(window) + QLatin1Char('/') + SurfaceName(surfaces, surface);
        }
    if (targets.isEmpty())
        return {};
    const auto coordinate = [this] { return QString::number(50 + Pick(m_rng, 900)); };
    return QStringLiteral("drop-files ") + targets[Pick(m_rng, int(targets.size()))] + QLatin1Char(' ')
           + QString::number(Pick(m_rng, 1000)) + QLatin1Char(' ') + coordinate() + QLatin1Char(' ') + coordinate()
           + answer;
}

bool CExplorer::DropFiles(const QStringList& args)
{
    QWidget* target = nullptr;
    // "page" without an open page leaves the target null, and the drop is refused below unless a
    // pane has that name.
    if (args.value(0) == QStringLiteral("page") && ActivePageView())
        target = ActivePageView()->viewport();
    for (CDockablePaneWithThumb* pane : Frame().Panes())
        if (pane->objectName() == args.value(0) && pane->isVisible() && pane->GetThumbnailWnd())
            target = pane->GetThumbnailWnd()->viewport();
    // Split at the first slash: the window's name before it, the surface's name with everything
    // after it.
    if (args.value(0).contains(QLatin1Char('/')))
        if (QWidget* side = VisibleSide(args.value(0).section(QLatin1Char('/'), 0, 0)))
            target = SurfaceNamed(side, args.value(0).section(QLatin1Char('/'), 1));
    if (!target)
        return false;
    // Files from outside the program, as a file manager drags them: photos,
    // now and then with a file that is no picture or one that is gone.
    const int choice = args.value(1).toInt();
    const QString folder = PhotoFolder();
    // Sorted by name, so a number stands for the same photos as long as the folder does not
    // change.
    const QStringList photos = QDir(folder).entryList(QDir::Files, QDir::Name);
    QList<QUrl> urls;
    // The one number decides the whole load: choice % 3 + 1 photos, beginning at choice / 3. With
    // ten photos, 35 takes those at 1, 2 and 3 (11, 12 and 13 modulo 10), and being divisible by 5
    // and by 7 it brings the note and the missing file as well. With an empty folder the loop is
    // skipped before the remainder could divide by zero.
    for (int i = 0; i <= choice % 3 && !photos.isEmpty(); ++i)
        urls << QUrl::fromLocalFile(folder + QLatin1Char('/') + photos[(choice / 3 + i) % photos.size()]);
    if (choice % 5 == 0) {
        // The name holds a blank and the characters < & >, so the drop also shows how the program
        // copes with such names. The file is written at each use, and its folder made when needed.
        const QString note = m_root + QStringLiteral("/Outside/note <&>.txt");
        QDir().mkpath(QFileInfo(note).absolutePath());
        QFile file(note);
        if (file.open(QIODevice::WriteOnly))
            file.write("not a picture\n");
        urls << QUrl::fromLocalFile(note);
    }
    // Only the address is made here; this function writes no such file.
    if (choice % 7 == 0)
        urls << QUrl::fromLocalFile(m_root + QStringLiteral("/Outside/gone.jpg"));
    QMimeData data;
    data.setUrls(urls);
    DropData(target, data, PointIn(target, args.value(2), args.value(3)));
    return true;
}

QString CExplorer::ChooseSideSurface(QMainWindow* side, const QString& answer)
{
    const QList<QWidget*> surfaces = SideSurfaces(side);
    const auto coordinate = [this] { return QString::number(50 + Pick(m_rng, 900)); };
    // One time in five a key for the window; with no surface to point at, always a key.
    if (Chance(m_rng, 0.2) || surfaces.isEmpty())
        return QStringLiteral("side-key ") + SideName(side) + QLatin1Char(' ')
               + QString::fromLatin1(kKeys[Pick(m_rng, int(std::size(kKeys)))]) + answer;
    QWidget* surface = surfaces[Pick(m_rng, int(surfaces.size()))];
    // Repeated words are weights: click and drag have two chances in seven, the others one.
    static const char* const kinds[] = {"click", "click", "double-click", "context", "drag", "drag", "wheel"};
    const QString kind = QString::fromLatin1(kinds[Pick(m_rng, int(std::size(kinds)))]);
    QString line = QStringLiteral("side-mouse ") + SideName(side) + QLatin1Char(' ') + SurfaceName(surfaces, surface)
                   + QLatin1Char(' ') + kind + QLatin1Char(' ') + coordinate() + QLatin1Char(' ') + coordinate();
    if (kind == QStringLiteral("drag")) {
        // Between cells and strips, or within one.
        QWidget* to = surfaces[Pick(m_rng, int(surfaces.size()))];
        // What a kind needs beyond its point goes in here, before the modifiers are added. The
        // modifiers thus are the last word for all kinds, and SideMouse reads them with last().
        line += QLatin1Char(' ') + SurfaceName(surfaces, to) + QLatin1Char(' ') + coordinate() + QLatin1Char(' ')
                + coordinate();
    } else if (kind == QStringLiteral("context")) {
        line += QLatin1Char(' ') + QString::number(Pick(m_rng, 40));
    }
    return line + QLatin1Char(' ') + RandomModifiers(m_rng) + answer;
}

bool CExplorer::SideMouse(const QStringList& args)
{
    QWidget* side = VisibleSide(args.value(0));
    // A hidden window and a surface that is no longer there both give null, so one test refuses
    // both.
    QPointer<QWidget> surface(side ? SurfaceNamed(side, args.value(1)) : nullptr);
    if (!surface)
        return false;
    const QString kind = args.value(2);
    const QPoint at = PointIn(surface, args.value(3), args.value(4));
    const Qt::KeyboardModifiers modifiers = ModifiersFrom(args.last());
    if (kind == QStringLiteral("click")) {
        QTest::mouseClick(surface, Qt::LeftButton, modifiers, at);
    } else if (kind == QStringLiteral("double-click")) {
        QTest::mouseClick(surface, Qt::LeftButton, modifiers, at);
        // Asked again, since the first click may have closed the window or rebuilt its grid.
        if (surface)
            QTest::mouseDClick(surface, Qt::LeftButton, modifiers, at);
    } else if (kind == QStringLiteral("context")) {
        ChooseInPopup([surface, at, modifiers] {
            if (!surface)
                return;
            QTest::mousePress(surface, Qt::RightButton, modifiers, at);
            if (surface)
                QTest::mouseRelease(surface, Qt::RightButton, modifiers, at);
            if (surface && !QApplication::activePopupWidget()) {
                QContextMenuEvent event(QContextMenuEvent::Mouse, at, surface->mapToGlobal(at));
                QApplication::sendEvent(surface, &event);
            }
        }, args.value(5).toInt());
    } else if (kind == QStringLiteral("drag")) {
        // The target is looked up by name in the same window. It may be the source itself, for a
        // drag within one surface.
        QWidget* to = SurfaceNamed(side, args.value(5));
        if (!to)
            return false;
        MouseDrag(surface, at, to, PointIn(to, args.value(6), args.value(7)), Qt::LeftButton, modifiers);
    } else if (kind == QStringLiteral("wheel")) {
        // A wheel action carries no direction of its own, so the modifiers decide it: 120 with any
        // key held, -120 with none.
        QWheelEvent wheel(at, surface->mapToGlobal(at), QPoint(), QPoint(0, modifiers ? 120 : -120), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(surface, &wheel);
    } else {
        return false;
    }
    return true;
}

bool CExplorer::SideKey(const QStringList& args)
{
    QWidget* side = VisibleSide(args.value(0));
    const QKeySequence keys = QKeySequence::fromString(args.value(1));
    if (!side || keys.isEmpty() || !side->windowHandle())
        return false;
    // ChooseSideSurface draws from all keys, so the way out by Ctrl+Q is shut here, when the
    // action is played. The action then counts as not played.
    if (keys == QKeySequence(QStringLiteral("Ctrl+Q")) && AvoidedByTheRun(QStringLiteral("ID_QVX_APP_EXIT")))
        return false;
    // Brought to the front first, so that the key finds the window's focus and shortcuts as it
    // would under a user's hand.
    side->activateWindow();
    const QKeyCombination combination = keys[0];
    QTest::keyClick(side->windowHandle(), combination.key(), combination.keyboardModifiers());
    return true;
}

bool CExplorer::CloseBox(const QStringList& args)
{
    // The window manager's close box: a close request to the window, as
    // WM_DELETE_WINDOW brings it.
    QWidget* window = args.value(0) == QStringLiteral("main") ? static_cast<QWidget*>(&Frame()) : VisibleSide(args.value(0));
    // The event goes to the native window and not to the widget, so there has to be one. Hidden
    // windows are refused, as they show no close box.
    if (!window || !window->isVisible() || !window->windowHandle())
        return false;
    QCloseEvent event;
    QApplication::sendEvent(window->windowHandle(), &event);
    // The request was delivered; whether the window closed, asked something first or stayed open
    // is not told here.
    return true;
}
