// Plain rules of the frame's menus, keys, palettes, options, update check and
// service links.
#include "dialogs/TQVXOptionResult.h"
#include "ui/ProgramCommands.h"
#include "frame/FolderTabs.h"
#include "frame/FrameKeys.h"
#include "frame/FrameMenus.h"
#include "frame/OptionApply.h"
#include "frame/PalettePositions.h"
#include "frame/UpdateCheck.h"
#include "frame/WebLinks.h"
#include "panes/BoxChoice.h"
#include "platform/Registry.h"
#include "support/FakeFrameKeyTarget.h"
#include "support/FakeFrameOptions.h"
#include "support/FakeFrameUpdate.h"
#include "support/FakeTextWidthMeasurer.h"
#include "support/TestWait.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The ids come back in item order, so one comparison with an expected list checks the number of
// items, their order and their ids together.
std::vector<int> Ids(const std::vector<TFrameMenuItem>& items)
{
    std::vector<int> ids;
    for (const TFrameMenuItem& item : items)
        ids.push_back(item.id);
    return ids;
}

// Depth-first search: an entry's own title is tried before its sub-entries. The result points into
// the vector passed in, so the layout has to stay alive in a local variable while the entry is
// used. Null means that no level has the title, which is how the tests check that a sub-menu was
// left out.
const TFrameMenuEntry* FindSub(const std::vector<TFrameMenuEntry>& entries, int title)
{
    for (const TFrameMenuEntry& e : entries) {
        if (e.titleMessage == title)
            return &e;
        if (const TFrameMenuEntry* inner = FindSub(e.entries, title))
            return inner;
    }
    return nullptr;
}

// Commands of a menu's entries, 0 for a separator, -title for a sub-menu.
std::vector<int> Shape(const TFrameMenuEntry& menu)
{
    std::vector<int> shape;
    // Only this one level is listed. A sub-menu 1040 shows up as -1040 whatever it holds, and its
    // contents need their own FindSub and Shape. A title takes precedence over the command, so
    // command is read only where the title is 0.
    for (const TFrameMenuEntry& e : menu.entries)
        shape.push_back(e.titleMessage ? -e.titleMessage : e.command);
    return shape;
}

} // namespace

TEST(FrameMenus, PageWindowListHoldsThePagesWithAWindowInPageOrder)
{
    // The flags run parallel to the names: pages 0 and 3 have a window. The command id is the
    // first id plus the page index, not the position in the menu, so P3 is the second item yet has
    // the first id plus 3.
    const auto items = PageWindowMenuItems({"Cover", "P1", "P2", "P3"}, {true, false, false, true});
    EXPECT_EQ(Ids(items), (std::vector<int>{ID_QVX_PAGE_WINDOW_FIRST, ID_QVX_PAGE_WINDOW_FIRST + 3}));
    EXPECT_EQ(items[1].text, QStringLiteral("P3"));
    // Without a book only the sub-menu's fixed items stay.
    EXPECT_TRUE(PageWindowMenuItems({}, {}).empty());
    const std::vector<TFrameMenuEntry> layout = FrameMenuLayout({});
    const TFrameMenuEntry* windows = FindSub(layout, 1062);
    ASSERT_NE(windows, nullptr);
    EXPECT_EQ(Shape(*windows), (std::vector<int>{ID_QVX_WINDOW_TABS, ID_QVX_WINDOW_TILE, ID_QVX_WINDOW_CASCADE,
                                                 ID_QVX_WINDOW_CLOSE_ALL, ID_QVX_WINDOW_LIST, ID_QVX_WINDOW_MINIMIZE}));
}

TEST(FrameMenus, LayoutPutsPlaceholdersWhereTheBuildersExpectThem)
{
    // All three switches are on here, so the indexes checked below belong to the fullest layout.
    // With a switch off its entry disappears, and the entries after it in the same menu move up.
    TFrameMenuSwitches on;
    on.jpegExport = on.jpegReplace = on.explanation = true;
    const std::vector<TFrameMenuEntry> layout = FrameMenuLayout(on);
    ASSERT_EQ(layout.size(), 6u);
    // Menus and entries are addressed by position, counted from 0. An entry added or removed ahead
    // of a checked one shifts its index, and a builder that fills a placeholder by position has to
    // follow.
    EXPECT_EQ(Shape(layout[0])[12], FRAMEMENU_HISTORY_PLACEHOLDER);
    const std::vector<int> window = Shape(layout[4]);
    EXPECT_EQ(window[0], -1062);
    EXPECT_EQ(window[2], ID_QVX_VIEW_TOOLBAR);
    // The constant is the index of the new-folder-tab command itself, and the entry just before it
    // is the folder tabs' view command. A change to the window menu above that point needs the
    // constant changed with it.
    EXPECT_EQ(window[FRAMEMENU_FOLDER_TAB_POSITION - 1], ID_QVX_VIEW_FOLDER_TABS);
    EXPECT_EQ(window[FRAMEMENU_FOLDER_TAB_POSITION], ID_QVX_NEW_FOLDER_TAB);
    const std::vector<int> document = Shape(layout[2]);
    EXPECT_EQ(document[0], ID_QVX_VIEW_RULER);
    EXPECT_EQ(document[6], -1025);
    // The zoom sub-menu holds nothing but its placeholder, so its real items have to come from a
    // separate list such as the one ZoomMenuItems returns.
    EXPECT_EQ(Shape(*FindSub(layout, 1025)), (std::vector<int>{FRAMEMENU_ZOOM_PLACEHOLDER}));
    EXPECT_EQ(Shape(layout[3])[1], ID_QVX_VIEW_DESCRIPTION);
    EXPECT_EQ(Shape(*FindSub(layout, 1029)),
              (std::vector<int>{ID_QVX_OUTPUT_PAGE_DATA, -1040, 0, -1043, ID_QVX_OUTPUT_PDF}));
    EXPECT_EQ(Shape(*FindSub(layout, 1030)),
              (std::vector<int>{ID_QVX_REPLACE_PAGE_DATA, ID_QVX_REPLACE_JPEG, 0, ID_QVX_REPLACE_ALL_JPEG}));
}

