// The effect commands of the page being edited. Every command changes the
// working copy through CQVXObjectEffect and commits at most one state.

#include "editor/CQVXPageEffects.h"

#include "editor/CQVXPageSession.h"
#include "editor/IQVXPageCanvas.h"
#include "editor/IQVXPageViewSettings.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXObjectEffect.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/EffectPresetFile.h"
#include "model/ObjectLock.h"

#include "foundation/AppFolders.h"
#include "shared/NumericUtils.h"
#include "ui/ProgramCommands.h"
#include "ui/UiServices.h"

#include <QFileInfo>

#include <cmath>

namespace {

// The effect kinds, in the order of the preset lists and the panel's pages.
enum EEffectKind : int {
    // These values are more than labels: kFolderOfKind is indexed with them, the loops in
    // HasAnyEffect and CancelAllEffects count from the first to the last, and OnCmdMsg passes them
    // on as the panel's page numbers. They must stay consecutive from 0.
    EFFECT_DROPSHADOW = 0,
    EFFECT_KEYLINE = 1,
    EFFECT_COLORTONE = 2,
    EFFECT_OVERLAY = 3,
    EFFECT_TRANSPARENCY = 4,
};

// The width of one kind's block of preset commands. The index is the command minus the block's
// base, so base + 0 is the first entry of the list and base + 199 the last that can be reached;
// base + 200 no longer belongs to the block.
constexpr UINT kPresetRange = 200;

// Indexed by effect kind without a bounds check in PresetPath, so the order must follow
// EEffectKind and a new kind needs an entry here.
constexpr int kFolderOfKind[] = {APPFOLDER_DROPSHADOW, APPFOLDER_KEYLINE, APPFOLDER_EFFECT, APPFOLDER_OVERLAY,
                                 APPFOLDER_TRANSPARENT};

// The sloppy border's inner area and outer margins, as the frame stash has them.
constexpr double kInsetWidth = 0.13043478260869557;
constexpr double kInsetHeight = 0.16666666666666663;
// The margins undo the insets, because 1.15 is the inverse of 1 - 0.1304 and 1.2 that of 1 -
// 0.1667. A border box of 115 by 120 has an inner area of 100 by 100, and growing that by the
// margins gives 115 by 120 again. Change one pair and the other must follow, or a refitted box
// would not match its image.
constexpr double kMarginWidth = 0.1499999999999999;
constexpr double kMarginHeight = 0.19999999999999996;

// True for a box even when it holds no image; null gives false because the cast of a null pointer
// is null.
bool IsImageBox(const CKD_LayerObjBase* object) { return dynamic_cast<const CQVX_LayerObject_Box*>(object); }

// A box with an image that is loaded or can be loaded.
bool IsUsableBox(const CQVX_LayerObject_Box& box)
{
    // A picture already in memory is enough even if its file is gone; the disk is asked only when
    // none is loaded. The test is for existence, so a file that cannot be decoded still passes.
    return box.hasImage != 0 && (box.picture || QFileInfo::exists(box.path));
}

// Null and objects that are not boxes give false, so callers that must refuse lines or texts test
// for those themselves.
bool IsUnusableBox(const CKD_LayerObjBase* object)
{
    const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(object);
    return box && !IsUsableBox(*box);
}

bool HasEffect(const CKD_LayerObjBase& object, int kind)
{
    // Null for anything but a box, which is why a colour tone is reported for boxes alone while
    // the other kinds are read from any object.
    const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(&object);
    switch (kind) {
    case EFFECT_DROPSHADOW:
        return object.dropShadow.enable != 0;
    case EFFECT_KEYLINE:
        // The helper takes a mutable object, hence the const_cast; this is a query, so it gets no
        // redraw target.
        return CQVXObjectEffect{nullptr, const_cast<CKD_LayerObjBase*>(&object)}.HasKeyLine();
    case EFFECT_COLORTONE:
        // The colour tone data may be absent, so the pointer is tested before its flag is read.
        return box && box->colorTone && box->colorTone->enabled != 0;
    case EFFECT_OVERLAY:
        return object.overlay.enable != 0;
    case EFFECT_TRANSPARENCY:
        return object.transparency.enable != 0;
    default:
        return false;
    }
}

bool HasAnyEffect(const CKD_LayerObjBase& object)
{
    for (int kind = EFFECT_DROPSHADOW; kind <= EFFECT_TRANSPARENCY; ++kind) {
        if (HasEffect(object, kind))
            return true;
    }
    return false;
}

// The preset file of an entry of a list: only a plain file name is used.
QString PresetPath(int kind, const QStringList& list, UINT index)
{
    // An index equal to the size is already out of range, so an empty list refuses every index.
    // This matters because a command can carry any index up to 199, however short the list is.
    if (index >= UINT(list.size()))
        return {};
    const QString& name = list.at(qsizetype(index));
    // An entry with a separator, or one of the dot names, would lead out of the preset folder:
    // "../x" is refused for its slash, ".." by comparison.
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'/') || name.contains(u'\\'))
        return {};
    // Without a known folder the result must be empty, as the slash and name alone would form a
    // path at the root of the file system. ApplyPreset takes an empty path as nothing to do.
    const QString folder = GetAppFolderPath(kFolderOfKind[kind]);
    return folder.isEmpty() ? QString() : folder + u'/' + name;
}

