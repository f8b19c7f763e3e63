// Placing photos: the files are read, the plan made, the user asked and the
// page changed, one state per placed photo.

#include "editor/CQVXPagePlacing.h"

#include "editor/CQVXPageSession.h"
#include "editor/IQVXPhotoSources.h"
#include "editor/IQVXPageCanvas.h"
#include "editor/IQVXPageMapping.h"
#include "editor/IQVXPlacingFrame.h"
#include "editor/IQVXPlacingPrompts.h"
#include "editor/IQVXPlacingSettings.h"
#include "editor/PhotoPlacing.h"
#include "editor/PlacingMessages.h"
#include "foundation/FolderOperations.h"
#include "foundation/ImageFileChecks.h"
#include "foundation/SaveStyle.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/ObjectLock.h"
#include "model/PlacedPhotoBox.h"
#include "platform/DragDrop.h"
#include "shared/GeometryUtils.h"
#include "shared/ImageFileLoad.h"

#include <QFileInfo>
#include <QGuiApplication>

// The key-state function may be empty; GetKeyState then asks the application itself, so a caller
// that has no special source of key states can leave it out.
CQVXPagePlacing::CQVXPagePlacing(CQVXPageSession& session, IQVXPageCanvas& canvas,
                                 const TQVXPlacingServices& services, std::function<DWORD()> keyState)
    : m_session(session)
    , m_canvas(canvas)
    , m_services(services)
    , m_keyState(std::move(keyState))
{
}

// Returns the keys held at the moment of the call as MK_ flags. A supplied function has full say
// over the result; without one, only Shift and Ctrl are reported, and other modifiers are dropped.
DWORD CQVXPagePlacing::GetKeyState() const
{
    if (m_keyState)
        return m_keyState();
    // queryKeyboardModifiers asks the system for the present state. keyboardModifiers would give
    // the state as of the last event received, which can be stale during a drag.
    const Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
    DWORD state = 0;
    if (modifiers & Qt::ShiftModifier)
        state |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        state |= MK_CONTROL;
    return state;
}

// Plain files are taken in every mode, the illustration modes included, unlike the two
// source-specific entries below, which accept only a drop or a handover.
void CQVXPagePlacing::AddImageFiles(const QStringList& files, POINT* point, int mode, int keptBox)
{
    PlacePhotos(files, point, mode, int(EQVXPlacingSource::Files), keptBox);
}

// Any other mode returns before PlacePhotos, so neither the tool, the selection nor the caller's
// point changes.
void CQVXPagePlacing::AddOrganizerPhotos(const QStringList& files, POINT* point, int mode, int keptBox)
{
    if (mode != QVXPLACE_DROP && mode != QVXPLACE_HANDOVER)
        return;
    PlacePhotos(files, point, mode, int(EQVXPlacingSource::Organizer), keptBox);
}

void CQVXPagePlacing::AddSelvaroPhotos(const QStringList& files, POINT* point, int mode, int keptBox)
{
    if (mode != QVXPLACE_DROP && mode != QVXPLACE_HANDOVER)
        return;
    PlacePhotos(files, point, mode, int(EQVXPlacingSource::Selvaro), keptBox);
}

