#pragma once
// The arithmetic of the information pane and its two tabs: where the pane
// puts its preview, tab buttons and tabs, where a tab puts its controls, how
// its own scroll bar moves, the red frame of the enlarged part, and the
// keyword list's checks. Pixels, client coordinates; rectangles exclude their
// right and bottom edges.

#include "platform/WinTypes.h"

#include <QString>
#include <QStringList>

#include <vector>

class CQVXAutoThumbnailData;
struct TQVXFileInfo;

struct TInfoPaneLayout {
    RECT preview{};
    RECT infoButton{};
    RECT keywordButton{};
    RECT tabs{}; // both tabs, before a tab's own scroll bar narrows it
};

// The tab width from the two captions' text widths: the larger plus 4, but
// 84 below 80.
int InfoTabWidthFromCaptions(int firstWidth, int secondWidth);
TInfoPaneLayout ComputeInfoPaneLayout(int cx, int cy, int tabWidth);
// The top of the tab-bar bitmap in a pane of height h.
int InfoPaneTabBarTop(int h);

// The outline of the part the single-image view shows, as its two corners
// (left, top) and (right, bottom): `area` the part as fractions of the photo
// (left, top, right, bottom), `image` the photo's rectangle (0, 0, width,
// height). False, with nothing to draw, when either is null or has no width
// or height.
bool ComputeViewAreaFrame(const RECT& client, const double* area, const double* image, RECT* frame);

// The controls of the file-information tab for client width W, in the order:
// separator 1280, then per fact its label, its value and (but for the last)
// the separator below it. Returns the content height (251).
int LayoutInfoTabControls(int width, std::vector<RECT>* rects);
// The keyword tab's caption, list, input caption, add button and input for
// client width W (the list 13 narrower while its own bar shows). Returns the
// content height.
int LayoutKeywordTabControls(int width, bool listBarShown, std::vector<RECT>* rects);

// A scroll code (SB_ values, 4 for the thumb position) applied to a position
// in min .. max - page; `line` pixels per line.
int ScrollTabPosition(int code, int position, int track, int line, int page, int minimum, int maximum);

// Keyword input is offered for an existing JPEG or TIFF file only.
bool CanWriteKeywords(const QString& path);
// Whether a row other than `except` holds the text, compared without case.
bool HasOtherKeyword(const QStringList& rows, const QString& text, int except);

// The facts of a pool item: its source path's name, the pixel size (29081),
// the size in KiB rounded down (29082), the shooting date (29083, six -1
// without a valid date) and the profile description given.
TQVXFileInfo MakeAutoFileInfo(const CQVXAutoThumbnailData& item, const QString& profileName);
// What the information tab shows for an empty value.
constexpr char kNoInfoValue[] = "*****";