TEST(FrameMenus, SwitchesTakeOutTheJpegEntriesAndTheExplanationItem)
{
    // Default-made switches are all off. The JPEG entries go but the separators stay: the output
    // menu shrinks from five entries to three, and the replace menu ends with its separator.
    const std::vector<TFrameMenuEntry> layout = FrameMenuLayout({});
    EXPECT_EQ(Shape(*FindSub(layout, 1029)), (std::vector<int>{ID_QVX_OUTPUT_PAGE_DATA, 0, ID_QVX_OUTPUT_PDF}));
    EXPECT_EQ(Shape(*FindSub(layout, 1030)), (std::vector<int>{ID_QVX_REPLACE_PAGE_DATA, 0}));
    EXPECT_EQ(FindSub(layout, 1040), nullptr);
    EXPECT_EQ(FindSub(layout, 1043), nullptr);
    // The whole menu is searched instead of looking at index 1, because another entry takes that
    // index once the explanation item is gone.
    const std::vector<int> tools = Shape(layout[3]);
    EXPECT_EQ(std::count(tools.begin(), tools.end(), ID_QVX_VIEW_DESCRIPTION), 0);

    // The switches as the frame reads them.
    CFakeFrameOptions options;
    // The two values show how a setting is read: 1 switches an entry on, while 2 does not, so a
    // plain test for nonzero would be wrong for the replace entry.
    options.m_settings[{QStringLiteral("JPEG"), QStringLiteral("EXPORT")}] = 1;
    options.m_settings[{QStringLiteral("JPEG"), QStringLiteral("REPLACE")}] = 2;
    const TFrameMenuSwitches read = ReadFrameMenuSwitches(options, true);
    EXPECT_TRUE(read.jpegExport);
    EXPECT_FALSE(read.jpegReplace);
    EXPECT_TRUE(read.explanation);
}

TEST(FrameMenus, FolderTabsAreShortenedEscapedAndGrayed)
{
    CFakeTextWidthMeasurer measurer(10); // 600 pixels are 60 characters
    // The path has 11 + 80 + 11 = 102 characters, well past the 60 that fit, so it has to be cut
    // in the middle. Its "&" sits in the last 11 characters and therefore survives in the tail.
    const QString longPath = QStringLiteral("/home/user/") + QString(80, u'a') + QStringLiteral("/b&c/photos");
    const auto items = FolderTabMenuItems({QStringLiteral("/p&q"), longPath}, QStringLiteral("Images %s"), &measurer);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(Ids(items), (std::vector<int>{ID_QVX_FOLDER_TAB_FIRST, ID_QVX_FOLDER_TAB_FIRST + 1}));
    // A single "&" in a Qt menu text marks the next letter as the shortcut and is not drawn, so a
    // folder name needs it doubled to appear as it is.
    EXPECT_EQ(items[0].text, QStringLiteral("Images /p&&q"));
    EXPECT_FALSE(items[0].enabled);
    EXPECT_FALSE(items[1].enabled);
    EXPECT_TRUE(items[1].text.contains(QStringLiteral("...")));
    EXPECT_TRUE(items[1].text.startsWith(QStringLiteral("Images /home/user/aaaa")));
    EXPECT_TRUE(items[1].text.endsWith(QStringLiteral("b&&c/photos")));
    // The width limit applies to the path without the "Images " prefix: 7 + 30 + 3 + 30 + 1 gives
    // 71 characters against the path's 102. Doubling the "&" before measuring would count one
    // character too many and move the cut.
    EXPECT_LT(items[1].text.size(), longPath.size());
    // Head and tail of 300 pixels around "...", the "&" doubled afterwards.
    EXPECT_EQ(items[1].text.size(), QStringLiteral("Images ").size() + 30 + 3 + 30 + 1);
}

