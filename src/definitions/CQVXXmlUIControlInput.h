#pragma once
// A text field of an option form. Its value is kept under `id` when the form
// is confirmed; a field without id is shown but keeps nothing. The allowed
// and denied entries are character sets (at most one of the two lists has
// entries); text entries are text references resolved at every use.

#include "definitions/CQVXXmlUIControlBase.h"

#include <QStringList>

class CQVXXmlUIControlInput : public CQVXXmlUIControlBase {
public:
    int GetControlType() const override { return OPTION_CONTROL_INPUT; }
    int GetTabIndex() const override { return tabIndex; }
    QString GetId() const override { return id; }
    int GetOmitAction() const override { return omitAction; }

    int multiLine = 0;
    int fixed = 0;
    QString id;
    QString initialValue; // "%id" for a carried value or text variable, else a text reference
    int tabIndex = -1;
    int maxLength = 0; // 0: no limit
    int omitAction = OPTION_OMIT_NONE;
    int textAlignment = OPTION_ALIGN_LEFT;
    QString name;
    QStringList allowedChars;
    QStringList deniedChars;
    QString prefixes; // comma-separated, a text reference
};
