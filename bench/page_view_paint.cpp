// One paint of the page editor view against the page drawing alone: a page of
// 20 photo boxes at screen zoom with several of them selected. DrawView
// composes background, page, trackers and marks into one image and copies it
// out; DrawPage draws the same working copy into an image of the same size.
// The view should stay within 1.25 times the page drawing. With all 20 boxes
// selected it is timed against the view with five selected and should take at
// most 16 ms.
//
// A move-drag step with all 20 boxes selected (the other boxes' previews,
// smart guides, the dragged outline) is measured against one DrawView of that
// same page: a step should cost no more than the paint (within 1.0 times).
// The drag's first step, which prepares the previews, is timed on its own.
//
// One trimming step (the image moved inside box 7 with its move control) and
// one wheel step (its image scaled) are measured against one DrawView of
// that page; each should stay within 1.1 times, which holds only while a
// step reloads no picture.

#include "BenchMain.h"
#include "BenchRatio.h"
#include "BenchViewHosts.h"

#include "editor/CQVXImageWnd.h"
#include "editor/CQVXToolInput.h"
#include "editor/CQVXSelectionDrag.h"
#include "editor/CQVXTrimDrag.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "shared/CKD_DibBuffer.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// An A4 landscape page of 5 x 4 photo boxes, pictures 640 x 480.
struct PhotoPage {
    // With a folder the photo files exist there (the trimming controls need them).
    explicit PhotoPage(const QString& folder = QString())
    {
        base.dpi = 300;
        base.pageWidth = 297000;
        base.pageHeight = 210000;
        history.SetPictureLoader([](const QString& path) {
            auto dib = std::make_unique<CKD_DibBuffer>();
            const COLORREF colour = 0xFF000000u | COLORREF(qHash(path) & 0xFFFFFF);
            CreateDibBuffer(dib.get(), 640, 480, 32, colour, 255);
            return dib;
        });
        CQVXLayerManager page;
        page.SetPageSpec(&base);
        page.internalSize.width = base.pageWidth;
        page.internalSize.height = base.pageHeight;
        page.SetPageSize(base.pageWidth, base.pageHeight);
        for (int i = 0; i < 20; ++i) {
            auto box = std::make_unique<CQVX_LayerObject_Box>();
            const double left = 8000 + (i % 5) * 57000;
            const double top = 8000 + (i / 5) * 50000;
            box->rect = CKD_RectW(left, top, left + 52000, top + 45000);
            box->path = QString("photo%1.jpg").arg(i);
            if (!folder.isEmpty()) {
                box->path = folder + "/" + box->path;
                QFile file(box->path);
                if (file.open(QIODevice::WriteOnly))
                    file.write("x");
            }
            box->originalPath = box->path;
            box->hasImage = 1;
            box->naturalImageRect = CKD_RectW(0, 0, 54000, 40500);
            page.AddObject(std::move(box));
        }
        history.Push(page);
        view.resize(1200, 900);
        view.show();
        view.Session().AttachPage(&history, &guides, 0, true);
        view.SetZoom(1.0, POINT{-1, -1});
        CKD_LayerSelection selection;
        for (int i : {2, 5, 7, 11, 18})
            selection.Set(i);
        view.Session().SetSelectionSet(selection);
    }

    CPageWhiteBase base;
    TQVXGuideLineSet guides;
    CQVXLayerManagerList history;
    QuietFrame frame;
    PlainSettings settings;
    CQVXImageWnd view{frame, settings};
};

// The pages of the run, made on first use and closed before the application
// object ends (a view must not outlive it).
struct SPages {
    std::unique_ptr<PhotoPage> page;
    std::unique_ptr<PhotoPage> drag;
    std::unique_ptr<QTemporaryDir> trimFolder;
    std::unique_ptr<PhotoPage> trim;
} pages;

PhotoPage& Page()
{
    if (!pages.page)
        pages.page = std::make_unique<PhotoPage>();
    return *pages.page;
}

// Paints the whole view of `page` into `target`.
void DrawViewOnce(PhotoPage& page, QImage& target)
{
    QPainter painter(&target);
    page.view.DrawView(&painter);
    benchmark::DoNotOptimize(target.constBits());
}

// Paints the whole view of `page` once an iteration.
void DrawViewLoop(benchmark::State& state, PhotoPage& page)
{
    QImage target(page.view.viewport()->size(), QImage::Format_RGB32);
    for (auto _ : state)
        DrawViewOnce(page, target);
    state.SetItemsProcessed(state.iterations());
}