// Shared worker behind the three Add methods. It gathers the facts of the page and the photos,
// lets QVXPlanPhotoPlacing decide what happens to each photo, then carries out the steps in order.
// point is both input and output: it is overwritten with the plan's point, but stays as it was on
// an early return. keptBox is an object index, negative when no box was kept.
void CQVXPagePlacing::PlacePhotos(const QStringList& files, POINT* point, int mode, int sourceValue, int keptBox)
{
    const auto source = EQVXPlacingSource(sourceValue);
    if (!m_services.prompts || !m_services.frame || !m_services.sources || !m_services.settings || !point)
        return;
    m_services.frame->SetSelectTool();
    CQVXLayerManager* page = m_session.Page();
    const CPageWhiteBase* spec = m_session.GetPageSpec();
    if (!page || !spec)
        return;
    m_session.DeselectLayerObject(-1);

    // The planner gets the page only through these facts, so they must be read before the first
    // step adds anything; the object and picture counts are those before placing.
    SQVXPlacingPage facts;
    facts.dpi = spec->dpi;
    facts.unit = page->GetUnit();
    facts.zoom = page->GetZoom();
    facts.origin = m_session.Roles().mapping.PageToClient(0.0, 0.0);
    facts.pageWidth = spec->pageWidth;
    facts.pageHeight = spec->pageHeight;
    facts.maxImageWidth = spec->maxImageWidth;
    facts.maxImageHeight = spec->maxImageHeight;
    facts.objectCount = page->GetObjectCount();
    // Every box object counts as a picture, whether or not it holds an image; other object types
    // count only towards objectCount.
    for (int i = 0; i < facts.objectCount; ++i)
        facts.pictureCount += dynamic_cast<const CQVX_LayerObject_Box*>(page->GetObjectAt(i)) ? 1 : 0;
    facts.maxObjects = page->GetMaxObjectCount();
    facts.maxPictures = page->GetMaxPictureCount();
    facts.autoAdjust = m_services.settings->IsAutoAdjust();

    std::vector<SQVXPlacingPhoto> photos;
    for (const QString& file : files) {
        SQVXPlacingPhoto photo;
        photo.path = file;
        // A file whose size can't be read still gets an entry, with zero sizes, and is left for
        // the planner to judge. Dropping it would shift the positions that step.photo refers to.
        if (!GetImagePixelSize(file, &photo.pixelWidth, &photo.pixelHeight, true)) {
            photo.pixelWidth = photo.pixelHeight = 0;
        } else if (photo.pixelWidth > 0 && photo.pixelHeight > 0 && IsNotDotUnderscoreFile(file)) {
            photo.supported = IsSupportedImageFile(file);
            if (photo.supported && source == EQVXPlacingSource::Organizer)
                photo.angle = m_services.sources->GetOrganizerImageAngle(file);
            else if (photo.supported && source == EQVXPlacingSource::Selvaro)
                photo.angle = m_services.sources->GetSelvaroImageAngle(file);
        }
        photos.push_back(photo);
    }

    // Only a single dropped photo can fill a box: the one a Ctrl drop kept,
    // else the box under the point.
    bool fillsBox = false;
    int target = keptBox;
    if (photos.size() == 1 && mode == QVXPLACE_DROP) {
        if (target < 0) {
            // Searched from the highest index down, so among overlapping objects the highest wins:
            // if objects 1 and 3 both lie under the point, the target is 3. The search stops at
            // the first hit of any type, so a hit on something other than a box fails the cast
            // below and nothing is filled.
            for (int k = page->GetObjectCount() - 1; k >= 0; --k) {
                if (m_session.HitTestObject(k, *point, false)) {
                    target = k;
                    break;
                }
            }
        }
        if (auto* box = target >= 0 ? dynamic_cast<CQVX_LayerObject_Box*>(page->GetObjectAt(target)) : nullptr) {
            const bool shift = (GetKeyState() & MK_SHIFT) != 0;
            // A box kept with Ctrl during the drag was chosen by the user:
            // the release point lies elsewhere by design.
            const bool inArea = keptBox >= 0 || QVXIsPointInFillArea(*box, *point, facts.zoom, facts.origin);
            fillsBox = QVXShouldFillBox(1, mode, inArea, shift, IsObjectLocked(*box));
        }
    }

    const SQVXPlacingPlan plan = QVXPlanPhotoPlacing(photos, facts, *point, mode, source, fillsBox);
    *point = plan.point;
    const bool illustration = mode == QVXPLACE_DROP_ILLUST || mode == QVXPLACE_HANDOVER_ILLUST;
    // placed gathers filled and new boxes alike for the final selection; added holds the new ones
    // alone, which still have to be committed after the loop.
    std::vector<int> placed;
    std::vector<int> added;  // the new boxes, in the working copy until the loop ends
    for (const SQVXPlacingStep& step : plan.steps) {
        const SQVXPlacingPhoto& photo = photos[size_t(step.photo)];
        const QString& file = photo.path;
        // Fetched again for each step, because the step before may have shown a message or
        // committed a change.
        page = m_session.Page();
        if (!page)
            break;
        // The question is asked only while the setting still shows the warning. A true answer
        // turns the warning off for later photos; the current photo is placed whatever the answer.
        if (step.large && m_services.settings->IsLargeImageWarningShown() && m_services.prompts->ConfirmLargeImage())
            m_services.settings->HideLargeImageWarning();
        switch (step.action) {
        case EQVXPlacingAction::Skip:
            if (step.message)
                QVXShowPlacingMessage(m_services.prompts, step.message, step.argument);
            continue;
        case EQVXPlacingAction::Refused:
            continue;
        case EQVXPlacingAction::FillBox:
            // A fill commits at once as its own state, so the box goes into placed and not into
            // added; otherwise the commit after the loop would run for it too.
            if (auto* box = dynamic_cast<CQVX_LayerObject_Box*>(page->GetObjectAt(target))) {
                FillBoxWithPhoto(box, file, step.natural, photo.pixelWidth, photo.pixelHeight, photo.angle,
                                 sourceValue);
                m_session.CommitChange(false);
                placed.push_back(target);
            }
            continue;
        case EQVXPlacingAction::NewBox:
            break;
        }

        SQVXPlacedPhoto placedPhoto;
        placedPhoto.rect = step.rect;
        placedPhoto.path = file;
        placedPhoto.originalPath =
            source == EQVXPlacingSource::Organizer ? m_services.sources->GetOrganizerOriginalPath(file) : file;
        placedPhoto.naturalImageRect = step.naturalInternal;
        // Only plain files can become illustrations, and only in the two illustration modes.
        placedPhoto.illustration = source == EQVXPlacingSource::Files && illustration;
        if (source == EQVXPlacingSource::Organizer) {
            placedPhoto.angle = QVXNormalizeAngle(photo.angle);
            placedPhoto.organizerImage = true;
        } else if (source == EQVXPlacingSource::Selvaro) {
            placedPhoto.angle = photo.angle;
        }
        GetFileLastWriteTime(file, placedPhoto.fileTime);
        std::unique_ptr<CQVX_LayerObject_Box> newBox = QVXMakePlacedPhotoBox(page, placedPhoto);

        // A negative index means the page did not take the box; it must not reach the selection
        // sets.
        const int index = page->AddObject(std::move(newBox));
        if (index >= 0)
            added.push_back(index);
        if (m_services.settings->GetFileSaveStyle() == QVXSAVESTYLE_LINKED)
            m_services.frame->WatchFolders(QFileInfo(file).path());
    }

    // The new boxes of one call are one edit: one history state, one reload.
    if (!added.empty()) {
        // The new boxes are selected before the commit, so the selection is already in place when
        // CommitNewObjects runs.
        CKD_LayerSelection selection;
        for (int index : added)
            selection.Set(index);
        m_session.SetSelectionSet(selection);
        m_canvas.TakeFocus();
        m_session.CommitNewObjects(false, true);
        placed.insert(placed.end(), added.begin(), added.end());
    }

    if (!placed.empty()) {
        CKD_LayerSelection selection;
        for (int index : placed)
            selection.Set(index);
        m_session.SetSelectionSet(selection);
        // The placed photos show now: a selection that did not change draws
        // nothing, and the repaint of the first selection came before the
        // working copy held their pictures.
        m_canvas.RepaintPage(false);
    }
    // Shown last, once the photos that did fit are on the page.
    if (plan.limitMessage)
        QVXShowPlacingMessage(m_services.prompts, plan.limitMessage, QString());
}

