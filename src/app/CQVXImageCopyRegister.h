#pragma once
// Private copies of image files in the work folder ("CopyImage" below the
// cache folder), so that a picture stays usable when the user moves, edits or
// deletes its source file. The same unchanged source file always maps to the
// same copy; every copy is deleted when the book is closed or replaced, or
// the program ends.
//
// While another book is made or read, the open book's work folder is set
// aside, and with it the copies of the open book: copies asked for
// meanwhile are the coming book's. The set-aside copies go only once that
// book has replaced the open one; when none does, they are the open book's
// again.
//
// Any thread: the page-replace worker asks beside the main thread. Lookup,
// naming, copying and registering run as one step under the register's lock,
// so two requests for one file make one copy.
//
// Copies are named by the milliseconds since the system started; a new name
// is created exclusively, taking the next number while one is taken, so a
// file left by an earlier run never stands for another picture.

#include "app/CQVX_FileManageData.h"

#include <QString>

#include <functional>
#include <mutex>
#include <vector>

class CQVXImageCopyRegister {
public:
    using TickCount = std::function<quint64()>; // milliseconds since start-up

    CQVXImageCopyRegister();
    // Tests give a tick count of their own.
    explicit CQVXImageCopyRegister(TickCount tickCount);

    // The path to use for the image: the path itself when it lies in the
    // work folder, else its copy (made now when the register knows no copy
    // of this unchanged file, or when the copy has gone). Empty for a
    // missing or empty file and when the copy cannot be made; a failed copy
    // is not registered.
    QString CopyImageToWorkFolder(const QString& path);

    // For a picture of imported page data: the copy registered for the
    // source file as `file` shows it now (size and time), made present again
    // from `file` when it has gone. Empty when the register knows none.
    QString RestoreImageCopy(const QString& sourcePath, const QString& file);

    // Deletes every copy and empties the register; copies set aside are
    // forgotten (they went with the work folder set aside).
    void ClearCopiedImages();

    // The copies known now are set aside with the open book's work folder;
    // from now on the register knows only those made for the coming book.
    void SetCopiesAside();
    // No book came: the copies set aside are known again, and those made
    // meanwhile (gone with the work folder made for the coming book) are
    // forgotten.
    void TakeCopiesBack();
    // The coming book has replaced the one whose copies were set aside:
    // they are forgotten, as the work folder set aside with them goes.
    void DropCopiesSetAside();

    // For a path in the work folder, the source path of the copy it names
    // (paths compared without case), empty when no copy has it; any other
    // path comes back unchanged.
    QString GetOriginalImagePath(const QString& path) const;

private:
    const CQVX_FileManageData* Find(const CQVX_FileManageData& record) const;
    QString CreateCopy(const QString& source, const QString& folder);

    TickCount m_tickCount;
    mutable std::mutex m_mutex;
    std::vector<CQVX_FileManageData> m_records; // in creation order
    std::vector<CQVX_FileManageData> m_setAside; // the open book's, while another comes
    quint64 m_lastNumber = 0;
};
