// The file-selection window: column widths, the splitter's limit, what a
// click and a double click on a thumbnail hand to the dialog, and new folders
// made from the tree.

#include "dialogs/CFolderTreeCtrl.h"
#include "dialogs/CQVXFileSelectThumb.h"
#include "dialogs/CQVXFileSelectTree.h"
#include "dialogs/CQVXFileSelectWnd.h"
#include "dialogs/CQVXFileSplitterWnd.h"
#include "dialogs/CQVXOrgAutoWnd.h"
#include "dialogs/IFileSelectHost.h"

#include "ui/CQVXThumbnailWnd.h"

#include "support/FakeFoundationServices.h"
#include "support/FakeUiServices.h"
#include "support/TestImages.h"
#include "support/TestWait.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Exercises the chooser's window, tree, splitter and thumbnail list against a fake host that
// records what they report. The host supplies the settings, takes the current folder, the name
// text and the confirmation, and passes folder listings back to the window once m_window is set.
// Tests fill m_settings before they build a window, then resize it or call its handlers directly
// and compare the record. The folder on disk is temporary and starts with one small JPEG that
// matches the pattern set up.
class CFakeFileSelectHost : public IFileSelectHost {
public:
    TQVXFileSelectSettings GetFileSelectSettings() const override { return m_settings; }
    void SetCurrentFolder(const QString& folder) override { m_currentFolder = folder; }
    void ShowFolderThumbnails(const QString& folder) override
    {
        // Recorded before it is passed on, so a request made while the window is still being built
        // is kept although m_window is null then.
        m_listed.append(folder);
        if (m_window)
            m_window->ShowFolder(folder);
    }
    void SetNameText(const QString& text) override { m_names.append(text); }
    void ConfirmDialog() override { ++m_confirmations; }

    TQVXFileSelectSettings m_settings;
    CQVXFileSelectWnd* m_window = nullptr;
    QString m_currentFolder;
    QStringList m_listed;
    QStringList m_names;
    int m_confirmations = 0;
};

class FileSelectWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_host.m_settings.patterns = {QStringLiteral("*.jpg")};
        ASSERT_TRUE(WriteTestJpeg(m_dir.path() + QStringLiteral("/beach.jpg"), 8, 6));
    }

    CFakeFoundationServices m_messages;
    CFakeUiServices m_ui;
    CFakeFileSelectHost m_host;
    QTemporaryDir m_dir;
};

TEST_F(FileSelectWindowTest, ColumnsStartAtAThirdAndOnlyThumbnailsGrow)
{
    CQVXFileSelectWnd window(&m_host);
    window.resize(600, 400);
    window.show();
    // A third of 600 is 200; at 700 the extra 100 goes to the thumbnails and the first column
    // stays at 200.
    EXPECT_EQ(window.GetSplitter()->sizes(), (QList<int>{200, 400}));
    window.resize(700, 400);
    EXPECT_EQ(window.GetSplitter()->sizes(), (QList<int>{200, 500}));
}

TEST_F(FileSelectWindowTest, RowsSpanTheListOnceItIsShown)
{
    // Built hidden, as a dialog builds it, then shown at its size: the rows
    // with name and date span the list, so the date never lands on a
    // neighbour's picture.
    m_host.m_settings.dialogKind = 3;
    m_host.m_settings.startFolder = m_dir.path();
    CQVXOrgAutoWnd window(&m_host);
    window.resize(750, 360);
    window.show();
    CQVXThumbnailWnd* list = window.GetThumbnailView()->GetList();
    ASSERT_TRUE(window.GetThumbnailView()->IsDetailsLayout());
    // Makes sure the list has taken its shown width, so the comparison below can't pass on two
    // equally small values from before the window was shown.
    EXPECT_GT(list->viewport()->width(), 300);
    EXPECT_EQ(list->GetCellSize().cx, list->viewport()->width());
    window.resize(900, 360);
    EXPECT_EQ(list->GetCellSize().cx, list->viewport()->width());
}

TEST_F(FileSelectWindowTest, SplitterBarStopsAtThreeFifths)
{
    CQVXFileSplitterWnd splitter;
    splitter.addWidget(new QWidget);
    splitter.addWidget(new QWidget);
    splitter.setFrameShape(QFrame::NoFrame);
    // With the frame off and the handle's width added on top, the columns share 500 pixels, so
    // three fifths is 300: a move to 450 stops there, a move to 250 goes through.
    splitter.resize(500 + splitter.handleWidth(), 100);
    splitter.show();
    splitter.setSizes({100, 400});
    splitter.MoveBar(450);
    EXPECT_EQ(splitter.sizes().value(0), 300);
    splitter.MoveBar(250);
    EXPECT_EQ(splitter.sizes().value(0), 250);
}

