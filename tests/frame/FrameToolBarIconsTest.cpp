#include "frame/CMainFrame.h"
#include "ui/ProgramCommands.h"
#include "frame/CFramePalettes.h"
#include "frame/FrameTexts.h"
#include "frame/FrameToolBarIcons.h"
#include "support/FakeFrameFolders.h"
#include "support/FakeFrameOptions.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <gtest/gtest.h>

TEST(FrameToolBarIconsTest, EveryButtonOfBothBarsHasAnImageAndATooltip)
{
    CFakeFrameOptions options;
    options.m_messages[1333] = QStringLiteral("Undo");
    options.m_messages[25000] = QStringLiteral("Align left");
    // Redo has no tooltip message: its menu text stands in, without its mark.
    options.m_messages[1013] = QStringLiteral("&Redo");
    CFakeFrameFolders folders;
    folders.m_pictures = QStringLiteral("/pics");
    CMainFrame frame(options, folders);
    ASSERT_TRUE(frame.Create());

    int buttons = 0;
    for (QToolBar* bar : {frame.ToolBar(), frame.AlignToolBar()}) {
        ASSERT_NE(bar, nullptr);
        for (QAction* action : bar->actions()) {
            const int command = action->data().toInt();
            SCOPED_TRACE(command);
            EXPECT_NE(FrameToolBarIconId(command), 0);
            EXPECT_FALSE(action->icon().isNull());
            EXPECT_FALSE(action->icon().pixmap(30, 30).isNull());
            EXPECT_FALSE(action->toolTip().isEmpty());
            // The images are the bars' own; menu items stay as they were.
            EXPECT_FALSE(action->isIconVisibleInMenu());
            ++buttons;
        }
    }
    // Fourteen tool buttons (zoom in and out are keys only) and thirteen align buttons.
    EXPECT_EQ(buttons, 27);

    EXPECT_EQ(frame.Action(ID_QVX_EDIT_UNDO)->toolTip(), QStringLiteral("Undo"));
    EXPECT_EQ(frame.Action(ID_QVX_EDIT_REDO)->toolTip(), QStringLiteral("Redo"));
    EXPECT_EQ(frame.Action(ID_QVX_ALIGN_LEFT)->toolTip(), QStringLiteral("Align left"));
    EXPECT_EQ(frame.Action(ID_QVX_ALIGN_HCENTER)->toolTip(), NoStringText());
    EXPECT_EQ(FrameToolBarIconId(ID_QVX_FILE_NEW), 0);
    frame.Palettes().LockPalettePositions(false);
}
