#pragma once
// The window controls of an option form, made from its descriptions, and the
// values the host reads back from them.
//
// A control is made as a child of the host's form window at the
// description's bounds shifted by `offset`, in the description's font when
// one is given (the host's font otherwise). A field whose initial value is
// "%id" shows the value the host carries under id, or else the text variable
// id; any other initial value is shown as its resolved text reference. The
// control keeps pointers into its description: the description outlives it.
// Main thread only.

#include "platform/WinTypes.h"

#include <QString>

class CQVXXmlUIControlBase;
class IQVXOptionFormHost;
class QFont;
class QWidget;

// Makes the control that the description's GetControlType asks for: a static
// text for a label, a text field for an input, a drop-down list for a select
// and a number field with a spin button for a number. The form window owns
// the control (the host may delete it earlier).
QWidget* CreateControl(const CQVXXmlUIControlBase& description, const IQVXOptionFormHost& host,
                       const QFont& hostFont, const QString& hostFaceName, int hostPointSize, POINT offset);

// The value of a control made from the description, and the text that shows
// it: an input's text; a number's text, brought into its range first; a
// select's chosen option, its value resolved, with its shown text as display
// text (both empty when nothing is chosen). The display text is empty for
// the fields. False for a label, which holds no value.
bool ReadOptionControlValue(const CQVXXmlUIControlBase& description, QWidget* control, QString* value,
                            QString* displayText);
