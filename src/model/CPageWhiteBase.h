#pragma once
// One page kind of the open book's definition (a white base): its size,
// resolution, trimmed and snapping areas, guides, background fill areas,
// image-box areas, the outline shapes drawn over page pictures and the shapes,
// flips, proof and preview areas the output reads.
//
// Units: lengths are thousandths of a millimetre ("internal"), converted from
// the spec's pixels at `dpi` (integers truncated); the PDF page rectangle and
// the PDF shapes stay in the spec's own pixels; origin and the largest image
// size are pixels.
//
// Ownership: the book builds one per page definition and owns it, together
// with every record in its lists; pages, page states and page pictures only
// point to it. Drawing and the queries run on any thread; nothing changes a
// white base after Build.

#include "definitions/CQVXXmlBox.h"
#include "definitions/CQVXXmlDrawObjBase.h"
#include "definitions/TQVPreViewOverLap.h"
#include "definitions/TQVXFlip.h"
#include "definitions/TQVXProofArea.h"
#include "platform/WinTypes.h"
#include "shared/CKD_RectW.h"

#include <QString>

#include <memory>
#include <vector>

class QPainter;
struct CQVXXmlWhiteBase;

struct CPageWhiteBase {
    // Takes the definition's lists over (they are left empty) and converts its
    // pixel values to the internal unit. Always true.
    bool Build(const QString& key, CQVXXmlWhiteBase* definition);

    // Whether a saved box id names one of this page's image-box areas (ids
    // compared without case).
    bool AcceptsId(const QString& boxId) const;
    // Whether the box area at the index carries the id; false outside the list.
    bool IdAtEquals(const QString& boxId, int index) const;
    // Whether an organizer layout id or a guide-line set's type is this page's
    // layout box id (without case).
    bool MatchesLayoutId(const QString& layoutId) const;
    bool MatchesGuideLineType(const QString& guideLineType) const;

    // The outline shapes over the page mapped onto `target` (right and bottom
    // excluded) shifted by `offset`. Always true.
    bool Draw(QPainter& painter, const RECT& target, POINT offset) const;
    // The same with the finish area mapped onto the target; lines and
    // rectangles are limited to the finish area first.
    bool DrawArea(QPainter& painter, const RECT& target, POINT offset) const;

    QString name;
    QString filePath;
    QString displayName;
    int dpi = 0;
    int originX = 0;
    int originY = 0;
    double pageWidth = 0.0;
    double pageHeight = 0.0;
    CKD_RectW finishArea;
    CKD_RectW pdfPageRect; // pixels
    CKD_RectW adsorbArea;
    std::vector<double> hGuideStops;
    std::vector<double> vGuideStops;
    int maxImageWidth = -1; // pixels; -1 when not given
    int maxImageHeight = -1;
    QString layoutBoxId;
    RECT layoutBoxArea{0, 0, 0, 0};
    RECT layoutBoxLimits{0, 0, 0, 0};
    std::vector<CKD_RectW> fillAreas;
    std::vector<std::unique_ptr<CQVXXmlBox>> boxAreas;
    std::vector<std::unique_ptr<CQVXXmlDrawObjBase>> outlineShapes;
    std::vector<std::unique_ptr<CQVXXmlDrawObjBase>> pdfShapes; // pixels
    std::vector<TQVXFlip> flips;
    std::vector<TQVXProofArea> proofAreas;
    std::vector<TQVPreViewOverLap> previewAreas;
    QString errorText;
    // The largest page of the book's definition, internal unit; page
    // pictures are fitted in proportion to it.
    double referenceWidth = 0.0;
    double referenceHeight = 0.0;
};