// Rotates p about c by an angle in degrees. With c at (0, 0), p at (10, 0) and 90 degrees the
// result is (0, 10) up to rounding, which is clockwise where y grows downwards.
CKD_PointW TurnAbout(CKD_PointW p, CKD_PointW c, double degrees)
{
    const double t = degrees * 3.1415926535 / 180;
    return CKD_PointW(c.x + std::cos(t) * (p.x - c.x) - std::sin(t) * (p.y - c.y),
                      c.y + std::sin(t) * (p.x - c.x) + std::cos(t) * (p.y - c.y));
}

// The factors are shares of the whole width and height, half of which goes to each side, so the
// centre stays. A span from 0 to 100 grown by 0.2 runs from -10 to 110; a negative factor shrinks.
CKD_RectW Grown(const CKD_RectW& r, double fx, double fy)
{
    const double dx = r.Width() * fx / 2, dy = r.Height() * fy / 2;
    return CKD_RectW(r.left - dx, r.top - dy, r.right + dx, r.bottom + dy);
}

bool Equal(double a, double b) { return IsAlmostEqual(a, b, 5); }

// Makes a box with a movable template box the whole image at its size, where
// the image is seen on the page. False, the box unchanged, when the image
// has no size.
bool RefitAroundImage(CQVX_LayerObject_Box& box)
{
    // A copy, since box.rect may be overwritten below while the old place is still needed for the
    // turn and for the inner area.
    const CKD_RectW b = box.rect;
    const CKD_RectW r = box.GetImageRect(true);
    // The ratios below divide by these widths, so a flat image or box has to leave before them.
    if (r.Width() <= 0.0 || r.Height() <= 0.0 || b.Width() <= 0.0)
        return false;
    const bool sloppy = box.frameKind == FRAMEKIND_SLOPPYBORDER;
    const CKD_RectW inner = Grown(b, -kInsetWidth, -kInsetHeight);
    // True when both factors are 1, that is, when the image is not magnified.
    const bool magnified = Equal(box.magnificationX, 1.0) && Equal(box.magnificationY, 1.0);
    bool inPlace = false;
    if (sloppy) {
        const CKD_RectW outer = Grown(r, kMarginWidth, kMarginHeight);
        // The image counts as in place when its rectangle, grown by the margins, has the box's
        // proportions, its corner lies on the inner area's corner and nothing is magnified. An
        // image of 100 by 50 grows to 115 by 60, so the box must have the ratio 60 to 115. Size is
        // not compared: a larger box of the same ratio keeps its size.
        inPlace = Equal(outer.Height() / outer.Width(), b.Height() / b.Width()) && Equal(inner.left, r.left)
                  && Equal(inner.top, r.top) && magnified;
    } else {
        inPlace = Equal(r.Height() / r.Width(), b.Height() / b.Width()) && Equal(b.left, r.left)
                  && Equal(b.top, r.top) && magnified;
    }
    CKD_RectW target = sloppy ? inner : b;
    if (!inPlace) {
        const CKD_PointW centre = r.CenterPoint();
        // The image rectangle is given as if the box were not turned, so its centre is turned
        // about the box's centre to find where it is seen. With the box centred at (50, 50),
        // turned by 90 degrees, and the image centred at (60, 50), the centre is seen at (50, 60)
        // and the target moves by (-10, 10). Without this the image would jump when the box takes
        // a new centre.
        const CKD_PointW seen = TurnAbout(centre, b.CenterPoint(), box.angle);
        target = r;
        target.Offset(seen.x - centre.x, seen.y - centre.y);
        box.rect = sloppy ? Grown(target, kMarginWidth, kMarginHeight) : target;
    }
    // Needed on both paths: a box that was already in place keeps its rectangle, and its image is
    // set to fill it, or the inner area under a sloppy border.
    box.SetImageRect(target);
    return true;
}

} // namespace

