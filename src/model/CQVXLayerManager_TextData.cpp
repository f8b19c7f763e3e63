// The page's texts handed to the text-render service: one mask file per
// visible text, collected with colours and mask rectangles for the order PDF.

#include "model/CQVXLayerManager.h"

#include "model/CQVX_LayerObject_Text.h"
#include "model/LengthUnits.h"
#include "model/IModelWorkFiles.h"
#include "model/TQVXTextMaskSet.h"
#include "shared/NumericUtils.h"
#include "shared/PathUtilities.h"

#include "platform/Geometry.h"

#include <QFile>

int CQVXLayerManager::WriteTextData(const QString& basePath, TQVXTextMaskSet* set)
{
    if (!set)
        return 0;

    if (set->width >= 1 || set->height >= 1) {
        ResizePage(set->width, set->height, false, -1);
    } else {
        // Whole pixels at 800 dpi, the resolution the service renders masks at.
        SetUnit(QVXUNIT_PIXEL, 800);
        ResizePage(GetPageWidth() * 0.001, GetPageHeight() * 0.001, true, 800);
    }

    const int w = RoundToInt(GetPageWidth());
    const int h = RoundToInt(GetPageHeight());
    set->filePaths.clear();
    set->colors.clear();
    set->rectangles.clear();
    set->width = w;
    set->height = h;
    set->maskSize = h * ((w + 7) / 8);

    const double savedZoom = GetZoom();
    SetZoom(1.0);

    const RECT page{0, 0, w, h};
    const QString title = ExtractFileTitle(basePath);
    IModelWorkFiles& workFiles = GetModelWorkFiles();
    bool allWritten = true;
    const int count = GetObjectCountEx(true);
    for (int i = 0; i < count; ++i) {
        CKD_LayerObjBase* object = GetObjectAt(i);
        if (!object || object->typeCode != LAYEROBJ_TEXT)
            continue;
        auto* text = dynamic_cast<CQVX_LayerObject_Text*>(object);
        if (!text || text->description != 0)
            continue;

        const CKD_RectW covered = text->GetRenderRect();
        const RECT rounded{RoundToInt(covered.left), RoundToInt(covered.top), RoundToInt(covered.right),
                           RoundToInt(covered.bottom)};
        RECT visible{};
        if (!IntersectRect(visible, rounded, page))
            continue;

        // The index on the page, not a count of texts, names the file.
        const QString name = title + QString::asprintf("_Text%04d.textdata", i);
        const QString outputPath = BuildPathInSameFolder(basePath, name, true);
        // A file left from an earlier run would pass for this text's mask.
        QFile::remove(outputPath);

        RECT mask = workFiles.RequestTextRender(outputPath, w, h, *text);
        if (IsRectEmpty(mask) || !QFile::exists(outputPath)) {
            // The entry stays so the lists keep running in parallel, but with
            // nothing to place; the page as a whole is reported as failed so
            // that no order goes out missing a text.
            mask = RECT{0, 0, 0, 0};
            allWritten = false;
        }

        set->filePaths.append(outputPath);
        set->colors.push_back(ConvertColor(text->textColor) & 0x00FFFFFFu);
        set->rectangles.push_back(mask);
    }

    SetZoom(savedZoom);
    releasingImages = false;
    return allWritten ? 1 : 0;
}
