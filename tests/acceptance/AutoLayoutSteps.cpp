/*
 * Helpers for scenarios of the automatic layout: they make photos, answer the folder window, tell
 * when the photo pool has settled and examine the filled book. Faults and placements come back as
 * lists of texts, so a scenario can print or compare them. PoolSettled() is a plain check of the
 * moment, to be polled before the book is examined.
 */
#include "AutoLayoutSteps.h"

#include "autolayout/CQVXAutoFrame.h"
#include "autolayout/CQVXAutoLayoutEngine.h"
#include "autolayout/CQVXAutoPhotoPool.h"
#include "autolayout/CQVXAutoThumbnailData.h"
#include "autolayout/CQVXAutoWindowBase.h"
#include "autolayout/CQVXAutoWnd.h"
#include "dialogs/CDialogOrganizerFileSelect.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "project/CProject.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

CQVXAutoFrame* FindAutoLayoutWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = dynamic_cast<CQVXAutoFrame*>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

QStringList WriteSmallPhotos(const QString& folder, int count, const QString& prefix)
{
    QDir().mkpath(folder);
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        // Even numbers are landscape, odd ones portrait. Number 3 is a 64 x 96 picture with hue
        // 111, saved as "<prefix>-0003.jpg", and the zero padding makes the order by name the
        // order by number.
        const bool landscape = i % 2 == 0;
        QImage image(landscape ? QSize(96, 64) : QSize(64, 96), QImage::Format_RGB32);
        image.fill(QColor::fromHsv((i * 37) % 360, 160, 220));
        const QString path = QDir(folder).filePath(QStringLiteral("%1-%2.jpg").arg(prefix).arg(i, 4, 10, QLatin1Char('0')));
        // Only saved files are listed, so a result shorter than `count` shows that writing failed.
        if (image.save(path, "JPEG", 85))
            paths << path;
    }
    return paths;
}

CModalAnswers::Answer ChoosePoolFolder(const QString& folder)
{
    return [folder](QWidget* window) {
        auto* dialog = dynamic_cast<CDialogOrganizerFileSelect*>(window);
        // The same dialog class serves other modes, so the type alone does not identify the folder
        // window.
        if (!dialog || dialog->GetMode() != CDialogOrganizerFileSelect::MODE_FOLDER)
            return false;
        // Typed and confirmed with OK, as a user who knows the folder does.
        dialog->GetPathEdit()->setText(folder);
        dialog->GetOkButton()->click();
        return true;
    };
}

namespace {

// Collects the page's picture boxes, leaving out those flagged as illustration or description. The
// pointers still belong to the page and are valid only while it keeps its objects.
std::vector<const CQVX_LayerObject_Box*> PhotoBoxes(const CQVXLayerManager& page)
{
    std::vector<const CQVX_LayerObject_Box*> boxes;
    for (int i = 0; i < page.GetObjectCount(); ++i) {
        const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(page.GetObjectAt(i));
        if (box && box->typeCode == LAYEROBJ_PICTURE && box->illustration == 0 && box->description == 0)
            boxes.push_back(box);
    }
    return boxes;
}

} // namespace

QStringList FilledBookFaults(const CProject& book)
{
    QStringList faults;
    for (int p = 0; p < book.GetPageCount(); ++p) {
        const CQVXLayerManager* page = book.GetCurrentState(p);
        if (!page) {
            faults << QStringLiteral("page %1 has no state").arg(p);
            continue;
        }
        // Pages not laid out automatically may rightly have empty boxes or none, so they are not
        // judged.
        if (page->layout.automatic == 0)
            continue;
        const std::vector<const CQVX_LayerObject_Box*> boxes = PhotoBoxes(*page);
        if (boxes.empty())
            faults << QStringLiteral("page %1 has no photo box").arg(p);
        const double width = page->GetPageWidth();
        const double height = page->GetPageHeight();
        for (const CQVX_LayerObject_Box* box : boxes) {
            if (box->hasImage == 0 || box->originalPath.isEmpty())
                faults << QStringLiteral("page %1 has an empty box").arg(p);
            const CKD_RectW r = box->GetBoundingRect();
            // Allows for rounding in the layout's arithmetic: on a page of 300 x 200 a box may
            // stick out by 0.0003.
            const double slack = 1e-6 * std::max(width, height);
            if (r.left < -slack || r.top < -slack || r.right > width + slack || r.bottom > height + slack)
                faults << QStringLiteral("page %1: a box leaves the page (%2, %3, %4, %5 of %6 x %7)")
                              .arg(p)
                              .arg(r.left)
                              .arg(r.top)
                              .arg(r.right)
                              .arg(r.bottom)
                              .arg(width)
                              .arg(height);
        }
    }
    return faults;
}

QStringList PlacedPhotos(const CProject& book)
{
    QStringList photos;
    for (int p = 0; p < book.GetPageCount(); ++p) {
        if (const CQVXLayerManager* page = book.GetCurrentState(p)) {
            for (const CQVX_LayerObject_Box* box : PhotoBoxes(*page)) {
                // Page index and path together, as in "2:/photos/a.jpg", so the same photo on
                // another page is a different entry. Repeats are kept, which lets a caller find
                // photos placed twice.
                if (!box->originalPath.isEmpty())
                    photos << QStringLiteral("%1:%2").arg(p).arg(box->originalPath);
            }
        }
    }
    return photos;
}

bool PoolSettled(CQVXAutoFrame& window, int photos)
{
    CQVXAutoWindowBase* base = window.GetWindowBase();
    CQVXAutoWnd* view = base ? base->GetPoolView() : nullptr;
    const CProject* book = window.Engine().GetProject();
    // While the window is still being built or photos are being added the answer is false rather
    // than a failure, so the caller can simply ask again.
    if (!view || !book || view->IsAddProgressOpen())
        return false;
    CQVXAutoPhotoPool& pool = view->GetPool();
    if (pool.GetCount() != photos)
        return false;
    for (int i = 0; i < pool.GetCount(); ++i) {
        const CQVXAutoPhotoPool::ItemPtr item = pool.GetAt(i);
        // The count can be reached before the thumbnails are loaded, so each item must have
        // finished loading and hold a picture.
        if (!item || item->m_loadState != THUMBLOAD_DONE || !item->m_picture)
            return false;
    }
    // A fully loaded pool is not enough, at least one photo must also have been placed.
    return window.Engine().CountPlacedPhotos(true) > 0;
}
