#pragma once
// One entry of a level list of the book index (a book type, size, page count
// or finish): the value that goes into the product key and the text the
// dialogs show after resolving it as a text reference. The flags other than
// `visible` are read for book types only; the other lists keep the defaults.

#include <QString>

struct TQVXXMLValue {
    QString value;
    QString text;
    int visible = 1;   // 0 hides the entry in the product dialogs
    int message = 0;   // the book type shows its book-open message
    int convert = 0;   // the book type may be converted to another product
    int pdfOutput = 1; // the book type is ordered as PDF

    friend bool operator==(const TQVXXMLValue&, const TQVXXMLValue&) = default;
};
