#pragma once
// The guide-line pane's list: one cell per saved guide-line set, drawn as the
// active page (at the book's one scale) with the guide area of the set's page
// kind and the set's lines. The cells, the caption and the Delete key are the
// box list's; a right click on a cell offers adding to favourites and
// deleting, elsewhere the pane's menu.
//
// Items point at sets they do not own: the pane's array, which the pane
// empties this list before it reloads. Sets keep their file's unit; drawing
// and dragging work on a copy converted for the active page. A drag carries
// that copy, owned by the drag and registered as a TQVXGuideLineSet under a
// drag token for its time.
#include "panes/CQVXBoxThumbnailWnd.h"

#include <vector>

class CQVXLayoutGuideLine;
struct TQVXGuideLineSet;

class CQVXGuideLineThumbnailData : public CQVXThumbnailData {
public:
    void Clear() override;
    void CopyFrom(const CKD_ThumbnailData* other) override;
    std::unique_ptr<CKD_ThumbnailData> Clone() const override;

    CQVXLayoutGuideLine* m_set = nullptr; // not owned
};

class CQVXGuideLineThumbnailWnd : public CQVXBoxThumbnailWnd {
public:
    explicit CQVXGuideLineThumbnailWnd(QWidget* parent = nullptr);

    // Empties the list, remembers the white base and lists the sets in order.
    void SetSets(const CPageWhiteBase* whiteBase, const std::vector<CQVXLayoutGuideLine*>& sets);
    CQVXLayoutGuideLine* GetSetAt(int index) const;
    std::vector<CQVXLayoutGuideLine*> GetSelectedSets() const;
    // The set as the list's page takes it (see CQVXLayoutGuideLine::ConvertedForPage).
    TQVXGuideLineSet ConvertedForPage(const CQVXLayoutGuideLine& set) const;

    // The pen of the lines: the colour, or its inverse drawn XOR when inverted.
    static void SetGuideLineLook(COLORREF colour, bool inversion);

    void DrawItem(QPainter& painter, int index, const POINT* position) override;
    QString GetItemText(int index) const override;
    bool DragSelectedFiles(bool leftButton, DROPEFFECT* effect) override;
    bool OnDropFiles(QWidget* window, QStringList* files, DROPEFFECT effect, POINT point) override;
    DROPEFFECT OnDragEnterFiles(QWidget* window, QStringList* files, DWORD keyState, POINT point) override;
    DROPEFFECT OnDragOverFiles(QWidget* window, QStringList* files, DWORD keyState, POINT point) override;
    DROPEFFECT OnDropExFiles(QWidget* window, QStringList* files, DROPEFFECT defaultEffect,
                             DROPEFFECT allowedEffects, POINT point) override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
};

// Draws the lines into the area: percent sets by their share of the area, the
// others by their share of the page size (internal units); with an empty page
// size only percent sets draw. Lines past the far edge sit on its last pixel.
void DrawGuideLineSet(QPainter& painter, const TQVXGuideLineSet& set, const RECT& area, const RECT& pageSize);
