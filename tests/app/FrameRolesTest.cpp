/*
 * Checks that the frame roles keep nothing apart from the application: values put straight into
 * its options and lists are read back through CAppFrameRoles, and values set through the roles are
 * looked for in the application. Both directions matter, because the options and lists are what
 * the program stores. Unknown pane keys, folder panes without a size and missing layout values
 * have their own fixed answers.
 */
#include "app/CAppFrameRoles.h"
#include "app/CQVXHistories.h"
#include "app/CQuentarisZuzav2App.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(FrameRoles, AnswerFromTheApplication)
{
    QTemporaryDir dir;
    CQuentarisZuzav2App app(dir.filePath(QStringLiteral("registry.ini")));
    CAppFrameRoles roles(app);

    app.Options().thumbnailSizes.box = 30;
    app.Options().thumbnailSizes.organizer = 70;
    // Only panes 0 and 1 have a size here, so pane 1 answers 30 below and pane 9, beyond the end
    // of the list, answers 0.
    app.Options().thumbnailSizes.folders = {50, 30};
    app.Options().toolbarLines = 2;
    EXPECT_EQ(roles.GetPaneThumbSize(QStringLiteral("ThumbSize_Box")), 30);
    EXPECT_EQ(roles.GetPaneThumbSize(QStringLiteral("ThumbSize_Organizer")), 70);
    EXPECT_EQ(roles.GetPaneThumbSize(QStringLiteral("ThumbSize_Unknown")), 0);
    // A size a pane keeps is what the options write at the end.
    roles.SetPaneThumbSize(QStringLiteral("ThumbSize_SelvaroFolder"), 60);
    // An unknown key must not land on some other pane: the box size is checked below and is still
    // 30.
    roles.SetPaneThumbSize(QStringLiteral("ThumbSize_Unknown"), 60);
    EXPECT_EQ(app.Options().thumbnailSizes.selvaroFolder, 60);
    EXPECT_EQ(app.Options().thumbnailSizes.box, 30);
    EXPECT_EQ(roles.GetFolderThumbSize(1), 30);
    EXPECT_EQ(roles.GetFolderThumbSize(9), 0);
    EXPECT_EQ(roles.GetToolBarLines(), 2);

    roles.SetPaletteLocked(true);
    EXPECT_TRUE(app.Options().paneFixed);
    EXPECT_TRUE(roles.IsPaletteLocked());

    app.Histories().FolderHistory() = {QStringLiteral("/old"), QStringLiteral("/new")};
    EXPECT_EQ(roles.GetFolderHistory().first(), QStringLiteral("/old"));
    // What the panes add reaches the lists stored at exit.
    roles.AddFolderHistory(QStringLiteral("/added"));
    EXPECT_EQ(roles.GetFolderHistory().last(), QStringLiteral("/added"));
    roles.AddOpenWithProgram(QStringLiteral("/usr/bin/viewer"));
    EXPECT_EQ(app.OpenWithList().Programs(), QStringList{QStringLiteral("/usr/bin/viewer")});

    // Without a system settings file every layout value is missing.
    EXPECT_EQ(roles.GetSystemSettingInt(QStringLiteral("POSITION"), QStringLiteral("BOX")), -1);

    const QString pictures = roles.GetPicturesFolder();
    // A system may name no pictures folder, so an empty path is accepted. A path that is given has
    // to exist.
    if (!pictures.isEmpty()) {
        EXPECT_TRUE(QDir(pictures).exists());
    }
}
