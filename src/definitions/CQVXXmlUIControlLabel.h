#pragma once
// A static text of an option form. Its text is a text reference, resolved
// when the control is made.

#include "definitions/CQVXXmlUIControlBase.h"

class CQVXXmlUIControlLabel : public CQVXXmlUIControlBase {
public:
    int GetControlType() const override { return OPTION_CONTROL_LABEL; }
    int GetTabIndex() const override { return 0; }
    QString GetId() const override { return QString(); }
    int GetOmitAction() const override { return OPTION_OMIT_NONE; }

    int horizontalAlignment = OPTION_ALIGN_LEFT;
    int verticalAlignment = OPTION_VALIGN_TOP;
    QString text;
};
