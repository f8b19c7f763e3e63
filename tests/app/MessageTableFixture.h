#pragma once
// A message table file as the program installs one (UTF-16 with a byte order
// mark, one "number<TAB>text" line per entry), for the application object to
// load in the contract tests. Header only, for test_app.

#include "support/TestFiles.h"

#include <QDir>
#include <QString>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using MessageEntries = std::vector<std::pair<int, QString>>;

// Writes the table into the folder; returns its path.
inline QString WriteMessageTable(const QDir& folder, const MessageEntries& messages)
{
    QString text;
    for (const auto& [number, message] : messages)
        text += QStringLiteral("%1\t%2\r\n").arg(number, 5, 10, QLatin1Char('0')).arg(message);
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    const QString path = folder.filePath(QStringLiteral("String_EN.txt"));
    EXPECT_TRUE(WriteTestFile(path, bytes));
    return path;
}
