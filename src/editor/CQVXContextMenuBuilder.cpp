/*
 * Turns a right click on a page into a finished menu model. Build sums up the selection, the
 * current object and the click into a choice, lets it pick the popup, and hands over callbacks
 * that supply each item's state and text. CommandState answers in a fixed order: the two
 * frame-cancel commands, the states the menu owns, the page's command groups, and last its own
 * switch. The helpers above it only read the page state passed in; apart from the menu, the one
 * thing written is the book's paste point.
 */
#include "editor/CQVXContextMenuBuilder.h"
#include "foundation/SaveStyle.h"
#include "ui/ProgramCommands.h"

#include "definitions/DefinitionServices.h"
#include "editor/GroupRules.h"
#include "editor/IQVXContextMenuHost.h"
#include "editor/IQVXPageViewSettings.h"
#include "editor/ObjectCommandRules.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXBox.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/ObjectLock.h"
#include "model/TQVXGuideLineSet.h"
#include "project/CProject.h"

namespace {

constexpr UINT kEffectSettings[] = {ID_QVX_DROPSHADOW_SETTINGS, ID_QVX_KEYLINE_SETTINGS, ID_QVX_OVERLAY_SETTINGS,
                                    ID_QVX_COLORTONE_SETTINGS, ID_QVX_TRANSPARENCY_SETTINGS};
// The order of these bases carries no meaning, since MenuOwnState gives each of the ranges the
// same state.
constexpr UINT kPresetBases[] = {ID_QVX_PRESET_DROPSHADOW, ID_QVX_PRESET_KEYLINE, ID_QVX_PRESET_OVERLAY,
                                  ID_QVX_PRESET_TRANSPARENCY, ID_QVX_PRESET_COLORTONE};
// Each base stands for a run of command ids, from base up to base + 199.
constexpr UINT kPresetCount = 200;

bool IsPicture(const CKD_LayerObjBase* object) { return object && object->typeCode == LAYEROBJ_PICTURE; }

// The type code is tested before the cast, so null and objects of other types both come back as
// null and callers need a single check.
const CQVX_LayerObject_Box* AsBox(const CKD_LayerObjBase* object)
{
    return IsPicture(object) ? dynamic_cast<const CQVX_LayerObject_Box*>(object) : nullptr;
}

// True only for a picture box without an image; null, texts and lines are not empty boxes.
bool IsEmptyBox(const CKD_LayerObjBase* object)
{
    const CQVX_LayerObject_Box* box = AsBox(object);
    return box && !box->hasImage;
}

std::vector<TQVXLayerObjWithIndex> SelectedObjects(const SQVXContextMenuPage& state)
{
    std::vector<TQVXLayerObjWithIndex> selected;
    // Without a page the list stays empty, so the loops over it find nothing and the commands that
    // depend on them come out disabled.
    if (state.page)
        state.page->GetSelectedObjects(state.selection, selected);
    return selected;
}

// Compares the members of a group with its first member; true when the
// comparison ends the test (an image box among differing types).
bool CompareMembers(const CQVXGroupObject* group, bool* mixed, bool* hasImage)
{
    // The flags are only ever raised here, never cleared, so results add up over several calls.
    // Members text, text, line set mixed and return false; text, picture set both flags and return
    // true. Locks play no part in this comparison.
    if (!group)
        return false;
    std::vector<CKD_LayerObjBase*> members;
    group->CollectMembers(members);
    if (members.empty() || !members.front())
        return false;
    const CKD_LayerObjBase* first = members.front();
    for (const CKD_LayerObjBase* member : members) {
        if (!member || member->typeCode == first->typeCode)
            continue;
        *mixed = true;
        if (IsPicture(first) || IsPicture(member)) {
            *hasImage = true;
            return true;
        }
    }
    return false;
}

// Finds out whether the selection holds differing types and whether a picture is among them. It
// compares the selected objects with the first one and, where needed, looks inside their groups;
// it stops as soon as hasImage is set, since nothing further can change the answer.
void GetMixedState(const SQVXContextMenuPage& state, bool* mixed, bool* hasImage)
{
    *mixed = false;
    *hasImage = false;
    const CQVXLayerManager* page = state.page;
    if (!page)
        return;
    const std::vector<TQVXLayerObjWithIndex> selected = SelectedObjects(state);
    if (selected.empty() || !selected.front().object)
        return;
    const CKD_LayerObjBase* first = selected.front().object;
    const int firstGroup = page->FindGroupOfObject(first);
    // Stays true only while every selected object belongs to the first one's group; an object
    // without a group, or a null entry, makes it false.
    bool groupHoldsAll = firstGroup >= 0;
    if (firstGroup >= 0) {
        for (const TQVXLayerObjWithIndex& entry : selected)
            groupHoldsAll &= entry.object && page->FindGroupOfObject(entry.object) == firstGroup;
    }
    // Groups are opened only when the first object is grouped and the selection reaches beyond
    // that group. Two objects of group 0 are compared directly; one of group 0 and one of group 1
    // cause the members of both groups to be compared.
    const bool compareGroups = firstGroup >= 0 && !groupHoldsAll;
    if (compareGroups && CompareMembers(page->GetGroupAt(firstGroup), mixed, hasImage))
        return;
    for (size_t i = 1; i < selected.size(); ++i) {
        const CKD_LayerObjBase* object = selected[i].object;
        if (!object)
            continue;
        if (object->typeCode != first->typeCode) {
            *mixed = true;
            // The first object counts as a picture whether locked or not, while a later picture
            // counts only when unlocked. A text followed by a locked picture is therefore mixed,
            // but without an image.
            if (IsPicture(first) || (IsPicture(object) && !IsObjectLocked(*object))) {
                *hasImage = true;
                return;
            }
        } else if (compareGroups) {
            // The object itself matches the first one, but other members of its group may not.
            const int group = page->FindGroupOfObject(object);
            if (group >= 0 && CompareMembers(page->GetGroupAt(group), mixed, hasImage))
                return;
        }
    }
    const CKD_LayerObjBase* current = page->GetObjectAt(state.current);
    // With a single selected object the loop above compares nothing, so a group tracked as a whole
    // is judged by its members here.
    if (selected.size() == 1 && current && state.currentTrackedWhole) {
        const int group = page->FindGroupOfObject(current);
        if (group >= 0)
            CompareMembers(page->GetGroupAt(group), mixed, hasImage);
    }
}

bool CanSetEffects(const SQVXContextMenuPage& state)
{
    if (!state.page)
        return false;
    // A locked current object refuses effects for the entire selection, even if other selected
    // objects are unlocked.
    const CKD_LayerObjBase* current = state.page->GetObjectAt(state.current);
    if (current && IsObjectLocked(*current))
        return false;
    for (const TQVXLayerObjWithIndex& entry : SelectedObjects(state)) {
        // One unlocked object that is not an empty box is enough.
        if (entry.object && !IsObjectLocked(*entry.object) && !IsEmptyBox(entry.object))
            return true;
    }
    return false;
}

// Quarter turns (false) or mirrors (true) have an object to act on.
bool CanRotateSelection(const SQVXContextMenuPage& state, bool flip)
{
    for (const TQVXLayerObjWithIndex& entry : SelectedObjects(state)) {
        if (!entry.object || IsObjectLocked(*entry.object))
            continue;
        if (const CQVX_LayerObject_Box* box = AsBox(entry.object)) {
            // A box needs a template box, and then either an image to turn or a template box that
            // is movable.
            if (box->templateBox && (box->hasImage || box->templateBox->movable))
                return true;
        } else if (!(flip && entry.object->typeCode == LAYEROBJ_TEXT)) {
            // Any other unlocked object qualifies, except that a text can be turned but not
            // mirrored.
            return true;
        }
    }
    return false;
}

// The states the menu gives commands that other groups carry out.
bool MenuOwnState(const SQVXContextMenuPage& state, UINT command, TQVXCommandUpdate* update)
{
    for (UINT id : kEffectSettings) {
        if (command == id) {
            *update = {CanSetEffects(state)};
            return true;
        }
    }
    for (UINT base : kPresetBases) {
        // The upper bound is exclusive. The whole range is answered, whether or not a preset
        // exists for the id.
        if (command >= base && command < base + kPresetCount) {
            *update = {CanSetEffects(state)};
            return true;
        }
    }
    switch (command) {
    case ID_QVX_OBJECT_ROTATE_RIGHT:
    case ID_QVX_OBJECT_ROTATE_LEFT:
    case ID_QVX_OBJECT_ROTATE_180: *update = {CanRotateSelection(state, false)}; return true;
    case ID_QVX_MIRROR_HORIZONTAL:
    case ID_QVX_MIRROR_VERTICAL: *update = {CanRotateSelection(state, true)}; return true;
    default: return false;
    }
}

// The page area's flips have an unlocked object to act on.
bool CanFlipArea(const CQVXLayerManager* page, int area)
{
    // The area must be found before rect is used, so the order of the tests below matters.
    CKD_RectW rect;
    return page && QVXGetFlipArea(*page, area, &rect) && QVXHasUnlockedObjectCentredIn(*page, rect);
}

} // namespace

