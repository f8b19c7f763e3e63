/*
 * Turns settings, page names, paths and zoom texts into plain lists and strings, from which the
 * frame fills its menus and title bar. The fixed menu tree is built from the switches read
 * beforehand, with placeholder commands where items made at opening time belong. Those items come
 * from separate functions that number them by adding the list index to a base command, so the
 * index can be got back from the command number. Nothing is kept between calls, so each result
 * depends on the arguments, the settings and the measurer passed in.
 */
#include "frame/FrameMenus.h"

#include "foundation/ProgramMessages.h"
#include "foundation/StringFunctions.h"
#include "frame/IFrameMessages.h"
#include "platform/TextFormat.h"
#include "ui/ProgramCommands.h"

TFrameMenuSwitches ReadFrameMenuSwitches(const IFrameMessages& options, bool menuDescription)
{
    TFrameMenuSwitches switches;
    // Just the value 1 turns a JPEG switch on; 0, 2 or any other number leaves its items out.
    switches.jpegExport = options.GetSystemSettingInt(QStringLiteral("JPEG"), QStringLiteral("EXPORT")) == 1;
    switches.jpegReplace = options.GetSystemSettingInt(QStringLiteral("JPEG"), QStringLiteral("REPLACE")) == 1;
    switches.explanation = menuDescription;
    return switches;
}

// Apply this once, to raw text: "R&D" becomes "R&&D", but a second pass would make it "R&&&&D" and
// the menu would show two ampersands.
QString EscapeMenuAmpersands(const QString& text)
{
    QString escaped = text;
    escaped.replace(u'&', QStringLiteral("&&"));
    return escaped;
}

std::vector<TFrameMenuItem> PageWindowMenuItems(const QStringList& pageNames, const std::vector<bool>& pageHasWindow)
{
    std::vector<TFrameMenuItem> items;
    // The id follows the page index, not the place in the menu: with windows on pages 0 and 3 the
    // ids end in +0 and +3. Pages beyond the end of a shorter pageHasWindow count as having no
    // window.
    for (int k = 0; k < pageNames.size(); ++k)
        if (size_t(k) < pageHasWindow.size() && pageHasWindow[size_t(k)])
            items.push_back({ID_QVX_PAGE_WINDOW_FIRST + k, pageNames[k], true});
    return items;
}

namespace {

QString ShortMenuPath(const QString& path, const ITextWidthMeasurer* measurer)
{
    QString text = path;
    // Shortening comes before doubling, so the measurer sees the path as it will be shown and a
    // cut can't split a doubled "&".
    AbbreviatePathText(text, measurer);
    return EscapeMenuAmpersands(text);
}

} // namespace

std::vector<TFrameMenuItem> FolderTabMenuItems(const QStringList& folders, const QString& format106,
                                               const ITextWidthMeasurer* measurer)
{
    std::vector<TFrameMenuItem> items;
    // The path is escaped before it goes into format106, so any "&" in the message itself stays as
    // it is.
    for (int k = 0; k < folders.size(); ++k)
        items.push_back({ID_QVX_FOLDER_TAB_FIRST + k, FormatText(format106, {ShortMenuPath(folders[k], measurer)}),
            false});
    return items;
}

std::vector<TFrameMenuItem> HistoryMenuItems(const QStringList& history, const QString& text1088,
                                             const ITextWidthMeasurer* measurer)
{
    std::vector<TFrameMenuItem> items;
    // The isEmpty test must come first, because first() may not be called on an empty list. Only
    // the first entry is checked; an empty one further down still gets an item.
    if (history.isEmpty() || history.first().isEmpty()) {
        items.push_back({ID_QVX_HISTORY_EMPTY, text1088, false});
        return items;
    }
    // At most ten entries are used, in the order given, so the ids stay within
    // ID_QVX_HISTORY_FIRST to +9.
    for (int k = 0; k < history.size() && k < 10; ++k)
        items.push_back({ID_QVX_HISTORY_FIRST + k, ShortMenuPath(history[k], measurer), true});
    return items;
}

std::vector<TFrameMenuItem> ZoomMenuItems(const QStringList& zoomTexts)
{
    std::vector<TFrameMenuItem> items;
    for (int k = 0; k < zoomTexts.size(); ++k)
        items.push_back({ID_QVX_ZOOMLIST_FIRST + k, zoomTexts[k], true});
    return items;
}

