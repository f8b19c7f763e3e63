// Every item of the main window's menus says what it does and does it: its
// label names its own command, a handler answers it, and choosing it reaches
// what the label promises.

#include "AcceptanceTest.h"

#include "app/CAboutDlg.h"
#include "dialogs/CDialogOptionBase.h"
#include "dialogs/project/CDialogOutputBox.h"
#include "dialogs/project/CDialogOutputPageTemplate.h"
#include "dialogs/project/CDialogProjectConvert.h"
#include "dialogs/project/CDialogProperty.h"
#include "frame/CMainFrame.h"
#include "panes/CDockablePaneWithThumb.h"
#include "ui/ProgramCommands.h"

#include "support/TestWait.h"

#include <QAction>
#include <QDialog>
#include <QDockWidget>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <functional>
#include <map>
#include <set>

namespace {

// What each command of the menus does, in the words of its English item
// (without '&').
const std::map<int, QString> kEnglishLabels = {
    {ID_QVX_FILE_NEW, "New book..."},
    {ID_QVX_FILE_NEW_FOR_ORGANIZER, "New book for the organizer..."},
    {ID_QVX_AUTO_LAYOUT, "Automatic layout..."},
    {ID_QVX_FILE_OPEN, "Open..."},
    {ID_QVX_FILE_SAVE, "Save"},
    {ID_QVX_FILE_SAVE_AS, "Save as..."},
    {ID_QVX_FILE_SAVE_TEMPLATE, "Save as template..."},
    {ID_QVX_FILE_CLOSE, "Close the book"},
    {ID_QVX_FILE_PROPERTIES, "Book information..."},
    {ID_QVX_APP_EXIT, "Exit"},
    {ID_QVX_EDIT_UNDO, "Undo"},
    {ID_QVX_EDIT_REDO, "Redo"},
    {ID_QVX_EDIT_COPY, "Copy"},
    {ID_QVX_EDIT_CUT, "Cut"},
    {ID_QVX_EDIT_PASTE, "Paste"},
    {ID_QVX_EDIT_PASTE_EFFECTS, "Paste image effects"},
    {ID_QVX_EDIT_DELETE, "Delete"},
    {ID_QVX_EDIT_SELECT_ALL, "Select all"},
    {ID_QVX_VIEW_RULER, "Rulers"},
    {ID_QVX_VIEW_GUIDELINES, "Guide lines"},
    {ID_QVX_VIEW_SNAP_GUIDELINES, "Snap to guide lines"},
    {ID_QVX_VIEW_SMARTGUIDE, "Smart guides"},
    {ID_QVX_SAVE_PAGE_TEMPLATE, "Save as page template..."},
    {ID_QVX_RULER_INCH, "inch"},
    {ID_QVX_RULER_MM, "mm"},
    {ID_QVX_RULER_PIXEL, "pixel"},
    {ID_QVX_RULER_PERCENT, "%"},
    {ID_QVX_OUTPUT_BOX, "Save as box..."},
    {ID_QVX_OUTPUT_GUIDELINES, "Save as guide lines..."},
    {ID_QVX_AUTO_ADJUST, "Adjust dropped pictures automatically"},
    {ID_QVX_RASTERIZE_PAGE, "This page"},
    {ID_QVX_RASTERIZE_ALL_PAGES, "All pages"},
    {ID_QVX_OUTPUT_PAGE_DATA, "Page data..."},
    {ID_QVX_OUTPUT_JPEG_HIGH, "High quality..."},
    {ID_QVX_OUTPUT_JPEG_LOW, "Low quality..."},
    {ID_QVX_OUTPUT_ALL_JPEG_HIGH, "High quality..."},
    {ID_QVX_OUTPUT_ALL_JPEG_LOW, "Low quality..."},
    {ID_QVX_OUTPUT_PDF, "PDF..."},
    {ID_QVX_REPLACE_PAGE_DATA, "Page data..."},
    {ID_QVX_REPLACE_JPEG, "Picture..."},
    {ID_QVX_REPLACE_ALL_JPEG, "All pages..."},
    {ID_QVX_VIEW_BLEED, "Show the bleed"},
    {ID_QVX_VIEW_DESCRIPTION, "Show explanations"},
    {ID_QVX_PREVIEW, "Preview..."},
    {ID_QVX_ORDER_PDF, "Order PDF..."},
    {ID_QVX_BOOK_CONVERT, "Convert the book type..."},
    {ID_QVX_SWITCH_TO_ORGANIZER, "Organizer..."},
    {ID_QVX_SWITCH_TO_AUTO_LAYOUT, "Automatic layout..."},
    {ID_QVX_IMAGE_LINK_LIST, "Image link list..."},
    {ID_QVX_OPTIONS, "Options..."},
    {ID_QVX_WINDOW_TABS, "Tabbed page windows"},
    {ID_QVX_WINDOW_TILE, "Tile"},
    {ID_QVX_WINDOW_CASCADE, "Cascade"},
    {ID_QVX_WINDOW_CLOSE_ALL, "Close all page windows"},
    {ID_QVX_VIEW_TOOLBAR, "Tool buttons"},
    {ID_QVX_VIEW_ALIGN_TOOLBAR, "Alignment bar"},
    {ID_QVX_PANE_PAGE, "Pages"},
    {ID_QVX_PANE_BOX, "Boxes"},
    {ID_QVX_PANE_STENCIL, "Masks"},
    {ID_QVX_PANE_MOUNT, "Mounts"},
    {ID_QVX_PANE_ILLUST, "Illustrations"},
    {ID_QVX_PANE_SLOPY, "Sloppy borders"},
    {ID_QVX_PANE_ORGANIZER, "Organizer photos"},
    {ID_QVX_PANE_GUIDE_LINE, "Guide lines"},
    {ID_QVX_PANE_PAGE_TEMPLATE, "Page templates"},
    {ID_QVX_VIEW_FOLDER_TABS, "Picture folders"},
    {ID_QVX_NEW_FOLDER_TAB, "New folder tab"},
    {ID_QVX_PALETTE_LOCK, "Lock the panes"},
    {ID_QVX_PALETTE_SAVE, "Save the pane layout"},
    {ID_QVX_PALETTE_RESTORE, "Restore the pane layout"},
    {ID_QVX_PALETTE_RESET, "Reset the pane layout"},
    {ID_QVX_APP_ABOUT, "About QuentarisZuzav2..."},
    {ID_QVX_CHECK_UPDATE, "Check for updates..."},
    {ID_QVX_ONLINE_HELP, "Online help"},
    {ID_QVX_GLOBAL_SITE, "Web site"},
};

// Reduces a menu text to what the table holds: "&Save\tCtrl+S" becomes "Save". Qt shows what
// follows a tab in a menu text as the shortcut, so it is cut off before the '&' and the outer
// spaces go.
QString Label(QString text)
{
    // indexOf gives -1 when there is no tab, and the whole text is then kept.
    text = text.left(text.indexOf(QLatin1Char('\t')) < 0 ? text.size() : text.indexOf(QLatin1Char('\t')));
    return text.remove(QLatin1Char('&')).trimmed();
}

// The items built when a menu opens (recent books, zoom levels, page
// windows, folder tabs) belong to no command of the table.
bool IsBuiltItem(int id)
{
    // The ranges include both ends. The first runs from the first folder tab to the last page
    // window, so a command given an id in between would be left out of the walk and then reported
    // as missing from the menus.
    return (id >= ID_QVX_FOLDER_TAB_FIRST && id <= ID_QVX_PAGE_WINDOW_LAST) ||
           (id >= ID_QVX_HISTORY_FIRST && id <= ID_QVX_HISTORY_EMPTY) ||
           (id >= ID_QVX_ZOOMLIST_FIRST && id <= ID_QVX_ZOOMLIST_LAST);
}

// One item met by WalkMenus. The path, such as "File > Open...", tells in a failure where the item
// stands; the label alone is compared with the table.
struct SMenuItem {
    QString path;
    int command;
    QString label;
};

// Every command item of the menu bar, each menu opened as a user opens it.
std::vector<SMenuItem> WalkMenus(QMenuBar* bar)
{
    std::vector<SMenuItem> items;
    // Held in a std::function so that the lambda can call itself for submenus. It captures itself
    // and the result list by reference, so it must not outlive this call.
    std::function<void(const QList<QAction*>&, const QString&)> walk = [&](const QList<QAction*>& actions,
                                                                         const QString& path) {
        for (QAction* action : actions) {
            // Hidden items are passed over, so a table command whose item is hidden counts as
            // missing in the test below.
            if (action->isSeparator() || !action->isVisible())
                continue;
            if (QMenu* menu = action->menu()) {
                // The signal must come before menu->actions() is read: menus that are filled or
                // updated on opening do so in its handlers.
                emit menu->aboutToShow();
                // The path grows by one level for each submenu: "Document > " becomes "Document >
                // Export > ", and the item "PDF..." is then recorded as "Document > Export >
                // PDF...".
                walk(menu->actions(), path + Label(action->text()) + QStringLiteral(" > "));
                continue;
            }
            // An action without data reads as command 0.
            const int id = action->data().toInt();
            if (!IsBuiltItem(id))
                items.push_back({path + Label(action->text()), id, Label(action->text())});
        }
    };
    walk(bar->actions(), QString());
    return items;
}

// Opens the top-level menu as a user does, so that its items take their states.
void OpenMenu(QMenuBar* bar, const QString& title)
{
    // Only the signal is sent and no menu appears on screen, so nothing has to be closed
    // afterwards. A title that matches no menu does nothing.
    for (QAction* action : bar->actions())
        if (Label(action->text()) == title && action->menu())
            emit action->menu()->aboutToShow();
}

// Answers the window of class T that the command opens by closing it.
template <class T>
CModalAnswers::Answer CloseWindowOf()
{
    // Two casts are needed: QDialog gives reject(), and the cast to T tells whether the right
    // window came. A window of another class is refused, and CModalAnswers then records it as
    // unexpected and closes it. The dynamic_cast also works for a class that does not declare
    // Q_OBJECT.
    return [](QWidget* window) {
        auto* dialog = qobject_cast<QDialog*>(window);
        if (!dialog || !dynamic_cast<T*>(window))
            return false;
        dialog->reject();
        return true;
    };
}

} // namespace

