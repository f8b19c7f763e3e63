#include "FixtureFiles.h"

#include "platform/UserRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

QString FixturePath(const QString& relativePath)
{
    return QDir(GetUserDataRoot()).filePath(relativePath);
}

QString WriteFixtureFile(const QString& relativePath, const QByteArray& bytes)
{
    const QString path = FixturePath(relativePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write fixture " << path.toStdString();
    return path;
}