QString FrameCaptionText(const QString& text100, const QString& bookPath, const QString& text108)
{
    const QString title = bookPath.isEmpty() ? text108 : GetFileTitleFromPath(bookPath);
    return FormatText(QStringLiteral("%s - %s"), {text100, title});
}

namespace {

TFrameMenuEntry Cmd(int command)
{
    TFrameMenuEntry e;
    e.command = command;
    return e;
}

// A default entry has command 0 and title 0, which is what marks a separator; Cmd and Sub
// therefore need numbers other than 0.
TFrameMenuEntry Sep()
{
    return {};
}

TFrameMenuEntry Sub(int title, std::vector<TFrameMenuEntry> entries)
{
    TFrameMenuEntry e;
    e.titleMessage = title;
    e.entries = std::move(entries);
    return e;
}

} // namespace

std::vector<TFrameMenuEntry> FrameMenuLayout(const TFrameMenuSwitches& switches)
{
    // With jpegExport the menu has five entries: page data, JPEG page, separator, JPEG all pages,
    // PDF. Without it three remain: page data, separator, PDF.
    std::vector<TFrameMenuEntry> exportMenu = {Cmd(ID_QVX_OUTPUT_PAGE_DATA)};
    if (switches.jpegExport)
        exportMenu.push_back(Sub(kMsgMenuJpegPage, {Cmd(ID_QVX_OUTPUT_JPEG_HIGH), Cmd(ID_QVX_OUTPUT_JPEG_LOW)}));
    exportMenu.push_back(Sep());
    if (switches.jpegExport)
        exportMenu.push_back(
            Sub(kMsgMenuJpegAllPages, {Cmd(ID_QVX_OUTPUT_ALL_JPEG_HIGH), Cmd(ID_QVX_OUTPUT_ALL_JPEG_LOW)}));
    exportMenu.push_back(Cmd(ID_QVX_OUTPUT_PDF));

    std::vector<TFrameMenuEntry> replaceMenu = {Cmd(ID_QVX_REPLACE_PAGE_DATA)};
    if (switches.jpegReplace)
        replaceMenu.push_back(Cmd(ID_QVX_REPLACE_JPEG));
    replaceMenu.push_back(Sep());
    if (switches.jpegReplace)
        replaceMenu.push_back(Cmd(ID_QVX_REPLACE_ALL_JPEG));

    std::vector<TFrameMenuEntry> tools = {Cmd(ID_QVX_VIEW_BLEED)};
    // The description item has to be added before the loop below, so that it stands beside the
    // bleed item, ahead of the first separator.
    if (switches.explanation)
        tools.push_back(Cmd(ID_QVX_VIEW_DESCRIPTION));
    for (const TFrameMenuEntry& e : {Sep(), Cmd(ID_QVX_PREVIEW), Cmd(ID_QVX_ORDER_PDF), Cmd(ID_QVX_BOOK_CONVERT), Sep(),
             Cmd(ID_QVX_SWITCH_TO_ORGANIZER), Cmd(ID_QVX_SWITCH_TO_AUTO_LAYOUT), Cmd(ID_QVX_IMAGE_LINK_LIST), Sep(),
             Cmd(ID_QVX_OPTIONS)})
        tools.push_back(e);

    // Order matters here beyond looks: counted from 0, entry 15 of the Window menu is
    // ID_QVX_NEW_FOLDER_TAB, the place FRAMEMENU_FOLDER_TAB_POSITION names. Adding or removing an
    // entry above it means changing that constant too.
    return {
        Sub(kMsgMenuFile, {Cmd(ID_QVX_FILE_NEW), Cmd(ID_QVX_FILE_NEW_FOR_ORGANIZER), Cmd(ID_QVX_AUTO_LAYOUT),
                           Cmd(ID_QVX_FILE_OPEN), Sep(), Cmd(ID_QVX_FILE_SAVE), Cmd(ID_QVX_FILE_SAVE_AS), Sep(),
                           Cmd(ID_QVX_FILE_SAVE_TEMPLATE), Cmd(ID_QVX_FILE_CLOSE), Cmd(ID_QVX_FILE_PROPERTIES), Sep(),
                           Cmd(FRAMEMENU_HISTORY_PLACEHOLDER), Sep(), Cmd(ID_QVX_APP_EXIT)}),
        Sub(kMsgMenuEdit, {Cmd(ID_QVX_EDIT_UNDO), Cmd(ID_QVX_EDIT_REDO), Sep(), Cmd(ID_QVX_EDIT_COPY),
                           Cmd(ID_QVX_EDIT_CUT), Cmd(ID_QVX_EDIT_PASTE), Cmd(ID_QVX_EDIT_PASTE_EFFECTS), Sep(),
                           Cmd(ID_QVX_EDIT_DELETE), Cmd(ID_QVX_EDIT_SELECT_ALL)}),
        Sub(kMsgMenuDocument,
            {Cmd(ID_QVX_VIEW_RULER), Cmd(ID_QVX_VIEW_GUIDELINES), Cmd(ID_QVX_VIEW_SNAP_GUIDELINES),
             Cmd(ID_QVX_VIEW_SMARTGUIDE), Cmd(ID_QVX_SAVE_PAGE_TEMPLATE),
             Sub(kMsgMenuRulerUnit,
                 {Cmd(ID_QVX_RULER_INCH), Cmd(ID_QVX_RULER_MM), Cmd(ID_QVX_RULER_PIXEL), Cmd(ID_QVX_RULER_PERCENT)}),
             Sub(kMsgMenuZoom, {Cmd(FRAMEMENU_ZOOM_PLACEHOLDER)}), Sep(), Cmd(ID_QVX_OUTPUT_BOX),
             Cmd(ID_QVX_OUTPUT_GUIDELINES), Cmd(ID_QVX_AUTO_ADJUST), Sep(),
             Sub(kMsgMenuTurnTextsPictures, {Cmd(ID_QVX_RASTERIZE_PAGE), Cmd(ID_QVX_RASTERIZE_ALL_PAGES)}),
             Sub(kMsgMenuExport, exportMenu), Sub(kMsgMenuReplace, replaceMenu)}),
        Sub(kMsgMenuTools, tools),
        Sub(kMsgMenuWindow,
            {Sub(kMsgMenuPageWindows,
                 {Cmd(ID_QVX_WINDOW_TABS), Cmd(ID_QVX_WINDOW_TILE), Cmd(ID_QVX_WINDOW_CASCADE),
                  Cmd(ID_QVX_WINDOW_CLOSE_ALL), Cmd(FRAMEMENU_PAGE_PLACEHOLDER), Cmd(FRAMEMENU_PAGE_PLACEHOLDER_END)}),
             Sep(),
             Cmd(ID_QVX_VIEW_TOOLBAR),
             Cmd(ID_QVX_VIEW_ALIGN_TOOLBAR),
             Cmd(ID_QVX_PANE_PAGE),
             Cmd(ID_QVX_PANE_BOX),
             Cmd(ID_QVX_PANE_STENCIL),
             Cmd(ID_QVX_PANE_MOUNT),
             Cmd(ID_QVX_PANE_ILLUST),
             Cmd(ID_QVX_PANE_SLOPY),
             Cmd(ID_QVX_PANE_ORGANIZER),
             Cmd(ID_QVX_PANE_GUIDE_LINE),
             Cmd(ID_QVX_PANE_PAGE_TEMPLATE),
             Sep(),
             Cmd(ID_QVX_VIEW_FOLDER_TABS),
             Cmd(ID_QVX_NEW_FOLDER_TAB),
             Sep(),
             Cmd(ID_QVX_PALETTE_LOCK),
             Cmd(ID_QVX_PALETTE_SAVE),
             Cmd(ID_QVX_PALETTE_RESTORE),
             Cmd(ID_QVX_PALETTE_RESET)}),
        Sub(kMsgMenuHelp, {Cmd(ID_QVX_APP_ABOUT), Sep(), Cmd(ID_QVX_CHECK_UPDATE), Sep(), Cmd(ID_QVX_ONLINE_HELP),
                           Cmd(ID_QVX_GLOBAL_SITE)}),
    };
}

QSize FrameMinimumSize(const QSize& room)
{
    const QSize least(FRAME_MIN_WIDTH, FRAME_MIN_HEIGHT);
    // One side of 0 or less is enough to return the full 840 x 630; bounding to such a room would
    // give an empty or negative size.
    if (room.width() <= 0 || room.height() <= 0)
        return least;
    // Width and height are limited separately: a room of 800 x 1000 gives 800 x 630.
    return least.boundedTo(room);
}
