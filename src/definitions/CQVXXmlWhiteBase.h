#pragma once
// One page shape of a book spec file (one "datafile"): size and
// resolution, guides, areas, image-box areas, flips, proof and preview areas
// and the drawing objects shown in the editor and printed into the PDF.
// Lengths and positions are pixels at `dpi`, stored as read; the project
// converts them when it builds its own page shape, taking the lists over.

#include "definitions/CQVXXmlBox.h"
#include "definitions/CQVXXmlDrawObjBase.h"
#include "definitions/TQVPreViewOverLap.h"
#include "definitions/TQVXFlip.h"
#include "definitions/TQVXProofArea.h"
#include "platform/WinTypes.h"

#include <QString>

#include <memory>
#include <vector>

struct CQVXXmlWhiteBase {
    explicit CQVXXmlWhiteBase(const QString& filePath) : filePath(filePath) {}

    QString filePath;
    int width = 0;
    int height = 0;
    int dpi = 0;
    int originX = 0;
    int originY = 0;
    std::vector<int> hGuideStops; // y positions
    std::vector<int> vGuideStops; // x positions
    RECT finishArea;
    RECT adsorbArea;
    std::vector<RECT> fillAreas;
    int pdfWidth = 0;
    int pdfHeight = 0;
    int pdfOffsetX = 0;
    int pdfOffsetY = 0;
    QString name;
    int maxImageWidth = -1; // -1: not given
    int maxImageHeight = -1;
    QString mountBoxId;
    RECT mountRect;
    RECT mountMaxRect;
    std::vector<std::unique_ptr<CQVXXmlBox>> boxAreas;
    std::vector<std::unique_ptr<CQVXXmlDrawObjBase>> whiteBaseObjects;
    std::vector<std::unique_ptr<CQVXXmlDrawObjBase>> pdfObjects;
    std::vector<TQVXFlip> flips;
    std::vector<TQVXProofArea> proofAreas;
    std::vector<TQVPreViewOverLap> previewAreas;
};
