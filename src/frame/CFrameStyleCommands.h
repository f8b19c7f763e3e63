#pragma once
// The property tool bar's style controls: the shape buttons, the colour
// button, line width, font size, the text formats and filling every page
// with the background colour; and the bar refilled from the current object.
// Several selected objects change in the working copy and are committed
// once: one undo step. Roles and widgets are not owned and outlive the group.
// The group is also the source of the colour the text-edit popup writes in:
// the colour button's, which shows the current text's colour or the one a new
// text gets.

#include "dialogs/PropertyTextColour.h"
#include "frame/CFrameCommandTable.h"
#include "platform/WinTypes.h"

#include <functional>
#include <memory>

class CFrameToolCommands;
class CMenuExtention;
class CQVX_LayerObject_Text;
class IFrameActivePage;
class IQVXViewFrame;
class QWidget;
struct TFrameEditState;

class CFrameStyleCommands : public IFrameCommandGroup, public IPropertyTextColour {
public:
    // The roles of an open page's window; null when the page has none.
    using OpenPage = std::function<std::unique_ptr<IFrameActivePage>(int pageIndex)>;

    // propertyBar: null before it is built; notices: where a page changed
    // outside its window is told; dialogParent: the dialogs' parent.
    CFrameStyleCommands(IFrameActivePage& page, TFrameEditState& state, CFrameToolCommands& tools,
                        std::function<CMenuExtention*()> propertyBar, IQVXViewFrame& notices, OpenPage openPage,
                        QWidget* dialogParent);

    void Register(CFrameCommandTable& table) override;

    void OnPropShape(UINT command);
    void OnPropColor();
    void OnPropLineWidth();
    void OnPropFontSize();
    void OnPropTextCommand(UINT command);
    void ApplyTextFormat(UINT command);
    void OnPropFillAllPages();
    // While every page takes the background colour.
    bool IsFillingPages() const { return m_fillingPages; }
    // The bar refilled from the active page's current object; without one its
    // value fields are emptied.
    void RefreshPropertyBar();
    // The colour button's colour; black before the bar is built.
    COLORREF GetPropertyTextColour() const override;

private:
    // The box fitted to its text again, about the anchor of its alignment.
    void RelayoutTextObject(CQVX_LayerObject_Text& text, int oldAlignment, bool commit);
    // Fills one page with the colour: in its window, or in its history.
    void FillPage(int pageIndex, COLORREF colour);

    IFrameActivePage& m_page;
    TFrameEditState& m_state;
    CFrameToolCommands& m_tools;
    std::function<CMenuExtention*()> m_propertyBar;
    IQVXViewFrame& m_notices;
    OpenPage m_openPage;
    QWidget* m_dialogParent;
    bool m_fillingPages = false;
};
