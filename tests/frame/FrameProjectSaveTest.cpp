// The book save behind the frame's save commands: the save worker under the
// project progress dialog, its result and the failure message.

#include "frame/CFrameProjectSave.h"

#include "foundation/AppFolders.h"
#include "foundation/SaveStyle.h"
#include "project/CProject.h"

#include "support/FakeUiServices.h"
#include "support/ProjectFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

TEST(FrameProjectSaveTest, TheWorkerWritesTheBookAndAFailureIsReported)
{
    CProjectFixture fixture;
    fixture.model.activeSaveStyle = QVXSAVESTYLE_INSIDE;
    ASSERT_TRUE(fixture.CreateBook());
    CProject& book = *fixture.project;
    CFakeUiServices ui;
    CFrameProjectSave save(nullptr, &ui);

    const QString folder = GetAppFolderPath(APPFOLDER_USERDATA) + QStringLiteral("/books");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/Trip.qv2");
    book.saveStyle = QVXSAVESTYLE_INSIDE;
    EXPECT_TRUE(save.RunProjectSave(1, book, target, 1));
    EXPECT_TRUE(QFileInfo(target).size() > 0);
    EXPECT_EQ(book.projectFilePath, target);
    EXPECT_TRUE(ui.m_shown.isEmpty());
    EXPECT_EQ(book.projectWorkerRunning.load(), 0);

    // A folder that is a file cannot take the book: nothing is written.
    const QString blocked = folder + QStringLiteral("/blocked");
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(save.RunProjectSave(1, book, blocked + QStringLiteral("/Trip.qv2"), 1));
    EXPECT_EQ(book.projectFilePath, target);
    EXPECT_EQ(ui.ShownNumbers(), std::vector<int>{40007});
}