// The table is checked in both directions: each item walked must be in it with the same label and
// have a handler, and each command of the table must have been met in the walk. The tool bars and
// the shortcut keys are then held against the same handlers.
TEST_F(CAcceptanceTest, EveryMenuItemNamesItsOwnCommandAndIsAnswered)
{
    StartWithNewBook();
    std::set<int> seen;
    for (const SMenuItem& item : WalkMenus(Frame().menuBar())) {
        SCOPED_TRACE(item.path.toStdString());
        const auto expected = kEnglishLabels.find(item.command);
        // Stops the test here, because the next line reads through the iterator.
        ASSERT_NE(expected, kEnglishLabels.end()) << "command " << item.command << " has no known label";
        EXPECT_EQ(item.label, expected->second) << "command " << item.command;
        EXPECT_TRUE(Frame().HasCommandHandler(item.command)) << "command " << item.command << " reaches nothing";
        seen.insert(item.command);
    }
    // The explanation item shows only with the menu descriptions on.
    for (const auto& [command, label] : kEnglishLabels)
        if (command != ID_QVX_VIEW_DESCRIPTION) {
            // A new menu command therefore needs a line in kEnglishLabels, and one removed from
            // the menus must leave the table too.
            EXPECT_TRUE(seen.count(command)) << label.toStdString() << " is missing from the menus";
        }

    for (QToolBar* bar : {Frame().ToolBar(), Frame().AlignToolBar()})
        for (QAction* action : bar->actions()) {
            const int command = action->data().toInt();
            SCOPED_TRACE(command);
            EXPECT_TRUE(Frame().HasCommandHandler(command));
            EXPECT_FALSE(action->toolTip().isEmpty());
            // This placeholder is not empty, so the check above would let it pass.
            EXPECT_NE(action->toolTip(), QStringLiteral("No String"));
        }
    // Keys of the table run their commands from anywhere in the frame.
    for (const TQVXCommand& command : ProgramCommands())
        if (!CommandKeys(command.id).isEmpty()) {
            SCOPED_TRACE(command.name);
            // Stops the test on a missing action, which the next line would otherwise dereference.
            ASSERT_NE(Frame().Action(command.id), nullptr);
            // The whole lists are compared, so a second key for the same command counts as well,
            // and so does the order of the keys.
            EXPECT_EQ(Frame().Action(command.id)->shortcuts(), CommandKeys(command.id));
            EXPECT_TRUE(Frame().HasCommandHandler(command.id));
        }
}

