#pragma once
// A page of a book file that the open could not read, as the file stores
// it: its page XML and thumbnail sections byte for byte, the thumbnail's
// page-table digest and the file they came from. The book shows the page
// empty; while it stays empty a save that can hold the bytes (a book with
// its pictures inside, or the same file in the same style) writes them back
// as they were, so that no save loses a page the program could not read.

#include "foundation/SaveStyle.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>

struct TQVXKeptPage {
    QByteArray xml;
    QByteArray thumbnail;
    QByteArray thumbnailDigest;
    QString file;
    int saveStyle = 0;

    bool IsKept() const { return !xml.isEmpty(); }
    // Whether a save of `style` to `target` can hold the page as it is: the
    // bytes name pictures beside the file unless the book holds them inside.
    bool FitsSave(int style, const QString& target) const
    {
        return IsKept() && style == saveStyle && (style == QVXSAVESTYLE_INSIDE || QFileInfo(target) == QFileInfo(file));
    }
};
