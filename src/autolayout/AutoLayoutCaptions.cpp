// The caption pass: captions are texts carrying the automatic-layout mark,
// made anew for every photo box each time the pass runs.

#include "autolayout/AutoLayoutCaptions.h"

#include "definitions/DefinitionServices.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVXObjectEffect.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/LengthUnits.h"
#include "model/ObjectLock.h"
#include "platform/TextMetrics.h"
#include "project/CProject.h"
#include "shared/GeometryUtils.h"
#include "shared/NumericUtils.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.1415926535;
constexpr double kCaptionDistance = 2000.0; // 2 mm in the internal unit
// Inset of the area in KeepQuadTouchingRect, in the unit of the corners it is given.
constexpr double kQuadMargin = 5.0;
// Serves both as the smallest shift worth making and as the tolerance, in degrees, for a turn of 0
// or 180.
constexpr double kNoShift = 1e-5;
// The size found when the smallest size is already too tall, and without a
// page to measure on.
constexpr int kCaptionTooTall = 4;
constexpr int kCaptionNoPage = 5;

// The text's height in the internal unit (thousandths of a millimetre).
double MeasuredHeight(CQVX_LayerObject_Text& text, int size, int unit, int dpi)
{
    // Size and font height are changed in the caller's text and stay so, which is why both are set
    // on every call. A size of 10 makes a font height of 90.
    text.fontSize = size;
    text.font.lfHeight = RoundToInt(size * 10 * 0.9);
    int layoutHeight = 0;
    const CKD_RectW laid = text.GetTextLayoutRect(&layoutHeight);
    // The laid-out height is divided by the text scale to get page units; a scale that is not
    // positive counts as 1.
    const double scale = text.GetTextScale() > 0.0 ? text.GetTextScale() : 1.0;
    return ConvertToInternalLength(unit, laid.Height() / scale, dpi);
}

// A box that fails this gets no caption and uses up no running number, because
// CollectFreeImageBoxes leaves it out.
bool IsFillable(const CQVX_LayerObject_Box& box)
{
    return box.illustration == 0 && box.description == 0 && box.lockValue == 0;
}

// Boxes without a template box sort as area 0, sequence 0.
int AreaOf(const CQVX_LayerObject_Box& box) { return box.templateBox ? box.templateBox->areaNumber : 0; }
int SequenceOf(const CQVX_LayerObject_Box& box) { return box.templateBox ? box.templateBox->sequenceNumber : 0; }

// The running number is signed: a negative start is written with its sign.
QString CaptionText(const TQVXCaptionOption& option, const QString& sourcePath, long long number)
{
    // QFileInfo splits at backslashes only on Windows, so they are turned into slashes first. For
    // "pics\a.b.jpg" type 1 then gives "a.b" and type 2 "a.b.jpg".
    const QFileInfo file(QString(sourcePath).replace(u'\\', u'/'));
    switch (option.captionType) {
    case 1:
        return file.completeBaseName();
    case 2:
        return file.fileName();
    case 3:
        // Every # is replaced: "#/#" with number 7 becomes "7/7". A format without one gives all
        // photos the same text.
        return QString(option.sequenceFormat).replace(u'#', QString::number(number));
    default:
        return QString();
    }
}

// As y grows downwards, a positive angle turns clockwise: at 90 degrees a point 10 to the right of
// the centre moves to 10 below it.
void Turn(double& x, double& y, double cx, double cy, double degrees)
{
    const double radians = degrees * kPi / 180.0;
    const double dx = x - cx;
    const double dy = y - cy;
    x = cx + dx * std::cos(radians) - dy * std::sin(radians);
    y = cy + dx * std::sin(radians) + dy * std::cos(radians);
}

