#include "autolayout/CQVXAutoPhotoPool.h"
#include "autolayout/CQVXAutoWnd.h"

#include "foundation/CQVXOrgThumbnailData.h"

#include "support/FakeAutoPoolOwner.h"
#include "support/TestImages.h"
#include "support/TestWait.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(AutoWnd, ClosingFromTheOrganizerStoresEachPathOnceAndStartTakesThemOver)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QDir dir(temp.path());
    const QString a = dir.filePath(QStringLiteral("a.jpg"));
    const QString b = dir.filePath(QStringLiteral("b.jpg"));
    ASSERT_TRUE(WriteTestJpeg(a, 20, 10) && WriteTestJpeg(b, 20, 10));
    FakeAutoPoolOwner owner;
    owner.openingMode = AUTOOPEN_ORGANIZER;
    {
        CQVXAutoWnd view(&owner);
        view.InitialUpdate();
        view.AddImageFiles({b, a, b});
        EXPECT_EQ(view.GetPoolCount(), 3);
        EXPECT_TRUE(view.IsAddProgressOpen());
        // Stopped at once: photos still loading are stored without a picture.
        view.CloseView();
    }
    ASSERT_TRUE(owner.organizerList);
    ASSERT_EQ(owner.organizerList->GetCount(), 2);
    EXPECT_EQ(owner.organizerList->GetAt(0)->m_path, b);
    EXPECT_EQ(owner.organizerList->GetAt(1)->m_path, a);
    EXPECT_TRUE(dynamic_cast<CQVXOrgThumbnailData*>(owner.organizerList->GetAt(0)));

    ASSERT_TRUE(QFile::remove(a));
    CQVXAutoWnd view(&owner);
    view.InitialUpdate();
    EXPECT_EQ(view.GetPoolCount(), 1);
    ASSERT_TRUE(WaitUntil([&] { return !view.GetPool().IsLoaderRunning(); }));
    EXPECT_TRUE(view.GetPool().GetAt(0)->m_picture);
}

TEST(AutoWnd, VanishedFileClearsThePaneAndChangedOneReloadsIt)
{
    FakeAutoPoolOwner owner;
    owner.panePath = QStringLiteral("/p/a.jpg");
    CQVXAutoWnd view(&owner);
    view.NotifyFilesChanged({QStringLiteral("/p/a.jpg")}, {});
    EXPECT_EQ(owner.reloaded, QStringList{QStringLiteral("/p/a.jpg")});
    view.NotifyFilesChanged({}, {QStringLiteral("/p/b.jpg")});
    EXPECT_EQ(owner.paneClears, 0);
    view.NotifyFilesChanged({}, {QStringLiteral("/p/a.jpg")});
    EXPECT_EQ(owner.paneClears, 1);
}

TEST(AutoWnd, PlanningAgainOnlyWhenOpenedOnItsOwn)
{
    FakeAutoPoolOwner owner;
    CQVXAutoWnd view(&owner);
    view.RunLayoutStep(AUTOPOOLSTEP_PLAN);
    owner.openingMode = AUTOOPEN_FILELIST;
    view.RunLayoutStep(AUTOPOOLSTEP_PLAN);
    view.RunLayoutStep(AUTOPOOLSTEP_FILL);
    EXPECT_EQ(owner.steps, (std::vector<int>{AUTOPOOLSTEP_PLAN, AUTOPOOLSTEP_FILL}));
}