TEST(FrameMenus, HistoryListsTheBooksOrOneGrayedItem)
{
    // At one pixel a character these short paths are far from any shortening, so only the
    // numbering and the doubled "&" are at work.
    CFakeTextWidthMeasurer measurer(1);
    const auto books = HistoryMenuItems({"/b/one.qvx", "/b/A&B.qvx"}, QStringLiteral("none"), &measurer);
    EXPECT_EQ(Ids(books), (std::vector<int>{ID_QVX_HISTORY_FIRST, ID_QVX_HISTORY_FIRST + 1}));
    EXPECT_EQ(books[1].text, QStringLiteral("/b/A&&B.qvx"));
    EXPECT_TRUE(books[0].enabled);
    // Two lists count as empty: one without entries, and one whose first entry is empty. The
    // second stays a single grayed item even though a real path follows, so the first entry alone
    // decides.
    for (const QStringList& empty : {QStringList(), QStringList{QString(), QStringLiteral("/b/x.qvx")}}) {
        const auto items = HistoryMenuItems(empty, QStringLiteral("No recent book"), &measurer);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].id, ID_QVX_HISTORY_EMPTY);
        EXPECT_EQ(items[0].text, QStringLiteral("No recent book"));
        EXPECT_FALSE(items[0].enabled);
    }
    const auto zoom = ZoomMenuItems({"Fit", "50%", "100%"});
    EXPECT_EQ(Ids(zoom),
              (std::vector<int>{ID_QVX_ZOOMLIST_FIRST, ID_QVX_ZOOMLIST_FIRST + 1, ID_QVX_ZOOMLIST_FIRST + 2}));
    EXPECT_EQ(zoom[2].text, QStringLiteral("100%"));
}

TEST(FrameMenus, CaptionNamesTheBookFileOrTheUntitledText)
{
    // The folder and the extension are dropped, and the space inside the file name is kept. An
    // empty path, as a book without a file has, selects the untitled text.
    EXPECT_EQ(FrameCaptionText("Editor", "/books/Summer 2026.qvxp", "Untitled"),
              QStringLiteral("Editor - Summer 2026"));
    EXPECT_EQ(FrameCaptionText("Editor", QString(), "Untitled"), QStringLiteral("Editor - Untitled"));
}

// ----- Keys --------------------------------------------------------------------

namespace {

// The flags come in the order ctrl, shift, alt. Key(key, false, true) is therefore a key with
// Shift alone, and Key(key, true, false, true) one with Ctrl and Alt.
TFrameKeyInput Key(int key, bool ctrl = false, bool shift = false, bool alt = false)
{
    TFrameKeyInput in;
    in.key = key;
    in.ctrl = ctrl;
    in.shift = shift;
    in.alt = alt;
    return in;
}

} // namespace

TEST(FrameKeys, ZoomKeysStepWithinTheirBoundsAndGoBack)
{
    struct Case {
        TFrameKeyInput key;
        double before;
        double after;
    };
    // Plus and minus are tried just inside and exactly on the bounds 4.0 and 0.2, where a further
    // step must change nothing. On a US keyboard plus shares its key with "=", and Shift+0 arrives
    // as Key_ParenRight, which is why those key codes appear beside the obvious ones.
    const Case cases[] = {
        {Key(Qt::Key_Plus, true), 3.9, 4.0},
        {Key(Qt::Key_Plus, true), 4.0, 4.0},
        {Key(Qt::Key_Equal, true), 1.0, 1.2},
        {Key(Qt::Key_Minus, true), 0.3, 0.2},
        {Key(Qt::Key_Minus, true), 0.2, 0.2},
        {Key(Qt::Key_0, true, false, true), 2.5, 1.0},
        {Key(Qt::Key_Insert, true), 2.5, 0.5}, // the previous zoom
        {Key(Qt::Key_ParenRight, true, true), 2.5, 0.5},
    };
    for (const Case& c : cases) {
        // Each case gets new fakes, so a zoom or a previous zoom left by one key cannot influence
        // the next.
        CFakeFrameKeyPageWindow page;
        CFakeFrameKeyTools tools;
        page.m_zoom = c.before;
        // A zoom key is acted on and still passed on; the result tells the caller whether to
        // forward the key, not whether it did something.
        EXPECT_EQ(FrameKeyDown(c.key, page, tools), EFrameKeyResult::PassOn);
        // The steps are binary fractions, so 0.3 less 0.1 is not exactly 0.2 and an exact
        // comparison could fail.
        EXPECT_NEAR(page.m_zoom, c.after, 1e-9) << c.key.key << " at " << c.before;
    }
    // Without a page window nothing is asked of it.
    CFakeFrameKeyPageWindow none;
    none.m_open = false;
    CFakeFrameKeyTools tools;
    // One key from each group that would reach the page window: zoom, close, grouping and stacking
    // order. With the window marked as not open, the call list has to stay empty for all of them.
    for (int key : {int(Qt::Key_Plus), int(Qt::Key_W), int(Qt::Key_G), int(Qt::Key_BracketRight)})
        FrameKeyDown(Key(key, true), none, tools);
    EXPECT_TRUE(none.m_calls.isEmpty());
}

TEST(FrameKeys, SpaceGivesATemporaryHandOutsideTheTextTool)
{
    CFakeFrameKeyPageWindow page;
    CFakeFrameKeyTools tools;
    tools.m_mode = 0; // select
    FrameKeyDown(Key(Qt::Key_Space), page, tools);
    EXPECT_EQ(tools.m_mode, QVXTOOL_HAND);
    // A held key repeats its press. If a repeat saved the current mode again, the hand would
    // replace the saved 0 and releasing the key would leave the user with the hand.
    FrameKeyDown(Key(Qt::Key_Space), page, tools); // held: repeats change nothing
    EXPECT_EQ(tools.m_saved, 0);
    FrameSpaceUp(tools);
    EXPECT_EQ(tools.m_mode, 0);

    // In the text tool a space is something to type, so the press must not switch tools. The
    // release follows a press that switched nothing, so it must not restore a mode saved earlier
    // either.
    tools.m_mode = QVXTOOL_TEXT;
    FrameKeyDown(Key(Qt::Key_Space), page, tools);
    EXPECT_EQ(tools.m_mode, QVXTOOL_TEXT);
    FrameSpaceUp(tools);
    EXPECT_EQ(tools.m_mode, QVXTOOL_TEXT);

    // With the focus in a combo the key belongs to the combo: KeepForCombo reports this to the
    // caller, and the tool mode stays at 0.
    tools.m_comboFocused = true;
    tools.m_mode = 0;
    EXPECT_EQ(FrameKeyDown(Key(Qt::Key_Space), page, tools), EFrameKeyResult::KeepForCombo);
    EXPECT_EQ(tools.m_mode, 0);
}

