/*
 * Checks that GetUserDataRoot gives a test an existing, empty folder outside the home folder's
 * .local.
 */
#include "platform/UserRoot.h"

#include <QDir>

#include <gtest/gtest.h>

TEST(UserRoot, EachTestHasItsOwnTemporaryRoot)
{
    const QString root = GetUserDataRoot();
    ASSERT_FALSE(root.isEmpty());
    EXPECT_FALSE(root.startsWith(QDir::homePath() + QStringLiteral("/.local")));
    EXPECT_TRUE(QDir(root).exists());
    EXPECT_TRUE(QDir(root).isEmpty());
}