CQVXPageEffects::CQVXPageEffects(CQVXPageSession& session, IQVXPageViewSettings& settings,
                                 IQVXPageCanvas& canvas, PanelRun panelRun)
    : m_session(session)
    , m_settings(settings)
    , m_canvas(canvas)
    , m_panelRun(std::move(panelRun))
{
}

// Reached in two ways: through the redraw interface handed to CQVXObjectEffect and the panel, and
// directly from CancelEffect and a cancelled panel, where objects are changed without that helper.
void CQVXPageEffects::RedrawEffects()
{
    m_canvas.RepaintPage(false);
}

// ----- Presets ---------------------------------------------------------------

void CQVXPageEffects::ApplyPreset(int kind, UINT index)
{
    const QString path = PresetPath(kind, m_settings.GetEffectPresetList(kind), index);
    CQVXLayerManager* page = m_session.Page();
    if (path.isEmpty() || !page)
        return;
    // Only the structure of the requested kind is filled. The file is read once, before any object
    // is touched, so an unreadable preset or an unknown kind leaves the page as it was.
    DropShadowData shadow;
    KeyLineData keyLine;
    EffectData tone;
    OverlayData overlay;
    TransparentData transparency;
    bool read = false;
    switch (kind) {
    case EFFECT_DROPSHADOW: read = ReadDropShadowPreset(path, &shadow); break;
    case EFFECT_KEYLINE: read = ReadKeyLinePreset(path, &keyLine); break;
    case EFFECT_COLORTONE: read = ReadColorTonePreset(path, &tone); break;
    case EFFECT_OVERLAY: read = ReadOverlayPreset(path, &overlay); break;
    case EFFECT_TRANSPARENCY: read = ReadTransparencyPreset(path, &transparency); break;
    default: break;
    }
    if (!read)
        return;
    std::vector<TQVXLayerObjWithIndex> targets;
    page->GetSelectedObjects(m_session.GetEffectiveSelection(), targets);
    bool changed = false;
    for (const TQVXLayerObjWithIndex& target : targets) {
        CKD_LayerObjBase* object = target.object;
        if (!object || IsObjectLocked(*object) || IsUnusableBox(object))
            continue;
        // A colour tone belongs to boxes, so other objects in a mixed selection are passed over
        // instead of stopping the command.
        if (kind == EFFECT_COLORTONE && !IsImageBox(object))
            continue;
        CQVXObjectEffect effect{GetEffectRedraw(), object};
        switch (kind) {
        // The |= always evaluates its right side, so each target gets the preset even after an
        // earlier one has reported a change; a short-circuiting || would stop after the first.
        case EFFECT_DROPSHADOW: changed |= effect.SetDropShadow(shadow, 1); break;
        case EFFECT_KEYLINE: changed |= effect.SetKeyLine(keyLine); break;
        case EFFECT_COLORTONE: changed |= effect.SetColorTone(tone, 1); break;
        case EFFECT_OVERLAY: changed |= effect.SetOverlay(overlay, 1); break;
        case EFFECT_TRANSPARENCY: changed |= effect.SetTransparency(transparency, 1); break;
        default: break;
        }
    }
    // No state for a preset that changed nothing (a key line on texts alone).
    if (changed)
        m_session.CommitChange(false);
}

// ----- Cancels -----------------------------------------------------------------

