#pragma once
// The plain rules of the PDF output dialog and its option form: the host's
// size and scroll range, the scroll steps, the checks of an entered value
// and the proposed PDF file name.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

struct TQVXXmlFileStream;

// The host's size for a form of cx by cy pixels.
struct TPdfFormSizes {
    int fullHeight = 0;  // cy + 75 + caption height: the scroll range
    int hostWidth = 0;   // cx + 33
    int hostHeight = 0;  // the limit when scrolling, else the full height
    int pageWidth = 0;   // cx + 7 with the scroll bar, cx + 20 without
    bool scroll = false; // the limit is above 0 and below the full height
};
TPdfFormSizes ComputePdfFormSizes(int cx, int cy, int captionHeight, int verticalLimit);

// The scroll position after a step: `code` 0 line up, 1 line down, 2 page
// up, 3 page down, 4 and 5 the given position; others keep the position.
// The result stays within 0 and maximum - page.
int NextPdfFormScrollPosition(int code, int position, int given, int clientHeight, int maximum, int page);

// The first broken rule of a non-empty entered value of an input: the
// message number and its arguments; message 0 when the value passes.
struct TFormValueCheck {
    int message = 0;
    QString detail; // the allowed or denied characters, or the prefix list
    int maxLength = 0;
};
// The lists and prefix list as resolved; a limit of 0 or less never limits.
TFormValueCheck CheckFormValue(const QString& value, int maxLength, const QStringList& allowed,
                               const QStringList& denied, const QString& prefixes);

// The proposed PDF name: the order form's file name filled with its typed
// parameters in order ("%s" the resolved text, "%…d" the number of a
// NUMERIC parameter, else 0). A "%…d" with more than flags and two-digit
// width and precision, or any other "%", stays as text and ends the filling.
// Characters a file name may not hold become "_".
QString BuildDefaultPdfFileName(const QString& pattern, const std::vector<TQVXXmlFileStream>& parameters,
                                const std::function<QString(const QString&)>& resolve);
