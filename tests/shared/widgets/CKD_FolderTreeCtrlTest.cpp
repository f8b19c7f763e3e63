#include "shared/widgets/CKD_FolderTreeCtrl.h"
#include "shared/widgets/CKD_FolderTreeModel.h"

#include "platform/Geometry.h"

#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Stands in for a derived tree and records the menu requests it receives. The highlighted path is
// read inside the call, because the highlight is gone again once the event has been handled.
class CMenuRecordingTree : public CKD_FolderTreeCtrl {
public:
    void ShowContextMenu(QWidget* window, POINT point) override
    {
        m_menus.push_back({window, point, GetItemPath(GetDropHighlightItem())});
    }
    struct TMenu {
        QWidget* window;
        POINT point;
        QString highlighted;
    };
    std::vector<TMenu> m_menus;
};

// A home folder of the test's own with Pictures, Documents and Desktop (no
// Music, no Videos), and the tree built on it.
class FolderTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldHome = qgetenv("HOME");
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        // A temporary path may lead through a symbolic link. The canonical form is needed because
        // the tests compare paths as strings.
        m_home = QDir(m_homeDir.path()).canonicalPath();
        qputenv("HOME", QFile::encodeName(m_home));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home + "/.config"));
        for (const char* folder : {"Pictures/2024/trip", "Documents/a/b/c", "Desktop", "other/y"})
            QDir().mkpath(m_home + "/" + folder);
        // Built only now, which is why m_tree is an optional: a plain member would be constructed
        // before SetUp has changed the environment.
        m_tree.emplace();
        // The size matters to the tests that use the point (5, 595): it lies just above the lower
        // edge of a 600 pixel high tree, below the rows once all are collapsed.
        m_tree->resize(400, 600);
        m_tree->show();
        // Lets the pending show and layout events run, so that visualRect gives real positions.
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        // The tree goes first, while its home folder and the changed environment are still in
        // place.
        m_tree.reset();
        qputenv("HOME", m_oldHome);
        // An unset variable reads as an empty array. Writing that back would leave the variable
        // set but empty, so it is removed instead.
        if (m_oldConfig.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_oldConfig);
    }

    QStringList TopPaths() const
    {
        QStringList paths;
        for (int row = 0; row < m_tree->model()->rowCount(); ++row)
            paths.append(m_tree->GetItemPath(m_tree->model()->index(row, 0)));
        return paths;
    }

    // The path of the top item the selection hangs below.
    QString SelectedTop() const
    {
        QModelIndex index = m_tree->currentIndex();
        while (index.parent().isValid())
            index = index.parent();
        return m_tree->GetItemPath(index);
    }

    // Selects the folder and returns the centre of its row in viewport coordinates. The false
    // makes SelectPath go down from "/", which may open folders and shift other rows, so a point
    // is good only until the next selection or expansion. EXPECT is used because ASSERT cannot
    // return from a function with a result.
    POINT PointOn(const QString& path)
    {
        EXPECT_TRUE(m_tree->SelectPath(path, false)) << path.toStdString();
        const QRect rect = m_tree->visualRect(m_tree->currentIndex());
        return POINT{rect.center().x(), rect.center().y()};
    }

    QByteArray m_oldHome;
    QByteArray m_oldConfig;
    QTemporaryDir m_homeDir;
    QString m_home;
    std::optional<CMenuRecordingTree> m_tree;
};

