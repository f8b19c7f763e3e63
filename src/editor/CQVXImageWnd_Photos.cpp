// Placing photos on the page: dropped on the view or handed over by a pane,
// a single photo fills the box under the point, every other photo becomes a
// new image box at its natural size, cascading by 20 pixels. Every placed
// photo is its own state of the history.

#include "editor/CQVXImageWnd.h"

#include "editor/IQVXPlacingHost.h"
#include "editor/PhotoPlacing.h"
#include "foundation/FolderOperations.h"
#include "foundation/ImageFileChecks.h"
#include "foundation/StringFunctions.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/LengthUnits.h"
#include "model/ObjectLock.h"
#include "platform/DragDrop.h"
#include "platform/TextFormat.h"
#include "shared/GeometryUtils.h"
#include "shared/ImageFileLoad.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <cmath>

// Takes a list of photo files and a view point and turns them into filled or new image boxes on
// the page, with one commit per placed photo. The three entry points differ in the source they
// pass and the modes they let through; PlacePhotos does the work for all of them and hands a photo
// meant for an existing box to FillBoxWithPhoto. The host and settings stored here must be set
// first, since PlacePhotos returns at once without them. The caller's point is moved along while
// the files are placed, so it no longer holds the drop position afterwards.
void CQVXImageWnd::SetPlacingServices(IQVXPlacingHost* host, IQVXPlacingSettings* settings)
{
    m_pPlacingHost = host;
    m_pPlacingSettings = settings;
    InstallDropTarget();
}

// m_keyStateQuery, when set, replaces the keyboard as the source. Otherwise Qt is asked for the
// keys held at this moment, because the modifiers of the last input event can be out of date
// during a drag from another program. Just Shift and Ctrl are reported.
DWORD CQVXImageWnd::GetPlacingKeyState() const
{
    if (m_keyStateQuery)
        return m_keyStateQuery();
    const Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
    DWORD state = 0;
    if (modifiers & Qt::ShiftModifier)
        state |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        state |= MK_CONTROL;
    return state;
}

void CQVXImageWnd::ShowPlacingMessage(int number, const QString& argument)
{
    if (!m_pPlacingHost)
        return;
    // Table texts are formatted, never handed to printf.
    const QString format = m_pPlacingHost->GetMessageText(number);
    m_pPlacingHost->ShowMessageBox(FormatText(format, {CFormatArg(argument)}));
}

// Lets the two illustration modes through as well; the other two entry points return on anything
// but a plain drop or handover.
void CQVXImageWnd::AddImageFiles(const QStringList& files, POINT* point, int mode)
{
    PlacePhotos(files, point, mode, int(EQVXPlacingSource::Files));
}

void CQVXImageWnd::AddOrganizerPhotos(const QStringList& files, POINT* point, int mode)
{
    if (mode != QVXPLACE_DROP && mode != QVXPLACE_HANDOVER)
        return;
    PlacePhotos(files, point, mode, int(EQVXPlacingSource::Organizer));
}

void CQVXImageWnd::AddSelvaroPhotos(const QStringList& files, POINT* point, int mode)
{
    if (mode != QVXPLACE_DROP && mode != QVXPLACE_HANDOVER)
        return;
    PlacePhotos(files, point, mode, int(EQVXPlacingSource::Selvaro));
}

