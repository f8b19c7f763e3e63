// The organizer's services as the application installs them, and the
// organizer-open flag a book's save writes.

#include "app/CQuentarisZuzav2App.h"

#include "organizer/OrganizerServices.h"
#include "project/IProjectFrame.h"
#include "project/IProjectOpenFrame.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

TEST(AppOrgServices, InstalledAtStartUpAndAnsweringFromTheApplication)
{
    {
        CQuentarisZuzav2App app(FixturePath(QStringLiteral("registry.ini")));
        app.InstallServices();
        IOrgServices* services = GetOrgServices();
        ASSERT_NE(services, nullptr);

        // Stored per user: a default until written, then the written value.
        EXPECT_EQ(services->GetStoredInt(QStringLiteral("Organizer"), QStringLiteral("Thumb_Slider_Pos"), -1), -1);
        services->SetStoredInt(QStringLiteral("Organizer"), QStringLiteral("Thumb_Slider_Pos"), 7);
        EXPECT_EQ(services->GetStoredInt(QStringLiteral("Organizer"), QStringLiteral("Thumb_Slider_Pos"), -1), 7);
        EXPECT_EQ(services->GetStoredInt(QStringLiteral("Other"), QStringLiteral("Thumb_Slider_Pos"), -1), -1);

        app.AddOpenWithApplication(QStringLiteral("/opt/viewer"));
        EXPECT_EQ(services->GetOpenWithPrograms(), QStringList{QStringLiteral("/opt/viewer")});
        EXPECT_FALSE(services->IsSelvaroMode());
        EXPECT_TRUE(services->GetSelvaroFolderNames().isEmpty());
        // Without a message table the texts are empty, not made up.
        EXPECT_TRUE(services->GetMessageText(26000).isEmpty());
    }
    EXPECT_EQ(GetOrgServices(), nullptr) << "taken back with the application";
}

TEST(AppOrgServices, TheOrganizerOpenFlagABookBroughtIsWrittenBack)
{
    CQuentarisZuzav2App app(FixturePath(QStringLiteral("registry.ini")));
    app.InstallServices();
    EXPECT_EQ(GetProjectFrame().GetOrganizerOpenFlag(), 0);
    GetProjectOpenFrame().SetOrganizerOpenFlag(1);
    EXPECT_EQ(GetProjectFrame().GetOrganizerOpenFlag(), 1);
    GetProjectOpenFrame().SetOrganizerOpenFlag(0);
    EXPECT_EQ(GetProjectFrame().GetOrganizerOpenFlag(), 0);
}
