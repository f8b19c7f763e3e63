#pragma once
// One value of an effect page and its controls kept in step: a slider (or,
// for an angle, the dial), the number edit and the spin's two arrow buttons.
// The slider commits when it is released (end of a drag or a page click), the
// edit when it loses the focus or on Enter (CommitEditValue), an arrow at
// once, the dial when its drag ends. Every commit reports the value through
// the change callback; showing a value (SetValue) reports nothing.

#include <QObject>

#include <functional>

class CQVXEdit;
class CRotateControl;
class QSlider;
class QToolButton;
class QWidget;

class CQVXEffectValue : public QObject {
public:
    enum class EKind { Slider, Angle };

    // Angle values take -179..180 from the edit and the arrows (which wrap);
    // the dial may give -180.
    CQVXEffectValue(QWidget* page, EKind kind, int minimum, int maximum, int maxLength);

    int Value() const { return m_value; }
    // Shows the value in every control; no change is reported.
    void SetValue(int value);

    void CommitEditValue();
    // An arrow of the spin: +1 up, -1 down.
    void Step(int step);
    void OnSliderReleased();
    void OnDialTurned();

    bool OwnsEdit(const QObject* object) const;
    bool OwnsSlider(const QObject* object) const;

    std::function<void(int value)> onChanged;

    QSlider* m_slider = nullptr;      // null for an angle
    CRotateControl* m_dial = nullptr; // angles only
    CQVXEdit* m_edit = nullptr;
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show(int value);
    void Commit(int value);

    EKind m_kind;
    int m_min;
    int m_max;
    int m_value = 0;
    bool m_showing = false;
};
