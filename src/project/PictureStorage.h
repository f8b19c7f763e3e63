#pragma once
// How a picture file goes into the page XML: embedded as Base64 parts,
// referenced by path, copied into the staging folder or referenced through
// the page's organizer list, by the save style and the writer mode. Used by
// the project's page and material writers only.
//
// Terms: P the picture folder written into references, Q the staging folder
// where copies are placed during a save, L the page label naming stored
// copies. Paths are kept with "/" as they are.

#include <QString>
#include <QStringList>

#include <memory>

class CBase64FileChunks;
class CProject;
class CQVXLayerManager;
class CQVX_LayerObject_Box;

// What a data (or board) element carries.
struct SStoredPicture {
    QString formatType;
    QString name;
    QString value;
    QString originalPath;
    QStringList parts;
    // An embedded picture file's parts, written from the file as the element
    // is written, in place of `parts`; null for none.
    std::shared_ptr<CBase64FileChunks> fileParts;
    // Written as the open element with its parts (also with none).
    bool embedded = false;
    // The file of the project folder that holds the picture once a linked
    // save (style 3) is done; empty when the save stores none for it.
    QString storedFile;
    // An image box's picture file as written: its own, or the template image
    // that stands in for it in a page template.
    QString sourcePath;
    // The box's template flag as written.
    bool templateFlag = false;
};

// The file's Base64 parts: 1 with its parts, 0 (no parts, no error) for a
// missing file, -1 when the file exists but cannot be read.
int EmbedPictureFile(const QString& path, QStringList& parts);
// The same for a picture whose parts are written by the streaming writer:
// `out.fileParts` gets the opened file (null for a missing one).
int EmbedPictureFileParts(const QString& path, SStoredPicture& out);
// The number of parts the picture's element holds.
int StoredPartCount(const SStoredPicture& picture);

// Copies the file into the staging folder, replacing an older copy, after
// making the target's folder. A missing source copies nothing and is no
// error; false when the folder cannot be made or the copy fails.
bool CopyIntoStaging(const QString& source, const QString& target);
// Creates the empty marker file after making its folder; false when either fails.
bool CreateStagingMarker(const QString& path);

// "%s-%d.%s"
QString NumberedName(const QString& label, int number, const QString& extension);

// Counters of one page: n the pictures, m the illustrations (save style 2),
// k the template pictures.
struct SPictureCounters {
    int pictures = 0;
    int illustrations = 0;
    int templates = 0;
};

// Decides the storage of an image box that holds a picture, with its side
// effects on the disk; the box is left as it is. In a page template (save
// style 5) the picture is written from its template image and flagged as a
// template picture: `out.sourcePath` and `out.templateFlag` say what is
// written. False when a copy, a folder, a marker or an encoding fails.
bool StoreBoxPicture(const CProject& project, const CQVX_LayerObject_Box& box, int objectIndex, int mode,
                     const QString& pictureFolder, const QString& stagingFolder, const QString& pageLabel,
                     int pageIndex, SPictureCounters& counters, SStoredPicture& out);

// The page background's storage; false when a copy, a folder or an encoding
// of an existing file fails.
bool StoreBoardPicture(const CProject& project, const CQVXLayerManager& page, int mode, int pageIndex,
                       const QString& pictureFolder, const QString& stagingFolder, SStoredPicture& out);

// The image box's material reference: the index of its sloppy border (frame
// kind 1) or mask among the project's materials whose file exists, and the
// original path to write. False when the box has no frame or no material
// matches.
bool FindMaterialReference(CProject& project, const CQVX_LayerObject_Box& box, int mode,
                           const QString& pictureFolder, const CQVXLayerManager& page, int* index,
                           QString* originalPath);