// Replaces the picture of an existing box and leaves its rectangle alone. It does not commit; the
// caller does that afterwards. Both pixel sizes must be above zero, as the covering branch divides
// by them.
void CQVXPagePlacing::FillBoxWithPhoto(CQVX_LayerObject_Box* box, const QString& file, const CKD_RectW& natural,
                                    int pixelWidth, int pixelHeight, double angle, int sourceValue)
{
    const auto source = EQVXPlacingSource(sourceValue);
    // The old image goes first, before the box's paths and image geometry are overwritten.
    box->ReleaseImage();
    box->path = file;
    box->originalPath = file;
    // If the source knows no original, the original path stays the file itself.
    if (source == EQVXPlacingSource::Organizer && m_services.sources) {
        const QString original = m_services.sources->GetOrganizerOriginalPath(file);
        if (!original.isEmpty())
            box->originalPath = original;
    }
    box->hasImage = 1;
    box->naturalImageRect = natural;
    box->imageTopAngle = 0.0;
    box->imageRotation = 0.0;
    // A box without a template, or with an autofit one, has its offsets and magnification reset
    // before the image is fitted and then centred. Other template boxes get the covering placement
    // below.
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
        // The box's shape is fitted into the photo's pixel frame, and only the resulting fit kind
        // is used; fitted itself is not read.
        FitAspectRectInFrame(&fitted, &shape, &frame, &fit);
        if (fit == ASPECTFIT_WIDTH) {
            // The photo spans the box's width and overflows equally above and below. For a 400 by
            // 300 box and a 500 by 1000 photo the scaled height is 800, so the offset is (300 -
            // 800) / 2 = -250.
            box->imageOffsetX = 0.0;
            box->imageOffsetY = (boxHeight - boxWidth * pixelHeight / pixelWidth) / 2.0;
        } else {
            // The photo spans the height and overflows at the sides: a 1000 by 500 photo in a 400
            // by 300 box is 600 wide, giving (400 - 600) / 2 = -100. An exact match also comes
            // here and yields 0.
            box->imageOffsetX = (boxWidth - boxHeight * pixelWidth / pixelHeight) / 2.0;
            box->imageOffsetY = 0.0;
        }
        box->magnificationX = box->magnificationY = 1.0;
        if (source == EQVXPlacingSource::Organizer) {
            // The angle is set before FillBoxWithImage, so that the call works on the turned
            // photo. Plain files skip both and keep the offsets computed above.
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