// The area the caption refers to: the visible photo of a fit box, else the
// box; outside captions keep clear of the key line.
CKD_RectW ReferenceRect(const CQVX_LayerObject_Box& box, const TQVXCaptionOption& option)
{
    CKD_RectW reference = box.rect;
    if (box.templateBox && box.templateBox->autofit && box.hasImage) {
        CKD_RectW photo(0, 0, box.naturalImageRect.Width(), box.naturalImageRect.Height());
        const double turn = std::fmod(std::fabs(box.imageTopAngle), 360.0);
        // Every turn but 0 and 180 is treated as a quarter turn, so the photo's sides are swapped
        // before fitting: 300 by 200 at 90 degrees is fitted as 200 by 300.
        if (std::fabs(turn) > kNoShift && std::fabs(turn - 180.0) > kNoShift)
            photo = CKD_RectW(0, 0, photo.Height(), photo.Width());
        FitDoubleRectKeepingAspect(&reference, &box.rect, &photo, nullptr);
    }
    if (option.relativePosition == 1 && box.keyLineWidth != 0)
        reference.Inflate(box.keyLineWidth, box.keyLineWidth, box.keyLineWidth, box.keyLineWidth);
    return reference;
}

// The caption's rectangle beside the reference for its position (see the
// position values of the options).
CKD_RectW PlaceBeside(const CKD_RectW& reference, double width, double height, double distance,
                      const TQVXCaptionOption& option, bool turned, double pageHeight)
{
    // A position the options never give counts as top left.
    const int position = option.position >= 0 && option.position <= 5 ? option.position : 0;
    const bool top = position <= 2;
    const bool outside = option.relativePosition == 1;
    // Positions run from left to right, 0 to 2 along the top and 3 to 5 along the bottom, so 4
    // gives column 1 of the bottom row.
    const int column = position % 3;
    CKD_RectW caption;
    caption.left = column == 0   ? reference.left
                   : column == 1 ? (reference.left + reference.right) / 2.0 - width / 2.0
                                 : reference.right - width;
    // The distance runs away from the reference for outside captions and into it for inside ones.
    // With a reference bottom of 200, a distance of 2 and a height of 10, a bottom caption starts
    // at 202 outside and at 188 inside.
    if (top) {
        const double line = outside ? reference.top - distance : reference.top + distance;
        caption.top = outside ? line - height : line;
    } else {
        const double line = outside ? reference.bottom + distance : reference.bottom - distance;
        caption.top = outside ? line : line - height;
    }
    // Only an upright outside caption is held on the page here, and only vertically, even if it
    // then covers part of the photo. A turned one has no final place yet; TurnWithBox shifts it
    // after turning.
    if (outside && !turned) {
        if (top && caption.top < 0.0)
            caption.top = 0.0;
        if (!top && caption.top + height > pageHeight)
            caption.top = pageHeight - height;
    }
    caption.right = caption.left + width;
    caption.bottom = caption.top + height;
    return caption;
}

// Turns the caption with its box and keeps it on the page; the rectangle
// comes back unturned about the turned shape's centre.
CKD_RectW TurnWithBox(const CKD_RectW& caption, const CKD_RectW& box, double angle, const CKD_RectW& pageArea)
{
    // The corners run top left, top right, bottom right, bottom left. KeepQuadTouchingRect moves
    // them all alike, so the first and third are enough to rebuild the rectangle.
    double corners[8] = {caption.left, caption.top,    caption.right, caption.top,
                         caption.right, caption.bottom, caption.left,  caption.bottom};
    const double cx = (box.left + box.right) / 2.0;
    const double cy = (box.top + box.bottom) / 2.0;
    for (int i = 0; i < 4; ++i)
        Turn(corners[2 * i], corners[2 * i + 1], cx, cy, angle);
    KeepQuadTouchingRect(corners, pageArea);
    // The centre is taken again from the corners because the shift may have moved it. Turning back
    // about this point gives the upright rectangle that leads to the same corners when turned by
    // `angle`.
    const double mx = (corners[0] + corners[2] + corners[4] + corners[6]) / 4.0;
    const double my = (corners[1] + corners[3] + corners[5] + corners[7]) / 4.0;
    Turn(corners[0], corners[1], mx, my, -angle);
    Turn(corners[4], corners[5], mx, my, -angle);
    return CKD_RectW(corners[0], corners[1], corners[4], corners[5]);
}