CQVXContextMenuBuilder::CQVXContextMenuBuilder(IQVXContextMenuHost* host, IQVXPageViewSettings& settings)
    : m_host(host), m_settings(settings)
{
}

QString CQVXContextMenuBuilder::Message(int number) const
{
    return m_host ? m_host->GetMessageText(number) : QString();
}

bool CQVXContextMenuBuilder::IsTestMode(const SQVXContextMenuPage& page) const
{
    // Template editing counts as test mode even without a host.
    return page.templateEditing || (m_host && m_host->IsTestMode());
}

TQVXCommandUpdate CQVXContextMenuBuilder::CommandState(const SQVXContextMenuPage& state, UINT command) const
{
    TQVXCommandUpdate update;
    if (command == ID_QVX_CANCEL_STENCIL || command == ID_QVX_CANCEL_SLOPYBORDER) {
        // Boxes in index order: a frame of the kind sets the state, an
        // illustration clears it again.
        const int kind = command == ID_QVX_CANCEL_STENCIL ? FRAMEKIND_MASK : FRAMEKIND_SLOPPYBORDER;
        // The last deciding box wins: a matching frame followed by an illustration ends disabled,
        // the reverse order ends enabled. Boxes with another frame kind leave the state as it is.
        bool enabled = false;
        for (const TQVXLayerObjWithIndex& entry : SelectedObjects(state)) {
            if (const CQVX_LayerObject_Box* box = AsBox(entry.object)) {
                if (box->illustration)
                    enabled = false;
                else if (box->frameKind == kind)
                    enabled = true;
            }
        }
        return {enabled};
    }
    // The menu's own states take precedence over those of the command groups. groupState is tested
    // before the call because calling an empty std::function throws.
    if (MenuOwnState(state, command, &update) || (state.groupState && state.groupState(command, &update)))
        return update;
    const CQVXLayerManager* page = state.page;
    const std::vector<TQVXLayerObjWithIndex> selected = SelectedObjects(state);
    const CKD_LayerObjBase* first = selected.empty() ? nullptr : selected.front().object;
    const CProject* book = state.book;
    switch (command) {
    case ID_QVX_ILLUSTRATION_IMAGE: {
        bool enabled = false;
        for (const TQVXLayerObjWithIndex& entry : selected)
            enabled |= IsPicture(entry.object) && !QVXIsExplanationObject(*entry.object);
        // Any suitable object in the selection enables the command, but the check mark follows the
        // first selected object alone.
        const CQVX_LayerObject_Box* box = AsBox(first);
        return {enabled, enabled && box && box->illustration != 0};
    }
    case ID_QVX_EXPLANATION_OBJECT: {
        bool enabled = false;
        for (const TQVXLayerObjWithIndex& entry : selected) {
            if (!entry.object)
                continue;
            // Texts qualify, and so do boxes that have an image and are not illustrations; as
            // above, the check mark reads only the first object.
            const CQVX_LayerObject_Box* box = AsBox(entry.object);
            enabled |= entry.object->typeCode == LAYEROBJ_TEXT || (box && box->hasImage && !box->illustration);
        }
        return {enabled, enabled && first && QVXIsExplanationObject(*first)};
    }
    case ID_QVX_RASTERIZE: {
        bool enabled = false;
        for (const TQVXLayerObjWithIndex& entry : selected)
            enabled |= entry.object && entry.object->typeCode == LAYEROBJ_TEXT;
        return {enabled};
    }
    case ID_QVX_PAGE_IMAGE_LINK_LIST:
        return {book && book->saveStyle == QVXSAVESTYLE_LINKED && book->CountLinkedImages() > 0};
    case ID_QVX_PAGE_SAVE_TEMPLATE:
        // A page without objects can still be saved as a template when its board has a path.
        return {page && (page->GetObjectCount() > 0 || !page->board.path.isEmpty())};
    case ID_QVX_PAGE_OUTPUT_GUIDELINES:
        return {state.guides && !state.guides->lines.empty()};
    // Commands that nothing above answers are shown enabled.
    default: return {true};
    }
}