bool CQVXPageEffects::CancelEffect(int kind, bool commit)
{
    CQVXLayerManager* page = m_session.Page();
    if (!m_session.GetSelection().Any() || !page)
        return false;
    std::vector<TQVXLayerObjWithIndex> targets;
    page->GetSelectedObjects(m_session.GetEffectiveSelection(), targets);
    bool changed = false;
    for (const TQVXLayerObjWithIndex& target : targets) {
        CKD_LayerObjBase* object = target.object;
        // Unlike ApplyPreset, this does not pass over boxes whose image is missing: an effect can
        // be taken off them.
        if (!object || IsObjectLocked(*object))
            continue;
        CQVXObjectEffect effect{GetEffectRedraw(), object};
        switch (kind) {
        case EFFECT_DROPSHADOW: changed |= effect.CancelDropShadow(); break;
        case EFFECT_KEYLINE: changed |= effect.SetKeyLineEnabled(0); break;
        case EFFECT_COLORTONE:
            if (IsImageBox(object))
                changed |= effect.CancelColorTone();
            break;
        case EFFECT_OVERLAY:
            // These two kinds are switched off by writing the flag directly, so the old value has
            // to be noted before it is cleared, and the redraw is asked for by hand. The effect's
            // other values stay in the object.
            changed |= object->overlay.enable != 0;
            object->overlay.enable = 0;
            RedrawEffects();
            break;
        case EFFECT_TRANSPARENCY:
            changed |= object->transparency.enable != 0;
            object->transparency.enable = 0;
            RedrawEffects();
            break;
        default: break;
        }
    }
    if (changed && commit)
        m_session.CommitChange(false);
    // The result lets CancelAllEffects collect several cancels made with commit false and decide
    // on the commit itself.
    return changed;
}

void CQVXPageEffects::CancelAllEffects()
{
    bool changed = false;
    // Holding the commit back until all kinds are done gives one state: with a shadow and an
    // overlay on the selection, two passes report a change and one commit follows.
    for (int kind = EFFECT_DROPSHADOW; kind <= EFFECT_TRANSPARENCY; ++kind)
        changed |= CancelEffect(kind, false);
    if (changed)
        m_session.CommitChange(false);
}

// A negative kind asks for any effect at all. With testCurrent set, a locked current object
// answers no for the whole selection, even if another target has the effect; without it, locked
// objects are merely passed over.
bool CQVXPageEffects::TargetsHaveEffect(int kind, bool testCurrent) const
{
    const CQVXLayerManager* page = m_session.Page();
    if (!page)
        return false;
    if (testCurrent) {
        const CKD_LayerObjBase* current = page->GetObjectAt(m_session.GetCurrentObjectIndex());
        if (current && IsObjectLocked(*current))
            return false;
    }
    std::vector<TQVXLayerObjWithIndex> targets;
    page->GetSelectedObjects(m_session.GetEffectiveSelection(), targets);
    for (const TQVXLayerObjWithIndex& target : targets) {
        if (!target.object || IsObjectLocked(*target.object))
            continue;
        if (kind >= 0 ? HasEffect(*target.object, kind) : HasAnyEffect(*target.object))
            return true;
    }
    return false;
}

// ----- The image-effect panel ---------------------------------------------------

