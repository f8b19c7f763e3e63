/*
 * Writes and reads small files for tests. WriteFixtureFile builds on WriteTestFile and turns its
 * false into a test failure, while the shorter overload fills in the per-user root as the folder.
 */
#include "TestFiles.h"

#include "platform/UserRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

bool WriteTestFile(const QString& path, const QByteArray& bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    // QFile buffers writes, so the flush brings out a disk error before success is reported.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

QByteArray ReadTestFile(const QString& path)
{
    QFile file(path);
    // An empty file and an unreadable one give the same result.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString WriteFixtureFile(const QString& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(folder).filePath(name);
    EXPECT_TRUE(WriteTestFile(path, bytes)) << path.toStdString();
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
