/*
 * Checks the small decisions behind the frame's folder tabs, label texts, start folders and editor
 * presses by calling them directly, with no frame window. The tab cases feed a list with
 * activations, then hand it the pane states, and the new-tab planner reads both. The text cases
 * look up messages by number in a fake table. The start-folder case reads and writes a registry
 * object between its two reads, so its steps depend on their order.
 */
#include "foundation/ProgramMessages.h"
#include "frame/FolderTabs.h"
#include "frame/FrameStartPaths.h"
#include "frame/FrameTexts.h"
#include "frame/FrameWindowRules.h"

#include "editor/PropertyToolbarRules.h"
#include "platform/Registry.h"
#include "ui/ProgramCommands.h"
#include "support/FakeFrameOptions.h"
#include "support/FakeFrameUserPaths.h"

#include <gtest/gtest.h>

namespace {

// The starting point of the tab cases: all panes exist and none is open, so a case sets just the
// flags that matter to it.
TFolderPaneStates AllExisting()
{
    TFolderPaneStates s;
    s.exists.fill(true);
    return s;
}

} // namespace

TEST(FolderTabs, ActivationsCloseAndCleanUp)
{
    CFolderTabList list;
    list.Activated(0);
    list.Activated(1);
    list.Activated(0);
    list.Activated(12); // not a folder pane
    // The list is an activation history, not a set, so pane 0 stays in it twice.
    EXPECT_EQ(list.Entries(), (std::vector<int>{0, 1, 0}));

    TFolderPaneStates states = AllExisting();
    states.open[1] = true; // pane 0 hidden
    // With just pane 1 open, both entries of pane 0 go.
    list.Update(states);
    EXPECT_EQ(list.Entries(), (std::vector<int>{1}));

    // Closing removes one occurrence; an open pane missing from the list joins it.
    list.Activated(1);
    list.Closed(1);
    EXPECT_EQ(list.Entries(), (std::vector<int>{1}));
    states.open[4] = true;
    list.Update(states);
    EXPECT_EQ(list.Entries(), (std::vector<int>{1, 4}));
    list.Closed(7);
    EXPECT_EQ(list.Entries(), (std::vector<int>{1, 4}));
}

TEST(FolderTabs, NewTabPlan)
{
    TFolderPaneStates states = AllExisting();
    states.exists[1] = false; // a pane whose creation failed
    states.open[0] = true;
    states.open[3] = true;
    CFolderTabList list;
    list.Activated(3);
    list.Activated(0);

    // Panes 0 and 3 are open and pane 1 does not exist, so 2 is the first that can be used. Pane 0
    // was activated last, so it becomes the target.
    TNewFolderTabPlan plan = PlanNewFolderTab(false, states, list);
    EXPECT_EQ(plan.delegateTo, -1);
    EXPECT_EQ(plan.pane, 2);   // the first free pane
    EXPECT_EQ(plan.target, 0); // joins the last tab's group

    plan = PlanNewFolderTab(true, states, list);
    EXPECT_EQ(plan.delegateTo, 0); // locked: the first visible pane's job
    EXPECT_EQ(plan.pane, -1);

    // Locked with no visible pane: the frame opens it itself, without a target.
    TFolderPaneStates none = AllExisting();
    CFolderTabList empty;
    plan = PlanNewFolderTab(true, none, empty);
    EXPECT_EQ(plan.delegateTo, -1);
    EXPECT_EQ(plan.pane, 0);
    EXPECT_EQ(plan.target, -1);

    // All ten in use: nothing to open.
    TFolderPaneStates full = AllExisting();
    full.open.fill(true);
    CFolderTabList fullList;
    EXPECT_EQ(PlanNewFolderTab(false, full, fullList).pane, -1);
}

TEST(FolderTabs, FirstTabFolderAndTabPaths)
{
    // The fallback folder counts only when the list is empty; otherwise the first entry wins.
    EXPECT_EQ(FirstFolderTabPath({QStringLiteral("/old"), QStringLiteral("/new")}, QStringLiteral("/pics")),
        QStringLiteral("/old"));
    EXPECT_EQ(FirstFolderTabPath({}, QStringLiteral("/pics")), QStringLiteral("/pics"));

    std::array<QString, FOLDER_PANE_COUNT> folders;
    // Filled out of index order: the result follows the pane index, and empty slots leave no gap.
    folders[3] = QStringLiteral("/B");
    folders[0] = QStringLiteral("/A");
    folders[7] = QStringLiteral("/C");
    EXPECT_EQ(FolderTabPaths(folders), (QStringList{QStringLiteral("/A"), QStringLiteral("/B"), QStringLiteral("/C")}));
}

