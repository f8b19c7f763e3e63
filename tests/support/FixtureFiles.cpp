/*
 * Puts fixture files under a given folder or the per-user data root and reports failures through
 * gtest expectations, so the caller still gets a path.
 */
#include "FixtureFiles.h"

#include "platform/UserRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

QString WriteFixtureFile(const QString& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(folder).filePath(name);
    // The name may hold folders, and opening a file for writing does not create them.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    EXPECT_EQ(file.write(bytes), bytes.size());
    return path;
}

QString WriteFixtureFile(const QString& name, const QByteArray& bytes)
{
    return WriteFixtureFile(GetUserDataRoot(), name, bytes);
}

QString FixturePath(const QString& name)
{
    return QDir(GetUserDataRoot()).filePath(name);
}
