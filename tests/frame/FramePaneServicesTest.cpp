// What the panes ask of the frame, on the frame's adapter without a frame.

#include "frame/CFramePaneServices.h"

#include "frame/CFrameFolderPanes.h"

#include "support/FakeFrameFolders.h"
#include "support/FakeFrameOptions.h"
#include "support/FakeFrameUserLists.h"

#include <QWidget>

#include <gtest/gtest.h>

TEST(FramePaneServicesTest, WhatThePanesAddReachesTheApplicationsListsOnceGiven)
{
    QWidget frame;
    CFakeFrameOptions options;
    CFakeFrameFolders folders;
    CFrameFolderPanes pool(frame, options, nullptr);
    CFramePaneServices services(frame, options, folders, pool, [] { return nullptr; }, [] { return false; });
    IPaneHost& host = services;
    EXPECT_EQ(host.GetFrameWindow(), &frame);
    host.AddFolderHistory(QStringLiteral("/lost"));
    host.ConfirmOpenWithApplication();

    CFakeFrameUserLists lists;
    services.SetUserLists(&lists);
    host.AddFolderHistory(QStringLiteral("/photos"));
    host.AddFolderHistory(QString());
    host.AddOpenWithProgram(QStringLiteral("/usr/bin/viewer"));
    host.ConfirmOpenWithApplication();
    EXPECT_EQ(lists.m_folders, QStringList{QStringLiteral("/photos")});
    EXPECT_EQ(lists.m_programs, QStringList{QStringLiteral("/usr/bin/viewer")});
    EXPECT_EQ(lists.m_confirmations, 1);
}
