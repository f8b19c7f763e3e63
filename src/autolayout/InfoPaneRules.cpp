/*
 * Works out rectangles, scroll positions and display texts for the information pane from its
 * arguments alone, keeping no state between calls. The pane's height is split into a preview, a
 * row of tab buttons and the tab area; each tab then stacks its controls downwards and returns the
 * height reached, which can serve as the maximum in ScrollTabPosition. The rectangle lists carry
 * no names, so the order of the pushes is what identifies a control.
 */
#include "autolayout/InfoPaneRules.h"

#include "autolayout/CQVXAutoThumbnailData.h"
#include "autolayout/TQVXFileInfo.h"
#include "foundation/FileKinds.h"
#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "platform/Geometry.h"
#include "platform/TextFormat.h"
#include "shared/GeometryUtils.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

RECT Box(int x, int y, int w, int h) { return RECT{x, y, x + w, y + h}; }

constexpr int kScrollThumbPosition = 4;

} // namespace

// Both branches give 84 at a width of 80, so the result does not jump there: 79 and 80 give 84, 90
// gives 94.
int InfoTabWidthFromCaptions(int firstWidth, int secondWidth)
{
    const int larger = std::max(firstWidth, secondWidth);
    return larger < 80 ? 84 : larger + 4;
}

// Must stay equal to the top of the button row in ComputeInfoPaneLayout (a + 15), or the bar and
// its buttons drift apart.
int InfoPaneTabBarTop(int h) { return (h - 51) / 9 * 5 + 15; }

TInfoPaneLayout ComputeInfoPaneLayout(int cx, int cy, int tabWidth)
{
    TInfoPaneLayout layout;
    // Dividing before multiplying moves the split in steps of 5 pixels: cy 501 and 509 both give
    // 250, cy 510 gives 255.
    int a = (cy - 51) / 9 * 5;
    layout.preview = Box(14, 21, cx - 22, a - 21);
    int w = tabWidth;
    int m;
    if (cx >= 2 * w + 13) {
        m = std::clamp((cx - 2 * w - 1) / 2, 7, 12);
    } else if (cx >= 171) {
        // Here the width comes from the pane, not the captions; at cx 171 it is (171 - 3) / 2 =
        // 84, which meets the fixed width below.
        m = 7;
        w = (cx - 3) / 2;
    } else {
        m = 6;
        w = 84;
    }
    layout.infoButton = Box(m, a + 15, w, 19);
    layout.keywordButton = Box(m + w + 1, a + 15, w, 19);
    a += 34;
    layout.tabs = RECT{7, a, cx, cy - 3};
    return layout;
}

bool ComputeViewAreaFrame(const RECT& client, const double* area, const double* image, RECT* frame)
{
    if (!area || !image)
        return false;
    constexpr double kTiny = 0.00001;
    if (std::fabs(area[2] - area[0]) < kTiny || std::fabs(area[3] - area[1]) < kTiny
        || std::fabs(image[2] - image[0]) < kTiny || std::fabs(image[3] - image[1]) < kTiny)
        return false;
    const RECT photo{LONG(std::lround(image[0])), LONG(std::lround(image[1])), LONG(std::lround(image[2])),
                     LONG(std::lround(image[3]))};
    RECT fitted;
    FitRectKeepingAspect(&fitted, &client, &photo, nullptr);
    RECT grown = fitted;
    // Growing by one pixel and clamping back puts full fractions exactly on the photo's edges: for
    // a fitted 10 to 110, grown 9 to 111, fraction 0 gives 9, held at 10, 0.5 gives 60, and 1
    // gives 111, held at 110.
    InflateRect(grown, 1, 1);
    const double w = RectWidth(grown);
    const double h = RectHeight(grown);
    auto corner = [](LONG origin, double length, double fraction, LONG low, LONG high) {
        return std::clamp(LONG(origin + std::floor(length * fraction)), low, high);
    };
    frame->left = corner(grown.left, w, area[0], fitted.left, fitted.right);
    frame->top = corner(grown.top, h, area[1], fitted.top, fitted.bottom);
    frame->right = corner(grown.left, w, area[2], fitted.left, fitted.right);
    frame->bottom = corner(grown.top, h, area[3], fitted.top, fitted.bottom);
    return true;
}

