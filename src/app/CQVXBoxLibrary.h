#pragma once
// The box library: every saved layout box ("*.txt" files in the template
// folder and its sub-folders) held in memory for the box pane, the box
// output dialog and the organizer, and cached between runs in the index file
// "boxData.xml" of the data folder, so that a start needs no folder scan.
//
// The library owns its boxes; callers get copies. Folders and paths are
// compared exactly (two folders differing in case are two folders); only
// favourites are matched to other boxes by name without regard to case.
// Main thread.

#include "model/CQVXLayoutBoxArray.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class ILayoutFolderProgress;

class CQVXBoxLibrary {
public:
    // Scans the template folder (with the progress window, which may be null)
    // when rescan is set or there is no index; otherwise appends the boxes of
    // the index. Boxes of the index that lie outside the template folder are
    // dropped.
    void LoadBoxLibrary(bool rescan, ILayoutFolderProgress* progress);
    // Copies of the boxes that have a folder; a favourite is left out when a
    // box of another folder has its name.
    void GetBoxLibrary(CQVXLayoutBoxArray& out) const;
    // Copies of the boxes of the folder and of its sub-folders.
    void GetBoxesInFolder(CQVXLayoutBoxArray& out, const QString& folder) const;
    // Replaces the box of the path by the file read anew; a file that does
    // not read is left out.
    void AddBoxToLibrary(const QString& path);
    void RemoveBoxFilesFromLibrary(const QStringList& paths);
    // The boxes of that folder only, not those of its sub-folders.
    void RemoveBoxFolderFromLibrary(const QString& folder);
    void ClearBoxLibrary();
    // Writes the index beside the old one and renames it over; false when it
    // cannot be written (the next start then scans).
    bool SaveBoxLibrary();

    const CQVXLayoutBoxArray& Boxes() const { return m_boxes; }
    static QString GetIndexPath();
    // The index text of the boxes, sorted in place by folder.
    static QByteArray FormatIndex(std::vector<std::unique_ptr<CQVXLayoutBox>>& boxes);

private:
    void RemoveFirstWithPath(const QString& path);

    CQVXLayoutBoxArray m_boxes;
};
