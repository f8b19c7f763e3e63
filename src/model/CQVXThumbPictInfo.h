#pragma once
// CQVXThumbPictInfo: the picture of one page as the book keeps it for the page
// panes. It owns the picture; the white base belongs to the book.

#include "platform/WinTypes.h"
#include "shared/CKD_DibBuffer.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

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
    // A picture read from the book and not rendered since is kept as the
    // JPEG bytes the book carries (a decoded one is about 2.6 MB a page) and
    // decoded to the width × height given when a pane shows it.
    QByteArray compressed;
    int compressedWidth = 0;
    int compressedHeight = 0;
    std::uint64_t compressedKey = 0;

    // The JPEG a save made of `picture` (which is the picture it was made
    // of), so that the next save need not encode the same picture again.
    QByteArray encoded;
    const CKD_DibBuffer* encodedFrom = nullptr;

    void KeepCompressed(QByteArray jpeg, int width, int height);
    // The decoded picture replaced by its JPEG, as a save writes it (the
    // rendered mark stays); false, the picture kept, when it does not encode.
    bool Compress();
    bool HasPicture() const { return picture || !compressed.isEmpty(); }
    // The picture as it is shown, covering width × height when both are
    // given (else at the size it was kept): the decoded one, or else the
    // compressed bytes decoded at the smallest of the decoder's scales that
    // still covers that size. Decoded bytes stay decoded while anyone holds
    // what this returned, and no longer: a pane holds the pictures of the
    // pages in view and lets go of those that leave it, and every pane
    // showing a page shares its one decoding. Null when there is neither or
    // the bytes do not decode.
    std::shared_ptr<const CKD_DibBuffer> Shown(int width = 0, int height = 0) const;
    struct SShownAt {
        const CQVXThumbPictInfo* picture = nullptr;
        int width = 0;
        int height = 0;
    };
    // Shown for each, those not decoded yet side by side, so that a pane
    // about to show them waits for the slowest decode rather than for all of
    // them; what they show, for the caller to hold while it shows them. The
    // caller keeps the pictures from changing meanwhile.
    static std::vector<std::shared_ptr<const CKD_DibBuffer>> PrepareShown(const std::vector<SShownAt>& pictures);
    // The picture shown as a buffer of the caller's own.
    std::unique_ptr<CKD_DibBuffer> ShownCopy() const;

    // The picture fitted into the target (right and bottom excluded) keeping
    // its proportions, the white base's outline shapes over it and a black
    // frame around it, decoded at the target's size. Nothing for an entry
    // without picture.
    void Draw(QPainter& painter, const RECT& target) const;
};
