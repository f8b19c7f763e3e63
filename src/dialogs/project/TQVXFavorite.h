#pragma once
// One favourite book: a registered name and a product of the catalogue. The
// four values are entry values of the book index; the display texts are kept
// as the book index holds them (text references not resolved). Empty strings
// mean the favourite names no such level.

#include <QString>

struct _tagFavorite {
    QString Name;
    QString BookType;
    QString PageSize;
    QString PageNum;
    QString Finish;
    QString DispBookType;
    QString DispPageSize;
    QString DispPageNum;
    QString DispFinish;
    friend bool operator==(const _tagFavorite&, const _tagFavorite&) = default;
};
