#pragma once
// Text widths in whole pixels of one font, as a menu or list draws it.

#include "foundation/ITextWidthMeasurer.h"

#include <QFont>
#include <QFontMetrics>

class CFontTextWidthMeasurer : public ITextWidthMeasurer {
public:
    explicit CFontTextWidthMeasurer(const QFont& font) : m_metrics(font) {}
    int MeasureTextWidth(const QString& text) const override;

private:
    QFontMetrics m_metrics;
};
