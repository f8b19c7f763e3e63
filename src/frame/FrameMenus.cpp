#include "frame/FrameMenus.h"

#include "foundation/StringFunctions.h"
#include "frame/IFrameOptions.h"
#include "platform/TextFormat.h"

TFrameMenuSwitches ReadFrameMenuSwitches(const IFrameOptions& options, bool menuDescription)
{
    TFrameMenuSwitches switches;
    switches.jpegExport = options.GetSystemSettingInt(QStringLiteral("JPEG"), QStringLiteral("EXPORT")) == 1;
    switches.jpegReplace = options.GetSystemSettingInt(QStringLiteral("JPEG"), QStringLiteral("REPLACE")) == 1;
    switches.explanation = menuDescription;
    return switches;
}

QString EscapeMenuAmpersands(const QString& text)
{
    QString escaped = text;
    escaped.replace(u'&', QStringLiteral("&&"));
    return escaped;
}

std::vector<TFrameMenuItem> PageWindowMenuItems(const QStringList& pageNames, const std::vector<bool>& pageHasWindow)
{
    std::vector<TFrameMenuItem> items;
    for (int k = 0; k < pageNames.size(); ++k)
        if (size_t(k) < pageHasWindow.size() && pageHasWindow[size_t(k)])
            items.push_back({FRAMEMENU_PAGE_WINDOW_FIRST + k, pageNames[k], true});
    return items;
}

namespace {

QString ShortMenuPath(const QString& path, const ITextWidthMeasurer* measurer)
{
    QString text = path;
    AbbreviatePathText(text, measurer);
    return EscapeMenuAmpersands(text);
}

} // namespace

std::vector<TFrameMenuItem> FolderTabMenuItems(const QStringList& folders, const QString& format106,
                                               const ITextWidthMeasurer* measurer)
{
    std::vector<TFrameMenuItem> items;
    for (int k = 0; k < folders.size(); ++k)
        items.push_back({FRAMEMENU_FOLDER_TAB_FIRST + k, FormatText(format106, {ShortMenuPath(folders[k], measurer)}),
            false});
    return items;
}

std::vector<TFrameMenuItem> HistoryMenuItems(const QStringList& history, const QString& text1088,
                                             const ITextWidthMeasurer* measurer)
{
    std::vector<TFrameMenuItem> items;
    if (history.isEmpty() || history.first().isEmpty()) {
        items.push_back({FRAMEMENU_HISTORY_EMPTY, text1088, false});
        return items;
    }
    for (int k = 0; k < history.size() && k < 10; ++k)
        items.push_back({FRAMEMENU_HISTORY_FIRST + k, ShortMenuPath(history[k], measurer), true});
    return items;
}

std::vector<TFrameMenuItem> ZoomMenuItems(const QStringList& zoomTexts)
{
    std::vector<TFrameMenuItem> items;
    for (int k = 0; k < zoomTexts.size(); ++k)
        items.push_back({FRAMEMENU_ZOOM_FIRST + k, zoomTexts[k], true});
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
    std::vector<TFrameMenuEntry> exportMenu = {Cmd(33248)};
    if (switches.jpegExport)
        exportMenu.push_back(Sub(1040, {Cmd(33775), Cmd(33776)}));
    exportMenu.push_back(Sep());
    if (switches.jpegExport)
        exportMenu.push_back(Sub(1043, {Cmd(33777), Cmd(33778)}));
    exportMenu.push_back(Cmd(33740));

    std::vector<TFrameMenuEntry> replaceMenu = {Cmd(32808)};
    if (switches.jpegReplace)
        replaceMenu.push_back(Cmd(32811));
    replaceMenu.push_back(Sep());
    if (switches.jpegReplace)
        replaceMenu.push_back(Cmd(33244));

    std::vector<TFrameMenuEntry> tools = {Cmd(33671)};
    if (switches.explanation)
        tools.push_back(Cmd(33741));
    for (const TFrameMenuEntry& e : {Sep(), Cmd(32887), Cmd(137), Cmd(32831), Sep(), Cmd(33715), Cmd(33713),
             Cmd(33806), Sep(), Cmd(33597)})
        tools.push_back(e);

    return {
        Sub(1000, {Cmd(32793), Cmd(33652), Cmd(33709), Cmd(32794), Sep(), Cmd(32813), Cmd(33391), Sep(),
                      Cmd(33675), Cmd(33245), Cmd(33389), Sep(), Cmd(FRAMEMENU_HISTORY_PLACEHOLDER), Sep(),
                      Cmd(33329)}),
        Sub(1011, {Cmd(32819), Cmd(32820), Sep(), Cmd(32822), Cmd(32824), Cmd(32826), Cmd(32828), Sep(),
                      Cmd(32968), Cmd(33409)}),
        Sub(1019, {Cmd(32841), Cmd(32945), Cmd(33232), Cmd(33712), Cmd(33798),
                      Sub(1024, {Cmd(32845), Cmd(32846), Cmd(32848), Cmd(32850)}),
                      Sub(1025, {Cmd(FRAMEMENU_ZOOM_PLACEHOLDER)}), Sep(), Cmd(33242), Cmd(33243), Cmd(33470),
                      Sep(), Sub(1026, {Cmd(33733), Cmd(33734)}), Sub(1029, exportMenu), Sub(1030, replaceMenu)}),
        Sub(1050, tools),
        Sub(1061, {Sub(1062, {Cmd(33332), Cmd(57652), Cmd(57650), Cmd(33333), Cmd(FRAMEMENU_PAGE_PLACEHOLDER),
                                 Cmd(FRAMEMENU_PAGE_PLACEHOLDER_END)}),
                      Sep(), Cmd(32894), Cmd(33482), Cmd(32895), Cmd(32896), Cmd(32898), Cmd(33731), Cmd(33738),
                      Cmd(32897), Cmd(33494), Cmd(33790), Cmd(33803), Sep(), Cmd(33767), Cmd(32899), Sep(),
                      Cmd(33448), Cmd(33335), Cmd(33336), Cmd(33337)}),
        Sub(1083, {Cmd(57664), Sep(), Cmd(32901), Sep(), Cmd(32905), Cmd(32904)}),
    };
}

