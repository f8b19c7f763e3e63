#pragma once
// What a screen reader finds in a window, read through Qt's accessibility
// interfaces as the desktop's reader reads them (in this process, no bus).

#include <QString>
#include <QStringList>

class QWidget;

struct TAccessibleControls {
    int controls = 0;     // the buttons, boxes, fields and tabs shown
    QStringList unnamed;  // those a reader cannot say what they are for
};

// Every control `window` shows (a button, check box, combo box, field, spin
// box, slider or tab, not hidden) and the ones among them without a name: an
// empty accessible name, or, for a combo box or spin box, no name of its own
// and no label tied to it (Qt on Linux gives a combo box its value as its
// name, which says what it holds, not what it is for). Each unnamed one is
// described by its role, class, object name and the names of the parts it
// lies in.
TAccessibleControls LookAtControls(QWidget* window);
