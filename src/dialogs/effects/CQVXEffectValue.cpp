/*
 * Creates the controls of one value on the page and leads user input from them into Commit. Commit
 * first brings the controls and m_value to the new number through Show and then calls onChanged,
 * so the callback already finds them in step. Show raises m_showing while it writes, because the
 * slider answers setValue with a signal that would otherwise commit a second time.
 */
#include "dialogs/effects/CQVXEffectValue.h"

#include "platform/Numbers.h"
#include "ui/CQVXEdit.h"
#include "ui/CRotateControl.h"

#include <QEvent>
#include <QSlider>
#include <QToolButton>

#include <algorithm>

CQVXEffectValue::CQVXEffectValue(QWidget* page, EKind kind, int minimum, int maximum, int maxLength)
    : QObject(page), m_kind(kind), m_min(minimum), m_max(maximum), m_value(minimum)
{
    if (kind == EKind::Slider) {
        m_slider = new QSlider(Qt::Horizontal, page);
        m_slider->setRange(minimum, maximum);
        m_slider->setPageStep(10);
        m_slider->setTracking(true);
        connect(m_slider, &QSlider::sliderReleased, this, [this] { OnSliderReleased(); });
        // A click beside the thumb moves it by a page without a drag.
        connect(m_slider, &QSlider::valueChanged, this, [this] {
            // A drag is left to sliderReleased and so reports once, at its end; the setValue made
            // by Show is ignored through m_showing.
            if (!m_showing && !m_slider->isSliderDown())
                OnSliderReleased();
        });
    } else {
        m_dial = new CRotateControl(page);
    }
    m_edit = new CQVXEdit(page);
    m_edit->setMaxLength(maxLength);
    m_edit->installEventFilter(this);
    m_up = new QToolButton(page);
    m_up->setArrowType(Qt::UpArrow);
    m_down = new QToolButton(page);
    m_down->setArrowType(Qt::DownArrow);
    connect(m_up, &QToolButton::clicked, this, [this] { Step(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { Step(-1); });
    Show(minimum);
}

void CQVXEffectValue::Show(int value)
{
    m_showing = true;
    m_value = value;
    if (m_slider)
        m_slider->setValue(value);
    if (m_dial) {
        m_dial->SetAngle(value);
        m_dial->update();
    }
    m_edit->setText(QString::number(value));
    m_showing = false;
}

void CQVXEffectValue::SetValue(int value) { Show(value); }

void CQVXEffectValue::Commit(int value)
{
    Show(value);
    if (onChanged)
        onChanged(value);
}

void CQVXEffectValue::CommitEditValue()
{
    const int typed = Wtoi(m_edit->text());
    // An angle uses the fixed range -179..180 instead of m_min and m_max: 200 typed becomes 180.
    Commit(m_kind == EKind::Angle ? std::clamp(typed, -179, 180) : std::clamp(typed, m_min, m_max));
}

void CQVXEffectValue::Step(int step)
{
    if (m_kind == EKind::Angle) {
        // Starts from the text, so a number typed but not yet committed counts; past an end it
        // wraps, 180 + 1 giving -179.
        int value = Wtoi(m_edit->text()) + step;
        if (value < -179)
            value = 180;
        else if (value > 180)
            value = -179;
        Commit(value);
        return;
    }
    Commit(std::clamp(m_value + step, m_min, m_max));
}

void CQVXEffectValue::OnSliderReleased()
{
    if (m_slider)
        Commit(m_slider->value());
}

void CQVXEffectValue::OnDialTurned()
{
    // There is no clamp here, so a -180 from the dial is kept.
    if (m_dial)
        Commit(int(m_dial->GetAngle()));
}

bool CQVXEffectValue::OwnsEdit(const QObject* object) const { return object == m_edit; }

bool CQVXEffectValue::OwnsSlider(const QObject* object) const { return m_slider && object == m_slider; }

bool CQVXEffectValue::eventFilter(QObject* watched, QEvent* event)
{
    // The edit still receives the event afterwards, as the base filter returns false.
    if (watched == m_edit && event->type() == QEvent::FocusOut)
        CommitEditValue();
    return QObject::eventFilter(watched, event);
}
