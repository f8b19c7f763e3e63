#pragma once
// Page-template files (".qvpagetpl") as the template list reads them, and the
// template list itself: one entry per valid template file of the
// page-template folder, read once with both checksums and the decoded
// preview, then kept up to date by the template pane and the frame.
//
// A template file is a page-data file written as a template: the 224-byte
// header (see PageDataHeader.h), the preview picture, the 768-byte template
// record and the page XML. The reader checks the header checksum, the
// preview length against the file's size (before anything is allocated) and
// the preview's digest, compared exactly.
//
// The list owns its entries; each entry shares its datum (the preview
// picture) with the list items that show it. The list is read on a listing
// thread and changed only while no listing runs (the pane stops it first).
#include "definitions/TQVXBookSpecKey.h"
#include "pagedata/PageDataHeader.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CQVXThumbnailData;

// One template: its datum (path, display name, file facts and decoded
// preview), the book it was made for (file id empty) and its page name.
struct tagSAVEPAGETEMPLATEDATA {
    std::shared_ptr<CQVXThumbnailData> data;
    TQVXBookSpecKey key;
    QString name;
};

using CPageTemplateList = std::vector<tagSAVEPAGETEMPLATEDATA>;

// Reads a page-template file. False for a kind other than FILEKIND_PAGE_TEMPLATE
// (nothing read), a file that does not open, a short header, a header
// checksum that fails, a preview length past the end of the file, a short
// record, or a preview digest that differs. With preview and record null
// only the checks run. The record's fields are read as the export writes
// them: UTF-8 up to each field's zero byte, the book values unescaped.
bool ReadPageTemplateFile(const QString& path, QByteArray* preview, int kind, TPageTemplateFields* record);

// Removes, from the last path to the first, every path that is not a page
// template by its extension, and every template file that opens and has at
// least 16 bytes but fails ReadPageTemplateFile; files that cannot be opened
// or read stay.
void FilterPageTemplateFiles(QStringList& paths);

// A datum for a template file (path, name, size, date); null when the file
// does not exist.
std::shared_ptr<CQVXThumbnailData> MakePageTemplateDatum(const QString& path);

// Reads the datum's file with its record and decodes the preview into the
// datum; appends an entry when a picture came out. Nothing for a null datum,
// a vanished file or a datum that already holds a picture. True when an
// entry was appended.
bool AddPageTemplateEntry(CPageTemplateList& list, std::shared_ptr<CQVXThumbnailData> data);

// Adds one template file and sorts the list again; false when the file is
// not a valid page template.
bool AddTemplateFile(CPageTemplateList& list, const QString& path);

// Empties the list and reads every template of the folder and its
// subfolders, sorted. Always true.
bool LoadTemplateFolder(CPageTemplateList& list, const QString& folder);

// By display name (ordinal, with case); equal names by path, so the order
// never depends on the order of reading.
void SortPageTemplateList(CPageTemplateList& list);

// Removes the first entry of each path (paths compared exactly); the number
// removed.
int RemoveTemplateFiles(CPageTemplateList& list, const QStringList& paths);
// Removes the entries whose file no longer exists; the number removed.
int RemoveVanishedTemplates(CPageTemplateList& list);
// The entry's path (empty without datum).
QString PageTemplatePath(const tagSAVEPAGETEMPLATEDATA& entry);
