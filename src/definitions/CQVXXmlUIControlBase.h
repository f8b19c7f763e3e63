#pragma once
// Base of the control descriptions of an option form: where the control sits
// and how it draws its text. A consumer casts by GetControlType to the class
// that holds the rest. Bounds are pixels of the form, right and bottom
// excluded; colours are COLORREF values, and any value of 0x1000000 or more
// means transparent. The window control is made from a description by
// CreateControl (definitions/widgets/OptionFormControls.h); the control keeps
// pointers into its description, so descriptions outlive their controls.

#include "platform/WinTypes.h"

#include <QString>

constexpr int OPTION_CONTROL_LABEL = 1;
constexpr int OPTION_CONTROL_INPUT = 2;
constexpr int OPTION_CONTROL_SELECT = 3;
constexpr int OPTION_CONTROL_NUMBER = 4;

constexpr int OPTION_ALIGN_LEFT = 1;
constexpr int OPTION_ALIGN_RIGHT = 2;
constexpr int OPTION_ALIGN_CENTER = 3;

constexpr int OPTION_VALIGN_TOP = 1;
constexpr int OPTION_VALIGN_CENTER = 2;
constexpr int OPTION_VALIGN_BOTTOM = 3;

constexpr int OPTION_OMIT_NONE = 1;
constexpr int OPTION_OMIT_CRITICAL = 2;
constexpr int OPTION_OMIT_WARNING = 3;

constexpr COLORREF OPTION_COLOR_TRANSPARENT = 0xFF000000;

inline bool IsOptionColorTransparent(COLORREF color)
{
    return color >= 0x1000000;
}

class CQVXXmlUIControlBase {
public:
    virtual ~CQVXXmlUIControlBase() = default;
    CQVXXmlUIControlBase(const CQVXXmlUIControlBase&) = delete;
    CQVXXmlUIControlBase& operator=(const CQVXXmlUIControlBase&) = delete;

    virtual int GetControlType() const = 0;
    virtual int GetTabIndex() const = 0;
    virtual QString GetId() const = 0;
    virtual int GetOmitAction() const = 0;

    RECT bounds;
    QString fontName; // text reference, as written
    QString fontSize; // text reference, as written
    COLORREF textColor = 0;
    COLORREF backgroundColor = 0;

protected:
    CQVXXmlUIControlBase() = default;
};
