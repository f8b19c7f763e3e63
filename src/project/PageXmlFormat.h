#pragma once
// The page XML the book writes for its page files, container sections,
// page-data files and page copies, and the material-set documents: the fixed
// lines, the value formats and the small writers that are not operations of
// the project. The project's own writers (CProject_PageXml*.cpp,
// CProject_MaterialSets.cpp) build on these.
//
// Modes of the writers: 0 the project container's page section, 1 the XML of
// a page-data file, 2 the working copy's page file, 3 the page copy file.
//
// Every document is UTF-8 without a byte-order mark, lines end in a single
// line feed, and its checksum attribute is the SHA-256 of the document written
// with kChecksumMarker in that attribute.

#include "platform/WinTypes.h"

#include <QString>

class CProject;
class CQVX_LayerObject_Box;
struct CKD_PointW;
class CQVXLayerManager;
class CQVXLayerManagerList;
class QIODevice;
class Sha256Context;

enum EPageXmlMode : int {
    PAGEXML_CONTAINER = 0,
    PAGEXML_PAGEDATA = 1,
    PAGEXML_WORKCOPY = 2,
    PAGEXML_PAGECOPY = 3,
};

// Option bits of the object writer: which objects are left out.
constexpr int PAGEXML_SKIP_ILLUSTRATIONS = 1;
constexpr int PAGEXML_SKIP_DESCRIPTIONS = 2;
constexpr int PAGEXML_SKIP_LOCKED = 4;

// Piece length of the Base64 parts when the setting is below 1 (in units of
// 1024 characters).
constexpr int kDefaultBase64LimitNum = 10240;

// "<?xml version="1.0" encoding="UTF-8"?>\n"
QString PageXmlDeclarationLine();
// The page documents' root line with the digits (or the marker).
QString PageXmlRootLine(const QString& checksum);
// The book-data file's root line.
QString BookDataRootLine(const QString& checksum);
// Starts a page document's checksum: the declaration and the root line with
// the marker. `bookData` starts the book-data file's instead.
void BeginPageXmlChecksum(Sha256Context& context, bool bookData = false);

// Eight spaces in mode 1, six in the others.
QString PageXmlIndent(int mode);
// The material-set documents' checksum: the text (written with the marker in
// its checksum attribute) with the marker replaced by the SHA-256 of the text.
QString StampMaterialSetChecksum(const QString& text);

// "true" / "false".
QString XmlFlag(bool value);
// A length in the internal unit as written: cut toward zero, except that a
// value a rounding error away from a whole number is that number (a length
// read from a file and converted to the page's unit and back writes again as
// it was read).
int XmlLength(double value);
// Six upper-case hexadecimal digits, red first; the alpha byte is not written.
QString XmlColor(COLORREF colour);
// A path for an attribute: paths are kept as they are (they use "/"), escaped.
QString XmlPath(const QString& path);
// A text object's text: a backslash becomes "\\", then CR "\r" and LF "\n",
// then the XML escaping; so a text holding the two characters "\n" survives.
QString XmlObjectText(const QString& text);
// The path after the data folder when it holds the data folder (it then
// starts with "/"); else the path itself.
QString MakeDataRelativePath(const QString& path);
// The piece length of embedded pictures: LIMIT_NUM x 1024 characters.
UINT GetBase64PieceLength();

// Writes the text as UTF-8 to the device and feeds the same bytes to the
// checksum. False when the write fails.
bool WritePageXmlText(QIODevice& device, Sha256Context& context, const QString& text);
// The same for bytes already in their written form (at most 1 GB at a time).
bool WritePageXmlBytes(QIODevice& device, Sha256Context& context, const char* data, qsizetype size);

// The page element's start line (no indent). The page id by mode: 0 and 1
// look it up in the name's .idset file (falling back to the history's id, and
// the result is kept in the history) or, with an empty name, write it empty;
// 2 the history's id; 3 empty. fileID is the name of the page's white base.
QString FormatPageElement(CProject& project, CQVXLayerManagerList* history, int pageIndex, int mode,
                          const QString& name);

// The group lines of the page, each after the mode's indent: members as the
// indices of their objects (nested groups flattened), leaving out the objects
// the object writer's option bits leave out.
QString FormatGroupElements(const CQVXLayerManager& page, int mode, int optionBits);

// The "fileid" of the program folder's "<name>.idset" file; empty when the
// name is empty or the file or key is missing.
QString ReadIdSetFileId(const QString& name);
// The key's value in the "IDSET" section of that file (64 characters at most).
QString ReadIdSetValue(const QString& name, const QString& key);

class CKD_LayerObjBase;
// Whether the object writer's option bits leave the object out.
bool IsLeftOutOfPageXml(const CKD_LayerObjBase& object, int optionBits);

// The picture's placement in an image box as the page XML's "locate" element
// gives it: the centre of the picture's shape (width × height pixels, when
// known) fitted into the drawn image rectangle, minus the box's centre, in the
// page's unit. The reader sets the box's image offset so that this gives back
// the value read.
CKD_PointW PictureCentreOffset(const CQVX_LayerObject_Box& box, int width, int height);