TEST_F(FileSelectWindowTest, ClickAndDoubleClickByDialogKind)
{
    struct Case {
        int kind;
        int mode;
        QStringList namesAfterClick;
    };
    // The fields are kind, mode and the names expected after one click; mode 2 picks
    // CQVXOrgAutoWnd below. Kind 3 reports no name on a click in the plain window but hands it
    // over in that one.
    for (const Case& c : {Case{3, 0, {}}, Case{8, 0, {}}, Case{0, 0, {"beach.jpg"}}, Case{3, 2, {"beach.jpg"}}}) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.mode);
        m_host.m_settings.dialogKind = c.kind;
        m_host.m_settings.startFolder = m_dir.path();
        m_host.m_names.clear();
        m_host.m_confirmations = 0;
        std::unique_ptr<CQVXFileSelectWnd> window;
        if (c.mode == 2)
            window = std::make_unique<CQVXOrgAutoWnd>(&m_host);
        else
            window = std::make_unique<CQVXFileSelectWnd>(&m_host);
        CQVXFileSelectThumb* view = window->GetThumbnailView();
        // m_window is null here, so the list was filled without the host's help. The count must be
        // 1 for index 0 below to mean beach.jpg.
        ASSERT_EQ(view->GetList()->GetItemCount(), 1);
        // Discards names reported while the window was built, leaving those the click causes.
        m_host.m_names.clear();
        view->OnThumbActivate(THUMBACTIVATE_PRESS, 0);
        EXPECT_EQ(view->GetCurrentName(), QStringLiteral("beach.jpg"));
        EXPECT_EQ(m_host.m_names, c.namesAfterClick);
        EXPECT_EQ(m_host.m_confirmations, 0);
        view->OnThumbActivate(THUMBACTIVATE_DOUBLECLICK, 0);
        EXPECT_EQ(m_host.m_confirmations, 1);
    }
}

TEST_F(FileSelectWindowTest, TreeSelectionListsTheFolderAndPicksIt)
{
    m_host.m_settings.folderPick = 1;
    CQVXFileSelectWnd window(&m_host);
    m_host.m_window = &window;
    window.SelectFolderInTree(m_dir.path());
    EXPECT_EQ(m_host.m_currentFolder, m_dir.path());
    // Only the last entry counts, as earlier requests may be recorded too. On an empty list
    // value() gives an empty string, so a missing call fails the check instead of crashing.
    EXPECT_EQ(m_host.m_listed.value(m_host.m_listed.size() - 1), m_dir.path());
    EXPECT_EQ(m_host.m_names.value(m_host.m_names.size() - 1), m_dir.path());
    EXPECT_EQ(window.GetThumbnailView()->GetList()->GetItemCount(), 1);
}

TEST_F(FileSelectWindowTest, FoldersHoldingMatchingFilesTurnBold)
{
    // The tree opens to the start folder; the folders beside it that hold a
    // file of the patterns turn bold once they have been looked into.
    QDir(m_dir.path()).mkpath(QStringLiteral("photos"));
    QDir(m_dir.path()).mkpath(QStringLiteral("empty"));
    QDir(m_dir.path()).mkpath(QStringLiteral("texts"));
    ASSERT_TRUE(WriteTestJpeg(m_dir.path() + QStringLiteral("/photos/sea.jpg"), 8, 6));
    QFile text(m_dir.path() + QStringLiteral("/texts/note.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.close();
    m_host.m_settings.startFolder = m_dir.path() + QStringLiteral("/photos");
    CQVXFileSelectWnd window(&m_host);
    CFolderTreeCtrl* tree = window.GetTreeView()->GetTree();
    // Looks through the siblings of the tree's current folder, so the answers hold only while the
    // tree stands at a folder in m_dir.
    const auto boldOf = [tree](const QString& name) {
        const QModelIndex current = tree->currentIndex();
        const QModelIndex parent = current.parent();
        for (int row = 0; row < tree->model()->rowCount(parent); ++row) {
            const QModelIndex child = tree->model()->index(row, 0, parent);
            if (child.data().toString() == name)
                return child.data(Qt::FontRole).value<QFont>().bold();
        }
        ADD_FAILURE() << "no folder " << name.toStdString();
        return false;
    };
    ASSERT_EQ(tree->GetItemPath(tree->currentIndex()), m_dir.path() + QStringLiteral("/photos"));
    // The bold mark may come after the window is built, so the test waits for the folder that must
    // get it. Before that, the two negative checks below would pass without proving anything.
    EXPECT_TRUE(WaitUntil([&] { return boldOf(QStringLiteral("photos")); }));
    // The answer for every folder came at once.
    EXPECT_FALSE(boldOf(QStringLiteral("empty")));
    EXPECT_FALSE(boldOf(QStringLiteral("texts")));
}

TEST_F(FileSelectWindowTest, NewFolderNamesAreCheckedAndTheFolderSelected)
{
    CFolderTreeCtrl tree;
    const QString d = m_dir.path();
    ASSERT_TRUE(QDir(d).mkdir(QStringLiteral("Taken")));
    struct Case {
        QString entered;
        int refusal;
        QString created;
    };
    // Leading blanks are removed and trailing ones kept, so the first entry creates "Trip ". The
    // others are refused for a colon, a name already present and nothing but blanks, each with its
    // own number.
    const Case cases[] = {
        {QStringLiteral("  Trip "), 0, QStringLiteral("Trip ")},
        {QStringLiteral("a:b"), 21043, {}},
        {QStringLiteral("Taken"), 21044, {}},
        {QStringLiteral("   "), 21041, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entered.toStdString());
        m_ui.m_shown.clear();
        EXPECT_EQ(tree.CreateFolderFromInput(d, c.entered), c.refusal);
        if (c.refusal) {
            EXPECT_EQ(m_ui.ShownNumbers(), std::vector<int>{c.refusal});
        } else {
            EXPECT_TRUE(QFileInfo(d + u'/' + c.created).isDir());
            EXPECT_EQ(tree.GetSelectedPath(), d + u'/' + c.created);
        }
    }
    m_ui.m_shown.clear();
    // The system doesn't let folders be made in /proc, so a valid name still ends in a creation
    // failure.
    EXPECT_EQ(tree.CreateFolderFromInput(QStringLiteral("/proc"), QStringLiteral("x")), 21042);
}

} // namespace