std::unique_ptr<CQVX_LayerObject_Text> MakeCaption(CQVXLayerManager& page, const TQVXCaptionOption& option,
                                                   const QString& text)
{
    auto caption = std::make_unique<CQVX_LayerObject_Text>();
    caption->owner = &page;
    // The mark by which the next pass recognises this caption and removes it.
    caption->autoLayout = 1;
    LOGFONTW font = caption->font;
    if (FindDefinitionFont(option.fontFace, &font)) {
        // Width 0 leaves the character width to follow from the height.
        font.lfWidth = 0;
        caption->font = font;
    }
    const int size = CaptionPointSize(option);
    caption->fontSize = size;
    caption->font.lfHeight = RoundToInt(size * 10 * 0.9);
    // Set whether or not a definition was found, so that the text still asks for the chosen face
    // by name.
    SetFaceName(caption->font, option.fontFace);
    caption->autoFit = 0;
    caption->text = text;
    // Forces the top byte to FF whatever the option holds there: 0x00336699 becomes 0xFF336699.
    caption->textColor = option.color | 0xFF000000u;
    return caption;
}

// Replaces the page's captions; true when the page changed.
bool PlacePageCaptions(CQVXLayerManager& page, const TQVXCaptionOption& option, long long& number)
{
    bool changed = false;
    // Runs backwards so that a removal does not shift the objects still to be visited.
    for (int i = page.GetObjectCount() - 1; i >= 0; --i) {
        const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(page.GetObjectAt(i));
        if (text && text->autoLayout != 0) {
            page.RemoveObject(i);
            changed = true;
        }
    }
    // The old captions are already gone here, so running the pass with type 0 clears them from the
    // page.
    if (option.captionType == 0)
        return changed;

    const CPageWhiteBase* whiteBase = page.GetPageSpec();
    const int dpi = whiteBase ? whiteBase->dpi : 0;
    const int unit = page.GetUnit();
    const double distance = ConvertFromInternalLength(unit, kCaptionDistance, dpi);
    const double pageWidth = whiteBase ? ConvertFromInternalLength(unit, whiteBase->pageWidth, dpi) : 0.0;
    const double pageHeight = whiteBase ? ConvertFromInternalLength(unit, whiteBase->pageHeight, dpi) : 0.0;

    std::vector<CQVX_LayerObject_Box*> boxes;
    CollectFreeImageBoxes(page, boxes);
    // Captions are made after the walk: adding a text must not move the
    // boxes collected.
    std::vector<std::unique_ptr<CQVX_LayerObject_Text>> made;
    for (CQVX_LayerObject_Box* box : boxes) {
        if (box->originalPath.isEmpty())
            continue;
        const QString text = CaptionText(option, box->originalPath, number);
        // Counts each box that has a photo path, even when its text turns out empty. The variable
        // belongs to PlaceCaptions, so the count goes on with the next page.
        ++number;
        if (text.isEmpty())
            continue;
        std::unique_ptr<CQVX_LayerObject_Text> caption = MakeCaption(page, option, text);
        int layoutHeight = 0;
        const CKD_RectW laid = caption->GetTextLayoutRect(&layoutHeight);
        const double scale = caption->GetTextScale() > 0.0 ? caption->GetTextScale() : 1.0;
        const double width = laid.Width() / scale;
        const double height = laid.Height() / scale;
        const bool turned = box->angle > 0.0;
        // Placed as if the box stood upright; for a turned box the result is then carried round
        // the box's centre.
        CKD_RectW rect = PlaceBeside(ReferenceRect(*box, option), width, height, distance, option, turned, pageHeight);
        if (turned)
            rect = TurnWithBox(rect, box->rect, box->angle, CKD_RectW(0, 0, pageWidth, pageHeight));
        caption->rect = rect;
        caption->angle = box->angle;
        made.push_back(std::move(caption));
    }
    for (auto& caption : made) {
        page.AddObject(std::move(caption));
        changed = true;
    }
    return changed;
}

} // namespace

void CollectFreeImageBoxes(const CQVXLayerManager& page, std::vector<CQVX_LayerObject_Box*>& boxes)
{
    const size_t first = boxes.size();
    boxes.reserve(first + size_t(page.GetObjectCount()));
    for (int i = 0; i < page.GetObjectCount(); ++i) {
        CKD_LayerObjBase* object = page.GetObjectAt(i);
        auto* box = object && object->typeCode == LAYEROBJ_PICTURE ? dynamic_cast<CQVX_LayerObject_Box*>(object)
                                                                   : nullptr;
        if (!box || !IsFillable(*box))
            continue;
        // After the boxes of the same place or before it; a page's boxes
        // mostly come in that order already.
        const int area = AreaOf(*box);
        const int sequence = SequenceOf(*box);
        auto at = boxes.end();
        for (; at != boxes.begin() + std::ptrdiff_t(first); --at) {
            const CQVX_LayerObject_Box& before = **(at - 1);
            if (AreaOf(before) < area || (AreaOf(before) == area && SequenceOf(before) <= sequence))
                break;
        }
        boxes.insert(at, box);
    }
}

