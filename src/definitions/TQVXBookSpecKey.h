#pragma once
// The identity of one product: which definition files describe a book and
// which entry it chose at each level of the book index. Every field holds an
// entry value of the index, never a display text. The book-data file stores
// one, and the product dialogs, the page-template list and the automatic
// layout pass it around by value.

#include <QString>

struct TQVXBookSpecKey {
    QString fileId;
    QString booktype;
    QString size;
    QString page;
    QString finish;
    QString colorspace;

    friend bool operator==(const TQVXBookSpecKey&, const TQVXBookSpecKey&) = default;
};
