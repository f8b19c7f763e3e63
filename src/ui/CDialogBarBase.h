#pragma once
// The base of the program's dialog bars: a thin child window whose controls
// are made and set up in OnInitDialogBar, which Create runs once the bar
// exists as the parent's child.

#include "platform/AppMessage.h"

#include <QWidget>

class CDialogBarBase : public QWidget, public CAppMessageHandler {
public:
    explicit CDialogBarBase(QWidget* parent = nullptr);
    ~CDialogBarBase() override;

    // Makes the bar a visible child of the parent with the id, then sets it
    // up; false when the set-up fails.
    bool Create(QWidget* parent, int id);
    virtual bool OnInitDialogBar();

protected:
    bool event(QEvent* event) override;
};