// Moves the shape as a whole, without turning or resizing it, by a shift found in two stages:
// first its outermost points against the inset area, then its slanted edges against that area's
// corners. The shape only has to reach the area, not lie inside it.
void KeepQuadTouchingRect(double corners[8], const CKD_RectW& area)
{
    const CKD_RectW inner(area.left + kQuadMargin, area.top + kQuadMargin, area.right - kQuadMargin,
                          area.bottom - kQuadMargin);
    // Indexes of the outermost corners; the lowest index wins a tie. An upright rectangle that
    // starts at its top left gives left 0, top 0, right 1 and bottom 2.
    int left = 0, top = 0, right = 0, bottom = 0;
    for (int i = 1; i < 4; ++i) {
        if (corners[2 * i] < corners[2 * left])
            left = i;
        if (corners[2 * i + 1] < corners[2 * top + 1])
            top = i;
        if (corners[2 * i] > corners[2 * right])
            right = i;
        if (corners[2 * i + 1] > corners[2 * bottom + 1])
            bottom = i;
    }
    double dx = 0.0;
    double dy = 0.0;
    // Only a shape wholly past a side is moved, and just far enough to touch the inset. With the
    // area's left at 0 the inset starts at 5, so a rightmost point at -20 gives a dx of 25.
    if (corners[2 * right] < inner.left)
        dx = inner.left - corners[2 * right];
    else if (corners[2 * left] > inner.right)
        dx = inner.right - corners[2 * left];
    if (corners[2 * bottom + 1] < inner.top)
        dy = inner.top - corners[2 * bottom + 1];
    else if (corners[2 * top + 1] > inner.bottom)
        dy = inner.bottom - corners[2 * top + 1];

    // Each edge of the shape against the inner corner that lies beyond it.
    const int order[4] = {left, top, right, bottom};
    const CKD_PointW beyond[4] = {{inner.right, inner.bottom}, {inner.left, inner.bottom},
                                  {inner.left, inner.top}, {inner.right, inner.top}};
    for (int edge = 0; edge < 4; ++edge) {
        const double x0 = corners[2 * order[edge]] + dx;
        const double y0 = corners[2 * order[edge] + 1] + dy;
        const double x1 = corners[2 * order[(edge + 1) % 4]] + dx;
        const double y1 = corners[2 * order[(edge + 1) % 4] + 1] + dy;
        // An upright edge has no line to test a corner against; the shift
        // above has placed it already.
        if (std::fabs(x1 - x0) < 1e-12 && std::fabs(y1 - y0) >= 1e-12)
            continue;
        // Equal x values get this far only when both ends are the same point, as when one corner
        // is both leftmost and topmost. Slope 0 then avoids a division by zero.
        const double slope = std::fabs(x1 - x0) < 1e-12 ? 0.0 : (y1 - y0) / (x1 - x0);
        const CKD_PointW corner = beyond[edge];
        const double lineY = y0 + slope * (corner.x - x0);
        // The first two edges bound the shape from above and the other two from below. As y grows
        // downwards, a corner above an upper edge or below a lower edge means that the shape has
        // missed the area.
        const bool outside = edge < 2 ? corner.y < lineY : corner.y > lineY;
        if (!outside)
            continue;
        // The edge's first point onto the line through the corner: the middle
        // of its vertical and horizontal projections.
        const double projectedY = corner.y + slope * (x0 - corner.x);
        const double projectedX = slope == 0.0 ? x0 : corner.x + (y0 - corner.y) / slope;
        // x0 and y0 already contain the earlier shift, so only the difference is added. With slope
        // 1, a first point at 0,0 and a corner at 10,4, the projections are x 6 and y -6. The
        // shift is 3,-3, and the moved line passes through 10,4.
        dx += (projectedX + x0) / 2.0 - x0;
        dy += (projectedY + y0) / 2.0 - y0;
        // At most one edge is corrected; the remaining ones are not tested against the new shift.
        break;
    }
    // Leaves the corners exactly as they were when the shift is no more than rounding.
    if (std::fabs(dx) <= kNoShift && std::fabs(dy) <= kNoShift)
        return;
    for (int i = 0; i < 4; ++i) {
        corners[2 * i] += dx;
        corners[2 * i + 1] += dy;
    }
}

