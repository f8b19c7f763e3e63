#pragma once
// One page of a book as the book spec file lists it. `text`, `iofilename`
// and `pdftitle` are text references, stored unresolved; the project resolves
// them when it builds the page.

#include <QString>

struct TQVXDocument {
    QString file;       // id of the datafile (white base) that shapes the page
    QString iofilename; // the page's input/output file name
    QString text;       // the element's character data
    QString pdftitle;   // the page's title in the PDF

    friend bool operator==(const TQVXDocument&, const TQVXDocument&) = default;
};
