#pragma once
// An integer field with a spin button of an option form. Its value never
// leaves minimum .. maximum once the field has been left, read or confirmed
// (with the minimum above the maximum, the maximum wins).

#include "definitions/CQVXXmlUIControlBase.h"

class CQVXXmlUIControlNumber : public CQVXXmlUIControlBase {
public:
    int GetControlType() const override { return OPTION_CONTROL_NUMBER; }
    int GetTabIndex() const override { return tabIndex; }
    QString GetId() const override { return id; }
    int GetOmitAction() const override { return OPTION_OMIT_NONE; }

    int textAlignment = OPTION_ALIGN_LEFT;
    int verticalAlignment = OPTION_VALIGN_TOP; // kept; the field does not use it
    QString id;
    QString initialValue;
    int tabIndex = -1;
    int maximum = 0;
    int minimum = 0;
    QString name;
};
