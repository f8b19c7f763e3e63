#pragma once
// The control dialog laid over a picture window: a child dialog that covers
// its parent and carries only controls. Its own background stays unpainted,
// so the parent's picture shows everywhere but on the controls; the key
// colour that its creator names is kept as the colour meant to be
// see-through. Presses on the bare background reach the parent beneath.
// Enter and Escape close the parent first, then end the dialog.

#include "ui/CQVXDialog.h"

#include "platform/WinTypes.h"

class CStandardDialog : public CQVXDialog {
public:
    CStandardDialog(UINT templateId, QWidget* parent, COLORREF keyColour);

    COLORREF GetKeyColour() const { return m_keyColour; }

    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CloseParent();

    UINT m_templateId;
    COLORREF m_keyColour;
};