TEST_F(CAcceptanceTest, ItemsThatOpenAWindowOpenTheOneTheyName)
{
    StartWithNewBook();
    // Each case pairs a menu path with the answer that accepts just one class of window. The name
    // between them is used only in the queue and in failure messages, so it need not match a
    // caption.
    const struct {
        QStringList path;
        const char* window;
        CModalAnswers::Answer answer;
    } cases[] = {
        {{"Document", "Save as page template..."}, "page template", CloseWindowOf<CDialogOutputPageTemplate>()},
        {{"Document", "Save as box..."}, "box", CloseWindowOf<CDialogOutputBox>()},
        {{"Document", "Export", "PDF..."}, "PDF file", CloseWindowOf<QFileDialog>()},
        {{"File", "Book information..."}, "book information", CloseWindowOf<CDialogProperty>()},
        {{"Tools", "Convert the book type..."}, "book conversion", CloseWindowOf<CDialogProjectConvert>()},
        {{"Tools", "Options..."}, "options", CloseWindowOf<CDialogOptionBase>()},
        {{"Help", "About QuentarisZuzav2..."}, "about", CloseWindowOf<CAboutDlg>()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.join(QStringLiteral(" > ")).toStdString());
        // Queued before the item is chosen, since the window may run its own event loop inside
        // ChooseMenuItem and has to be closed from there.
        m_answers.Expect(QString::fromLatin1(c.window), c.answer);
        ChooseMenuItem(c.path);
        // A window of the wrong class is refused and its answer goes back to the queue, so this
        // wait fails, and the texts in the message show what came instead.
        ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); }))
            << "no " << c.window << " window; met: " << m_answers.Texts().join(QStringLiteral(" | ")).toStdString();
        // Catches a window that came in addition to the expected one. The list is emptied after
        // each case so that one case's extra window is not reported again by the next.
        EXPECT_TRUE(m_answers.Unexpected().isEmpty()) << m_answers.Unexpected().join(QStringLiteral(" | ")).toStdString();
        m_answers.ClearUnexpected();
    }
}

