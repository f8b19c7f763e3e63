#pragma once
// One overlap preview set of a book spec file: the products it serves
// (comma lists, "ALL" for a missing one) and its preview pages in file order.
// Every set of the file is kept; the book preview picks the one it needs.

#include "definitions/CQVXPreViewOverLapPage.h"

#include <QString>

#include <memory>
#include <vector>

class CQVXPreViewOverLap {
public:
    QString booktype;
    QString size;
    QString page;
    QString finish;
    std::vector<std::unique_ptr<CQVXPreViewOverLapPage>> pages;
};
