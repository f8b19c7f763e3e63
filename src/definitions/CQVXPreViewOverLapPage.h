#pragma once
// One page of an overlap preview: the documents that the book preview lays
// over each other, in file order.

#include "definitions/TQVXPreviewDocument.h"

#include <vector>

class CQVXPreViewOverLapPage {
public:
    std::vector<TQVXPreviewDocument> documents;
};