TEST(FrameTexts, MenuAndLabelTextsByNumber)
{
    CFakeFrameOptions options;
    options.m_messages[1001] = QStringLiteral("New");
    options.m_messages[kMsgPropXLabel] = QStringLiteral("Size");
    options.m_messages[1041] = QStringLiteral("High quality");

    EXPECT_EQ(CommandLabelText(options, ID_QVX_FILE_NEW), QStringLiteral("New"));
    // An unknown command gives a visible placeholder, while a known one whose message is absent
    // gives an empty text.
    EXPECT_EQ(CommandLabelText(options, 99999), QStringLiteral("No String"));
    EXPECT_EQ(CommandLabelText(options, ID_QVX_FILE_OPEN), QString()); // a number the table lacks
    EXPECT_EQ(CommandLabelText(options, ID_QVX_OUTPUT_JPEG_HIGH), QStringLiteral("High quality"));
    EXPECT_EQ(CommandLabelMessage(ID_QVX_AUTO_LAYOUT), 26035);

    // Of these three, just the X label has a text in the table, so the other two come back empty.
    EXPECT_EQ(PropertyBarLabelText(options, IDC_PROP_X_LABEL), QStringLiteral("Size"));
    EXPECT_EQ(PropertyBarLabelText(options, IDC_PROP_X), QString());
    EXPECT_EQ(PropertyBarLabelText(options, IDC_PROP_Y_LABEL), QString());
}

// The frame relabels the property bar's labels with the texts the bar was
// built with: one message per label, the same on both sides.
TEST(FrameTexts, PropertyBarLabelsAreTheBarsOwnTexts)
{
    CFakeFrameOptions options;
    // Each text carries its own number, so a label mapped to a neighbouring message fails the
    // comparison.
    for (int number = 1090; number <= 1110; ++number)
        options.m_messages[number] = QStringLiteral("m%1").arg(number);
    int labels = 0;
    for (const TQVXPropertySpec& spec : PropertyToolbarLayout()) {
        if (spec.control != QVXPROP_LABEL || spec.text == 0)
            continue;
        ++labels;
        EXPECT_EQ(PropertyBarLabelText(options, int(spec.command)), QStringLiteral("m%1").arg(spec.text))
            << spec.command;
    }
    // Without this the case would pass on a layout with no labelled entry at all.
    EXPECT_GT(labels, 0);
}

TEST(FrameStartPaths, ReferenceFolderOption)
{
    CRegistry registry(GetRegistryFilePath());
    CFakeFrameUserPaths paths;

    // The first read leaves the option stored as 0 and passes it on to the user paths. The last
    // project and page data paths stay empty until the option is 1.
    TFrameStartPaths start = ReadFrameStartPaths(registry, paths);
    EXPECT_EQ(start.referenceFolder, 0);
    EXPECT_EQ(paths.m_flag, 0);
    EXPECT_TRUE(registry.HasValue(QStringLiteral("UserSetting\\Option"), QStringLiteral("ReferenceFolder")));
    // The default of -1 tells a stored 0 from a missing value.
    EXPECT_EQ(registry.GetInt(QStringLiteral("UserSetting\\Option"), QStringLiteral("ReferenceFolder"), -1), 0);
    EXPECT_TRUE(start.lastProjectPath.isEmpty());
    EXPECT_TRUE(start.lastPageDataPath.isEmpty());
    EXPECT_EQ(start.lastOrgAutoPath, QStringLiteral("/orgauto"));
    EXPECT_EQ(start.storedProjectPath, QStringLiteral("/books")) << "the open command's fallback";

    registry.SetInt(QStringLiteral("UserSetting\\Option"), QStringLiteral("ReferenceFolder"), 1);
    start = ReadFrameStartPaths(registry, paths);
    EXPECT_EQ(start.referenceFolder, 1);
    EXPECT_EQ(paths.m_flag, 1);
    EXPECT_EQ(start.lastProjectPath, QStringLiteral("/books"));
    EXPECT_EQ(start.lastPageDataPath, QStringLiteral("/pagedata"));
}

TEST(FrameWindowRules, TextEditorPressesAndTabVeto)
{
    struct Case {
        bool open, left, inside;
        ETextEditorPress action;
    };
    // With the editor open, a left press outside commits the text and a non-left press inside
    // opens the menu; the other two combinations do nothing. With it closed, the same two presses
    // are ignored.
    const Case cases[] = {
        {true, true, false, ETextEditorPress::CommitText},
        {true, true, true, ETextEditorPress::None},
        {true, false, true, ETextEditorPress::OpenMenu},
        {true, false, false, ETextEditorPress::None},
        {false, true, false, ETextEditorPress::None},
        {false, false, true, ETextEditorPress::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextEditorPressAction(c.open, c.left, c.inside), c.action) << c.open << c.left << c.inside;

    EXPECT_TRUE(KeepActiveTab(true, true));
    EXPECT_FALSE(KeepActiveTab(true, false));
    EXPECT_FALSE(KeepActiveTab(false, true));
}