TEST_F(FolderTreeTest, TopItemsAreTheExistingSpecialFoldersAndTheRoot)
{
    EXPECT_EQ(TopPaths(), (QStringList{m_home, m_home + "/Pictures", m_home + "/Documents", m_home + "/Desktop", "/"}));
    // Folders open lazily, in natural order, without hidden ones.
    QDir().mkpath(m_home + "/Pictures/10");
    QDir().mkpath(m_home + "/Pictures/9/.thumbnails");
    WriteTestFile(m_home + "/Pictures/9/photo.jpg");
    QDir().mkpath(m_home + "/Pictures/.cache");
    WriteTestFile(m_home + "/Pictures/photo.jpg");
    auto* model = static_cast<QStandardItemModel*>(m_tree->model());
    QStandardItem* pictures = model->item(1);
    EXPECT_EQ(pictures->rowCount(), 0);
    EXPECT_TRUE(model->hasChildren(pictures->index()));
    m_tree->expand(pictures->index());
    QStringList names;
    for (int row = 0; row < pictures->rowCount(); ++row)
        names.append(pictures->child(row)->text());
    EXPECT_EQ(names, (QStringList{"9", "10", "2024"}));
    // A folder of a file and a hidden folder, an empty one, one of a folder.
    EXPECT_FALSE(model->hasChildren(pictures->child(0)->index()));
    EXPECT_FALSE(model->hasChildren(pictures->child(1)->index()));
    EXPECT_TRUE(model->hasChildren(pictures->child(2)->index()));
}

