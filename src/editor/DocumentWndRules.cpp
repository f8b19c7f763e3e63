/*
 * Converts between zoom texts, list values, slider positions and view scales, and formats the
 * status-bar texts. The functions keep no state of their own; the pane texts take their patterns
 * from the foundation message table.
 */
#include "editor/DocumentWndRules.h"

#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "model/LengthUnits.h"
#include "platform/Numbers.h"
#include "platform/TextFormat.h"

#include <algorithm>

double ZoomScaleFromText(const QString& text)
{
    // Text without digits counts as 0 and so gives 15 %, while "1000" gives 400 %.
    const int percent = std::clamp(Wtoi(text), 15, 400);
    return percent / 100.0;
}

std::optional<double> ZoomScaleFromSliderPosition(int position)
{
    if (position < kZoomSliderMin || position > kZoomSliderMax)
        return std::nullopt;
    return std::clamp(position * 0.05, 0.15, 4.0);
}

int ZoomSliderPositionForScale(double scale)
{
    // Truncates to the 5 % step below: a scale of 1.27 gives 25.4 and thus position 25, which
    // stands for 125 %.
    return static_cast<int>(scale * 20.0);
}

std::vector<TQVXZoomListItem> ZoomListItems(const QList<int>& values, const QStringList& labels)
{
    std::vector<TQVXZoomListItem> items;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (values[i] == 0)
            continue;
        // The label is taken by the entry's index in the full list, so skipping a 0 does not shift
        // later labels. Values beyond the labels get an empty one.
        items.push_back({i < labels.size() ? labels[i] : QString(), values[i]});
    }
    return items;
}

double ZoomScaleForListValue(int value)
{
    // -1 is a marker and must bypass the division, which would make it -0.01.
    return value == -1 ? -1.0 : value / 100.0;
}

QString ZoomPaneText(double scale)
{
    return FormatText(GetFoundationMessageText(kMsgStatusZoomPercent),
                      {scale * 100.0, GetFoundationMessageText(kMsgStatusZoomPercentSign)});
}

QString PageSizePaneText(double widthInternal, double heightInternal, int rulerUnit, int dpi)
{
    int message = 0;
    int displayUnit = rulerUnit;
    switch (rulerUnit) {
    case QVXUNIT_MILLIMETER: message = kMsgStatusPageSizeMillimeter; break;
    case QVXUNIT_INCH: message = kMsgStatusPageSizeInch; break;
    case QVXUNIT_PIXEL: message = kMsgStatusPageSizePixel; break;
    case QVXUNIT_PERCENT:
        message = kMsgStatusPageSizePercent;
        // Percent has its own message, but its lengths are converted as pixels.
        displayUnit = QVXUNIT_PIXEL;
        break;
    default: return QString();
    }
    const double width = ConvertFromInternalLength(displayUnit, widthInternal, dpi) * 0.001;
    const double height = ConvertFromInternalLength(displayUnit, heightInternal, dpi) * 0.001;
    return FormatText(GetFoundationMessageText(message), {width, height});
}

QString ImageCountPaneText(int count)
{
    return FormatText(GetFoundationMessageText(kMsgStatusImageCount), {count});
}
