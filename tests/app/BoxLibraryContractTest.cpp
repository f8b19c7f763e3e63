// The box library as the box pane and the save-as-box dialog see it, as the
// fakes of tests/support answer and as the application's adapters answer over
// the library the application holds. The same cases run on both; the box
// files are real files read by both.

#include "app/CAppBoxLibrary.h"
#include "app/CAppBoxOutputLibrary.h"
#include "app/CQVXBoxLibrary.h"

#include "foundation/AppFolders.h"
#include "model/CQVXLayoutBoxArray.h"

#include "support/FakeBoxLibrary.h"
#include "support/FakeBoxOutputLibrary.h"
#include "support/TestFiles.h"

#include "BoxFileFixture.h"
#include "RealBookWorld.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The application's adapter over the box library that the application in the test world holds. The
// world is declared before the adapter, which is built from its application.
class CRealBoxLibrary {
public:
    IBoxLibrary& Library() { return m_library; }

    CRealBookWorld world;

private:
    CAppBoxLibrary m_library{*world.app};
};

class CFakeBoxLibrarySubject {
public:
    IBoxLibrary& Library() { return m_library; }

private:
    CFakeBoxLibrary m_library;
};

template <class TSubject>
class BoxLibraryContract : public ::testing::Test {
protected:
    // The files are only written here, not added, so each test starts with an empty library and
    // decides itself what goes in. The poppy lies one folder below the rose, which gives the
    // sub-folder cases.
    BoxLibraryContract()
    {
        m_rose = WriteBoxFileAt(m_folder.filePath(QStringLiteral("Flowers/rose.txt")), "single");
        m_poppy = WriteBoxFileAt(m_folder.filePath(QStringLiteral("Flowers/Red/poppy.txt")), "spread");
        m_cat = WriteBoxFileAt(m_folder.filePath(QStringLiteral("Animals/cat.txt")), "single");
    }

    void AddAll()
    {
        for (const QString& path : {m_rose, m_poppy, m_cat})
            Library().AddBoxToLibrary(path);
    }
    IBoxLibrary& Library() { return subject.Library(); }
    QString Folder(const char* name) const { return m_folder.filePath(QString::fromLatin1(name)); }
    // Asks into a fresh array each time and returns sorted names, so the tests depend neither on
    // earlier results nor on the order in which the library lists its boxes.
    QStringList InFolder(const QString& folder)
    {
        CQVXLayoutBoxArray boxes;
        Library().GetBoxesInFolder(boxes, folder);
        return BoxNames(boxes);
    }
    QStringList All()
    {
        CQVXLayoutBoxArray boxes;
        Library().GetBoxLibrary(boxes);
        return BoxNames(boxes);
    }

    TSubject subject;
    // The folder and its files are deleted with the fixture, so no box file made in it reaches the
    // next test.
    QTemporaryDir m_folder;
    QString m_rose;
    QString m_poppy;
    QString m_cat;
};

using BoxLibrarySubjects = ::testing::Types<CFakeBoxLibrarySubject, CRealBoxLibrary>;
TYPED_TEST_SUITE(BoxLibraryContract, BoxLibrarySubjects);

TYPED_TEST(BoxLibraryContract, AddedBoxesAreListedByTheirFolderAndItsSubFolders)
{
    EXPECT_EQ(this->All(), QStringList());
    // The files already lie in this folder, yet nothing is listed: the library knows only what was
    // added and does not search the disk.
    EXPECT_EQ(this->InFolder(this->Folder("Flowers")), QStringList());
    this->AddAll();
    EXPECT_EQ(this->All(), (QStringList{QStringLiteral("cat"), QStringLiteral("poppy"), QStringLiteral("rose")}));
    // A folder takes in its sub-folders, with or without a separator at the end. "Flow" finds
    // nothing although "Flowers" begins with it, so whole folder names are compared and not
    // leading characters.
    struct Case {
        const char* folder;
        QStringList expected;
    } const cases[] = {
        {"Flowers", {QStringLiteral("poppy"), QStringLiteral("rose")}},
        {"Flowers/", {QStringLiteral("poppy"), QStringLiteral("rose")}},
        {"Flowers/Red", {QStringLiteral("poppy")}},
        {"Flow", {}},
        {"Animals", {QStringLiteral("cat")}},
        {"flowers", {}}, // folders are compared exactly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        // QDir would drop the trailing separator.
        EXPECT_EQ(this->InFolder(this->m_folder.path() + u'/' + QString::fromLatin1(c.folder)), c.expected);
    }
}

