/*
 * Keeps the range, position, width and style in the button itself and mirrors them into a slider
 * window that may not exist yet or may already be gone. CreateControl builds that window from the
 * stored values, so the setters work before and after it. SetRange and SetValue change this button
 * and then its peers through the two OnSlider setters, which do not spread the change further, so
 * the peers never call each other back.
 */
#include "ui/CQVXSliderButton.h"

#include "platform/AppMessageNumbers.h"
#include "ui/CQVXCustomSliderCtrl.h"
#include "ui/CQVXToolBar.h"

#include <QDataStream>

namespace {

constexpr int kDefaultWidth = 150;
constexpr int kThickness = 25;

} // namespace

CQVXSliderButton::CQVXSliderButton(UINT command, int image, DWORD style, int width)
    : CQVXToolBarButtonBase(command, image), m_width(width != 0 ? width : kDefaultWidth),
      m_style(style | WS_CHILD | WS_VISIBLE | TBS_NOTICKS), m_maximum(100)
{
}

CQVXSliderButton::~CQVXSliderButton()
{
    // The pointer is already null if the toolbar destroyed the slider first, so nothing is deleted
    // twice.
    delete m_slider.data();
}

template <typename Operation> void CQVXSliderButton::ForOthers(Operation operation)
{
    // The cast drops buttons of other kinds, and the test against this keeps the calling button
    // from being set a second time.
    for (CQVXToolBar* bar : CQVXToolBar::GetAllToolBars()) {
        for (int i = 0; i < bar->GetCount(); ++i) {
            auto* other = dynamic_cast<CQVXSliderButton*>(bar->GetButton(i));
            if (other && other != this && other->m_nID == m_nID)
                operation(*other);
        }
    }
}

void CQVXSliderButton::SetRangeOnSlider(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    if (m_slider)
        m_slider->setRange(minimum, maximum);
}

void CQVXSliderButton::SetValueOnSlider(int position)
{
    m_position = position;
    if (m_slider)
        m_slider->setValue(position);
}

void CQVXSliderButton::SetRange(int minimum, int maximum)
{
    SetRangeOnSlider(minimum, maximum);
    ForOthers([&](CQVXSliderButton& other) { other.SetRangeOnSlider(minimum, maximum); });
}

void CQVXSliderButton::SetValue(int position, bool notify)
{
    SetValueOnSlider(position);
    ForOthers([&](CQVXSliderButton& other) { other.SetValueOnSlider(position); });
    // The peers are set first, so whoever handles the command finds them at the new position.
    // Without a slider of its own the button has no owner to tell.
    if (notify && m_slider)
        SendAppMessage(m_slider->GetOwner(), WM_COMMAND, m_nID, 0);
}

QSize CQVXSliderButton::OnCalculateSize(QSize, bool horizontal) const
{
    if (IsHidden())
        return {0, 0};
    // A width of 150 gives 150 by 25 on a horizontal bar and 25 by 150 on a vertical one.
    return horizontal ? QSize(m_width, kThickness) : QSize(kThickness, m_width);
}

QWidget* CQVXSliderButton::GetHwnd() const
{
    return m_slider.data();
}

QWidget* CQVXSliderButton::CreateControl(CQVXToolBar* bar)
{
    delete m_slider.data();
    auto* slider = new CQVXCustomSliderCtrl(this, bar);
    m_slider = slider;
    slider->setRange(m_minimum, m_maximum);
    slider->setValue(m_position);
    QWidget* frame = bar;
    // Climbs to the topmost widget, which becomes the receiver of the command.
    while (frame->parentWidget())
        frame = frame->parentWidget();
    slider->SetOwner(frame);
    // Needs m_slider to be set already, as the new slider is reached through it.
    OnChangeOrientation(bar->IsHorizontal());
    return slider;
}

void CQVXSliderButton::OnChangeOrientation(bool horizontal)
{
    m_style = horizontal ? (m_style & ~TBS_VERT) : (m_style | TBS_VERT);
    if (m_slider) {
        m_slider->setOrientation(horizontal ? Qt::Horizontal : Qt::Vertical);
        m_slider->updateGeometry();
    }
}

void CQVXSliderButton::OnSize(int size)
{
    m_width = size;
    if (m_slider)
        m_slider->updateGeometry();
}

void CQVXSliderButton::Serialize(QDataStream& archive, bool storing)
{
    CQVXToolBarButtonBase::Serialize(archive, storing);
    if (storing) {
        archive << qint32(m_width) << quint32(m_style) << qint32(m_minimum) << qint32(m_maximum)
                << qint32(m_position);
        return;
    }
    // Read into locals, so a short or damaged archive leaves the slider's values as they were.
    qint32 width = 0, minimum = 0, maximum = 0, position = 0;
    quint32 style = 0;
    archive >> width >> style >> minimum >> maximum >> position;
    if (archive.status() != QDataStream::Ok)
        return;
    m_width = width;
    m_style = style;
    // Loading also passes range and position on to the peers; the false below keeps it from
    // sending a command.
    SetRange(minimum, maximum);
    SetValue(position, false);
}