void CQVXImageWnd::PlacePhotos(const QStringList& files, POINT* point, int mode, int sourceValue)
{
    const auto source = EQVXPlacingSource(sourceValue);
    if (!m_pPlacingHost || !m_pPlacingSettings || !point)
        return;
    // The page is fetched after the tool switch, so no page pointer is carried across it.
    m_pPlacingHost->SetSelectTool();
    CQVXLayerManager* page = Page();
    if (!page || !m_pPageSpec)
        return;
    DeselectLayerObject(-1);

    const int maxObjects = page->GetMaxObjectCount();
    const int maxPictures = page->GetMaxPictureCount();
    const int objectCount = page->GetObjectCount();
    const int fileCount = int(files.size());
    int pictureCount = 0;
    for (int i = 0; i < objectCount; ++i)
        pictureCount += dynamic_cast<const CQVX_LayerObject_Box*>(page->GetObjectAt(i)) ? 1 : 0;
    std::vector<int> placed;
    bool objectLimitHit = false;
    bool pictureLimitHit = false;
    const bool dropped = mode == QVXPLACE_DROP || mode == QVXPLACE_DROP_ILLUST;
    const bool illustration = mode == QVXPLACE_DROP_ILLUST || mode == QVXPLACE_HANDOVER_ILLUST;

    for (int i = 0; i < fileCount; ++i) {
        const QString& file = files[i];
        page = Page();
        if (!page)
            break;
        const int dpi = m_pPageSpec->dpi;
        const int unit = page->GetUnit();
        const double zoom = page->GetZoom();

        int pixelWidth = 0;
        int pixelHeight = 0;
        // A file whose size cannot be read is skipped before the cascade step and leaves no gap:
        // dropped at (100, 100), with the second of three files unreadable, the third goes to
        // (120, 120) and not to (140, 140).
        if (!GetImagePixelSize(file, &pixelWidth, &pixelHeight, true) || pixelWidth <= 0 || pixelHeight <= 0) {
            ShowPlacingMessage(211, GetFileTitleFromPath(file));
            continue;
        }
        // A maximum of 0 means no limit for that side. The answer to the question decides just
        // whether the warning is shown again; the photo goes on to be placed either way.
        if (m_pPlacingSettings->IsLargeImageWarningShown()
            && ((m_pPageSpec->maxImageWidth > 0 && pixelWidth > m_pPageSpec->maxImageWidth)
                || (m_pPageSpec->maxImageHeight > 0 && pixelHeight > m_pPageSpec->maxImageHeight))) {
            if (m_pPlacingHost->ConfirmLargeImage())
                m_pPlacingSettings->HideLargeImageWarning();
        }
        // The step is added to the caller's point and so adds up over the files. It comes before
        // the next two checks, so a file they refuse still uses up its step.
        if (i > 0) {
            point->x += kPlacingCascadePixels;
            point->y += kPlacingCascadePixels;
        }
        if (!IsNotDotUnderscoreFile(file)) {
            if (source != EQVXPlacingSource::Organizer)
                ShowPlacingMessage(30044, file);
            continue;
        }
        if (!IsSupportedImageFile(file)) {
            ShowPlacingMessage(41014, file);
            continue;
        }
        const double angle = source == EQVXPlacingSource::Organizer ? m_pPlacingHost->GetOrganizerImageAngle(file)
                             : source == EQVXPlacingSource::Selvaro ? m_pPlacingHost->GetSelvaroImageAngle(file)
                                                                     : 0.0;

        // The natural size is the pixel size at the page's resolution, expressed in the page's
        // unit.
        const double width = ConvertFromInternalLength(unit, ConvertToInternalLength(QVXUNIT_PIXEL, pixelWidth * 1000.0, dpi), dpi);
        const double height = ConvertFromInternalLength(unit, ConvertToInternalLength(QVXUNIT_PIXEL, pixelHeight * 1000.0, dpi), dpi);
        const bool centreFirst = source == EQVXPlacingSource::Files
                                     ? (mode == QVXPLACE_HANDOVER || mode == QVXPLACE_HANDOVER_ILLUST)
                                     : mode == QVXPLACE_HANDOVER;
        // Centring moves the first photo by half its size on screen: a width of 400 at zoom 0.5
        // gives 400 / 2 * 0.5 = 100 pixels to the left. The moved point stays the base, so later
        // photos cascade from the first one's top left corner.
        if (i == 0 && centreFirst) {
            point->x -= LONG(std::lround(width / 2.0 * zoom));
            point->y -= LONG(std::lround(height / 2.0 * zoom));
        }
        const CKD_PointW origin = PageOrigin();
        CKD_RectW natural;
        // Back from view pixels to page units: a point at 300 with the page origin at 100 and a
        // zoom of 0.5 gives (300 - 100) / 0.5 = 400.
        natural.left = (point->x - origin.x) / zoom;
        natural.top = (point->y - origin.y) / zoom;
        natural.right = natural.left + width;
        natural.bottom = natural.top + height;

        // The box under the point: the one a Ctrl drop kept, else a hit test.
        int target = m_nDropBoxIndex;
        // Searched from the highest index down, so the last of several overlapping objects is
        // found. If that one is not a box, the cast below gives null and the photo gets a new box,
        // even when another box lies under the point too.
        if (target < 0) {
            for (int k = page->GetObjectCount() - 1; k >= 0; --k) {
                if (HitTestObject(k, *point, false)) {
                    target = k;
                    break;
                }
            }
        }
        auto* box = target >= 0 && mode != QVXPLACE_DROP_ILLUST
                        ? dynamic_cast<CQVX_LayerObject_Box*>(page->GetObjectAt(target))
                        : nullptr;
        if (box) {
            const bool shift = (GetPlacingKeyState() & MK_SHIFT) != 0;
            // A box kept with Ctrl during the drag was chosen by the user:
            // the release point lies elsewhere by design.
            const bool inArea = m_nDropBoxIndex >= 0 || QVXIsPointInFillArea(*box, *point, zoom, origin);
            // A filled box adds no object, so the limits below do not concern it. A box that is
            // not to be filled lets the photo fall through to a box of its own.
            if (QVXShouldFillBox(fileCount, mode, inArea, shift, IsObjectLocked(*box))) {
                FillBoxWithPhoto(box, file, natural, pixelWidth, pixelHeight, angle, sourceValue);
                CommitChange(false);
                placed.push_back(target);
                continue;
            }
        }

        // The counts were taken before the first file and fileCount is the whole batch, so the
        // answer is the same for the files that get here: their new boxes are all refused or all
        // let through. One message after the loop is therefore enough.
        const int limit = QVXCheckPlacingLimits(objectCount, pictureCount, fileCount, maxObjects, maxPictures);
        if (limit == QVXLIMIT_OBJECTS) {
            objectLimitHit = true;
            continue;
        }
        if (limit == QVXLIMIT_PICTURES) {
            pictureLimitHit = true;
            continue;
        }

        // rect may be fitted to the page below, while natural keeps the unfitted size that the new
        // box stores as naturalImageRect.
        CKD_RectW rect = natural;
        if (m_pPlacingSettings->IsAutoAdjust()) {
            const double pageWidth = ConvertFromInternalLength(unit, m_pPageSpec->pageWidth, dpi);
            const double pageHeight = ConvertFromInternalLength(unit, m_pPageSpec->pageHeight, dpi);
            if (source == EQVXPlacingSource::Organizer)
                rect = QVXFitTurnedPhotoToPage(rect, pixelWidth, pixelHeight, angle, pageWidth, pageHeight);
            else if (source == EQVXPlacingSource::Selvaro)
                rect = QVXFitPhotoToPage(rect, pixelWidth, pixelHeight, pageWidth, pageHeight, mode == QVXPLACE_DROP);
            else
                rect = QVXFitPhotoToPage(rect, pixelWidth, pixelHeight, pageWidth, pageHeight, dropped);
        }

        auto newBox = std::make_unique<CQVX_LayerObject_Box>();
        newBox->owner = page;
        newBox->rect = rect;
        newBox->magnificationX = newBox->magnificationY = 1.0;
        newBox->imageOffsetX = newBox->imageOffsetY = 0.0;
        newBox->drawMode = 1;
        newBox->hasImage = 1;
        newBox->path = file;
        newBox->originalPath = source == EQVXPlacingSource::Organizer ? m_pPlacingHost->GetOrganizerOriginalPath(file)
                                                                        : file;
        newBox->imageRotation = 0.0;
        newBox->illustration = source == EQVXPlacingSource::Files && illustration ? 1 : 0;
        if (source == EQVXPlacingSource::Organizer) {
            newBox->angle = QVXNormalizeAngle(angle);
            newBox->organizerImage = 1;
        } else if (source == EQVXPlacingSource::Selvaro) {
            newBox->angle = angle;
        }
        QDateTime fileTime;
        if (GetFileLastWriteTime(file, fileTime))
            newBox->imageFileTime = fileTime;
        CKD_RectW naturalInternal = natural;
        ConvertRectUnits(unit, QVXUNIT_INTERNAL, &naturalInternal, dpi);
        newBox->naturalImageRect = naturalInternal;
        // With a template box whose autofit is 0, a later photo put into this box takes the
        // covering branch of FillBoxWithPhoto, not the one that fits and centres.
        newBox->templateBox = std::make_unique<CQVXBox>();
        newBox->templateBox->movable = 1;
        newBox->templateBox->autofit = 0;

        // The box is moved into the page here, so newBox is empty from now on and the index is the
        // way to reach the object. After a negative index nothing is selected or committed for
        // this file.
        const int index = page->AddObject(std::move(newBox));
        if (index >= 0) {
            SelectLayerObject(index, false);
            setFocus(Qt::OtherFocusReason);
            CommitNewObjects(false, i == fileCount - 1);
            // Read after the commit and not taken from index, so the list holds the position the
            // object has once the commit is done.
            placed.push_back(GetCurrentObjectIndex());
        }
        // Reached for photos with a new box alone; one that filled a box has left the round
        // earlier.
        if (m_pPlacingSettings->GetFileSaveStyle() == 3)
            m_pPlacingHost->WatchFolders(QFileInfo(file).path());
    }

    // The loop selected new boxes one at a time; now all placed photos are selected together,
    // filled boxes included.
    if (!placed.empty()) {
        CKD_LayerSelection selection;
        for (int index : placed)
            selection.Set(index);
        SetSelectionSet(selection);
        // The placed photos show now: a selection that did not change draws
        // nothing, and the repaint of the first selection came before the
        // working copy held their pictures.
        InvalidateComposition();
        viewport()->update();
    }
    if (objectLimitHit)
        ShowPlacingMessage(30007, QString());
    else if (pictureLimitHit)
        ShowPlacingMessage(30009, QString());
}

