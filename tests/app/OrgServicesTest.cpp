// The organizer's services as the application hands them to its windows, and
// the organizer-open flag a book's save writes.

#include "app/CQuentarisZuzav2App.h"

#include "app/CAppProjectServices.h"
#include "foundation/ProgramMessages.h"
#include "frame/CFrameCommandGroups.h"
#include "frame/CMainFrame.h"
#include "organizer/OrganizerServices.h"
#include "project/CProject.h"
#include "project/IProjectFrame.h"

#include "support/FakeFrameAppServices.h"
#include "support/FakeFrameFolders.h"
#include "support/FakeFrameOptions.h"
#include "support/FakeFrameProjectDialogs.h"
#include "support/FakeFrameProjectSave.h"
#include "support/FakeFrameQuestions.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <memory>

// The service is asked through the interface pointer while changes are made both through it and on
// the application itself, so a copy taken at InstallServices would fail here.
TEST(AppOrgServices, AnsweringFromTheApplication)
{
    {
        CQuentarisZuzav2App app(FixturePath(QStringLiteral("registry.ini")));
        app.InstallServices();
        IOrgServices* services = &app.OrgServices();

        // Stored per user: a default until written, then the written value.
        EXPECT_EQ(services->GetStoredInt(QStringLiteral("Organizer"), QStringLiteral("Thumb_Slider_Pos"), -1), -1);
        // The fallback -1 differs from the written 7, so the next read can't pass on the fallback
        // alone.
        services->SetStoredInt(QStringLiteral("Organizer"), QStringLiteral("Thumb_Slider_Pos"), 7);
        EXPECT_EQ(services->GetStoredInt(QStringLiteral("Organizer"), QStringLiteral("Thumb_Slider_Pos"), -1), 7);
        // The section is part of the key: the same value name under "Other" still gives the
        // fallback.
        EXPECT_EQ(services->GetStoredInt(QStringLiteral("Other"), QStringLiteral("Thumb_Slider_Pos"), -1), -1);

        app.AddOpenWithApplication(QStringLiteral("/opt/viewer"));
        // Nothing is saved or loaded between the two calls; the service reads the list the
        // application holds now.
        EXPECT_EQ(services->GetOpenWithPrograms(), QStringList{QStringLiteral("/opt/viewer")});
        EXPECT_FALSE(services->IsSelvaroMode());
        EXPECT_TRUE(services->GetSelvaroFolderNames().isEmpty());
    }
}

TEST(AppOrgServices, TheOrganizerOpenFlagIsTheFrameBooksOwn)
{
    CQuentarisZuzav2App app(FixturePath(QStringLiteral("registry.ini")));
    app.InstallServices();
    // SetFrame has not run yet, and the project frame must answer 0 instead of needing a window.
    EXPECT_EQ(GetProjectFrame().GetOrganizerOpenFlag(), 0) << "no main window";

    CFakeFrameOptions options;
    CFakeFrameFolders folders;
    CFakeFrameAppServices appServices;
    CFakeFrameQuestions questions;
    CFakeFrameProjectDialogs dialogs;
    CFakeFrameProjectSave save;
    CMainFrame frame(options, folders);
    ASSERT_TRUE(frame.Create());
    // The fakes are handed over by reference and are declared before the frame, so they are
    // destroyed after it.
    frame.Groups().SetProjectRoles(appServices, questions, dialogs, save);
    app.ProjectServices().SetFrame(&frame);

    // A book read from a file brings its flag; a book made afterwards has none.
    auto opened = std::make_unique<CProject>();
    opened->organizerOpenFlag = 1;
    // The release gives the book to the frame. Attaching the next book replaces it, so the flag
    // has to follow the attached book: 1, then 0 for a new one, then 0 for none.
    frame.AttachProject(opened.release());
    EXPECT_EQ(GetProjectFrame().GetOrganizerOpenFlag(), 1);
    frame.AttachProject(new CProject);
    EXPECT_EQ(GetProjectFrame().GetOrganizerOpenFlag(), 0);
    frame.AttachProject(nullptr);
    EXPECT_EQ(GetProjectFrame().GetOrganizerOpenFlag(), 0);
    // The frame is declared after the application and so is destroyed first; the services must let
    // go of the pointer before that.
    app.ProjectServices().SetFrame(nullptr);
}
