#pragma once
// One page shape of the open book as the page model reads it: resolution, page
// size and fill areas in the internal unit (thousandths of a millimetre), the
// image-box areas, and the book's reference page size. The book builds one per
// white base of its book spec file and owns it; pages only point to it.

#include "definitions/CQVXXmlBox.h"
#include "shared/CKD_RectW.h"

#include <memory>
#include <vector>

struct CPageWhiteBase {
    int dpi = 0;
    double pageWidth = 0.0;
    double pageHeight = 0.0;
    std::vector<CKD_RectW> fillAreas;
    std::vector<std::unique_ptr<CQVXXmlBox>> boxAreas;
    // The largest page of the book spec file, internal unit.
    double referenceWidth = 0.0;
    double referenceHeight = 0.0;
};
