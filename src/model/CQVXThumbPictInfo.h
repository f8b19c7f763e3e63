#pragma once
// CQVXThumbPictInfo: the picture of one page as the book keeps it for the page
// panes. It owns the picture; the white base belongs to the book.

#include "shared/CKD_DibBuffer.h"

#include <QString>

#include <memory>

struct CPageWhiteBase;

struct CQVXThumbPictInfo {
    // Null when the page was not rendered.
    std::unique_ptr<CKD_DibBuffer> picture;
    // The page's white base (not owned).
    const CPageWhiteBase* whiteBase = nullptr;
    // 1 when the picture was rendered from the page.
    int rendered = 0;
    QString path;
};