TYPED_TEST(BoxLibraryContract, AddingAPathAgainReadsTheFileAnewAndAFileThatIsGoneLeaves)
{
    this->AddAll();
    // Only the content changes and the path stays. Adding the path again must replace the held
    // box, so the list still has two flowers and the rose now carries the new box id.
    WriteBoxFileAt(this->m_rose, "spread");
    this->Library().AddBoxToLibrary(this->m_rose);
    CQVXLayoutBoxArray flowers;
    this->Library().GetBoxesInFolder(flowers, this->Folder("Flowers"));
    ASSERT_EQ(BoxNames(flowers), (QStringList{QStringLiteral("poppy"), QStringLiteral("rose")}));
    for (const auto& box : flowers.Layouts())
        EXPECT_EQ(box->boxId, QStringLiteral("spread")) << box->name.toStdString();

    // Adding is also how the library learns that a file has gone: the path no longer reads, so the
    // box held for it is dropped and the others stay.
    ASSERT_TRUE(QFile::remove(this->m_rose));
    this->Library().AddBoxToLibrary(this->m_rose);
    EXPECT_EQ(this->All(), (QStringList{QStringLiteral("cat"), QStringLiteral("poppy")}));
}

TYPED_TEST(BoxLibraryContract, RemovedFilesLeaveTheLibrary)
{
    this->AddAll();
    // The second path was never added. It is passed over, and the known path in the same list is
    // still removed.
    this->Library().RemoveBoxFilesFromLibrary({this->m_poppy, this->Folder("Animals/none.txt")});
    EXPECT_EQ(this->All(), (QStringList{QStringLiteral("cat"), QStringLiteral("rose")}));
    this->Library().RemoveBoxFilesFromLibrary({this->m_cat, this->m_rose});
    EXPECT_EQ(this->All(), QStringList());
}

TYPED_TEST(BoxLibraryContract, AFavouriteNamedLikeAnotherBoxIsListedOnce)
{
    // Favourites are recognised by this folder, so these two files cannot lie in the fixture's own
    // temporary folder.
    const QString favourites = GetAppFolderPath(APPFOLDER_TEMPLATE) + QStringLiteral("/Favorite");
    const QString rose = WriteBoxFileAt(favourites + QStringLiteral("/ROSE.txt"), "single");
    const QString lily = WriteBoxFileAt(favourites + QStringLiteral("/lily.txt"), "single");
    this->AddAll();
    this->Library().AddBoxToLibrary(rose);
    this->Library().AddBoxToLibrary(lily);
    // ROSE differs from rose only in case and is left out of the whole list, while lily has no
    // namesake and is shown.
    EXPECT_EQ(this->All(),
              (QStringList{QStringLiteral("cat"), QStringLiteral("lily"), QStringLiteral("poppy"), QStringLiteral("rose")}));
    // Asked for by its folder, the favourite is still there, so it was hidden in the whole list
    // and not dropped from the library. Capitals sort before small letters, hence ROSE first.
    EXPECT_EQ(this->InFolder(favourites), (QStringList{QStringLiteral("ROSE"), QStringLiteral("lily")}));
    // The template folder is not deleted with the fixture, so the two files are removed by hand to
    // keep them from later tests.
    QFile::remove(rose);
    QFile::remove(lily);
}