// The page drawing alone, of the view's working copy into an image of the
// view's size.
void DrawPageOnce(PhotoPage& page, QImage& target)
{
    CQVXLayerManager* working = page.view.GetWorkingPage();
    const RECT r = page.view.GetPageRect();
    const QSize size = target.size();
    target.fill(Qt::white);
    QPainter painter(&target);
    working->DrawPage(painter, CKD_PointW(r.left, r.top), CKD_RectW(-1, -1, size.width() + 1, size.height() + 1),
                      QVXPAGEDRAW_PAGE);
    benchmark::DoNotOptimize(target.constBits());
}

// The view against the page drawing alone (counter "ratio").
void BM_DrawView(benchmark::State& state)
{
    PhotoPage& page = Page();
    QImage view(page.view.viewport()->size(), QImage::Format_RGB32);
    QImage alone(view.size(), QImage::Format_RGB32);
    TimeAgainstReference(state, [&] { DrawViewOnce(page, view); }, [&] { DrawPageOnce(page, alone); });
    state.SetItemsProcessed(state.iterations());
}

void BM_DrawPage(benchmark::State& state)
{
    PhotoPage& page = Page();
    QImage target(page.view.viewport()->size(), QImage::Format_RGB32);
    for (auto _ : state)
        DrawPageOnce(page, target);
    state.SetItemsProcessed(state.iterations());
}

// A second view of the page with every box selected, box 7 current.
PhotoPage& DragPage()
{
    if (!pages.drag) {
        pages.drag = std::make_unique<PhotoPage>();
        CKD_LayerSelection all;
        for (int i = 0; i < 20; ++i)
            all.Set(i);
        pages.drag->view.Session().SetSelectionSet(all);
        pages.drag->view.Session().SelectLayerObject(7, true);
    }
    return *pages.drag;
}

// All 20 boxes selected against the same view with five selected (counter
// "ratio"); target: at most 16 ms.
void BM_DrawViewAllSelected(benchmark::State& state)
{
    PhotoPage& all = DragPage();
    PhotoPage& some = Page();
    QImage target(all.view.viewport()->size(), QImage::Format_RGB32);
    QImage reference(some.view.viewport()->size(), QImage::Format_RGB32);
    TimeAgainstReference(state, [&] { DrawViewOnce(all, target); }, [&] { DrawViewOnce(some, reference); });
    state.SetItemsProcessed(state.iterations());
}

// Where a drag of box 7 starts on the view.
POINT DragPress(CQVXImageWnd& view)
{
    const CKD_LayerObjBase* dragged = view.GetWorkingPage()->GetObjectAt(7);
    const double zoom = view.GetWorkingPage()->GetZoom();
    const RECT r = view.GetPageRect();
    const CKD_PointW centre = dragged->rect.CenterPoint();
    return POINT{LONG(r.left + centre.x * zoom), LONG(r.top + centre.y * zoom)};
}

void SendDragMove(CQVXImageWnd& view, POINT press, int dx)
{
    const QPointF at(press.x + dx, press.y + dx / 2);
    QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &move);
}

// The steps after the first: the first, which prepares the drag's previews,
// is timed by BM_MoveDragFirstStep.
void BM_MoveDragStep(benchmark::State& state)
{
    CQVXImageWnd& view = DragPage().view;
    const POINT press = DragPress(view);
    if (view.Tools().Drags().selection->Begin(press, nullptr, 7) != 8 || !view.Tools().Drags().selection->IsRunning()) {
        state.SkipWithError("the drag did not start");
        return;
    }
    SendDragMove(view, press, 33);
    int step = 0;
    for (auto _ : state) {
        // Back and forth, so that every step moves the outline.
        SendDragMove(view, press, (step++ % 2) ? 37 : 41);
    }
    view.Tools().CancelDrag();
    state.SetItemsProcessed(state.iterations());
}