// Replaces the picture of an existing box. The old image is released before the path changes, and
// the position inside the box is worked out last, from the new photo's size. Nothing is committed
// here: PlacePhotos does that right after the call.
void CQVXImageWnd::FillBoxWithPhoto(CQVX_LayerObject_Box* box, const QString& file, const CKD_RectW& natural,
                                    int pixelWidth, int pixelHeight, double angle, int sourceValue)
{
    const auto source = EQVXPlacingSource(sourceValue);
    box->ReleaseImage();
    box->path = file;
    box->originalPath = file;
    if (source == EQVXPlacingSource::Organizer && m_pPlacingHost) {
        const QString original = m_pPlacingHost->GetOrganizerOriginalPath(file);
        // An empty answer from the host keeps the file itself as the original.
        if (!original.isEmpty())
            box->originalPath = original;
    }
    box->hasImage = 1;
    box->naturalImageRect = natural;
    box->imageTopAngle = 0.0;
    box->imageRotation = 0.0;
    // A box without a template box is treated like one with autofit: the box's own methods place
    // the photo. Offsets and magnification are reset first, so that the previous photo's values do
    // not carry over.
    if (!box->templateBox || box->templateBox->autofit) {
        box->imageOffsetX = box->imageOffsetY = 0.0;
        box->magnificationX = box->magnificationY = 1.0;
        box->FitImageInBox();
        box->CenterImageInBox();
    } else {
        // The photo covers the box, centred.
        const double boxWidth = box->rect.right - box->rect.left;
        const double boxHeight = box->rect.bottom - box->rect.top;
        const CKD_RectW shape = box->rect;
        const CKD_RectW frame(0, 0, pixelWidth, pixelHeight);
        CKD_RectW fitted;
        int fit = ASPECTFIT_EXACT;
        FitAspectRectInFrame(&fitted, &shape, &frame, &fit);
        // The box's shape is fitted into the photo's pixel frame, so the side that limits it is
        // the side where photo and box match. The other side sticks out evenly: a 400 by 400 photo
        // in a 200 by 100 box becomes 200 high, and the offset is (100 - 200) / 2 = -50. An exact
        // fit takes the else branch, where both offsets come out as 0.
        if (fit == ASPECTFIT_WIDTH) {
            box->imageOffsetX = 0.0;
            box->imageOffsetY = (boxHeight - boxWidth * pixelHeight / pixelWidth) / 2.0;
        } else {
            box->imageOffsetX = (boxWidth - boxHeight * pixelWidth / pixelHeight) / 2.0;
            box->imageOffsetY = 0.0;
        }
        box->magnificationX = box->magnificationY = 1.0;
        if (source == EQVXPlacingSource::Organizer) {
            // Stored before FillBoxWithImage is called, so that the box already has the angle when
            // it is filled.
            box->imageTopAngle = angle;
            box->organizerImage = 1;
            box->FillBoxWithImage();
        } else if (source == EQVXPlacingSource::Selvaro) {
            box->imageTopAngle = angle;
            box->FillBoxWithImage();
        }
    }
    box->templateImage = 0;
    if (source != EQVXPlacingSource::Organizer)
        box->rasterization = 0;
}
