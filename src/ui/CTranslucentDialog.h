#pragma once
// A window whose whole look is one picture with per-pixel alpha: a frameless
// top-level window with a transparent background that paints its picture
// (the window takes the picture's size), with a control dialog laid over it
// as a child, so the controls follow every move and size. The user drags it
// with the mouse from any point. On X11 translucency needs a compositing
// window manager; without one the transparent parts show black.
//
// Derived windows name their control dialog and their own set-up; the window
// owns the picture and the control dialog (a Qt child).

#include "ui/CQVXDialog.h"
#include "ui/IRenderListener.h"

#include "platform/WinTypes.h"

#include <QImage>
#include <QPoint>

#include <memory>

class CStandardDialog;

class CTranslucentDialog : public CQVXDialog, public IRenderListener {
public:
    // A null picture gives an empty window.
    CTranslucentDialog(UINT templateId, std::unique_ptr<QImage> image, QWidget* parent);
    ~CTranslucentDialog() override;

    // Once, before the window is shown: places it (centred on the screen's
    // work area while the centre flag is set, else at `position`), creates
    // and shows the control dialog over it, runs the derived set-up and
    // draws the picture.
    bool Create(const QPoint& position = QPoint());

    void UpdateView();
    void OnRenderRequest() override;

    CStandardDialog* GetControlDialog() const { return m_controlDialog; }

protected:
    // A new control dialog with this window as its parent, or null for none.
    virtual std::unique_ptr<CStandardDialog> CreateControlDialog() = 0;
    // Runs once in Create, before the first drawing.
    virtual void OnTranslucentInit() = 0;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

    bool m_dragMove = true;
    bool m_centerOnWorkArea = true;
    bool m_suppressRedraw = false;

private:
    UINT m_templateId;
    QImage m_image;
    CStandardDialog* m_controlDialog = nullptr; // owned as a Qt child
};
