#pragma once
// A dialog laid out from its template names each field by the text in front
// of it: as a template's static text lends its mnemonic to the control that
// follows it, a label made right before a field becomes that field's buddy,
// which is how a screen reader learns what the field is for.

class QWidget;

// Ties every label of `container` (and of the containers inside it) that has
// no buddy yet to the field made right after it: an edit, a combo box, a
// spin box or a slider. A label followed by anything else (another label,
// a button, a list) names nothing.
void TieLabelsToFields(QWidget* container);
