#pragma once
// The decisions of the page window that need no window: the zoom typed into
// or chosen from the zoom list, the zoom-slider positions and the texts of
// the status-bar panes. Scales are client pixels per page pixel (1.0 = 100 %);
// page lengths are in the internal unit (thousandths of a millimetre).

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The zoom-slider's positions in zoom mode stand for 5 % each.
constexpr int kZoomSliderMin = 3;
constexpr int kZoomSliderMax = 80;

// The scale for the text typed into the zoom list: its leading integer
// (white space and a sign skipped, 0 without digits) clamped to 15..400 %.
double ZoomScaleFromText(const QString& text);

// The scale for a slider position; nothing for positions outside 3..80.
std::optional<double> ZoomScaleFromSliderPosition(int position);

// The slider position a zoom slider opens at for the view's scale.
int ZoomSliderPositionForScale(double scale);

// One entry of the zoom list as the page window offers it.
struct TQVXZoomListItem {
    QString label;
    int value = 0;  // percent; -1 fits the page
};

// The application's zoom list without its "other percentage" entry (value 0).
std::vector<TQVXZoomListItem> ZoomListItems(const QList<int>& values, const QStringList& labels);

// The scale a chosen zoom-list entry applies: -1 (fit) or value / 100.
double ZoomScaleForListValue(int value);

// Pane 4: the scale as percent with the percent text.
QString ZoomPaneText(double scale);

// Pane 1: the page's width and height in the ruler unit (percent shows
// pixels); empty for units without a display.
QString PageSizePaneText(double widthInternal, double heightInternal, int rulerUnit, int dpi);

// Pane 2: the number of pending linked images.
QString ImageCountPaneText(int count);
