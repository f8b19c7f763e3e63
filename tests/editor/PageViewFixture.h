#pragma once
// A page view on a page built in code: a 100 x 80 mm white base, a view of
// 406 x 326 pixels (the fitted page is then 400 x 320 pixels from (3, 3), so
// one pixel is 250 page units), the frame and settings fakes, and the
// screen pinned at 96 pixels per inch.

#include "PageFixture.h"

#include "dialogs/CDialogEditText.h"
#include "editor/CQVXImageWnd.h"
#include "editor/CQVXPageAlignment.h"
#include "editor/CQVXPageEdits.h"
#include "editor/CQVXPageFields.h"
#include "editor/CQVXPageGroups.h"
#include "editor/CQVXPageObjectCommands.h"
#include "editor/CQVXViewCommandMenu.h"
#include "editor/CQVXViewDropTarget.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/CQVX_LayerObject_Text.h"

#include "support/FakeInputHost.h"
#include "support/FakeModelServices.h"
#include "support/FakePageViewSettings.h"
#include "support/FakeViewFrame.h"

#include <gtest/gtest.h>

#include <memory>

class PageViewTest : public PageFixture {
public:
    static constexpr int kViewWidth = 406;
    static constexpr int kViewHeight = 326;

    PageViewTest()
    {
        roles.inputHost = &tools;
        roles.textEditorRun = [this](CDialogEditText& editor) {
            return textEditor ? textEditor(editor) : editor.DoModal();
        };
    }

    // The page becomes the history's first state and the view shows it fitted.
    void Open(const CQVXLayerManager& page)
    {
        history.Push(page);
        view = std::make_unique<CQVXImageWnd>(frame, settings, roles);
        view->resize(kViewWidth, kViewHeight);
        view->show();
        ASSERT_TRUE(view->Session().AttachPage(&history, &guides, kPageIndex, true));
        view->SetZoom(-1.0, POINT{-1, -1});
        frame.log.clear();
    }

    CQVXLayerManager* Working() const { return view->GetWorkingPage(); }

    // Client point of a point of the fitted page given in its pixels.
    POINT At(double x, double y) const
    {
        const RECT page = view->GetPageRect();
        return POINT{LONG(page.left + x), LONG(page.top + y)};
    }

    // The frame's tools: the current tool, notices and commands.
    CFakeInputHost tools;
    // Answers the in-place text editor in the user's place; empty: it runs.
    std::function<int(CDialogEditText& editor)> textEditor;
    // The view's collaborators; a test fills them before Open.
    TQVXPageViewRoles roles;
    std::unique_ptr<CQVXImageWnd> view;
};