void CQVXPageEffects::OpenEffectDialog(UINT nPage, CKD_LayerObjBase* pObject, bool bApply)
{
    CQVXLayerManager* page = m_session.Page();
    if (!page || !m_session.GetSelection().Any() || !pObject)
        return;
    if (IsObjectLocked(*pObject) || dynamic_cast<const CQVX_LayerObject_Line*>(pObject)
        || dynamic_cast<const CQVX_LayerObject_Text*>(pObject) || IsUnusableBox(pObject))
        return;
    // The panel holds objects of the working copy: wheel scaling still to be
    // committed is committed first, and the object found again in the new copy.
    int index = -1;
    for (int i = 0; i < page->GetObjectCount(); ++i) {
        if (page->GetObjectAt(i) == pObject)
            index = i;
    }
    if (m_canvas.CommitPendingWheelScaling()) {
        page = m_session.Page();
        pObject = page ? page->GetObjectAt(index) : nullptr;
        if (!pObject)
            return;
    }
    m_canvas.ClearHoverMark();

    SQVXEffectPanelRequest request;
    request.page = nPage;
    request.object = pObject;
    request.apply = bApply;
    request.redraw = GetEffectRedraw();
    struct Backup {
        int index;
        std::unique_ptr<CKD_LayerObjBase> object;
    };
    // Copies are made before the panel runs, because it works on the objects themselves. They are
    // kept by layer index, the key by which ReplaceObjectAt puts them back.
    std::vector<Backup> backups;
    std::vector<TQVXLayerObjWithIndex> targets;
    page->GetSelectedObjects(m_session.GetEffectiveSelection(), targets);
    for (const TQVXLayerObjWithIndex& target : targets) {
        CKD_LayerObjBase* object = target.object;
        if (!object || dynamic_cast<const CQVX_LayerObject_Line*>(object)
            || dynamic_cast<const CQVX_LayerObject_Text*>(object) || IsUnusableBox(object))
            continue;
        request.targets.push_back(object);
        backups.push_back(Backup{target.index, object->Clone(1)});
    }

    // A reload asked for while the panel holds objects would drop its
    // changes: it waits for their commit or restore.
    m_bPanelRunning = true;
    m_session.HoldReloads(true);
    const int result = m_panelRun ? m_panelRun(request) : IDCANCEL;
    // Ends the hold but does not run a waiting reload; that is left to RunDeferredReload at the
    // end.
    m_session.HoldReloads(false);
    m_bPanelRunning = false;

    if (result == IDCANCEL) {
        // The page takes over the copies, so the object pointers in the request must not be used
        // after this loop. The trackers are rebuilt for the objects now on the page.
        for (Backup& backup : backups)
            page->ReplaceObjectAt(backup.index, std::move(backup.object));
        m_canvas.CreateTrackers();
        RedrawEffects();
    } else {
        // Any answer but IDCANCEL lands here. The attributes are stored before the commit, while
        // pObject still belongs to the current working copy.
        m_settings.StoreLastObjectAttributes(pObject);
        m_session.CommitChange(false);
    }
    // A reload that waited would have dropped the panel's changes: it runs
    // only after their commit or restore.
    m_session.RunDeferredReload();
}

void CQVXPageEffects::OpenEffectDialogOnCurrent(int page)
{
    if (CQVXLayerManager* working = m_session.Page())
        if (CKD_LayerObjBase* object = working->GetObjectAt(m_session.GetCurrentObjectIndex()))
            OpenEffectDialog(UINT(page), object, true);
}

// ----- Restoring the image ---------------------------------------------------------

void CQVXPageEffects::RestoreImage()
{
    CQVXLayerManager* page = m_session.Page();
    if (!page)
        return;
    const bool templateEditing = m_settings.IsTemplateEditing();
    std::vector<TQVXLayerObjWithIndex> objects;
    page->GetSelectedObjects(m_session.GetUngroupedSelectionSet(), objects);
    bool handled = false;
    for (const TQVXLayerObjWithIndex& entry : objects) {
        auto* box = dynamic_cast<CQVX_LayerObject_Box*>(entry.object);
        // Left alone are grouped and locked boxes, boxes without an image and, outside template
        // editing, boxes whose description is set.
        if (!box || page->FindGroupOfObject(box) != -1 || box->hasImage == 0 || box->lockValue != 0
            || (box->description != 0 && !templateEditing))
            continue;
        // A box whose image has no size is left as it is.
        if (box->GetImageRect(true).Width() <= 0.0)
            continue;
        // Only the image's turn inside the box is cleared; the box keeps its own angle, which
        // RefitAroundImage relies on.
        box->imageRotation = 0.0;
        box->imageTopAngle = 0.0;
        // With a movable template box the box takes the image's shape. Otherwise the box keeps its
        // rectangle, and the image is put back to magnification 1 and fitted into it.
        if (box->templateBox && box->templateBox->movable == 1) {
            RefitAroundImage(*box);
        } else {
            box->magnificationX = box->magnificationY = 1.0;
            box->FillBoxWithImage();
        }
        handled = true;
    }
    if (handled)
        m_session.Commit();
}

// One selected box with an image is enough here; lock, group and image size are tested only when
// RestoreImage runs.
bool CQVXPageEffects::CanRestoreImage() const
{
    const CQVXLayerManager* page = m_session.Page();
    if (!page)
        return false;
    std::vector<TQVXLayerObjWithIndex> objects;
    page->GetSelectedObjects(m_session.GetUngroupedSelectionSet(), objects);
    for (const TQVXLayerObjWithIndex& entry : objects) {
        if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(entry.object); box && box->hasImage == 1)
            return true;
    }
    return false;
}

