#pragma once
// A page built in code for the page-editing tests: a 100 x 80 mm white base
// shown fitted in 400 x 320 pixels from (3, 3), so one pixel is 250 page
// units; the page's history, the frame and settings fakes, and the screen
// pinned at 96 pixels per inch. PageViewTest shows it in a page view,
// PageSessionTest edits it in a session without a widget.

#include "model/CPageWhiteBase.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/TQVXGuideLineSet.h"
#include "shared/CKD_LayerSelection.h"

#include "support/FakeModelServices.h"
#include "support/FakePageViewSettings.h"
#include "support/FakeViewFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

class PageFixture : public ::testing::Test {
public:
    static constexpr int kViewWidth = 406;
    static constexpr int kViewHeight = 326;
    static constexpr double kUnitsPerPixel = 250.0;
    static constexpr int kPageIndex = 3;

    PageFixture()
    {
        services.screenPixelsPerInch = 96.0;
        base.dpi = 254;
        base.pageWidth = 100000;
        base.pageHeight = 80000;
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
    // The indices set in the selection, lowest first.
    static std::vector<int> Indices(const CKD_LayerSelection& selection)
    {
        std::vector<int> out;
        for (int i = 0; i < CKD_LayerSelection::kBits; ++i) {
            if (selection.IsSet(i))
                out.push_back(i);
        }
        return out;
    }
    // The click rules' page: 0: A, 1 and 2: B and C of group 0, 3: D; all
    // rectangles.
    std::unique_ptr<CQVXLayerManager> ClickRulePage()
    {
        auto page = NewPage();
        page->AddObject(Shape(Px(10, 10, 60, 60)));
        page->AddObject(Shape(Px(100, 10, 150, 60)));
        page->AddObject(Shape(Px(160, 10, 210, 60)));
        page->AddObject(Shape(Px(10, 100, 60, 150)));
        Group(*page, {1, 2});
        return page;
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

    CFakeModelServices services;
    CFakeViewFrame frame;
    CFakePageViewSettings settings;
    CPageWhiteBase base;
    TQVXGuideLineSet guides;
    CQVXLayerManagerList history;
};