bool CQVXContextMenuBuilder::Build(const SQVXContextMenuPage& state, const SQVXContextMenuClick& click,
                                   SQVXMenuItem* menu) const
{
    const CQVXLayerManager* page = state.page;
    const CKD_LayerObjBase* current = page ? page->GetObjectAt(state.current) : nullptr;
    const bool testMode = IsTestMode(state);
    // This test comes before any write, so a refused click leaves both the menu and the book's
    // paste point untouched.
    if (current && !testMode && QVXIsExplanationObject(*current))
        return false;

    CProject* book = state.book;
    if (book) {
        // The point is stored when the menu is built, not when a command is chosen, so it is in
        // place for whatever command follows.
        book->pastePoint = click.client;
        book->hasPastePoint = true;
    }

    SQVXPopupChoiceInput choice;
    // A selection without a valid current object counts as nothing selected.
    choice.selected = state.selection.Any() && current;
    choice.currentType = current ? current->typeCode : 0;
    GetMixedState(state, &choice.mixed, &choice.mixedHasImage);
    choice.currentTakesEffects = current && !IsObjectLocked(*current) && current->typeCode != LAYEROBJ_TEXT
                                 && current->typeCode != LAYEROBJ_LINE;
    choice.onRuler = click.onRuler;
    choice.guideOrientation = click.guideOrientation;

    SQVXContextMenuInput input;
    input.choice = QVXChooseContextPopup(choice);
    input.testMode = testMode;
    input.saveStyle = book ? book->saveStyle : 1;
    // At most the first five programs reach the menu.
    if (m_host)
        input.programs = m_host->GetOpenWithPrograms().mid(0, 5);
    // The settings' preset lists are in menu order: drop shadow, key line,
    // colour tone, overlay, transparency.
    for (int kind = 0; kind < 5; ++kind)
        input.presets[kind] = m_settings.GetEffectPresetList(kind);
    if (state.pageSpec) {
        // The index n ties the text to its area: CanFlipArea must be asked with the same number as
        // the entry in flips.
        for (size_t n = 0; n < state.pageSpec->flips.size(); ++n)
            input.pageAreas.push_back(
                {ResolveDefinitionText(state.pageSpec->flips[n].text), CanFlipArea(page, int(n))});
    }
    // The callbacks refer to this builder and to the caller's state without copying them, so they
    // may be called only while both exist.
    input.state = [this, &state](UINT command) { return CommandState(state, command); };
    input.message = [this](int number) { return Message(number); };
    *menu = QVXBuildContextMenu(input);
    return true;
}
