/*
 * Answers the page view from fields. Two queries can fail and then leave the caller's output
 * untouched: the finished rectangle until hasFinishedRect is set, and the paste point once hasBook
 * is cleared. A stored page display replaces the field that later queries read, while drawn
 * outlines and stored object attributes are only counted.
 */
#pragma once
// Page-display settings for page-view tests: answers are fields; the white
// base's finished-size rectangle and the page-display settings are fields
// too; outlines drawn and settings stored are counted.

#include "editor/IQVXPageViewSettings.h"

class CFakePageViewSettings : public IQVXPageViewSettings {
public:
    bool IsAddMovable() const override { return addMovable; }
    bool IsTemplateEditing() const override { return templateEditing; }
    int GetPreviewSizeLimit() const override { return previewSizeLimit; }
    bool GetFinishedRect(const CPageWhiteBase&, CKD_RectW* rect) const override
    {
        // The white base passed in is ignored, so every base gets the same rectangle.
        if (!hasFinishedRect)
            return false;
        *rect = finishedRect;
        return true;
    }
    void DrawWhiteBaseOutline(QPainter&, const CPageWhiteBase&, CKD_PointW, double) const override
    {
        ++outlinesDrawn;
    }
    TQVXPageDisplaySetting GetPageDisplay() const override { return display; }
    void SetPageDisplay(const TQVXPageDisplaySetting& value) override
    {
        display = value;
        ++displayStores;
    }

    QStringList GetEffectPresetList(int kind) const override
    {
        // Kinds 0 to 4 index the array; -1 or 5 gives an empty list instead of reading outside it.
        return kind >= 0 && kind < 5 ? presetLists[kind] : QStringList();
    }
    void StoreLastObjectAttributes(const CKD_LayerObjBase*) override { ++attributeStores; }
    bool GetPastePoint(POINT* point) const override
    {
        if (!hasBook)
            return false;
        *point = pastePoint;
        return true;
    }

    QStringList presetLists[5];
    int attributeStores = 0;
    bool hasBook = true;
    POINT pastePoint{0, 0};
    bool addMovable = true;
    bool templateEditing = false;
    int previewSizeLimit = 640;
    bool hasFinishedRect = false;
    CKD_RectW finishedRect;
    // Mutable because the drawing call that raises it is const.
    mutable int outlinesDrawn = 0;
    TQVXPageDisplaySetting display;
    int displayStores = 0;
};