TEST(FrameKeys, ToolLettersGoToAFocusedComboInstead)
{
    CFakeFrameKeyPageWindow page;
    CFakeFrameKeyTools tools;
    tools.m_mode = 8;
    // The letters are sent with Shift and without Ctrl. The same letter with Ctrl is another
    // command: Ctrl+W closes the page window in the edit key cases.
    EXPECT_EQ(FrameKeyDown(Key(Qt::Key_A, false, true), page, tools), EFrameKeyResult::PassOn);
    EXPECT_EQ(tools.m_calls, QStringList{"select"});
    FrameKeyDown(Key(Qt::Key_H, false, true), page, tools);
    EXPECT_EQ(tools.m_calls, (QStringList{"select", "hand"}));

    tools.m_comboFocused = true;
    // The fake adds every call to one list, so the two earlier calls are cleared before checking
    // that the five letters cause none.
    tools.m_calls.clear();
    for (int key : {int(Qt::Key_A), int(Qt::Key_H), int(Qt::Key_T), int(Qt::Key_M), int(Qt::Key_W)})
        EXPECT_EQ(FrameKeyDown(Key(key, false, true), page, tools), EFrameKeyResult::KeepForCombo) << key;
    EXPECT_TRUE(tools.m_calls.isEmpty());
}

TEST(FrameKeys, EditKeysReachThePageWindow)
{
    struct Case {
        TFrameKeyInput key;
        const char* call;
    };
    // Shift changes the key code of a bracket to a brace, while G keeps its code and only the
    // shift flag tells group from ungroup. Plus with Shift alone scales, whereas plus with Ctrl
    // zooms, so the modifiers have to be tested before the key is acted on.
    const Case cases[] = {
        {Key(Qt::Key_BracketRight, true), "zorder0"},
        {Key(Qt::Key_BraceRight, true, true), "zorder2"},
        {Key(Qt::Key_BracketLeft, true), "zorder1"},
        {Key(Qt::Key_BraceLeft, true, true), "zorder3"},
        {Key(Qt::Key_G, true), "group"},
        {Key(Qt::Key_G, true, true), "ungroup"},
        {Key(Qt::Key_Plus, false, true), "scale+"},
        {Key(Qt::Key_Underscore, false, true), "scale-"},
        {Key(Qt::Key_W, true), "close"},
    };
    for (const Case& c : cases) {
        CFakeFrameKeyPageWindow page;
        CFakeFrameKeyTools tools;
        FrameKeyDown(c.key, page, tools);
        // The entire call list is compared, so a key that triggers the right command and a second
        // one fails as well.
        EXPECT_EQ(page.m_calls, QStringList{QString::fromLatin1(c.call)}) << c.call;
    }
    // Both conditions are needed: the first argument must be true and the tool must be one of the
    // two zoom tools.
    EXPECT_TRUE(FrameAltChangesCursor(true, QVXTOOL_ZOOM));
    EXPECT_TRUE(FrameAltChangesCursor(true, QVXTOOL_ZOOMOUT));
    EXPECT_FALSE(FrameAltChangesCursor(false, QVXTOOL_ZOOM));
    EXPECT_FALSE(FrameAltChangesCursor(true, 0));
}

// ----- Palettes ------------------------------------------------------------------

TEST(PalettePositions, VisibilityReadersDifferForAPaneWithoutStoredState)
{
    // The registry is a new file in a temporary folder, so nothing is stored at first and the
    // first two checks see the defaults: visible for the workspace reader, hidden for the palette
    // reader.
    QTemporaryDir dir;
    CRegistry registry(dir.filePath(QStringLiteral("registry.ini")));
    EXPECT_TRUE(IsWorkspacePaneVisible(registry, 1300));
    EXPECT_FALSE(IsPalettePaneVisible(registry, 1300));
    // Each reader's key now gets the opposite of its default. Both answers have to turn round,
    // which shows that each reader takes its own section and ignores the other's value.
    registry.SetInt(QStringLiteral("Workspace\\BasePane-1300"), QStringLiteral("IsVisible"), 0);
    registry.SetInt(QStringLiteral("PalettePosition\\BasePane-1300"), QStringLiteral("IsVisible"), 1);
    EXPECT_FALSE(IsWorkspacePaneVisible(registry, 1300));
    EXPECT_TRUE(IsPalettePaneVisible(registry, 1300));
    // "WorkSpace" and "Workspace" are one key.
    registry.SetInt(QStringLiteral("WorkSpace\\BasePane-1200"), QStringLiteral("IsVisible"), 0);
    EXPECT_FALSE(IsWorkspacePaneVisible(registry, 1200));
}

