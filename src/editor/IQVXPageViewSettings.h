#pragma once
// The page-display settings and the white-base geometry the page editor view
// reads beyond the model's settings. The application implements it; GUI
// thread only.

#include "definitions/TQVXPageDisplaySetting.h"
#include "shared/CKD_PointW.h"
#include "shared/CKD_RectW.h"

class QPainter;
struct CPageWhiteBase;

class IQVXPageViewSettings {
public:
    virtual ~IQVXPageViewSettings() = default;

    // Boxes placed from the box catalogue get a movable template box.
    virtual bool IsAddMovable() const = 0;
    // The white base's finished-size rectangle (internal unit); false when it
    // has none.
    virtual bool GetFinishedRect(const CPageWhiteBase& whiteBase, CKD_RectW* rect) const = 0;
    // The white base's outline shapes over a page drawn at `zoom` client
    // pixels per internal unit from `origin`.
    virtual void DrawWhiteBaseOutline(QPainter& painter, const CPageWhiteBase& whiteBase, CKD_PointW origin,
                                      double zoom) const = 0;
    // The application's page-display settings, one for all page windows.
    virtual TQVXPageDisplaySetting GetPageDisplay() const = 0;
    // Stores changed page-display settings; the caller asks the frame to
    // refresh the page windows.
    virtual void SetPageDisplay(const TQVXPageDisplaySetting& display) = 0;
};
