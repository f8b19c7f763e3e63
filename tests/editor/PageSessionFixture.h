#pragma once
// PageFixture's page edited by a page session alone, without a widget: the
// fake canvas maps client pixels as the fitted view does (the page from
// (3, 3), 250 page units a pixel).

#include "PageFixture.h"

#include "editor/CQVXPageAlignment.h"
#include "editor/CQVXPageEdits.h"
#include "editor/CQVXPageFields.h"
#include "editor/CQVXPageGroups.h"
#include "editor/CQVXPageObjectCommands.h"
#include "editor/CQVXPageSession.h"

#include "support/FakeSessionCanvas.h"

class PageSessionTest : public PageFixture {
public:
    static constexpr double kPageLeft = 3.0;
    static constexpr double kPageTop = 3.0;

    PageSessionTest()
    {
        canvas.originX = kPageLeft;
        canvas.originY = kPageTop;
        canvas.zoom = 1.0 / kUnitsPerPixel;
    }

    // The page becomes the history's first state and a new session edits it,
    // with the frame's side of the object commands when one is given.
    void Open(const CQVXLayerManager& page, IQVXObjectCommandHost* objectCommandHost = nullptr)
    {
        history.Push(page);
        session = std::make_unique<CQVXPageSession>(
            TQVXPageSessionRoles{frame, settings, canvas, canvas, canvas, objectCommandHost});
        ASSERT_TRUE(session->AttachPage(&history, &guides, kPageIndex, true));
        session->Page()->SetZoom(canvas.zoom);
        frame.log.clear();
        canvas.log.clear();
    }

    CQVXLayerManager* Working() const { return session->Page(); }

    // Client point of a point of the fitted page given in its pixels.
    static POINT At(double x, double y) { return POINT{LONG(kPageLeft + x), LONG(kPageTop + y)}; }

    CFakeSessionCanvas canvas;
    std::unique_ptr<CQVXPageSession> session;
};