TEST(PalettePositions, FoldersMoveToThePanesTheSavedArrangementShows)
{
    // The empty braces set every pane to hidden; without them the array's elements would be
    // indeterminate.
    std::array<bool, FOLDER_PANE_COUNT> oneVisible{};
    oneVisible[4] = true;
    // Three folders meet one visible pane. Pane 4 takes the first folder and becomes the group's
    // first pane, then the hidden panes are used from the lowest index up: 0 for the second folder
    // and 1 for the third.
    const TFolderRedistribution more = PlanFolderRedistribution({"/a", "/b", "/c"}, oneVisible);
    EXPECT_FALSE(more.hideAllThenShowFolderPanes);
    EXPECT_EQ(more.first, 4);
    ASSERT_EQ(more.moves.size(), 3u);
    EXPECT_EQ(more.moves[0].pane, 4);
    EXPECT_EQ(more.moves[0].folder, QStringLiteral("/a"));
    EXPECT_EQ(more.moves[0].what, TFolderPaneMove::Show);
    // Two hidden panes take the other folders as tabs of the first one's group.
    EXPECT_EQ(more.moves[1].pane, 0);
    EXPECT_EQ(more.moves[1].folder, QStringLiteral("/b"));
    EXPECT_EQ(more.moves[1].what, TFolderPaneMove::ShowAsTab);
    EXPECT_EQ(more.moves[2].pane, 1);
    EXPECT_EQ(more.moves[2].what, TFolderPaneMove::ShowAsTab);

    std::array<bool, FOLDER_PANE_COUNT> threeVisible{};
    threeVisible[1] = threeVisible[5] = threeVisible[7] = true;
    // One folder meets three visible panes. The lowest, pane 1, takes the folder, and the two left
    // over are hidden, so there are still three moves.
    const TFolderRedistribution fewer = PlanFolderRedistribution({"/a"}, threeVisible);
    ASSERT_EQ(fewer.moves.size(), 3u);
    EXPECT_EQ(fewer.moves[0].pane, 1);
    EXPECT_EQ(fewer.moves[0].folder, QStringLiteral("/a"));
    EXPECT_EQ(fewer.moves[1].what, TFolderPaneMove::Hide);
    EXPECT_EQ(fewer.moves[2].what, TFolderPaneMove::Hide);

    // Two visible panes apart: each takes its own folder.
    std::array<bool, FOLDER_PANE_COUNT> apart{};
    apart[1] = apart[5] = true;
    const TFolderRedistribution two = PlanFolderRedistribution({"/a", "/b"}, apart);
    ASSERT_EQ(two.moves.size(), 2u);
    EXPECT_EQ(two.moves[1].pane, 5);
    EXPECT_EQ(two.moves[1].folder, QStringLiteral("/b"));

    // Without folders the plan is only this flag, even though three panes are visible in the saved
    // arrangement.
    EXPECT_TRUE(PlanFolderRedistribution({}, threeVisible).hideAllThenShowFolderPanes);
}

// ----- Options apply -------------------------------------------------------------

namespace {

// A result that matches the display settings given.
TQVXOptionResult ResultOf(const TQVXPageDisplaySetting& display, bool autoAdjust)
{
    TQVXOptionResult r;
    r.showRuler = display.showRuler;
    r.showGuideLine = display.showGuideLine;
    r.absorbGuide = display.absorbGuide;
    r.showSmartGuide = display.showSmartGuide;
    r.showPointer = display.showPointer;
    r.resize = autoAdjust ? 1 : 0;
    // The display settings passed in supply no ruler unit, so a fixed one is used. Index 1 leads
    // to ID_QVX_RULER_MM, the single command expected when nothing else differs.
    r.rulerUnitIndex = 1;
    return r;
}

} // namespace

TEST(OptionApply, OnlyTheRulerUnitIsPostedWithoutChanges)
{
    TQVXPageDisplaySetting display;
    TQVXOptionResult same = ResultOf(display, true);
    // The other commands are toggles, so posting one for an unchanged option would reverse it. The
    // ruler unit names a state and can be posted again without harm.
    EXPECT_EQ(OptionToggleCommands(same, display, true), (std::vector<unsigned>{ID_QVX_RULER_MM}));
    for (int unit : {0, 2, 3}) {
        same.rulerUnitIndex = unit;
        EXPECT_EQ(OptionToggleCommands(same, display, true).size(), 1u);
    }
    // An index of -1 stands for no unit chosen and posts nothing, so the list can be completely
    // empty.
    same.rulerUnitIndex = -1;
    EXPECT_TRUE(OptionToggleCommands(same, display, true).empty());

    // Six values are set to 0 and must each differ from the display's defaults to yield their
    // toggle. A default changed to 0 would remove a command from the expected list. The order
    // matters too: the unit's command comes second, right after the ruler toggle.
    TQVXOptionResult all = ResultOf(display, true);
    all.showRuler = 0;
    all.showGuideLine = 0;
    all.absorbGuide = 0;
    all.showSmartGuide = 0;
    all.showPointer = 0;
    all.resize = 0;
    all.rulerUnitIndex = 3;
    EXPECT_EQ(OptionToggleCommands(all, display, true),
              (std::vector<unsigned>{ID_QVX_VIEW_RULER, ID_QVX_RULER_PERCENT, ID_QVX_VIEW_GUIDELINES,
                                     ID_QVX_VIEW_SNAP_GUIDELINES, ID_QVX_VIEW_SMARTGUIDE,
                                     ID_QVX_VIEW_SMARTGUIDE_SPACING, ID_QVX_AUTO_ADJUST}));
}

