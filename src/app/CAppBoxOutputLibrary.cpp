/*
 * Passes saved and deleted boxes on to the application's box library. A deleted folder is turned
 * into a list of its boxes' file paths, since the library removes boxes by path.
 */
#include "app/CAppBoxOutputLibrary.h"

#include "app/CQVXBoxLibrary.h"
#include "model/CQVXLayoutBoxArray.h"

#include <QStringList>

void CAppBoxOutputLibrary::AddBoxToLibrary(const QString& path)
{
    m_library.AddBoxToLibrary(path);
}

void CAppBoxOutputLibrary::RemoveBoxFolderFromLibrary(const QString& folder)
{
    CQVXLayoutBoxArray boxes;
    m_library.GetBoxesInFolder(boxes, folder);
    QStringList paths;
    // Null entries are skipped. A folder without boxes gives an empty path list, which is still
    // passed on.
    for (int i = 0; i < boxes.GetSize(); ++i)
        if (const CQVXLayoutBox* box = boxes.GetAt(i))
            paths.append(box->path);
    m_library.RemoveBoxFilesFromLibrary(paths);
}
