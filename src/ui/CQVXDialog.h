#pragma once
// The program's dialog base. A dialog is laid out in code from its template:
// the template's font becomes the dialog's font and sets the size of its
// dialog units, and each control is placed at its template rectangle. When
// it first shows, each label names the field made after it (LabelBuddies.h).

#include "ui/ControlIds.h"

#include <QDialog>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

class CQVXDialog : public QDialog {
public:
    explicit CQVXDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // A template rectangle in dialog units, in pixels of this dialog.
    QRect MapDialogRect(int x, int y, int cx, int cy) const;

protected:
    void SetTemplateFont(int pointSize, const QString& face);
    // The template's client size; template dialogs keep it.
    void SetTemplateSize(int cx, int cy);
    void PlaceControl(QWidget* control, int x, int y, int cx, int cy) const;
    // A new control of the template: a child of the dialog with its id,
    // placed at its template rectangle.
    template <class Control>
    Control* AddControl(int id, int x, int y, int cx, int cy)
    {
        auto* control = new Control(this);
        SetDlgCtrlID(control, id);
        PlaceControl(control, x, y, cx, cy);
        return control;
    }
    void showEvent(QShowEvent* event) override;

private:
    // The units follow the font the dialog had when it was made or when its
    // template font was set. They are measured at their first use: measuring
    // loads the font, which a dialog that places no control never needs.
    QFont m_unitsFont;
    mutable QSize m_baseUnits;
    bool m_labelsTied = false;
};
