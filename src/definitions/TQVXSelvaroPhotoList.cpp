/*
 * Owns the folders of a photo list and numbers their images as one run in folder order, so that
 * one index reaches across folder borders. Lookups by path ignore case. The pointers handed out
 * point into the list and end with Clear().
 */
#include "definitions/TQVXSelvaroPhotoList.h"

void TQVXSelvaroPhotoList::Clear()
{
    m_folders.clear();
    m_product = TQVXSelvaroProduct();
}

const CSelvaroFolderList* TQVXSelvaroPhotoList::GetFolder(int index) const
{
    return index >= 0 && index < GetFolderCount() ? m_folders[size_t(index)].get() : nullptr;
}

void TQVXSelvaroPhotoList::AppendFolder(std::unique_ptr<CSelvaroFolderList> folder)
{
    // A null folder is dropped because the loops below dereference each entry unchecked.
    if (folder)
        m_folders.push_back(std::move(folder));
}

int TQVXSelvaroPhotoList::GetImageCount() const
{
    size_t count = 0;
    for (const auto& folder : m_folders)
        count += folder->images.size();
    return int(count);
}

QString TQVXSelvaroPhotoList::GetFolderOfImage(int n) const
{
    if (n < 0)
        return QString();
    size_t rest = size_t(n);
    for (const auto& folder : m_folders) {
        if (rest < folder->images.size())
            return folder->name;
        // With folders of 3 and 2 images, n = 4 leaves rest = 1, which lies in the second folder;
        // an empty folder is stepped over.
        rest -= folder->images.size();
    }
    return QString();
}

const CSelvaroImageFile* TQVXSelvaroPhotoList::GetImageAt(int n) const
{
    if (n < 0)
        return nullptr;
    // Counts as GetFolderOfImage does, so both answer for the same image.
    size_t rest = size_t(n);
    for (const auto& folder : m_folders) {
        if (rest < folder->images.size())
            return &folder->images[rest];
        rest -= folder->images.size();
    }
    return nullptr;
}

const CSelvaroImageFile* TQVXSelvaroPhotoList::FindImage(const QString& path) const
{
    for (const auto& folder : m_folders) {
        for (const CSelvaroImageFile& image : folder->images) {
            if (image.path.compare(path, Qt::CaseInsensitive) == 0)
                return &image;
        }
    }
    return nullptr;
}

void TQVXSelvaroPhotoList::GetAllImagePaths(QStringList& out) const
{
    for (const auto& folder : m_folders) {
        for (const CSelvaroImageFile& image : folder->images)
            out.append(image.path);
    }
}

double TQVXSelvaroPhotoList::GetImageAngle(const QString& path) const
{
    double angle = 0.0;
    for (const auto& folder : m_folders) {
        for (const CSelvaroImageFile& image : folder->images) {
            // No early exit: for a path listed more than once the last angle wins, whereas
            // FindImage returns the first record.
            if (image.path.compare(path, Qt::CaseInsensitive) == 0)
                angle = image.angle;
        }
    }
    return angle;
}
