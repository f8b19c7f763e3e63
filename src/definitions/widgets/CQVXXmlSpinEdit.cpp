/*
 * Joins a number field and two arrow buttons into one widget. Each arrow click calls the field's
 * Step, so parsing and range limits stay in the field, and resizeEvent places the three children
 * by hand.
 */
#include "definitions/widgets/CQVXXmlSpinEdit.h"

#include "definitions/widgets/CQVXXmlNumberEdit.h"

#include <QStyle>
#include <QToolButton>

namespace {

QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType arrow)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    // While an arrow is held down, Qt repeats its clicked signal, so the value keeps stepping.
    button->setAutoRepeat(true);
    // The field keeps the focus, as a spin button never takes it.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

CQVXXmlSpinEdit::CQVXXmlSpinEdit(QWidget* parent)
    : QWidget(parent), m_numberEdit(new CQVXXmlNumberEdit(this)), m_up(MakeArrow(this, Qt::UpArrow)),
      m_down(MakeArrow(this, Qt::DownArrow))
{
    setFocusProxy(m_numberEdit);
    setFocusPolicy(Qt::StrongFocus);
    QObject::connect(m_up, &QToolButton::clicked, this, [this] { m_numberEdit->Step(1); });
    QObject::connect(m_down, &QToolButton::clicked, this, [this] { m_numberEdit->Step(-1); });
}

void CQVXXmlSpinEdit::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Capped at the widget's width, so the field's width never goes below 0.
    const int buttonWidth = std::min(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this), width());
    const int upHeight = height() / 2;
    m_numberEdit->setGeometry(0, 0, width() - buttonWidth, height());
    m_up->setGeometry(width() - buttonWidth, 0, buttonWidth, upHeight);
    // The lower arrow takes the odd pixel: a height of 21 gives 10 and 11.
    m_down->setGeometry(width() - buttonWidth, upHeight, buttonWidth, height() - upHeight);
}
