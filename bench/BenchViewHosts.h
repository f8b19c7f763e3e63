/*
 * Neither class keeps any state: notifications and setters drop what they are given, and getters
 * answer with constants, so what a view reads here stays the same however often it writes.
 */
#pragma once
// The page view's frame and settings roles for benchmarks that run a view
// with no frame around it: nothing is told, nothing is drawn beside the page.

#include "editor/IQVXPageViewSettings.h"
#include "editor/IQVXViewFrame.h"
#include "model/CPageWhiteBase.h"

#include <QStringList>

#include <memory>

class QuietFrame : public IQVXViewFrame {
public:
    // The change info arrives by value, so it is destroyed unread with the parameter.
    void SendViewChanged(int, std::unique_ptr<TQVXSelChangeInfo>) override {}
    void PostViewChanged(int, std::unique_ptr<TQVXSelChangeInfo>) override {}
    void UpdateImageCountPanes() override {}
    void SendPageViewReloaded() override {}
    void RefreshAllPageWindows() override {}
    void SetBookModified() override {}
    void StorePageWorkCopy(int, const CQVXLayerManagerList&) override {}
};

class PlainSettings : public IQVXPageViewSettings {
public:
    bool IsAddMovable() const override { return true; }
    bool IsTemplateEditing() const override { return false; }
    int GetPreviewSizeLimit() const override { return 640; }
    // False leaves the rectangle unwritten, so a caller must test the result before reading it.
    bool GetFinishedRect(const CPageWhiteBase&, CKD_RectW*) const override { return false; }
    void DrawWhiteBaseOutline(QPainter&, const CPageWhiteBase&, CKD_PointW, double) const override {}
    TQVXPageDisplaySetting GetPageDisplay() const override { return {}; }
    // The setting is dropped: GetPageDisplay still returns a value-initialised one afterwards.
    void SetPageDisplay(const TQVXPageDisplaySetting&) override {}
    QStringList GetEffectPresetList(int) const override { return {}; }
    void StoreLastObjectAttributes(const CKD_LayerObjBase*) override {}
    // As with GetFinishedRect, the point is left unwritten.
    bool GetPastePoint(POINT*) const override { return false; }
};
