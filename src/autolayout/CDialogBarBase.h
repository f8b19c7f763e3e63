#pragma once
// The base of every bar of the automatic layout's and the organizer's
// windows: a plain widget made in two steps, the bar itself and then its
// controls' first state (OnInitDialogBar), so that a bar can take its texts
// from its owner between construction and creation.

#include <QWidget>

class CDialogBarBase : public QWidget {
public:
    explicit CDialogBarBase(QWidget* parent = nullptr) : QWidget(parent) {}

    // True when the bar's controls took their first state.
    bool Create() { return OnInitDialogBar(); }

protected:
    // The controls take the bar's data; true on success.
    virtual bool OnInitDialogBar() { return true; }
};