TYPED_TEST(BoxLibraryContract, TheBoxChoiceOptionsAreKeptAsSet)
{
    TQVXBoxState first;
    first.autoRelocation = false;
    first.orgLinkage = false;
    first.includeSquare = true;
    TQVXBoxState second;
    second.selectByOptions = false;
    second.aspectRatio = false;
    // The two states change different fields, and the first one returns at the end. Comparing the
    // whole state each time shows that setting replaces everything and does not mix in values from
    // the state before.
    for (const TQVXBoxState& state : {first, second, first}) {
        this->Library().SetBoxState(state);
        EXPECT_EQ(this->Library().GetBoxState(), state);
    }
}

// The save-as-box dialog's side of the same library.
class CRealBoxOutputLibrary {
public:
    IBoxOutputLibrary& Library() { return m_output; }
    // Paths come in the library's own order; the fixture sorts them before comparing.
    QStringList Paths() const
    {
        QStringList paths;
        for (const auto& box : m_library.Boxes().Layouts())
            paths.append(box->path);
        return paths;
    }

private:
    // Declared before the output adapter, which is built on it. This side needs only the library
    // and no running application.
    CQVXBoxLibrary m_library;
    CAppBoxOutputLibrary m_output{m_library};
};

// The fake keeps plain paths, which is why the cases below compare paths and not box names.
class CFakeBoxOutputLibrarySubject {
public:
    IBoxOutputLibrary& Library() { return m_library; }
    QStringList Paths() const { return m_library.paths; }

private:
    CFakeBoxOutputLibrary m_library;
};

template <class TSubject>
class BoxOutputLibraryContract : public ::testing::Test {
protected:
    QStringList SortedPaths() const
    {
        QStringList paths = subject.Paths();
        paths.sort();
        return paths;
    }
    QString Path(const char* name) const { return m_folder.filePath(QString::fromLatin1(name)); }

    TSubject subject;
    QTemporaryDir m_folder;
};

using OutputSubjects = ::testing::Types<CFakeBoxOutputLibrarySubject, CRealBoxOutputLibrary>;
TYPED_TEST_SUITE(BoxOutputLibraryContract, OutputSubjects);

TYPED_TEST(BoxOutputLibraryContract, ASavedBoxIsHeldOnceAndAFileThatDoesNotReadIsNot)
{
    const QString rose = WriteBoxFileAt(this->Path("Flowers/rose.txt"), "single");
    this->subject.Library().AddBoxToLibrary(rose);
    // The same path is saved twice on purpose: the second time must refresh the entry and not add
    // another.
    this->subject.Library().AddBoxToLibrary(rose);
    // No file was written at this path, so there is nothing to read and no entry may be made for
    // it.
    this->subject.Library().AddBoxToLibrary(this->Path("Flowers/none.txt"));
    EXPECT_EQ(this->SortedPaths(), QStringList{rose});
}

TYPED_TEST(BoxOutputLibraryContract, ADeletedFolderTakesTheBoxesOfItsSubFoldersAlong)
{
    const QString rose = WriteBoxFileAt(this->Path("Flowers/rose.txt"), "single");
    const QString poppy = WriteBoxFileAt(this->Path("Flowers/Red/poppy.txt"), "single");
    const QString cat = WriteBoxFileAt(this->Path("Animals/cat.txt"), "single");
    // "Flowers2" begins like the folder removed below but is a different one. A plain comparison
    // of leading characters would take the lily along.
    const QString lily = WriteBoxFileAt(this->Path("Flowers2/lily.txt"), "single");
    for (const QString& path : {rose, poppy, cat, lily})
        this->subject.Library().AddBoxToLibrary(path);
    // The rose lies directly in the folder and the poppy one level deeper; both must go, which
    // leaves the cat and the lily.
    this->subject.Library().RemoveBoxFolderFromLibrary(this->Path("Flowers"));
    QStringList kept{cat, lily};
    kept.sort();
    EXPECT_EQ(this->SortedPaths(), kept);
}

} // namespace
