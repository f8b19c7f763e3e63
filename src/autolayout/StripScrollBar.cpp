/*
 * Connects a strip's scroll state with its bars: the state is copied to the Qt bar, bar actions
 * become strip scroll codes, and the skinned bar is created below the strip.
 */
#include "autolayout/StripScrollBar.h"

#include "autolayout/PageStripRules.h"

#include "ui/CScrollBarBase.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include <algorithm>

void SetStripScrollBar(QScrollBar& bar, const TOrgStripScroll& scroll, int singleStep, bool& setting)
{
    setting = true;
    // The range goes first because the bar clamps its value to it.
    bar.setRange(0, std::max(scroll.MaxPos(), 0));
    bar.setPageStep(scroll.page);
    bar.setSingleStep(singleStep);
    bar.setValue(scroll.pos);
    setting = false;
}

CScrollBarBase* CreateStripScrollBar(QAbstractScrollArea& strip, int barHeight)
{
    QWidget* parent = strip.parentWidget();
    auto* bar = new CScrollBarBase(parent);
    bar->m_nKind = CScrollBarBase::KIND_HORIZONTAL;
    bar->m_pBound = &strip;
    bar->Create(parent);
    // Placed once from the strip's current geometry; a later move or resize of the strip is not
    // followed here.
    bar->setGeometry(strip.x(), strip.y() + strip.height(), strip.width(), barHeight);
    return bar;
}

int StripScrollCodeOfAction(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return ORGSB_LINELEFT;
    case QAbstractSlider::SliderSingleStepAdd: return ORGSB_LINERIGHT;
    case QAbstractSlider::SliderPageStepSub: return ORGSB_PAGELEFT;
    case QAbstractSlider::SliderPageStepAdd: return ORGSB_PAGERIGHT;
    case QAbstractSlider::SliderMove: return ORGSB_THUMBTRACK;
    default: return -1;
    }
}
