#pragma once
// A page view on a page built in code: a 100 x 80 mm white base, a view of
// 406 x 326 pixels (the fitted page is then 400 x 320 pixels from (3, 3), so
// one pixel is 250 page units), the frame and settings fakes, and the
// screen pinned at 96 pixels per inch.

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

class PageViewTest : public ::testing::Test {
public:
    static constexpr int kViewWidth = 406;
    static constexpr int kViewHeight = 326;
    static constexpr double kUnitsPerPixel = 250.0;
    static constexpr int kPageIndex = 3;

    PageViewTest()
    {
        services.screenPixelsPerInch = 96.0;
        base.dpi = 254;
        base.pageWidth = 100000;
        base.pageHeight = 80000;
        roles.inputHost = &tools;
        roles.textEditorRun = [this](CDialogEditText& editor) {
            return textEditor ? textEditor(editor) : editor.DoModal();
        };
    }

    std::unique_ptr<CQVXLayerManager> NewPage()
    {
        auto page = std::make_unique<CQVXLayerManager>();
        page->SetPageSpec(&base);
        page->internalSize.width = base.pageWidth;
        page->internalSize.height = base.pageHeight;
        page->SetPageSize(base.pageWidth, base.pageHeight);
        return page;
    }

    // Page rectangle from pixels of the fitted page.
    static CKD_RectW Px(double left, double top, double right, double bottom)
    {
        return CKD_RectW(left * kUnitsPerPixel, top * kUnitsPerPixel, right * kUnitsPerPixel,
                         bottom * kUnitsPerPixel);
    }

    static std::unique_ptr<CQVX_LayerObject_Box> Box(CKD_RectW rect)
    {
        auto box = std::make_unique<CQVX_LayerObject_Box>();
        box->rect = rect;
        box->dropShadow.diffusion = 0;
        return box;
    }
    static std::unique_ptr<CQVX_LayerObject_Rectangle> Shape(CKD_RectW rect)
    {
        auto shape = std::make_unique<CQVX_LayerObject_Rectangle>();
        shape->rect = rect;
        return shape;
    }
    static std::unique_ptr<CQVX_LayerObject_Line> Line(double x1, double y1, double x2, double y2)
    {
        auto line = std::make_unique<CQVX_LayerObject_Line>();
        line->beginX = x1;
        line->beginY = y1;
        line->endX = x2;
        line->endY = y2;
        line->rect = CKD_RectW(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
        return line;
    }
    static std::unique_ptr<CQVX_LayerObject_Text> Text(CKD_RectW rect)
    {
        auto text = std::make_unique<CQVX_LayerObject_Text>();
        text->rect = rect;
        return text;
    }
    static int IndexOf(const CQVXLayerManager& page, const CKD_LayerObjBase* object)
    {
        for (int i = 0; i < page.GetObjectCount(); ++i) {
            if (page.GetObjectAt(i) == object)
                return i;
        }
        return -1;
    }
    // A group of the objects at the indices, its frame their union.
    static void Group(CQVXLayerManager& page, std::initializer_list<int> indices)
    {
        auto group = std::make_unique<CQVXGroupObject>();
        bool first = true;
        for (int i : indices) {
            CKD_LayerObjBase* object = page.GetObjectAt(i);
            group->members.push_back(object);
            if (first) {
                group->rect = object->rect;
                first = false;
            } else {
                group->rect.left = std::min(group->rect.left, object->rect.left);
                group->rect.top = std::min(group->rect.top, object->rect.top);
                group->rect.right = std::max(group->rect.right, object->rect.right);
                group->rect.bottom = std::max(group->rect.bottom, object->rect.bottom);
            }
        }
        page.AddGroup(std::move(group));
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

    CFakeModelServices services;
    CFakeViewFrame frame;
    CFakePageViewSettings settings;
    // The frame's tools: the current tool, notices and commands.
    CFakeInputHost tools;
    // Answers the in-place text editor in the user's place; empty: it runs.
    std::function<int(CDialogEditText& editor)> textEditor;
    // The view's collaborators; a test fills them before Open.
    SQVXPageViewRoles roles;
    CPageWhiteBase base;
    TQVXGuideLineSet guides;
    CQVXLayerManagerList history;
    std::unique_ptr<CQVXImageWnd> view;
};
