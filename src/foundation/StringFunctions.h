#pragma once
// The small text functions that dialogs, panes, readers and writers share:
// parts of a path, file-name checks, splitting, numbers with units, version
// numbers, ISO dates, line ends, code pages, case-free lookups, the file-list
// sort, reordering after a drag, shortening long paths, and the rate and label
// texts of photos. Paths use the native separator "/".

#include "shared/PathUtilities.h"

#include "platform/WinTypes.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <string>
#include <vector>

class ITextWidthMeasurer;

// The file name without folder and extension; a name that begins with its only
// "." is all extension (".profile" gives an empty title).
QString GetFileTitleFromPath(const QString& path);
// The path without the extension of its last component; a "." inside a folder
// name is not an extension.
QString RemoveFileExtension(const QString& path);
// The text after the last "/"; the whole text when it has none.
QString GetFileNameFromPath(const QString& path);
// The text before the last "/"; the whole text when it has none.
QString GetPathFolderPart(const QString& path);

// Modes of IsValidFileName: which part of the text is the name to test.
constexpr int VALIDNAME_LAST_COMPONENT = 0;
constexpr int VALIDNAME_WITHOUT_EXTENSION = 1;
constexpr int VALIDNAME_WHOLE_TEXT = 2;

// False for an empty name, a name that begins or ends with ".", or one that
// holds any of \ / : * ? " < > |. Any mode other than 0 and 1 tests the whole text.
bool IsValidFileName(const QString& path, int mode);

// "0", or a digit 1-9 followed only by digits: the one-line input's validator.
bool IsDecimalNumberText(QStringView text);
// The same rule under the name callers hand to the one-line input dialog as
// its validator: no sign, no blanks, no leading zero, no decimal point.
bool IsUnsignedDecimalText(QStringView text);

// A number with a unit, as typed into position and size fields ("12.5 mm").
// Blanks and one "-" may precede the number; at most one "." in it. False when
// no digit starts the number; value and unit are then 0 and empty.
bool ParseNumberAndUnit(QStringView text, double* value, QString& unit);

// Appends the value of every non-empty part between "." separators.
void SplitVersionNumbers(const QString& version, std::vector<UINT>& out);

// Appends every non-empty token; each character of delimiters separates.
void TokenizeString(const QString& delimiters, const QString& text, QStringList& out);

// Replaces out with the pieces between occurrences of the separator. Empty
// pieces are kept only with keepEmpty, and an empty rest never is. Returns the
// number of pieces.
int SplitStringBySeparator(const QString& text, const QString& separator, QStringList& out, bool keepEmpty);

// Whether a non-empty element equals the text without regard to case.
bool StringArrayContainsNoCase(const QStringList& list, const QString& text);

// Sorts file-name lists as the JPEG commands list them: by character code,
// except that the characters "A" to "z" come before digits, and a prefix comes
// before the longer text ("b", "bA", "b10", "b2"). The order is not transitive
// for every character mix, so it is an exchange sort, not a library sort.
void SortStringArray(QStringList& list);

// The order of 0 .. count - 1 after the indices in `moved` (ascending) were
// dragged onto the item at `target`: the block lands before the target when it
// moves up and after it when it moves down. Indices outside the list are
// ignored.
void ReorderIndexList(const std::vector<UINT>& moved, int target, int count, std::vector<UINT>& order);

// Shortens a path wider than 600 pixels to a head of at most 300 pixels, "..."
// and a tail: the last component when that alone is wider than 300 pixels,
// else the longest end of at most 300 pixels. A null measurer changes nothing.
void AbbreviatePathText(QString& text, const ITextWidthMeasurer* measurer);

// "YYYY-MM-DDThh:mm:ss" as a date and time without a time zone (held as UTC).
// Invalid without a "T", without all three date parts, or when the values form
// no real date and time; missing time parts count as 0.
QDateTime ParseIsoDateTime(const QString& text);

// Every lone carriage return and every lone line feed becomes CR LF.
QString NormalizeToCrLf(const QString& text);

// UTF-8 bytes as text; bytes that do not decode become U+FFFD.
QString Utf8ToCString(const std::string& utf8);

// The "ANSI" code page, which here is always CP932.
constexpr UINT CP_ACP = 0;

// The bytes the text needs in the code page (CP_ACP, CP_SHIFT_JIS or CP_UTF8), the
// terminating zero included; writes them only when size is at least that.
// Text after an embedded zero is not converted. An unknown code page gives 0.
int ConvertToMultiByte(UINT codePage, const QString& text, char* buffer, int size);

// The message-table texts of a photo's rate (1 to 5) and label (1 to 4);
// empty for any other value.
QString GetRateText(int rate);
QString GetLabelText(int label);