// The press and first move of a drag of all 20 boxes, each iteration a new drag.
void BM_MoveDragFirstStep(benchmark::State& state)
{
    CQVXImageWnd& view = DragPage().view;
    const POINT press = DragPress(view);
    for (auto _ : state) {
        if (view.Tools().Drags().selection->Begin(press, nullptr, 7) != 8 || !view.Tools().Drags().selection->IsRunning()) {
            state.SkipWithError("the drag did not start");
            return;
        }
        SendDragMove(view, press, 41);
        state.PauseTiming();
        view.Tools().CancelDrag();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}

// A third view with box 7 alone selected and its trimming controls shown.
PhotoPage& TrimPage()
{
    if (!pages.trim) {
        pages.trimFolder = std::make_unique<QTemporaryDir>();
        pages.trim = std::make_unique<PhotoPage>(pages.trimFolder->path());
        PhotoPage& page = *pages.trim;
        page.view.Session().SelectLayerObject(7, false);
        const CKD_LayerObjBase* box = page.view.GetWorkingPage()->GetObjectAt(7);
        const double zoom = page.view.GetWorkingPage()->GetZoom();
        const RECT r = page.view.GetPageRect();
        const CKD_PointW centre = box->rect.CenterPoint();
        const QPointF at(r.left + centre.x * zoom, r.top + centre.y * zoom);
        QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(page.view.viewport(), &move);
        // The drawn cursors must not outlive the application.
        page.view.viewport()->unsetCursor();
    }
    return *pages.trim;
}

void BM_DrawViewTrimPage(benchmark::State& state)
{
    DrawViewLoop(state, TrimPage());
}

void BM_TrimmingStep(benchmark::State& state)
{
    PhotoPage& page = TrimPage();
    CQVXImageWnd& view = page.view;
    const CKD_LayerObjBase* box = view.GetWorkingPage()->GetObjectAt(7);
    const double zoom = view.GetWorkingPage()->GetZoom();
    const RECT r = view.GetPageRect();
    const CKD_PointW centre = box->rect.CenterPoint();
    const POINT press{LONG(r.left + centre.x * zoom), LONG(r.top + centre.y * zoom)};
    if (view.Tools().Drags().trim->HoverBox() != 7 || !view.Tools().Drags().trim->Begin(press) || !view.Tools().Drags().trim->IsRunning()) {
        state.SkipWithError("the trimming drag did not start");
        return;
    }
    QImage target(view.viewport()->size(), QImage::Format_RGB32);
    int step = 0;
    for (auto _ : state) {
        const int dx = (step++ % 2) ? 3 : -3;
        const QPointF at(press.x + dx, press.y);
        QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::LeftButton, Qt::AltModifier);
        QCoreApplication::sendEvent(view.viewport(), &move);
        // The paint the step asked for, as the event loop would run it, into
        // the same image every time, as the window's backing store is.
        QPainter painter(&target);
        view.DrawView(&painter);
    }
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &escape);
    // The drawn cursors must not outlive the application.
    view.viewport()->unsetCursor();
    state.SetItemsProcessed(state.iterations());
}

void BM_WheelStep(benchmark::State& state)
{
    PhotoPage& page = TrimPage();
    CQVXImageWnd& view = page.view;
    if (view.Tools().Drags().trim->HoverBox() != 7) {
        state.SkipWithError("no box under the pointer");
        return;
    }
    QImage target(view.viewport()->size(), QImage::Format_RGB32);
    int step = 0;
    for (auto _ : state) {
        // Up and down, so that the image stays within its limits.
        view.Tools().OnMouseWheel((step++ % 2) ? -120 : 120, Qt::NoModifier);
        // The paint the step asked for, as the event loop would run it, into
        // the same image every time, as the window's backing store is.
        QPainter painter(&target);
        view.DrawView(&painter);
    }
    view.OnWheelTimer();
    view.viewport()->unsetCursor();
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_DrawViewTrimPage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TrimmingStep)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WheelStep)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawViewAllSelected)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_MoveDragStep)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MoveDragFirstStep)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_DrawPage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawView)->Unit(benchmark::kMillisecond)->UseManualTime();

int main(int argc, char** argv)
{
    CBenchEnvironment environment(CBenchEnvironment::kSharedUserRoot);
    QApplication app(argc, argv);
    const int result = RunRegisteredBenchmarks(argc, argv,
                                               {{"BM_DrawView", "the page drawing alone", 1.25},
                                                {"BM_DrawViewAllSelected", "the view with five selected"},
                                                {"BM_MoveDragStep", "BM_DrawViewAllSelected", 1.0},
                                                {"BM_TrimmingStep", "BM_DrawViewTrimPage", 1.1},
                                                {"BM_WheelStep", "BM_DrawViewTrimPage", 1.1}});
    pages = SPages();
    return result;
}
