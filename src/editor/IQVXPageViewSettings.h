#pragma once
// The page-display settings, the white-base geometry and the program's
// editing switches and limits the page editor view reads. The application
// implements it; GUI thread only.

#include "definitions/TQVXPageDisplaySetting.h"
#include "shared/CKD_PointW.h"
#include "shared/CKD_RectW.h"

#include "platform/WinTypes.h"

#include <QStringList>

class CKD_LayerObjBase;

class QPainter;
struct CPageWhiteBase;

class IQVXPageViewSettings {
public:
    virtual ~IQVXPageViewSettings() = default;

    // Boxes placed from the box catalogue get a movable template box.
    virtual bool IsAddMovable() const = 0;
    // While on, description objects are selected and edited like others.
    virtual bool IsTemplateEditing() const = 0;
    // The longest side of preview pictures, in pixels.
    virtual int GetPreviewSizeLimit() const = 0;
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

    // Image effects. The preset file names of an effect kind (0 drop shadow,
    // 1 key line, 2 colour tone, 3 overlay, 4 transparency) in menu order.
    virtual QStringList GetEffectPresetList(int kind) const = 0;
    // The object's effects and attributes become those of the next new objects.
    virtual void StoreLastObjectAttributes(const CKD_LayerObjBase* object) = 0;
    // The client point where the current book's last page-view context menu
    // opened; false without a current book.
    virtual bool GetPastePoint(POINT* point) const = 0;
};
