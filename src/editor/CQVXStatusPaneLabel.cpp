/*
 * Sets a status bar text, reports the size hints from which the bar's layout decides which pane
 * gives way, and paints the text cut to the room it was given. SetPaneText measures the text
 * through minimumSizeHint, so the text has to be stored before the width cap is worked out.
 */
#include "editor/CQVXStatusPaneLabel.h"

#include <QPainter>

#include <algorithm>

namespace {

// What a long pane keeps at the least: room for a few characters and the
// ellipsis.
constexpr int kShortestCharacters = 4;

} // namespace

CQVXStatusPaneLabel::CQVXStatusPaneLabel(int paneWidth, EKind kind, QWidget* parent)
    : QLabel(parent), m_paneWidth(paneWidth), m_kind(kind)
{
}

void CQVXStatusPaneLabel::SetPaneText(const QString& text)
{
    setText(text);
    setToolTip(text);
    // The cap follows each new text: with a pane width of 80, a text needing 95 raises it to 95
    // and a shorter one brings it back to 80.
    if (m_kind == EKind::Short && m_paneWidth > 0)
        setMaximumWidth(std::max(m_paneWidth, minimumSizeHint().width()));
}

QSize CQVXStatusPaneLabel::sizeHint() const
{
    const QSize own = QLabel::sizeHint();
    return QSize(m_paneWidth > 0 ? std::max(m_paneWidth, minimumSizeHint().width()) : own.width(), own.height());
}

QSize CQVXStatusPaneLabel::minimumSizeHint() const
{
    const QSize own = QLabel::minimumSizeHint();
    if (m_kind == EKind::Short || !pixmap().isNull())
        return own;
    // At 10 pixels per M a long pane can shrink to 40, or to its own text's width where that is
    // less.
    const int shortest = fontMetrics().horizontalAdvance(u'M') * kShortestCharacters;
    return QSize(std::min(own.width(), shortest), own.height());
}

void CQVXStatusPaneLabel::paintEvent(QPaintEvent* event)
{
    if (!pixmap().isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
}
