#pragma once
// The menu items the frame builds each time a menu opens (page windows,
// folder tabs, recent books, zoom levels), the switches that take items out
// of menu 127, and the frame's caption. Plain code: the frame fills the
// opening QMenu from these lists.

#include "frame/IFrameOptions.h"
#include "ui/ProgramCommands.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

class ITextWidthMeasurer;

struct TFrameMenuItem {
    int id = 0;
    QString text;
    bool enabled = true;
};

// Menu 127's switches, taken once when the frame is made.
struct TFrameMenuSwitches {
    bool jpegExport = false;  // "JPEG" "EXPORT" is 1
    bool jpegReplace = false; // "JPEG" "REPLACE" is 1
    bool explanation = false; // "SHOW" "MENU_DESCRIPTION" reads as a number other than 0
};
TFrameMenuSwitches ReadFrameMenuSwitches(const IFrameMessages& options, bool menuDescription);

// "&" doubled so that a menu shows it.
QString EscapeMenuAmpersands(const QString& text);

// One item per page index k whose page has a window open (pageHasWindow[k]),
// the page name as text, id ID_QVX_PAGE_WINDOW_FIRST + k.
std::vector<TFrameMenuItem> PageWindowMenuItems(const QStringList& pageNames, const std::vector<bool>& pageHasWindow);

// The folder tabs' items, grayed (their update rule enables them): message
// 106 over the path shortened by the measurer with "&" doubled, id ID_QVX_FOLDER_TAB_FIRST + k.
std::vector<TFrameMenuItem> FolderTabMenuItems(const QStringList& folders, const QString& format106,
                                               const ITextWidthMeasurer* measurer);

// The recent books, id ID_QVX_HISTORY_FIRST + k, shortened with "&" doubled; without any
// (or with an empty first entry) one grayed item ID_QVX_HISTORY_EMPTY with message 1088.
std::vector<TFrameMenuItem> HistoryMenuItems(const QStringList& history, const QString& text1088,
                                             const ITextWidthMeasurer* measurer);

// The zoom list's texts, id ID_QVX_ZOOMLIST_FIRST + k.
std::vector<TFrameMenuItem> ZoomMenuItems(const QStringList& zoomTexts);

// "%s - %s" of message kMsgProgramName and the book's file title, or message kMsgUntitled
// without a book path.
QString FrameCaptionText(const QString& text100, const QString& bookPath, const QString& text108);

// The smallest size the frame may be given.
constexpr int FRAME_MIN_WIDTH = 840;
constexpr int FRAME_MIN_HEIGHT = 630;
// That size on a screen whose free area (less the window's own frame)
// leaves `room`: never larger than the room, so that on a small screen or at
// a large scale the whole window still fits. An empty room leaves it as it is.
QSize FrameMinimumSize(const QSize& room);

// Menu 127 as the frame builds it: a command, a separator (0) or a sub-menu
// (its title message and its entries). The switches leave out the JPEG
// sub-menus and items and the explanation-objects item; the placeholders
// (ID_QVX_FILE_RECENT recent books, ID_QVX_ZOOM_LIST zoom, ID_QVX_WINDOW_LIST and ID_QVX_WINDOW_MINIMIZE page windows)
// stand where the built items go.
struct TFrameMenuEntry {
    int command = 0;      // 0 with a title of 0: a separator
    int titleMessage = 0; // a sub-menu when not 0
    std::vector<TFrameMenuEntry> entries;
};
constexpr int FRAMEMENU_HISTORY_PLACEHOLDER = ID_QVX_FILE_RECENT;
constexpr int FRAMEMENU_ZOOM_PLACEHOLDER = ID_QVX_ZOOM_LIST;
constexpr int FRAMEMENU_PAGE_PLACEHOLDER = ID_QVX_WINDOW_LIST;
constexpr int FRAMEMENU_PAGE_PLACEHOLDER_END = ID_QVX_WINDOW_MINIMIZE;
// Where the Window menu's folder-tab items start.
constexpr int FRAMEMENU_FOLDER_TAB_POSITION = 15;
// The top-level menus in bar order.
std::vector<TFrameMenuEntry> FrameMenuLayout(const TFrameMenuSwitches& switches);

