#pragma once
// The property tool bar's value fields: a typed value is read (relative
// input, unit words, percent of the page or box), checked, shown and handed
// to the active page, which changes the selection in one undo step. A text
// that cannot be read, a refused value or a change that changed nothing puts
// the field's last shown text back; no message box. Also the image reset,
// the image-effect button and the keep-aspect switch. Roles and widgets are
// not owned and outlive the group.

#include "frame/CFrameCommandTable.h"
#include "platform/WinTypes.h"

#include <functional>

class CMenuExtention;
class IFrameActivePage;
class IFrameOptions;

class CFrameFieldCommands : public IFrameCommandGroup {
public:
    // propertyBar: null before it is built.
    CFrameFieldCommands(IFrameActivePage& page, const IFrameOptions& options,
                        std::function<CMenuExtention*()> propertyBar);

    void Register(CFrameCommandTable& table) override;

    void OnPropLengthField(UINT command);
    void OnPropNumberField(UINT command);
    void OnPropResetImage();
    void OnPropImageEffects();
    void OnPropKeepAspect();

private:
    void ApplyGeometryFields(int code, int* changed);
    void ApplyImageFields(int which, int* changed);
    int GetKeepAspect() const;

    IFrameActivePage& m_page;
    const IFrameOptions& m_options;
    std::function<CMenuExtention*()> m_propertyBar;
    // The other side's factor of the last size typed with the aspect kept.
    double m_objectScale = 1.0;
};