// ----- Routing ---------------------------------------------------------------------

bool CQVXPageEffects::OnCmdMsg(UINT command)
{
    const struct {
        UINT base;
        int kind;
    } ranges[] = {
        {ID_QVX_PRESET_DROPSHADOW, EFFECT_DROPSHADOW}, {ID_QVX_PRESET_KEYLINE, EFFECT_KEYLINE},
        {ID_QVX_PRESET_COLORTONE, EFFECT_COLORTONE},   {ID_QVX_PRESET_OVERLAY, EFFECT_OVERLAY},
        {ID_QVX_PRESET_TRANSPARENCY, EFFECT_TRANSPARENCY},
    };
    for (const auto& range : ranges) {
        // The subtraction turns the command into the list index: base + 7 applies entry 7. The
        // command counts as handled even if that entry does not exist.
        if (command >= range.base && command < range.base + kPresetRange) {
            ApplyPreset(range.kind, command - range.base);
            return true;
        }
    }
    int settingsPage = -1;
    switch (command) {
    case ID_QVX_CANCEL_DROPSHADOW: CancelEffect(EFFECT_DROPSHADOW, true); return true;
    case ID_QVX_CANCEL_KEYLINE: CancelEffect(EFFECT_KEYLINE, true); return true;
    case ID_QVX_CANCEL_COLORTONE: CancelEffect(EFFECT_COLORTONE, true); return true;
    case ID_QVX_CANCEL_OVERLAY: CancelEffect(EFFECT_OVERLAY, true); return true;
    case ID_QVX_CANCEL_TRANSPARENCY: CancelEffect(EFFECT_TRANSPARENCY, true); return true;
    case ID_QVX_CANCEL_ALL_EFFECTS: CancelAllEffects(); return true;
    case ID_QVX_RESTORE_IMAGE: RestoreImage(); return true;
    case ID_QVX_DROPSHADOW_SETTINGS: settingsPage = EFFECT_DROPSHADOW; break;
    case ID_QVX_KEYLINE_SETTINGS: settingsPage = EFFECT_KEYLINE; break;
    case ID_QVX_COLORTONE_SETTINGS: settingsPage = EFFECT_COLORTONE; break;
    case ID_QVX_OVERLAY_SETTINGS: settingsPage = EFFECT_OVERLAY; break;
    case ID_QVX_TRANSPARENCY_SETTINGS: settingsPage = EFFECT_TRANSPARENCY; break;
    default: return false;
    }
    POINT point{};
    // A settings command opens the panel on the object under the paste point, not on the current
    // object. With no point or no object there nothing opens, yet the command is still handled.
    if (m_settings.GetPastePoint(&point)) {
        if (CKD_LayerObjBase* object = m_session.GetObjectAtPoint(point))
            OpenEffectDialog(UINT(settingsPage), object, true);
    }
    return true;
}

bool CQVXPageEffects::OnUpdateCommand(UINT command, TQVXCommandUpdate* update) const
{
    switch (command) {
    case ID_QVX_CANCEL_DROPSHADOW: *update = {TargetsHaveEffect(EFFECT_DROPSHADOW, true)}; return true;
    case ID_QVX_CANCEL_KEYLINE: *update = {TargetsHaveEffect(EFFECT_KEYLINE, true)}; return true;
    case ID_QVX_CANCEL_COLORTONE: *update = {TargetsHaveEffect(EFFECT_COLORTONE, true)}; return true;
    case ID_QVX_CANCEL_OVERLAY: *update = {TargetsHaveEffect(EFFECT_OVERLAY, true)}; return true;
    case ID_QVX_CANCEL_TRANSPARENCY: *update = {TargetsHaveEffect(EFFECT_TRANSPARENCY, true)}; return true;
    // Asked without the test of the current object, since the cancel passes over locked objects
    // one by one and may still change the others.
    case ID_QVX_CANCEL_ALL_EFFECTS: *update = {TargetsHaveEffect(-1, false)}; return true;
    case ID_QVX_RESTORE_IMAGE: *update = {CanRestoreImage()}; return true;
    // Preset and settings commands end here too: false leaves the update structure untouched.
    default: return false;
    }
}
