#pragma once
// A drop-down list of an option form. An option's value and text are text
// references; `refresh` names another option form that replaces the shown
// one when the option is picked.

#include "definitions/CQVXXmlUIControlBase.h"

#include <vector>

class CQVXXmlUIControlSelect : public CQVXXmlUIControlBase {
public:
    struct SQVXOption {
        QString value;
        QString refresh;
        QString text;
    };

    int GetControlType() const override { return OPTION_CONTROL_SELECT; }
    int GetTabIndex() const override { return tabIndex; }
    QString GetId() const override { return id; }
    int GetOmitAction() const override { return omitAction; }

    int fixed = 0;
    QString id;
    QString defaultValue;
    int tabIndex = -1;
    int omitAction = OPTION_OMIT_NONE;
    QString name;
    std::vector<SQVXOption> options;
};
