#pragma once
// What the frame's edit commands read and change of the program beyond the
// page windows: the open book (its copy buffer and pages), the
// automatic-adjustment switch, the template-editing switch, the zoom list, the fonts the program knows and
// the attributes new objects take. Implemented by the application; GUI
// thread only.

#include "platform/WinTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

class CKD_LayerObjBase;
class CProject;

class IFrameEditSettings {
public:
    virtual ~IFrameEditSettings() = default;

    // The book being edited; null while none is open (not owned).
    virtual CProject* GetEditBook() const = 0;
    // Placed image files are adjusted to their boxes: 1 at start, not stored.
    virtual bool IsAutoAdjust() const = 0;
    virtual void SetAutoAdjust(bool on) = 0;
    // While on, description objects are copied and coloured like others.
    virtual bool IsTemplateEditing() const = 0;
    // The zoom list's values in percent (-1 fits, 0 asks for another percentage).
    virtual QList<int> GetZoomValues() const = 0;
    // The font record of an installed face; false when the program has none.
    virtual bool FindFont(const QString& faceName, LOGFONTW* font) const = 0;
    // Keeps the object's attributes for the next new object of its kind.
    virtual void StoreLastObjectAttributes(const CKD_LayerObjBase& object) = 0;
    // The preset file names of an effect kind (0 drop shadow to 4
    // transparency) in menu order.
    virtual QStringList GetEffectPresetList(int kind) const = 0;
};
