#pragma once
// A Selvaro photo list in memory: its folders in list order (owned), the
// version text of the program that wrote it and the book product it names.
// Images are counted over all folders in order: folder 0's first, then
// folder 1's, and so on. Paths are compared without case in the lookups, as
// the list's writer does.
//
// Not thread-safe: the application object owns one and uses it on the main
// thread.

#include "definitions/CSelvaroFolderList.h"
#include "definitions/TQVXSelvaroProduct.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TQVXSelvaroPhotoList {
public:
    // Deletes every folder with its images and resets the product; the
    // version text is kept.
    void Clear();

    int GetFolderCount() const { return int(m_folders.size()); }
    // Null when the index is out of range.
    const CSelvaroFolderList* GetFolder(int index) const;
    void AppendFolder(std::unique_ptr<CSelvaroFolderList> folder);

    int GetImageCount() const;
    // The name of the folder that holds the n-th image; empty out of range.
    QString GetFolderOfImage(int n) const;
    // Null out of range.
    const CSelvaroImageFile* GetImageAt(int n) const;
    // The first image with the path; null when none.
    const CSelvaroImageFile* FindImage(const QString& path) const;
    // Appends every image's path in order, repeats included.
    void GetAllImagePaths(QStringList& out) const;
    // The angle of the last image with the path; 0.0 when none.
    double GetImageAngle(const QString& path) const;

    void SetProduct(const TQVXSelvaroProduct& product) { m_product = product; }
    const TQVXSelvaroProduct& GetProduct() const { return m_product; }

    const QString& GetAppVersion() const { return m_appVersion; }
    void SetAppVersion(const QString& version) { m_appVersion = version; }

private:
    std::vector<std::unique_ptr<CSelvaroFolderList>> m_folders;
    QString m_appVersion;
    TQVXSelvaroProduct m_product;
};