TEST(OptionApply, IdentityFollowsTheOfficeType)
{
    TQVXSystemSetting before;
    before.userId = QStringLiteral("old");
    before.userName = QStringLiteral("Old Name");
    before.userIdSecondKind = QStringLiteral("oldB");
    before.password = QStringLiteral("oldpw");
    TQVXOptionResult r;
    r.language.id = QStringLiteral("de");
    r.office.id = QStringLiteral("EU");
    r.userId = QStringLiteral("new");
    r.userName = QStringLiteral("New Name");
    r.phoneNumber = QStringLiteral("123");
    r.userIdSecondKind = QStringLiteral("newB");
    r.password = QStringLiteral("newpw");

    struct Case {
        int type;
        const char* userId;
        const char* userIdB;
        const char* password;
    };
    // The office type decides which fields are taken over. Type 0 takes the user id and the
    // password, type 1 the second kind of id and the password, and type 2 neither id nor password.
    // Language and office are taken over in all three cases.
    for (const Case& c : {Case{0, "new", "oldB", "newpw"}, Case{1, "old", "newB", "newpw"},
                          Case{2, "old", "oldB", "oldpw"}}) {
        // Each case starts from a new copy of the old settings; otherwise the password taken over
        // by type 0 would still be there when type 2 is expected to keep the old one.
        TQVXSystemSetting s = before;
        r.office.type = c.type;
        ApplyOptionIdentity(s, r);
        EXPECT_EQ(s.language.id, QStringLiteral("de"));
        EXPECT_EQ(s.office.id, QStringLiteral("EU"));
        EXPECT_EQ(s.userId, QString::fromLatin1(c.userId)) << c.type;
        EXPECT_EQ(s.userIdSecondKind, QString::fromLatin1(c.userIdB)) << c.type;
        EXPECT_EQ(s.password, QString::fromLatin1(c.password)) << c.type;
    }
    EXPECT_TRUE(IsLanguageChanged(before, r));
}

TEST(OptionApply, ALowerLimitClosesTabbedWindowsOnly)
{
    // The arguments are the open windows, the limit and whether the windows are tabbed. Five
    // windows with a limit of 3 leave 5 - 3 = 2 to close; at the limit exactly there is nothing to
    // close.
    EXPECT_EQ(PageWindowsToClose(5, 3, true), 2);
    EXPECT_EQ(PageWindowsToClose(5, 3, false), 0);
    EXPECT_EQ(PageWindowsToClose(3, 3, true), 0);
}

// ----- Update check --------------------------------------------------------------

TEST(UpdateCheck, SelectionTakesTheFilesTheFirstDialogHandles)
{
    // The list holds office twice in different spellings. Ids are matched without regard to case,
    // the first match alone is taken, and the result keeps the spelling that was offered, so kind
    // 0 gives one "Office".
    const std::vector<STXMLUpdate> offered = {{"Office", {}}, {"book1", {}}, {"LANGUAGE", {}}, {"office", {}}};
    struct Case {
        int kind;
        int count;
        QStringList ids;
    };
    for (const Case& c : {Case{0, 1, {"Office"}}, Case{1, 1, {"LANGUAGE"}}, Case{2, 2, {"Office", "LANGUAGE"}},
                          Case{3, 1, {"book1"}}}) {
        std::vector<STXMLUpdate> out;
        EXPECT_EQ(SelectDefinitionUpdates(c.kind, offered, out), c.count) << c.kind;
        QStringList ids;
        for (const STXMLUpdate& e : out)
            ids << e.id;
        EXPECT_EQ(ids, c.ids) << c.kind;
    }
    // Kind 2 with only one of the two offered: that one alone.
    std::vector<STXMLUpdate> out;
    EXPECT_EQ(SelectDefinitionUpdates(2, {{"language", {}}, {"book1", {}}}, out), 1);
    EXPECT_EQ(out.size(), 1u);
    out.clear();
    // Kind 0 with no office file on offer selects nothing; it does not fall back to the book file
    // that is there.
    EXPECT_EQ(SelectDefinitionUpdates(0, {{"book1", {}}}, out), 0);
}

namespace {

// ended is a count rather than a flag, so a run that reports its end twice shows up as 2.
struct TRunResult {
    int ended = 0;
    QStringList boxes;
};

TRunResult RunCheck(CFakeFrameUpdateHost& host, bool manual)
{
    TRunResult result;
    // The direct runner carries out the requests within Start, so the result is complete when
    // Start returns and can be handed back at once. The message lookup returns the number as text,
    // which lets a test name the expected message without any language file.
    CUpdateCheckRun run(
        host, MakeDirectRequestRunner(), manual, [&](const QString& text) { result.boxes << text; },
        [](int number) { return QStringLiteral("msg%1").arg(number); }, [&] { ++result.ended; });
    run.Start();
    return result;
}

} // namespace