int LayoutInfoTabControls(int width, std::vector<RECT>* rects)
{
    rects->clear();
    const int valueWidth = std::max(200, width - 19);
    rects->push_back(Box(6, 6, width - 12, 12));
    int y = 14;
    for (int fact = 0; fact < 5; ++fact) {
        rects->push_back(Box(13, y, valueWidth, 15));
        y += 15;
        rects->push_back(Box(13, y + 7, valueWidth, 15));
        y += 22;
        if (fact < 4) {
            rects->push_back(Box(6, y + 5, width - 12, 12));
            y += 13;
        }
    }
    // 14 + 5 * 37 for the facts + 4 * 13 for the separators between them = 251, whatever the
    // width.
    return y;
}

int LayoutKeywordTabControls(int width, bool listBarShown, std::vector<RECT>* rects)
{
    rects->clear();
    rects->push_back(Box(10, 10, 190, 15));
    int y = 25;
    rects->push_back(Box(10, y + 3, width - 20 - (listBarShown ? 13 : 0), 100));
    y += 103;
    rects->push_back(Box(10, y + 10, 270, 15));
    y += 25;
    rects->push_back(Box(width - 27, y + 3, 17, 20));
    rects->push_back(Box(10, y + 3, width - 40, 19));
    y += 22;
    return y;
}

int ScrollTabPosition(int code, int position, int track, int line, int page, int minimum, int maximum)
{
    int next = position;
    switch (code) {
    case 0: next -= line; break;
    case 1: next += line; break;
    case 2: next -= page; break;
    case 3: next += page; break;
    case kScrollThumbPosition:
    case 5: next = track; break;
    default: return position;
    }
    // The inner max keeps the upper bound from falling below minimum when the content is shorter
    // than a page, which std::clamp requires. With maximum 251 and page 100, paging down from 140
    // stops at 151.
    return std::clamp(next, minimum, std::max(minimum, maximum - page));
}

bool CanWriteKeywords(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    const UINT kind = GetFileKind(path);
    return kind == FILEKIND_JPEG || kind == FILEKIND_TIFF;
}

// Passing a row's own index lets it be renamed to a different case of its own text; -1 checks
// every row.
bool HasOtherKeyword(const QStringList& rows, const QString& text, int except)
{
    for (int i = 0; i < rows.size(); ++i) {
        if (i != except && rows[i].compare(text, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

TQVXFileInfo MakeAutoFileInfo(const CQVXAutoThumbnailData& item, const QString& profileName)
{
    TQVXFileInfo info;
    const QString source = item.m_sourcePath;
    // Without a slash lastIndexOf gives -1, so the whole text is taken as the name.
    info.fileName = source.mid(source.lastIndexOf(u'/') + 1);
    info.pixelSize = FormatText(GetFoundationMessageText(kMsgAutoLayoutXPixels),
                                {unsigned(item.GetPixelWidth()), unsigned(item.GetPixelHeight())});
    info.fileSize = FormatText(GetFoundationMessageText(kMsgAutoLayoutKb),
                               {(long long)(std::max<qint64>(item.m_fileSize, 0) / 1024)});
    int parts[6] = {-1, -1, -1, -1, -1, -1};
    if (item.m_shotDateStatus == AUTODATE_VALID && item.m_shotDate.isValid()) {
        const QDate day = item.m_shotDate.date();
        const QTime time = item.m_shotDate.time();
        parts[0] = day.year();
        parts[1] = day.month();
        parts[2] = day.day();
        parts[3] = time.hour();
        parts[4] = time.minute();
        parts[5] = time.second();
    }
    info.shootingDate = FormatText(GetFoundationMessageText(kMsgAutoLayoutDateFormat),
                                   {parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]});
    info.colourProfile = profileName;
    return info;
}
