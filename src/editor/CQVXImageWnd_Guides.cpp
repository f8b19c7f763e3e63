// Guide lines and ruler units: the ruler unit's settings, putting a set on the
// page, committing it and drawing it. Every guide-line edit changes the
// project's set first and then becomes a page state through a quiet commit;
// the frame learns that the book changed, since no view notice tells it.

#include "editor/CQVXImageWnd.h"

#include "editor/CQVXGuideCommands.h"
#include "editor/IQVXPageViewSettings.h"
#include "editor/IQVXViewFrame.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/LengthUnits.h"
#include "shared/NumericUtils.h"

#include <QPainter>
#include <QPen>

#include <cmath>
#include <vector>

namespace {

// Two guide lines this close are one line.
constexpr double kSameGuide = 1e-5;
constexpr COLORREF kRulerMarkerColour = 0xC000;

struct SRulerSetting {
    int interval = 0;
    int subdivisions = 0;
};

// The ruler interval (thousandths of an internal unit, for percent of a
// percent) and subdivisions of a unit: 10 mm, half an inch, 50 pixels at the
// page's resolution, 2 percent. False for units without rulers of their own.
bool RulerSettingOf(int unit, int dpi, SRulerSetting* setting)
{
    switch (unit) {
    case QVXUNIT_MILLIMETER:
        *setting = {RoundToInt(ConvertToInternalLength(unit, 10000, dpi) / 0.001), 10};
        return true;
    case QVXUNIT_INCH:
        *setting = {RoundToInt(ConvertToInternalLength(unit, 500, dpi) / 0.001), 10};
        return true;
    case QVXUNIT_PIXEL:
        *setting = {RoundToInt(ConvertToInternalLength(unit, 50000, dpi) / 0.001), 10};
        return true;
    case QVXUNIT_PERCENT:
        *setting = {2000, 5};
        return true;
    default:
        return false;
    }
}

QColor ColourOf(COLORREF colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

}  // namespace

void CQVXImageWnd::SetRulerUnit(int unit, bool showRuler)
{
    CQVXLayerManager* page = Page();
    if (!page)
        return;
    const int dpi = m_session.GetPageSpec() ? m_session.GetPageSpec()->dpi : page->GetPageDpi();
    std::vector<double> positions;
    double originX = 0.0;
    double originY = 0.0;
    if (m_pGuideLines) {
        for (const TQVXGuideLine& line : m_pGuideLines->lines)
            positions.push_back(ConvertToInternalLength(page->GetUnit(), line.position, dpi));
        originX = ConvertToInternalLength(page->GetUnit(), m_pGuideLines->originX, dpi);
        originY = ConvertToInternalLength(page->GetUnit(), m_pGuideLines->originY, dpi);
    }
    m_nRulerUnit = unit;
    if (page->GetUnit() != QVXUNIT_INTERNAL)
        page->SetUnit(QVXUNIT_INTERNAL, -1);
    m_dRulerScale =
        ConvertFromInternalLength(QVXUNIT_SCREEN, ConvertToInternalLength(QVXUNIT_INTERNAL, 1.0, dpi), dpi) * 0.001;
    SRulerSetting setting;
    if (RulerSettingOf(unit, dpi, &setting))
        SetRulerSettings(showRuler, setting.interval, setting.subdivisions, kRulerMarkerColour);
    if (m_pGuideLines) {
        for (size_t i = 0; i < positions.size(); ++i)
            m_pGuideLines->lines[i].position =
                TruncateToInt(ConvertFromInternalLength(page->GetUnit(), positions[i], dpi));
        m_pGuideLines->originX = TruncateToInt(ConvertFromInternalLength(page->GetUnit(), originX, dpi));
        m_pGuideLines->originY = TruncateToInt(ConvertFromInternalLength(page->GetUnit(), originY, dpi));
    }
    InvalidateComposition();
}

void CQVXImageWnd::SetGuideLines(const TQVXGuideLineSet* guides, bool noCommit, bool addWhiteBaseOrigin)
{
    if (!guides || !m_pGuideLines || !Page())
        return;
    const CPageWhiteBase* base = m_session.GetPageSpec();
    std::vector<TQVXGuideLine> lines;
    lines.reserve(guides->lines.size());
    for (const TQVXGuideLine& line : guides->lines) {
        int position = line.position;
        if (guides->unit == QVXUNIT_PERCENT)
            position = TruncateToInt(position * 0.01 * 0.001 * QVXFinishedExtent(base, line.orientation));
        if (addWhiteBaseOrigin && base && base->dpi > 0 && (line.orientation == 0 || line.orientation == 1)) {
            const int origin = line.orientation == 0 ? base->originX : base->originY;
            position += TruncateToInt(double(origin) / base->dpi * 25.4 / 0.001);
        }
        lines.push_back(TQVXGuideLine{line.orientation, position});
    }
    m_pGuideLines->lines = std::move(lines);
    InvalidateComposition();
    viewport()->repaint();
    if (!noCommit)
        CommitGuideLines();
}

void CQVXImageWnd::CommitGuideLines()
{
    CQVXLayerManager* page = Page();
    if (!page || !m_pGuideLines)
        return;
    page->SetGuideLines(m_pGuideLines);
    m_session.CommitQuietly();
    m_frame.SetBookModified();
}

void CQVXImageWnd::DrawGuideLines(QPainter* painter)
{
    const CQVXLayerManager* page = Page();
    if (!m_display.showGuideLines || !m_pGuideLines || !page || !painter)
        return;
    const TQVXPageDisplaySetting display = m_settings.GetPageDisplay();
    COLORREF colour = display.guidelineColor & 0xFFFFFF;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    if (display.guidelineInversion) {
        // Inverted against what lies under it, the line shows on any picture.
        colour ^= 0xFFFFFF;
        painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    }
    painter->setPen(QPen(ColourOf(colour), 1, Qt::SolidLine));
    RECT client;
    GetViewClientRect(&client, false);
    const double zoom = page->GetZoom();
    const CKD_PointW origin = PageOrigin();
    const std::vector<TQVXGuideLine>& lines = m_pGuideLines->lines;
    for (size_t i = 0; i < lines.size(); ++i) {
        const TQVXGuideLine& line = lines[i];
        // A line given twice is drawn once: drawn again in XOR it would vanish.
        bool repeated = false;
        for (size_t j = 0; j < i && !repeated; ++j)
            repeated = lines[j].orientation == line.orientation &&
                       std::abs(double(lines[j].position) - line.position) <= kSameGuide;
        if (repeated)
            continue;
        if (line.orientation == 0) {
            const int x = RoundToInt(zoom * line.position + origin.x);
            painter->drawLine(x, 0, x, client.bottom);
        } else if (line.orientation == 1) {
            const int y = RoundToInt(origin.y + zoom * line.position);
            painter->drawLine(0, y, client.right, y);
        }
    }
    painter->restore();
}