TEST(UpdateCheck, AnAcceptedProgramUpdateSkipsTheDefinitionFiles)
{
    CFakeFrameUpdateHost host;
    host.m_checker->m_program = true;
    host.m_checker->m_kind = 0;
    host.m_takeProgram = true;
    const TRunResult r = RunCheck(host, true);
    EXPECT_EQ(host.m_log, QStringList{"program"});
    // The one request is the program check. Kind 0 is set for the definition files, but accepting
    // the program update ends the run before they are asked for.
    EXPECT_EQ(host.m_checker->m_requests, 1);
    EXPECT_EQ(r.ended, 1); // the busy flag is cleared also here
    EXPECT_TRUE(r.boxes.isEmpty());
}

TEST(UpdateCheck, DialogsAndSettingsQuestionsFollowTheUpdateKind)
{
    const std::vector<STXMLUpdate> offered = {{"office", {}}, {"language", {}}, {"book1", {}}};
    struct Case {
        int kind;
        QList<bool> answers;
        bool settingsCompleted;
        QStringList log;
    };
    // No program update is offered, so each log starts by deleting that check's file. For kind 0
    // the office file comes first; its dialog is accepted, the settings question follows, and a
    // second dialog offers book1 from the two files left. Kind 1 asks no settings question. In
    // kind 2 the settings are not completed, so the run stops after "ask" with no reload, and the
    // settings check's file stays.
    const Case cases[] = {
        {0, {true, false}, true,
         {"delete SoftwareUpdateCheck.xml", "definitions 0 [office] 3", "ask", "definitions 0 [book1] 2", "reload",
          "delete SettingFileUpdateCheck.xml"}},
        {1, {false}, true,
         {"delete SoftwareUpdateCheck.xml", "definitions 1 [language] 3", "reload",
          "delete SettingFileUpdateCheck.xml"}},
        {2, {true}, false, {"delete SoftwareUpdateCheck.xml", "definitions 2 [office,language] 3", "ask"}},
        {3, {false}, true,
         {"delete SoftwareUpdateCheck.xml", "definitions 3 [book1] 3", "ask", "reload",
          "delete SettingFileUpdateCheck.xml"}},
    };
    for (const Case& c : cases) {
        CFakeFrameUpdateHost host;
        host.m_checker->m_kind = c.kind;
        host.m_checker->m_offered = offered;
        host.m_definitionAnswers = c.answers;
        host.m_settingsCompleted = c.settingsCompleted;
        const TRunResult r = RunCheck(host, true);
        EXPECT_EQ(host.m_log, c.log) << c.kind;
        // The end is reported once on every path, including kind 2, which stops early.
        EXPECT_EQ(r.ended, 1) << c.kind;
        EXPECT_TRUE(r.boxes.isEmpty()) << c.kind;
    }
}

TEST(UpdateCheck, OnlyTheMenuCheckSaysThatNothingIsNewer)
{
    {
        CFakeFrameUpdateHost host;
        // The fake offers nothing by default, so a check started by hand answers with message
        // 19013; silence would look like a check that never ran.
        EXPECT_EQ(RunCheck(host, true).boxes, QStringList{"msg19013"});
    }
    {
        CFakeFrameUpdateHost host;
        // When the service fails, its own error text is shown in place of the message that nothing
        // is newer, which would be untrue here.
        host.m_checker->m_error = QStringLiteral("The service cannot be reached.");
        EXPECT_EQ(RunCheck(host, true).boxes, QStringList{"The service cannot be reached."});
    }
    {
        CFakeFrameUpdateHost host;
        // The automatic check finds nothing as well but stays silent, and it still reports its
        // end.
        const TRunResult r = RunCheck(host, false);
        EXPECT_TRUE(r.boxes.isEmpty());
        EXPECT_EQ(r.ended, 1);
    }
    {
        // Without language or office nothing is asked of the service.
        CFakeFrameUpdateHost host;
        host.m_settingsChosen = false;
        const TRunResult r = RunCheck(host, true);
        EXPECT_EQ(host.m_checker->m_requests, 0);
        EXPECT_TRUE(r.boxes.isEmpty());
        EXPECT_EQ(r.ended, 1);
    }
}

TEST(UpdateCheck, RequestsRunOnAWorkerAndEveryDialogOnTheGuiThread)
{
    CFakeFrameUpdateHost host;
    host.m_checker->m_program = true;
    host.m_checker->m_kind = 3;
    host.m_checker->m_offered = {{"book1", {}}};
    // The callbacks write to these variables after Start has returned. They are declared before
    // the run, so they are destroyed after it.
    int ended = 0;
    QStringList boxes;
    bool boxOnGui = true;
    CUpdateCheckRun run(
        host, MakeWorkerRequestRunner(), true,
        [&](const QString& text) {
            boxes << text;
            boxOnGui = CFakeFrameUpdateChecker::OnGuiThread();
        },
        [](int) { return QString(); }, [&] { ++ended; });
    run.Start();
    // The worker's results arrive later, so nothing may be read before the end is reported. If the
    // wait times out, the assertion stops the test here.
    ASSERT_TRUE(WaitUntil([&] { return ended > 0; }));
    // One request is for the program and one for the definition files: the program update was
    // offered but not accepted, so the run went on.
    EXPECT_EQ(host.m_checker->m_requests, 2);
    EXPECT_FALSE(host.m_checker->m_requestsOnGuiThread);
    EXPECT_TRUE(host.m_allOnGuiThread);
    EXPECT_TRUE(boxOnGui);
    EXPECT_EQ(host.m_log, (QStringList{"program", "definitions 3 [book1] 1", "ask", "reload",
                                       "delete SettingFileUpdateCheck.xml"}));
    // The wait is satisfied by any count above 0; this makes sure that the end came exactly once.
    EXPECT_EQ(ended, 1);
}

