#pragma once
// Paths held as strings and small file-system services that the whole program
// shares.
//
// The path model: paths use the native separator "/" (the program's
// "backslash" functions keep their names and work on it), nothing is
// normalised, and the identity of a file is exact: a.jpg and A.jpg are two
// files, so folder comparison is case-sensitive. Only matching of extensions
// against lists ignores case. The file-system root "/" stands where a drive
// root stood. A folder path may or may not end with the separator; functions
// that join a folder and a name add one only when it is missing.

#include "platform/WinTypes.h"

#include <QDateTime>
#include <QFile>
#include <QString>

inline constexpr QChar kPathSeparator = u'/';

bool HasTrailingBackslash(const QString& path);
// 0 when both name the same folder text, once each has a trailing separator.
int CompareFolderPaths(const QString& a, const QString& b);

// The text after the last dot of the file name; empty when the name has no
// dot (a dot in a folder name is not an extension).
QString GetFileExtension(const QString& path);
// The text after the last separator; the whole path when it has none or is
// the root.
QString ExtractFileName(const QString& path);
QString ExtractFileTitle(const QString& path);
// The path up to the separator before its name; "/" for a name directly
// under the root; empty for the root itself and for a bare name.
QString GetFolderFromPath(const QString& path);
// A path without an extension gets one.
QString ChangeFileExtension(const QString& path, const QString& extension);
// The name (and, unless noExtension, the path's extension) in the path's
// folder; a bare name stays relative rather than landing in the root.
QString BuildPathInSameFolder(const QString& path, const QString& name, bool noExtension);
bool EndsWithNewline(const QString& text);

constexpr UINT CP_UTF8 = 65001;
constexpr UINT CP_SHIFT_JIS = 932;
// Multibyte text in code page 932 or UTF-8 to a string; a null string for a
// null text or another code page.
QString MultiByteToNewWideString(const char* text, UINT codePage);

// True when the folder exists afterwards. The topmost existing entry of the
// chain must be a folder; an existing file anywhere on the way gives false.
bool CreateFolderTree(const QString& path);

enum EImageFileKind {
    IMAGEKIND_JPEG = 0,
    IMAGEKIND_TIFF = 1,
    IMAGEKIND_PNG = 3,
    IMAGEKIND_BMP = 4,
    IMAGEKIND_GIF = 5,
    IMAGEKIND_PSD = 6,
    IMAGEKIND_X3F = 7,
    IMAGEKIND_AVI = 8,
    IMAGEKIND_MPEG = 9,
    IMAGEKIND_WMV = 10,
    IMAGEKIND_MP4 = 11,
    IMAGEKIND_UNKNOWN = 255,
};
// By the extension alone; the file is not opened.
int GetImageFileKind(const QString& path);

// The low 32 bits of the size of a file that can be opened for reading; true
// only for a non-zero size.
bool GetFileSizeOfPath(const QString& path, DWORD* size);
// Local time of the last write; true whenever the file was found.
bool GetFileModifiedTime(const QString& path, QDateTime* time);

// Symbolic links are the shortcuts here: the absolute target of a link, empty
// for anything that is not a link (a .lnk file is an ordinary file).
QString ResolveShortcutPath(const QString& shortcutPath);

// Creates, writes, closes and deletes a temporary file in the folder.
bool IsFolderWritable(const QString& folder);

// Tries to open an existing file every 100 ms until it opens or the limit in
// milliseconds has passed (0 means 2000, a negative limit waits for ever).
// The file stays open on success.
bool OpenFileWithRetry(QFile* file, const QString& path, QIODevice::OpenMode mode, int timeoutMs);
// The same test with a file of its own that is closed again at once.
bool WaitUntilFileOpenable(const QString& path, QIODevice::OpenMode mode, int timeoutMs);
