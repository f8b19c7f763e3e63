#pragma once
// The slider window of a slider button. Dragging moves every slider of the
// button's command silently; releasing the mouse or changing the value with a
// key reports the command to the slider's owner, the frame that holds the
// toolbar.

#include <QPointer>
#include <QSlider>

class CQVXSliderButton;

class CQVXCustomSliderCtrl : public QSlider {
    Q_OBJECT
public:
    // `button` is not owned; the button destroys its slider before it goes.
    CQVXCustomSliderCtrl(CQVXSliderButton* button, QWidget* parent);

    // Where WM_COMMAND goes: the owner, else the parent.
    void SetOwner(QObject* owner) { m_owner = owner; }
    QObject* GetOwner() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CQVXSliderButton* m_button;
    QPointer<QObject> m_owner;
};