// ----- Web links -----------------------------------------------------------------

TEST(WebLinks, AddressesCarryTheEncodedValuesInTheirFixedOrder)
{
    TWebLinkValues values;
    values.serviceBase = QStringLiteral("https://service.example");
    // The value contains the characters that structure a query. Unencoded, its "&" would start a
    // new parameter and cut the user id down to "a"; encoded it becomes a%26b%3Dc%25.
    values.userId = QStringLiteral("a&b=c%");
    values.officeId = QStringLiteral("JP");
    values.languageId = QStringLiteral("ja");
    values.version = QStringLiteral("2.1.0.7");
    EXPECT_EQ(WebLinkAddress(values, QStringLiteral("0000")),
              QStringLiteral("https://service.example/clienttool/s/qvx2if.cgi?CMD=LINK&OS=W&BIT=64&USERID=a%26b%3Dc%25"
                             "&OFFICE=JP&LANG=ja&QVXV=2.1.0.7&PARAM=0000"));
    const QUrl site = WebLinkUrl(values, QStringLiteral("0001"));
    ASSERT_TRUE(site.isValid());
    // The address is already encoded when it becomes a QUrl. Encoding it once more would turn %26
    // into %2526, and decoding it would split the parameter, so the fully encoded form has to
    // match character for character.
    EXPECT_EQ(site.toString(QUrl::FullyEncoded),
              QStringLiteral("https://service.example/clienttool/s/qvx2if.cgi?CMD=LINK&OS=W&BIT=64&USERID=a%26b%3Dc%25"
                             "&OFFICE=JP&LANG=ja&QVXV=2.1.0.7&PARAM=0001"));

    // A space and other characters are encoded, the escapes kept.
    values.userId = QStringLiteral("a b\u00e9");
    // Sections count from 0, so after CMD, OS and BIT the user id is section 3. The accented
    // letter is encoded as its two UTF-8 bytes, C3 and A9.
    EXPECT_EQ(WebLinkUrl(values, QStringLiteral("0000")).query(QUrl::FullyEncoded).section(u'&', 3, 3),
              QStringLiteral("USERID=a%20b%C3%A9"));

    // Only an https base is opened.
    for (const char* base : {"http://service.example", "", "ftp://service.example", "https://"}) {
        values.serviceBase = QString::fromLatin1(base);
        EXPECT_FALSE(WebLinkUrl(values, QStringLiteral("0000")).isValid()) << base;
    }
}

// ----- Folder tabs and the box pane's caption -------------------------------------

TEST(FolderTabs, AFreePaneLeavesItsOldGroupByTheCase)
{
    struct Case {
        int groupSize;
        bool target;
        bool synchronous;
        bool hideSelf;
        bool detachSelf;
        bool hideOther;
    };
    // With a target the group size decides: 0 needs nothing, 1 hides the pane, 3 detaches it from
    // the tabs that stay. Without a target the pane hides itself, except in a synchronous group of
    // two, where the other pane is hidden. No row sets more than one of the three results.
    const Case cases[] = {
        {0, true, false, false, false, false},
        {1, true, false, true, false, false},
        {3, true, true, false, true, false},
        {2, false, false, true, false, false},
        {2, false, true, false, false, true}, // the synchronous variant keeps this pane
        {3, false, true, true, false, false},
    };
    for (const Case& c : cases) {
        const TOldGroupRelease r = PlanOldGroupRelease(c.groupSize, c.target, c.synchronous);
        EXPECT_EQ(r.hideSelf, c.hideSelf) << c.groupSize << c.target << c.synchronous;
        EXPECT_EQ(r.detachSelf, c.detachSelf) << c.groupSize << c.target << c.synchronous;
        EXPECT_EQ(r.hideOther, c.hideOther) << c.groupSize << c.target << c.synchronous;
    }
}

TEST(FrameMenus, BoxPaneTitleShowsTheCountsWhenThereAreAny)
{
    // The first count decides: 0 of 12 gives the plain title although the second count is not 0.
    // Otherwise the counts fill the format in argument order, after a space.
    EXPECT_EQ(BoxPaneCaption("Boxes", "(%d/%d)", 0, 12), QStringLiteral("Boxes"));
    EXPECT_EQ(BoxPaneCaption("Boxes", "(%d/%d)", 3, 12), QStringLiteral("Boxes (3/12)"));
}

TEST(FrameMenus, TheLeastSizeFitsTheScreensFreeArea)
{
    // Width and height are limited separately to the smaller of 840 x 630 and the room, so 1024 x
    // 600 gives 840 x 600. At 200 % a 1600 x 1000 screen has only 800 x 500 logical units. A
    // default QSize is -1 x -1, so taking the smaller value there would give a negative size; the
    // full 840 x 630 is used instead.
    const struct {
        QSize room;
        QSize least;
    } cases[] = {
        {{1600, 1000}, {840, 630}},  // room to spare
        {{800, 470}, {800, 470}},    // a 1600 x 1000 screen at 200 %
        {{1024, 600}, {840, 600}},   // a short screen
        {{}, {840, 630}},            // no screen to measure
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrameMinimumSize(c.room), c.least) << c.room.width() << " x " << c.room.height();
}