int CaptionPointSize(const TQVXCaptionOption& option)
{
    // The fixed size takes precedence; only a freely chosen one is brought into the allowed range.
    if (option.fixedSize != 0)
        return kCaptionFixedSize;
    return std::clamp(option.size, kCaptionMinSize, kCaptionMaxSize);
}

bool PlaceCaptions(CProject& book, const TQVXCaptionOption& option)
{
    // One count runs through the whole book and does not restart on each page.
    long long number = option.sequenceStart;
    for (int page = 0; page < book.GetPageCount(); ++page) {
        // Stops at the first page without a history. Pages handled before it keep their new
        // captions, so false does not mean that the book is unchanged.
        CQVXLayerManagerList* history = book.GetPageHistory(page);
        if (!history)
            return false;
        std::unique_ptr<CKD_LayerManager> copy = history->GetCurrent(false);
        auto* state = dynamic_cast<CQVXLayerManager*>(copy.get());
        // Pages not laid out automatically keep their texts, and their photos use up no numbers.
        if (!state || state->layout.automatic != 1)
            continue;
        // The changes are made on the copy and reach the history only through Push, so a page
        // where nothing changed gets no new state.
        if (PlacePageCaptions(*state, option, number))
            history->Push(*state);
    }
    return true;
}

int MeasureAutoCaptionSize(const CQVXLayerManager* page, const QString& fontFace, const QString& sampleText,
                           int heightMillimetres)
{
    if (!page)
        return kCaptionNoPage;
    const CPageWhiteBase* spec = page->GetPageSpec();
    const int dpi = spec ? spec->dpi : 0;
    const int unit = page->GetUnit();

    CQVX_LayerObject_Text text;
    // The text only measures itself against the page; it never joins it.
    text.owner = const_cast<CQVXLayerManager*>(page);
    LOGFONTW font = text.font;
    if (FindDefinitionFont(fontFace, &font)) {
        font.lfWidth = 0;
        text.font = font;
    }
    SetFaceName(text.font, fontFace);
    text.autoFit = 0;
    text.text = sampleText;
    // MeasuredHeight answers in thousandths of a millimetre, so 8 mm becomes 8000.
    const double target = heightMillimetres * 1000.0;

    int size = kCaptionMinSize;
    if (MeasuredHeight(text, size, unit, dpi) > target)
        return kCaptionTooTall;
    // Tries one size after another and stops at the first that is too tall, so the size before it
    // is the answer. If none is too tall, the largest allowed size is returned.
    while (size < kCaptionMaxSize) {
        ++size;
        if (MeasuredHeight(text, size, unit, dpi) > target)
            return size - 1;
    }
    return kCaptionMaxSize;
}

// False means only that there was no page; true is returned even when no box could take the key
// line.
bool ApplyKeyLine(CQVXLayerManager* page, bool on, const KeyLineData& keyLine)
{
    if (!page)
        return false;
    for (int i = 0; i < page->GetObjectCount(); ++i) {
        CKD_LayerObjBase* object = page->GetObjectAt(i);
        // The type code and the class must both match, so other objects that share just one of
        // them are passed over.
        if (!object || object->typeCode != LAYEROBJ_PICTURE || !dynamic_cast<CQVX_LayerObject_Box*>(object))
            continue;
        // Locked and template-fixed boxes refuse the key line both ways.
        if (IsObjectLocked(*object))
            continue;
        CQVXObjectEffect effect;
        effect.m_pObject = object;
        if (on) {
            effect.SetKeyLineEnabled(1);
            effect.SetKeyLine(keyLine);
        } else {
            effect.SetKeyLineEnabled(0);
        }
    }
    return true;
}
