#pragma once
// The installed demo catalogue for tests that create real books: the
// definition data, the sloppy-border base and the product pictures copied
// into the per-user folders as a first run leaves them, and a book of the
// first product of the catalogue's book index, as the product page creates it.

#include "definitions/CQVXXmlBookIndex.h"
#include "definitions/TQVXBookSpecFiles.h"
#include "foundation/AppFolders.h"
#include "foundation/FolderOperations.h"
#include "project/CProject.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

// False (with the failure reported) when the folders cannot be filled.
inline bool InstallDemoCatalogue()
{
    const QString dataRoot = GetAppFolderPath(APPFOLDER_DATA_ROOT);
    const QString borders = GetAppFolderPath(APPFOLDER_SLOPPYBORDERS);
    const QString pictures = GetAppFolderPath(APPFOLDER_PRODUCTIMAGE);
    EXPECT_FALSE(dataRoot.isEmpty());
    DeleteFolderRecursive(dataRoot);
    const bool installed = QDir().mkpath(dataRoot) && QDir().mkpath(borders) && QDir().mkpath(pictures)
        && CopyFolderRecursive(QStringLiteral(QVX_SOURCE_DIR "/data/Data/root"), dataRoot)
        && CopyFolderRecursive(QStringLiteral(QVX_SOURCE_DIR "/data/Data/SloppyBorders"), borders)
        && CopyFolderRecursive(QStringLiteral(QVX_SOURCE_DIR "/data/Data/ProductImage"), pictures);
    EXPECT_TRUE(installed);
    return installed;
}

// The book-index path setting the catalogue needs, relative to its folder.
inline QString DemoBookIndexPath() { return QStringLiteral("bookindex.xml"); }

inline std::unique_ptr<CProject> MakeDemoBook(const QString& dataRoot)
{
    const QString root = dataRoot + u'/';
    CQVXXmlBookIndex index;
    EXPECT_EQ(index.Load(root + DemoBookIndexPath()), 0u);
    if (index.GetBookTypes().empty())
        return nullptr;
    const TQVXXMLValue bookType = index.GetBookTypes().front();
    EXPECT_TRUE(index.LoadSizes(bookType.value));
    const TQVXXMLValue size = index.GetSizes().front();
    EXPECT_TRUE(index.LoadPages(bookType.value, size.value));
    const TQVXXMLValue page = index.GetPages().front();
    EXPECT_TRUE(index.LoadFinishes(bookType.value, size.value, page.value));
    const TQVXXMLValue finish = index.GetFinishes().front();
    EXPECT_TRUE(index.LoadColorSpaces(bookType.value, size.value, page.value, finish.value));
    const TQVXColorSpace colorSpace = index.GetColorSpaces().front();
    EXPECT_TRUE(index.LoadSpecFiles(bookType.value, size.value, page.value, finish.value, colorSpace.value));
    const TQVXBookSpecFiles files = index.GetSpecFiles();
    auto book = std::make_unique<CProject>();
    EXPECT_TRUE(book->CreateProject(root, files.spec, files.orderForm, files.ui, files.xmlFormat, bookType, size, page,
                                    finish, colorSpace))
        << book->lastErrorText.toStdString();
    return book;
}
