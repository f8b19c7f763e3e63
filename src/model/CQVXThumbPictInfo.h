#pragma once
// CQVXThumbPictInfo: the picture of one page as the book keeps it for the page
// panes. It owns the picture; the white base belongs to the book.

#include "platform/WinTypes.h"
#include "shared/CKD_DibBuffer.h"

#include <QString>

#include <memory>

class QPainter;
struct CPageWhiteBase;

struct CQVXThumbPictInfo {
    // Null when the page was not rendered.
    std::unique_ptr<CKD_DibBuffer> picture;
    // The page's white base (not owned).
    const CPageWhiteBase* whiteBase = nullptr;
    // 1 when the picture was rendered from the page.
    int rendered = 0;
    QString path;

    // The picture fitted into the target (right and bottom excluded) keeping
    // its proportions, the white base's outline shapes over it and a black
    // frame around it. Nothing for an entry without picture.
    void Draw(QPainter& painter, const RECT& target) const;
};
