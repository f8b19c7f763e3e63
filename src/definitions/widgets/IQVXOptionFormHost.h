#pragma once
// What the controls of an option form need from the dialog that shows the
// form: the window they are made in (which owns them and receives their
// selection notices) and the values carried over from the form shown before
// a replacement. The dialog implements it; tests use a host of their own.

#include <QString>

class QWidget;

class IQVXOptionFormHost {
public:
    virtual ~IQVXOptionFormHost() = default;

    // The parent of every control; not null while controls are made.
    virtual QWidget* GetFormWindow() const = 0;

    // The value carried under `id`; false when the host carries none.
    virtual bool FindCarriedValue(const QString& id, QString* value) const = 0;
};