TEST_F(FolderTreeTest, SelectPathFindsTheFolderBelowTheRightItem)
{
    QTemporaryDir outside;
    const QString elsewhere = QDir(outside.path()).canonicalPath();
    // With special folders on, the item nearest to the path wins: Documents/a/b/c hangs below
    // Documents, other/y only below the home item, and a folder outside the home below "/". With
    // them off, even Pictures/2024 is reached from "/".
    const struct {
        QString path;
        bool useSpecialFolders;
        QString top;
    } cases[] = {
        {m_home + "/Pictures", true, m_home + "/Pictures"},
        {m_home + "/Pictures/", true, m_home + "/Pictures"},
        {m_home + "/Desktop", true, m_home + "/Desktop"},
        {m_home + "/Documents/a/b/c", true, m_home + "/Documents"},
        {m_home + "/Pictures/2024/trip", true, m_home + "/Pictures"},
        {m_home + "/other/y", true, m_home},
        {m_home, true, m_home},
        {elsewhere, true, "/"},
        {m_home + "/Pictures/2024", false, "/"},
        {"/", false, "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Clears the previous case's selection, so that a call that selects nothing cannot pass on
        // an old result.
        m_tree->setCurrentIndex(QModelIndex());
        ASSERT_TRUE(m_tree->SelectPath(c.path, c.useSpecialFolders));
        // QDir drops a trailing slash, so "Pictures/" and "Pictures" compare equal.
        EXPECT_EQ(QDir(m_tree->GetSelectedPath()).path(), QDir(c.path).path());
        EXPECT_EQ(SelectedTop(), c.top);
        EXPECT_TRUE(m_tree->viewport()->rect().intersects(m_tree->visualRect(m_tree->currentIndex())));
    }

    // A folder that is not there selects nothing and leaves nothing listed.
    auto* model = static_cast<QStandardItemModel*>(m_tree->model());
    QStandardItem* documents = model->item(2);
    m_tree->collapse(documents->index());
    // Earlier cases have already listed Documents. Its children are forgotten here, so the check
    // after the failed search shows whether that search left anything behind.
    static_cast<CKD_FolderTreeModel*>(model)->ForgetChildren(documents);
    EXPECT_FALSE(m_tree->SelectPath(m_home + "/Documents/a/missing", true));
    EXPECT_FALSE(CKD_FolderTreeModel::IsListed(documents));
    // A null item gives a null result, even though m_home is the path of a top item.
    EXPECT_EQ(m_tree->FindChildItemByPath(nullptr, m_home, false), nullptr);
}

TEST_F(FolderTreeTest, DragOverChoosesMoveOrCopyByFileSystemAndKeys)
{
    m_tree->RegisterDropTarget();
    WriteTestFile(m_home + "/other/a.jpg");
    QStringList files{m_home + "/other/a.jpg"};
    QStringList none;

    const QString sameDevice = m_home + "/Documents/a";
    // /proc is a file system of its own on Linux, so it never shares a device with the test's
    // home.
    const QString otherDevice = "/proc";
    const struct {
        const char* name;
        QString folder;
        QStringList* files;
        DWORD keys;
        DROPEFFECT effect;
    } cases[] = {
        {"same file system moves", sameDevice, &files, 0, DROPEFFECT_MOVE},
        {"same file system with ctrl copies", sameDevice, &files, MK_CONTROL, DROPEFFECT_COPY},
        {"same file system with shift moves", sameDevice, &files, MK_SHIFT, DROPEFFECT_MOVE},
        {"other file system copies", otherDevice, &files, 0, DROPEFFECT_COPY},
        {"other file system with shift moves", otherDevice, &files, MK_SHIFT, DROPEFFECT_MOVE},
        {"no files", sameDevice, &none, 0, DROPEFFECT_NONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening one folder moves the others' rows: find the point each time.
        const POINT point = PointOn(c.folder);
        EXPECT_EQ(m_tree->OnDragOverFiles(m_tree->viewport(), c.files, c.keys, point), c.effect);
        if (c.effect != DROPEFFECT_NONE) {
            EXPECT_EQ(m_tree->GetItemPath(m_tree->GetDropHighlightItem()), c.folder);
        }
    }
    // Leaves just the five top rows, so the point below them hits no item: the effect is none and
    // the old highlight is taken away.
    m_tree->collapseAll();
    EXPECT_EQ(m_tree->OnDragOverFiles(m_tree->viewport(), &files, 0, POINT{5, 595}), DROPEFFECT_NONE);
    EXPECT_FALSE(m_tree->GetDropHighlightItem().isValid());
    EXPECT_EQ(m_tree->OnDragEnterFiles(m_tree->viewport(), &files, 0, POINT{}), DROPEFFECT_MOVE);
    EXPECT_EQ(m_tree->OnDragEnterFiles(m_tree->viewport(), &none, 0, POINT{}), DROPEFFECT_NONE);
}

TEST_F(FolderTreeTest, DropCopiesOrMovesIntoTheHighlightedFolder)
{
    const QString target = m_home + "/Documents/a";
    WriteTestFile(m_home + "/other/a.jpg", "new a");
    WriteTestFile(m_home + "/other/b.jpg", "b");
    WriteTestFile(target + "/a.jpg", "old a");
    WriteTestFile(target + "/own.jpg", "own");
    const POINT point = PointOn(target);

    // own.jpg already lies in the target folder. Copying it there must do nothing, so no "own
    // (2).jpg" may appear, while a.jpg meets another file of the same name and becomes "a
    // (2).jpg".
    QStringList files{m_home + "/other/a.jpg", target + "/own.jpg"};
    // The drag over has to come before the drop, since it sets the highlight that the drop takes
    // as its folder.
    m_tree->OnDragOverFiles(m_tree->viewport(), &files, MK_CONTROL, point);
    EXPECT_EQ(m_tree->GetItemPath(m_tree->GetDropHighlightItem()), target);
    EXPECT_EQ(m_tree->OnDropExFiles(m_tree->viewport(), &files, DROPEFFECT_COPY, DROPEFFECT_COPY | DROPEFFECT_MOVE,
                                    point),
              DROPEFFECT_COPY);
    EXPECT_FALSE(m_tree->GetDropHighlightItem().isValid());
    // Nothing is replaced: the dropped file takes a free name.
    EXPECT_EQ(ReadTestFile(target + "/a.jpg"), "old a");
    EXPECT_EQ(ReadTestFile(target + "/a (2).jpg"), "new a");
    EXPECT_TRUE(QFileInfo::exists(m_home + "/other/a.jpg"));
    EXPECT_FALSE(QFileInfo::exists(target + "/own (2).jpg"));

    QStringList moved{m_home + "/other/b.jpg"};
    // The drop before cleared the highlight, so it is set anew. The point still fits, because the
    // copy added a file and no folder row.
    m_tree->OnDragOverFiles(m_tree->viewport(), &moved, 0, point);
    m_tree->OnDropExFiles(m_tree->viewport(), &moved, DROPEFFECT_MOVE, DROPEFFECT_COPY | DROPEFFECT_MOVE, point);
    EXPECT_EQ(ReadTestFile(target + "/b.jpg"), "b");
    EXPECT_FALSE(QFileInfo::exists(m_home + "/other/b.jpg"));

    // No effect, or no folder under the drop, moves nothing.
    WriteTestFile(m_home + "/other/c.jpg");
    QStringList third{m_home + "/other/c.jpg"};
    m_tree->OnDragOverFiles(m_tree->viewport(), &third, 0, point);
    EXPECT_EQ(m_tree->OnDropExFiles(m_tree->viewport(), &third, DROPEFFECT_NONE, DROPEFFECT_MOVE, point),
              DROPEFFECT_NONE);
    // The point still lies on the folder, but no drag over has come since the last drop, so
    // nothing is highlighted and the file stays where it is.
    m_tree->OnDropExFiles(m_tree->viewport(), &third, DROPEFFECT_MOVE, DROPEFFECT_MOVE, point);
    EXPECT_TRUE(QFileInfo::exists(m_home + "/other/c.jpg"));
}

TEST_F(FolderTreeTest, LabelEditRenamesTheFolderOnDisk)
{
    QDir().mkpath(m_home + "/Documents/a/taken");
    ASSERT_TRUE(m_tree->SelectPath(m_home + "/Documents/a/b", true));
    // A plain index, not a persistent one. It stays usable below because a rename changes the item
    // in place and does not remove and insert rows.
    const QModelIndex b = m_tree->currentIndex();
    // Refused are an empty name, the name of an existing sibling, the parent folder and a name
    // with a path separator. Disk and label must both stay as they were.
    for (const char* refused : {"", "taken", "..", "x/y"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(m_tree->RenameFolderItem(b, QString::fromLatin1(refused)));
        EXPECT_TRUE(QFileInfo(m_home + "/Documents/a/b/c").isDir());
        EXPECT_EQ(b.data().toString(), "b");
    }
    // The special folders' own items keep their names.
    EXPECT_FALSE(m_tree->RenameFolderItem(m_tree->model()->index(1, 0), "Photos"));

    // Typed into the label editor and confirmed with Enter.
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    // F2 opens the editor on the current item, which is still b from SelectPath. Qt makes the
    // editor a child of the viewport, hence the search there.
    QCoreApplication::sendEvent(&*m_tree, &f2);
    auto* editor = m_tree->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("renamed");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &enter);
    // Qt's item delegate commits on Enter through a queued call, so the rename happens only when
    // events are processed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(QFileInfo(m_home + "/Documents/a/renamed/c").isDir());
    EXPECT_FALSE(QFileInfo::exists(m_home + "/Documents/a/b"));
    EXPECT_EQ(b.data().toString(), "renamed");
    EXPECT_EQ(m_tree->GetItemPath(b), m_home + "/Documents/a/renamed");
    // The children must follow the new name: c is now found below the renamed folder.
    ASSERT_TRUE(m_tree->SelectPath(m_home + "/Documents/a/renamed/c", true));
}

TEST_F(FolderTreeTest, ContextMenuGoesToTheDerivedTreeWithTheItemHighlighted)
{
    const POINT point = PointOn(m_home + "/other");
    // Sent to the viewport, whose coordinates the point is in; the global position is derived from
    // the same point.
    QContextMenuEvent onItem(QContextMenuEvent::Mouse, ToQPoint(point), m_tree->viewport()->mapToGlobal(ToQPoint(point)));
    QCoreApplication::sendEvent(m_tree->viewport(), &onItem);
    ASSERT_EQ(m_tree->m_menus.size(), 1u);
    EXPECT_EQ(m_tree->m_menus[0].point, point);
    EXPECT_EQ(m_tree->m_menus[0].highlighted, m_home + "/other");
    EXPECT_FALSE(m_tree->GetDropHighlightItem().isValid());

    m_tree->collapseAll();
    QContextMenuEvent belowItems(QContextMenuEvent::Mouse, QPoint(5, 595), m_tree->viewport()->mapToGlobal(QPoint(5, 595)));
    QCoreApplication::sendEvent(m_tree->viewport(), &belowItems);
    // The count is still 1: a click below the rows asks for no menu.
    EXPECT_EQ(m_tree->m_menus.size(), 1u);
}

} // namespace
