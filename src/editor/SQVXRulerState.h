#pragma once
// What the page view's rulers are drawn from: the view fills it at each paint
// from its own state, so that the rulers are drawn and measured without it.

#include "platform/WinTypes.h"
#include "shared/CKD_PointW.h"

#include <QColor>
#include <QFont>

struct SQVXRulerState {
    int unit = 0;                 // the ruler unit (QVXUNIT_*)
    RECT client{};                // the client area, rulers included
    int width = 20;               // the vertical ruler's band
    int height = 20;              // the horizontal ruler's band
    int tickWidth = 15;           // where the vertical ruler's ticks end
    int tickHeight = 15;          // where the horizontal ruler's ticks end
    QColor background;
    QFont font;
    double viewZoom = 1.0;        // the view's zoom (1.0 real size)
    int interval = 100;           // thousandths of the ruler unit
    int subdivisions = 5;
    double zoom = 0.0;            // the working copy's pixels per internal unit
    CKD_PointW pageOrigin;        // client pixels of the page's top-left
    CKD_PointW zeroPoint;         // the guide-line set's origin, page units
    double finishedWidth = 0.0;   // the finished size, page units (percent rulers)
    double finishedHeight = 0.0;
    bool hasPage = false;         // a working copy is bound (length labels)
    int pageUnit = 0;
    int dpi = 0;
};
