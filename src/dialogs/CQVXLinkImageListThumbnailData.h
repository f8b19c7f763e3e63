#pragma once
// One row of the linked-image list: a use of a linked picture, with whether
// its file was missing when the row was made, and the page and box of the
// use. Copies made through the base do not carry these fields; the list
// never copies its rows.
#include "foundation/CQVXThumbnailData.h"

class CQVXLinkImageListThumbnailData : public CQVXThumbnailData {
public:
    int m_missing = 0;
    QString m_pageName; // empty when the book has no such use
    double m_boxLeft = 0;
    double m_boxTop = 0;
    double m_boxRight = 0;
    double m_boxBottom = 0;
};
