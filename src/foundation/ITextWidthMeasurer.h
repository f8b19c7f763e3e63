#pragma once
// Measures the width of one line of text in pixels, as the menus and lists
// that shorten long texts see it. Behind an interface so that the shortening
// rules are tested with fixed widths instead of installed fonts.

#include <QString>

class ITextWidthMeasurer {
public:
    virtual ~ITextWidthMeasurer() = default;
    virtual int MeasureTextWidth(const QString& text) const = 0;
};