TEST_F(CAcceptanceTest, ThePageWindowItemsArrangeThePageWindows)
{
    StartWithNewBook();
    QMdiArea* area = Frame().MdiArea();
    ASSERT_FALSE(area->subWindowList().isEmpty());
    // The starting mode is not assumed. From tabs, the first choice already gives separate windows
    // and the second is skipped; from separate windows, the first choice gives tabs and the second
    // leads back. Either way the test goes on with separate windows.
    const QMdiArea::ViewMode start = area->viewMode();
    ChooseMenuItem({"Window", "Page windows", "Tabbed page windows"});
    EXPECT_NE(area->viewMode(), start);
    if (area->viewMode() == QMdiArea::TabbedView)
        ChooseMenuItem({"Window", "Page windows", "Tabbed page windows"});
    // Tiling and cascading are checked by window geometry, which the tabbed view would set by
    // itself.
    ASSERT_EQ(area->viewMode(), QMdiArea::SubWindowView);

    // One window tiled fills the area, or takes its least size where the
    // area is smaller and the area scrolls to it: the main window keeps its
    // size (it grew past the screen); cascaded the window leaves room beside it.
    QMdiSubWindow* window = area->subWindowList().first();
    // Both sizes are taken before tiling, so a main window that grows with its page window is
    // noticed instead of being measured against its new size.
    const QSize frameSize = Frame().size();
    const QSize room = area->viewport()->size();
    ChooseMenuItem({"Window", "Page windows", "Tile"});
    EXPECT_EQ(Frame().size(), frameSize);
    // expandedTo takes the larger value in each direction: room of 500 x 300 and a least size of
    // 600 x 200 give 600 x 300.
    EXPECT_EQ(window->geometry(), QRect(QPoint(0, 0), room.expandedTo(window->minimumSize())));
    ChooseMenuItem({"Window", "Page windows", "Cascade"});
    EXPECT_NE(window->geometry(), area->viewport()->rect());
}

TEST_F(CAcceptanceTest, ThePaneLayoutItemsLockSaveRestoreAndResetThePanes)
{
    StartWithNewBook();
    QAction* lock = Frame().Action(ID_QVX_PALETTE_LOCK);
    const bool locked = lock->isChecked();
    ChooseMenuItem({"Window", "Lock the panes"});
    // The menu is opened again so that the item takes its new state before isChecked() is read.
    OpenMenu(Frame().menuBar(), QStringLiteral("Window"));
    EXPECT_NE(lock->isChecked(), locked);
    // Goes on with the panes unlocked whatever the first state was: if they began unlocked, the
    // first choice locked them and this one undoes it; if they began locked, the first choice was
    // enough.
    if (lock->isChecked())
        ChooseMenuItem({"Window", "Lock the panes"});

    QDockWidget* pane = nullptr;
    // The pane must be shown and docked to begin with, because the layout saved next has to hold
    // it docked for the later checks to mean anything.
    for (QDockWidget* dock : Frame().findChildren<QDockWidget*>())
        if (dynamic_cast<CDockablePaneWithThumb*>(dock) && !dock->isHidden() && !dock->isFloating()) {
            pane = dock;
            break;
        }
    ASSERT_NE(pane, nullptr);
    ChooseMenuItem({"Window", "Save the pane layout"});
    // Floated only after the save, so that restoring has a change to undo.
    pane->setFloating(true);
    ChooseMenuItem({"Window", "Restore the pane layout"});
    EXPECT_TRUE(WaitUntil([pane] { return !pane->isFloating(); })) << "the saved layout docked the pane";

    // The restore has docked the pane again. Without floating it once more, the last check would
    // pass even if the reset did nothing.
    pane->setFloating(true);
    ChooseMenuItem({"Window", "Reset the pane layout"});
    EXPECT_TRUE(WaitUntil([pane] { return !pane->isFloating(); })) << "the first layout docked the pane";
}
