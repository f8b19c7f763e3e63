#pragma once
// A Selvaro hand-over file as the photo-list program writes one (JSON: the
// image files, the folders naming them, optionally the product), for the
// application object to load in the contract tests. Header only, for test_app.

#include "definitions/TQVXSelvaroProduct.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// Writes one photo and a list of these folders, each naming that photo, and
// the product when given, into the folder; returns the list's path.
inline QString WriteSelvaroList(const QDir& folder, const QStringList& folders,
                                const TQVXSelvaroProduct* product = nullptr)
{
    const QString photo = folder.filePath(QStringLiteral("a.jpg"));
    EXPECT_TRUE(WriteTestFile(photo, "jpeg"));
    QString list;
    for (const QString& name : folders)
        list += QStringLiteral("%1{\"Name\": \"%2\", \"PhotoList\": [\"%3\"]}")
                    .arg(list.isEmpty() ? QString() : QStringLiteral(","), name, photo);
    QString code;
    if (product)
        code = QStringLiteral(" \"ProductCode\": [{\"Booktype\": \"%1\", \"Size\": \"%2\", \"Page\": \"%3\","
                              " \"Finish\": \"%4\"}],")
                   .arg(product->bookType, product->size, product->page, product->finish);
    const QString json = QStringLiteral("{\"ImageFiles\": [{\"Path\": \"%1\", \"Rate\": 1, \"Label\": 1, \"Angle\": 1}],%2"
                                        " \"Folder\": {\"FolderList\": [%3]}, \"AppVersion\": \"Selvaro 5.1\"}")
                             .arg(photo, code, list);
    const QString path = folder.filePath(QStringLiteral("list.slx"));
    EXPECT_TRUE(WriteTestFile(path, json.toUtf8()));
    return path;
}
