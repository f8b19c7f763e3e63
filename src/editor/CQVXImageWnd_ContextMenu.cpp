// The page view's context menu: the popup chosen by what is selected and
// where the click lies, its items' texts and states, the open-with programs,
// the effect presets and the page areas. The update handlers of the effect
// settings, quarter turns, mirrors and open-with commands share the menu's
// predicates.

#include "editor/CQVXImageWnd.h"

#include "editor/ContextMenuModel.h"
#include "editor/IQVXContextMenuHost.h"
#include "editor/IQVXObjectCommandHost.h"
#include "editor/IQVXPageViewSettings.h"
#include "editor/ObjectCommandRules.h"
#include "editor/GroupRules.h"
#include "definitions/DefinitionServices.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXBox.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/LengthUnits.h"
#include "model/ObjectLock.h"
#include "project/CProject.h"
#include "ui/CQVXMenu.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QHelpEvent>
#include <QToolTip>

namespace {

constexpr UINT kEffectSettings[] = {33014, 33016, 33018, 33020, 33021};
constexpr UINT kPresetBases[] = {52000, 52200, 52600, 52800, 53400};
constexpr UINT kPresetCount = 200;

bool IsPicture(const CKD_LayerObjBase* object) { return object && object->typeCode == LAYEROBJ_PICTURE; }

const CQVX_LayerObject_Box* AsBox(const CKD_LayerObjBase* object)
{
    return IsPicture(object) ? dynamic_cast<const CQVX_LayerObject_Box*>(object) : nullptr;
}

bool IsEmptyBox(const CKD_LayerObjBase* object)
{
    const CQVX_LayerObject_Box* box = AsBox(object);
    return box && !box->hasImage;
}

// Compares the members of a group with its first member; true when the
// comparison ends the test (an image box among differing types).
bool CompareMembers(const CQVXGroupObject* group, bool* mixed, bool* hasImage)
{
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

constexpr char kCommandProperty[] = "qvxCommand";

bool HasOwnerDrawnItem(const SQVXMenuItem& model)
{
    for (const SQVXMenuItem& item : model.items) {
        if (item.ownerDrawn)
            return true;
    }
    return false;
}

void AddActions(QWidget* owner, QMenu& menu, const SQVXMenuItem& model)
{
    for (const SQVXMenuItem& item : model.items) {
        if (item.kind == SQVXMenuItem::Separator) {
            menu.addSeparator();
        } else if (item.kind == SQVXMenuItem::SubMenu) {
            QMenu* sub = nullptr;
            if (HasOwnerDrawnItem(item)) {
                // The open-with programs are drawn with their icons.
                auto* drawn = new CQVXMenu(&menu);
                drawn->Initialize(owner);
                drawn->setTitle(item.text);
                menu.addMenu(drawn);
                sub = drawn;
            } else {
                sub = menu.addMenu(item.text);
            }
            AddActions(owner, *sub, item);
        } else {
            auto* drawn = dynamic_cast<CQVXMenu*>(&menu);
            QAction* action = item.ownerDrawn && drawn ? drawn->AddOwnerDrawnItem(item.itemData)
                                                       : menu.addAction(item.text);
            if (!item.ownerDrawn)
                action->setText(item.text);
            action->setProperty(kCommandProperty, QVariant::fromValue(item.command));
            action->setEnabled(item.enabled);
            if (item.checked || item.radio) {
                action->setCheckable(true);
                action->setChecked(item.checked);
            }
        }
    }
}

} // namespace

QString CQVXImageWnd::MenuMessage(int number) const
{
    return m_pContextMenuHost ? m_pContextMenuHost->GetMessageText(number) : QString();
}

bool CQVXImageWnd::IsContextTestMode() const
{
    return m_bTestMode || (m_pContextMenuHost && m_pContextMenuHost->IsTestMode());
}

// ----- Predicates -----------------------------------------------------------------

bool CQVXImageWnd::CanSetEffects() const
{
    const CQVXLayerManager* page = Page();
    if (!page)
        return false;
    const CKD_LayerObjBase* current = page->GetObjectAt(m_nCurrentObject);
    if (current && IsObjectLocked(*current))
        return false;
    std::vector<TQVXLayerObjWithIndex> selected;
    page->GetSelectedObjects(m_selection, selected);
    for (const TQVXLayerObjWithIndex& entry : selected) {
        if (entry.object && !IsObjectLocked(*entry.object) && !IsEmptyBox(entry.object))
            return true;
    }
    return false;
}

bool CQVXImageWnd::CanRotateSelection(bool flip) const
{
    const CQVXLayerManager* page = Page();
    if (!page)
        return false;
    std::vector<TQVXLayerObjWithIndex> selected;
    page->GetSelectedObjects(m_selection, selected);
    for (const TQVXLayerObjWithIndex& entry : selected) {
        if (!entry.object || IsObjectLocked(*entry.object))
            continue;
        if (const CQVX_LayerObject_Box* box = AsBox(entry.object)) {
            if (box->templateBox && (box->hasImage || box->templateBox->movable))
                return true;
        } else if (!(flip && entry.object->typeCode == LAYEROBJ_TEXT)) {
            return true;
        }
    }
    return false;
}

bool CQVXImageWnd::HasUnlockedObjectCentredIn(const CKD_RectW& rect) const
{
    const CQVXLayerManager* page = Page();
    return page && QVXHasUnlockedObjectCentredIn(*page, rect);
}

TQVXCommandUpdate CQVXImageWnd::OnUpdateEffectSetting() const { return {CanSetEffects()}; }
TQVXCommandUpdate CQVXImageWnd::OnUpdateRotate() const { return {CanRotateSelection(false)}; }
TQVXCommandUpdate CQVXImageWnd::OnUpdateMirror() const { return {CanRotateSelection(true)}; }

TQVXCommandUpdate CQVXImageWnd::OnUpdateChooseProgram() const
{
    const CQVXLayerManager* page = Page();
    return {page && IsPicture(page->GetObjectAt(m_nCurrentObject))};
}

void CQVXImageWnd::GetMixedState(bool* mixed, bool* hasImage) const
{
    *mixed = false;
    *hasImage = false;
    const CQVXLayerManager* page = Page();
    if (!page)
        return;
    std::vector<TQVXLayerObjWithIndex> selected;
    page->GetSelectedObjects(m_selection, selected);
    if (selected.empty() || !selected.front().object)
        return;
    const CKD_LayerObjBase* first = selected.front().object;
    const int firstGroup = page->FindGroupOfObject(first);
    bool groupHoldsAll = firstGroup >= 0;
    if (firstGroup >= 0) {
        for (const TQVXLayerObjWithIndex& entry : selected)
            groupHoldsAll &= GroupOf(entry.object) == GroupOf(first);
    }
    const bool compareGroups = firstGroup >= 0 && !groupHoldsAll;
    if (compareGroups && CompareMembers(page->GetGroupAt(firstGroup), mixed, hasImage))
        return;
    for (size_t i = 1; i < selected.size(); ++i) {
        const CKD_LayerObjBase* object = selected[i].object;
        if (!object)
            continue;
        if (object->typeCode != first->typeCode) {
            *mixed = true;
            if (IsPicture(first) || (IsPicture(object) && !IsObjectLocked(*object))) {
                *hasImage = true;
                return;
            }
        } else if (compareGroups) {
            const int group = page->FindGroupOfObject(object);
            if (group >= 0 && CompareMembers(page->GetGroupAt(group), mixed, hasImage))
                return;
        }
    }
    const CKD_LayerObjBase* current = page->GetObjectAt(m_nCurrentObject);
    if (selected.size() == 1 && current && IsGroupTrackedAsWhole(current)) {
        const int group = page->FindGroupOfObject(current);
        if (group >= 0)
            CompareMembers(page->GetGroupAt(group), mixed, hasImage);
    }
}

TQVXCommandUpdate CQVXImageWnd::GetContextCommandState(UINT command) const
{
    TQVXCommandUpdate update;
    if (command == 33225 || command == 33327) {
        // Boxes in index order: a frame of the kind sets the state, an
        // illustration clears it again.
        const int kind = command == 33225 ? FRAMEKIND_MASK : FRAMEKIND_SLOPPYBORDER;
        bool enabled = false;
        if (const CQVXLayerManager* page = Page()) {
            std::vector<TQVXLayerObjWithIndex> boxes;
            page->GetSelectedObjects(m_selection, boxes);
            for (const TQVXLayerObjWithIndex& entry : boxes) {
                if (const CQVX_LayerObject_Box* box = AsBox(entry.object)) {
                    if (box->illustration)
                        enabled = false;
                    else if (box->frameKind == kind)
                        enabled = true;
                }
            }
        }
        return {enabled};
    }
    if (OnUpdateContextCommand(command, &update) || OnUpdateEffectCommand(command, &update)
        || OnUpdateMaterialCommand(command, &update) || OnUpdateObjectCommand(command, &update))
        return update;
    const CQVXLayerManager* page = Page();
    std::vector<TQVXLayerObjWithIndex> selected;
    if (page)
        page->GetSelectedObjects(m_selection, selected);
    const CKD_LayerObjBase* first = selected.empty() ? nullptr : selected.front().object;
    const CProject* book = m_pObjectCommandHost ? m_pObjectCommandHost->GetCurrentBook() : nullptr;
    switch (command) {
    case 33742: {  // illustration image
        bool enabled = false;
        for (const TQVXLayerObjWithIndex& entry : selected)
            enabled |= IsPicture(entry.object) && !QVXIsExplanationObject(*entry.object);
        const CQVX_LayerObject_Box* box = AsBox(first);
        return {enabled, enabled && box && box->illustration != 0};
    }
    case 33739: {  // explanation object
        bool enabled = false;
        for (const TQVXLayerObjWithIndex& entry : selected) {
            if (!entry.object)
                continue;
            const CQVX_LayerObject_Box* box = AsBox(entry.object);
            enabled |= entry.object->typeCode == LAYEROBJ_TEXT || (box && box->hasImage && !box->illustration);
        }
        return {enabled, enabled && first && QVXIsExplanationObject(*first)};
    }
    case 33732: {  // rasterize
        bool enabled = false;
        for (const TQVXLayerObjWithIndex& entry : selected)
            enabled |= entry.object && entry.object->typeCode == LAYEROBJ_TEXT;
        return {enabled};
    }
    case 33808:  // image link list
        return {book && book->saveStyle == 3 && book->CountLinkedImages() > 0};
    case 33795:  // save page template
        return {page && (page->GetObjectCount() > 0 || !page->boardPath.isEmpty())};
    case 33432: {  // guide line output
        const TQVXGuideLineSet* guides = m_pGuideLinesWork ? m_pGuideLinesWork.get() : m_pGuideLines;
        return {guides && !guides->lines.empty()};
    }
    case ID_QVX_UNIT_MM: return OnUpdateUnitMm();
    case ID_QVX_UNIT_INCH: return OnUpdateUnitInch();
    case ID_QVX_UNIT_PIXEL: return OnUpdateUnitPixel();
    case ID_QVX_UNIT_PERCENT: return OnUpdateUnitPercent();
    case ID_QVX_SHOW_GUIDELINES: return OnUpdateShowGuideLines();
    default: return {true};
    }
}

bool CQVXImageWnd::OnUpdateContextCommand(UINT command, TQVXCommandUpdate* update) const
{
    for (UINT id : kEffectSettings) {
        if (command == id) {
            *update = OnUpdateEffectSetting();
            return true;
        }
    }
    for (UINT base : kPresetBases) {
        if (command >= base && command < base + kPresetCount) {
            *update = OnUpdateEffectSetting();
            return true;
        }
    }
    if (command >= ID_QVX_OPENWITH_FIRST && command <= ID_QVX_OPENWITH_LAST) {
        *update = OnUpdateAlwaysEnabled();
        return true;
    }
    switch (command) {
    case 32976:
    case 32978:
    case 32980: *update = OnUpdateRotate(); return true;
    case 32982:
    case 32984: *update = OnUpdateMirror(); return true;
    case ID_QVX_CHOOSE_PROGRAM: *update = OnUpdateChooseProgram(); return true;
    case ID_QVX_LIST_REFRESH: *update = OnUpdateAlwaysEnabled(); return true;
    default: return false;
    }
}

bool CQVXImageWnd::OnContextCmdMsg(UINT command)
{
    if (command >= ID_QVX_OPENWITH_FIRST && command <= ID_QVX_OPENWITH_LAST) {
        OnOpenWithProgram(command);
        return true;
    }
    switch (command) {
    case ID_QVX_CHOOSE_PROGRAM: OnChooseProgram(); return true;
    case ID_QVX_LIST_REFRESH: OnRefreshImages(); return true;
    case ID_QVX_UNIT_MM: OnUnitMm(); return true;
    case ID_QVX_UNIT_INCH: OnUnitInch(); return true;
    case ID_QVX_UNIT_PIXEL: OnUnitPixel(); return true;
    case ID_QVX_UNIT_PERCENT: OnUnitPercent(); return true;
    case ID_QVX_SHOW_GUIDELINES: OnShowGuideLines(); return true;
    case ID_QVX_GUIDELINE_POSITION_X: OnGuideLinePositionX(); return true;
    case ID_QVX_GUIDELINE_POSITION_Y: OnGuideLinePositionY(); return true;
    case ID_QVX_GUIDELINE_ERASE: OnEraseGuideLine(); return true;
    default: return false;
    }
}

// ----- Building and showing ---------------------------------------------------

bool CQVXImageWnd::BuildContextMenuModel(POINT client, SQVXMenuItem* menu)
{
    const CQVXLayerManager* page = Page();
    const CKD_LayerObjBase* current = page ? page->GetObjectAt(m_nCurrentObject) : nullptr;
    const bool testMode = IsContextTestMode();
    if (current && !testMode && QVXIsExplanationObject(*current))
        return false;

    CProject* book = m_pObjectCommandHost ? m_pObjectCommandHost->GetCurrentBook() : nullptr;
    if (book) {
        book->pastePoint = client;
        book->hasPastePoint = true;
    }

    SQVXPopupChoiceInput choice;
    choice.selected = m_selection.Any() && current;
    choice.currentType = current ? current->typeCode : 0;
    GetMixedState(&choice.mixed, &choice.mixedHasImage);
    choice.currentTakesEffects = current && !IsObjectLocked(*current) && current->typeCode != LAYEROBJ_TEXT
                                 && current->typeCode != LAYEROBJ_LINE;
    choice.onRuler = IsRulerShown() && (client.y <= m_nRulerHeight || client.x <= m_nRulerWidth);
    if (!choice.onRuler && m_bShowGuideLines) {
        const int guide = HitTestGuideLine(client, false);
        if (guide >= 0) {
            m_nGuideLineUnderCursor = guide;
            const TQVXGuideLineSet* guides = m_pGuideLinesWork ? m_pGuideLinesWork.get() : m_pGuideLines;
            if (guides && guide < int(guides->lines.size()))
                choice.guideOrientation = guides->lines[size_t(guide)].orientation;
        }
    }

    SQVXContextMenuInput input;
    input.choice = QVXChooseContextPopup(choice);
    input.testMode = testMode;
    input.saveStyle = book ? book->saveStyle : 1;
    if (m_pContextMenuHost)
        input.programs = m_pContextMenuHost->GetOpenWithPrograms().mid(0, 5);
    // The settings' preset lists are in menu order: drop shadow, key line,
    // colour tone, overlay, transparency.
    for (int kind = 0; kind < 5; ++kind)
        input.presets[kind] = m_settings.GetEffectPresetList(kind);
    if (m_pPageSpec) {
        for (size_t n = 0; n < m_pPageSpec->flips.size(); ++n)
            input.pageAreas.push_back({ResolveDefinitionText(m_pPageSpec->flips[n].text),
                                       OnUpdateFlip(int(n)).enabled});
    }
    input.state = [this](UINT command) { return GetContextCommandState(command); };
    input.message = [this](int number) { return MenuMessage(number); };
    *menu = QVXBuildContextMenu(input);
    return true;
}

void CQVXImageWnd::OnContextMenu(POINT client, POINT screen)
{
    SQVXMenuItem model;
    if (!BuildContextMenuModel(client, &model))
        return;
    if (!m_menuPopup)
        m_menuPopup = new CQVXMenu(this);
    m_menuPopup->Initialize(this);
    AddActions(this, *m_menuPopup, model);
    QAction* chosen = m_menuPopup->exec(QPoint(screen.x, screen.y));
    if (!chosen)
        return;
    const UINT command = chosen->property(kCommandProperty).value<UINT>();
    if (command)
        OnCmdMsg(command);
}

void CQVXImageWnd::OnRightButtonUp(POINT client)
{
    const QPoint global = mapToGlobal(QPoint(client.x, client.y));
    OnContextMenu(client, POINT{global.x(), global.y()});
}

void CQVXImageWnd::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    // The mouse opens the menu at the right button's release; the context
    // event some platforms send at the press would open it too early.
    if (event->reason() == QContextMenuEvent::Mouse)
        return;
    const POINT client{event->pos().x(), event->pos().y()};
    OnContextMenu(client, POINT{event->globalPos().x(), event->globalPos().y()});
}

bool CQVXImageWnd::HandleContextEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return false;
    auto* help = static_cast<QHelpEvent*>(event);
    QRect toolRect;
    const QString text = GetToolTipAt(POINT{help->pos().x(), help->pos().y()}, &toolRect);
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), text, this, toolRect);
    }
    return true;
}
