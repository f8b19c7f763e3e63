#pragma once
// Box files as the template folder holds them (one box location each), and
// the names of a box list in order, for the box library's tests. Header only,
// for test_app.

#include "model/CQVXLayoutBoxArray.h"

#include "support/TestFiles.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// Writes a box file of one location at `path`; returns the path. `x2` is the
// location's right edge as the file spells it.
inline QString WriteBoxFileAt(const QString& path, const QByteArray& boxId, const QByteArray& x2 = "30")
{
    EXPECT_TRUE(WriteTestFile(path, "[information]\r\nboxid=" + boxId + "\r\n[num1]\r\noffset=a\r\nx1=10\r\ny1=20\r\nx2="
                                        + x2 + "\r\ny2=40\r\nrotate=0\r\n"));
    return path;
}

inline QStringList BoxNames(const CQVXLayoutBoxArray& boxes)
{
    QStringList names;
    for (const auto& box : boxes.Layouts())
        names.append(box->name);
    names.sort();
    return names;
}
