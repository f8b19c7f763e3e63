/*
 * Turns a right click into a menu in two steps. QVXChooseContextPopup picks the popup and, for
 * mixed selections, its variant; the caller puts that choice into the input of
 * QVXBuildContextMenu, which lays out the items in display order. A CBuilder made for one call
 * creates the items, asking the input's callbacks for state and text. Items that stand for list
 * entries (presets, programs, page areas) get a base command plus their list index, so whoever
 * handles the command must index the same, unchanged lists.
 */
#include "editor/ContextMenuModel.h"

#include "foundation/ProgramMessages.h"
#include "foundation/SaveStyle.h"
#include "shared/CKD_LayerObjBase.h"
#include "ui/ProgramCommands.h"

#include <QFileInfo>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

// The ruler units read otherwise here than in the main frame's menu; every
// other item takes its text from the page commands' table.
const std::pair<UINT, int> kRulerUnitMessages[] = {
    {ID_QVX_RULER_INCH, kMsgPageMenuInch},
    {ID_QVX_RULER_MM, kMsgPageMenuMm},
    {ID_QVX_RULER_PIXEL, kMsgPageMenuPixel},
    {ID_QVX_RULER_PERCENT, kMsgPageMenuPercent},
};

// Sub-menu titles.
enum : int {
};

// The effect sub-menus: title, cancel, settings, first preset command.
struct SEffectMenu {
    int title;
    UINT cancel;
    UINT settings;
    // Preset i of the kind's list has the command presetBase + i.
    UINT presetBase;
};
// The position in this table is the effect kind. It must keep the order of
// SQVXContextMenuInput::presets, because Effect() indexes both with the same number, and
// QVXBuildContextMenu picks kinds by the literals 0 to 4.
const SEffectMenu kEffects[5] = {
    {kMsgPageMenuDropShadow, ID_QVX_CANCEL_DROPSHADOW, ID_QVX_DROPSHADOW_SETTINGS,
     ID_QVX_PRESET_DROPSHADOW},                                                                   // drop shadow
    {kMsgPageMenuKeyLine, ID_QVX_CANCEL_KEYLINE, ID_QVX_KEYLINE_SETTINGS, ID_QVX_PRESET_KEYLINE}, // key line
    {kMsgPageMenuColourTone, ID_QVX_CANCEL_COLORTONE, ID_QVX_COLORTONE_SETTINGS,
     ID_QVX_PRESET_COLORTONE},                                                                    // colour tone
    {kMsgPageMenuOverlay, ID_QVX_CANCEL_OVERLAY, ID_QVX_OVERLAY_SETTINGS, ID_QVX_PRESET_OVERLAY}, // overlay
    {kMsgPageMenuTransparency, ID_QVX_CANCEL_TRANSPARENCY, ID_QVX_TRANSPARENCY_SETTINGS,
     ID_QVX_PRESET_TRANSPARENCY}, // transparency
};
// Limits positions in the preset list, not items shown, so preset commands stay within presetBase
// to presetBase + 199. Skipped files use up positions too.
constexpr int kMaxPresets = 200;

int MessageOf(UINT command)
{
    // The ruler units must be looked up first: the first match wins, so an entry for the same
    // command in the page commands' table does not override the wording for this menu.
    for (const auto& entry : kRulerUnitMessages) {
        if (entry.first == command)
            return entry.second;
    }
    for (const TQVXFamilyCommand& entry : kQVXPageCommands) {
        if (entry.id == int(command))
            return entry.labelMessage;
    }
    // Text() turns 0 into an empty string, so a command in neither table yields an item without
    // text.
    return 0;
}

// Makes single items and whole sub-menus from one input. It holds only a reference to that input,
// which must outlive the builder; nothing is cached, so each item asks the state callback anew.
class CBuilder {
public:
    explicit CBuilder(const SQVXContextMenuInput& input) : m_in(input) {}

    SQVXMenuItem Cmd(UINT command) const
    {
        SQVXMenuItem item;
        item.command = command;
        item.message = MessageOf(command);
        item.text = Text(item.message);
        // Without a state callback the item takes the defaults of TQVXCommandUpdate.
        TQVXCommandUpdate update = m_in.state ? m_in.state(command) : TQVXCommandUpdate{};
        item.enabled = update.enabled;
        // A disabled item never carries a mark.
        item.checked = update.enabled && update.checked;
        // Unlike the check mark, the radio flag is passed on for a disabled item as well.
        item.radio = update.radio;
        return item;
    }
    static SQVXMenuItem Sep()
    {
        SQVXMenuItem item;
        item.kind = SQVXMenuItem::Separator;
        return item;
    }
    SQVXMenuItem Sub(int title, std::vector<SQVXMenuItem> items) const
    {
        SQVXMenuItem item;
        item.kind = SQVXMenuItem::SubMenu;
        item.message = title;
        item.text = Text(title);
        item.items = std::move(items);
        return item;
    }
    // A 0 in the list becomes a separator, which lets a popup's layout be written as one row of
    // commands: {A, 0, B} gives A, a separator, B.
    std::vector<SQVXMenuItem> Cmds(std::initializer_list<UINT> commands) const
    {
        std::vector<SQVXMenuItem> items;
        for (UINT command : commands)
            items.push_back(command ? Cmd(command) : Sep());
        return items;
    }
    SQVXMenuItem Effect(int kind) const
    {
        const SEffectMenu& menu = kEffects[kind];
        std::vector<SQVXMenuItem> items{Cmd(menu.cancel)};
        const QStringList& presets = m_in.presets[kind];
        // The cap is applied before files are filtered by suffix.
        const int count = std::min(int(presets.size()), kMaxPresets);
        // Presets stand between the cancel and the settings item; a file of
        // another kind is left out without moving the later ones behind the
        // settings item.
        for (int i = 0; i < count; ++i) {
            const QFileInfo info(presets.at(i));
            if (info.suffix().compare(QStringLiteral("qvxdata"), Qt::CaseInsensitive) != 0)
                continue;
            SQVXMenuItem preset;
            // The command counts from the place in the unfiltered list, not from the items added
            // so far. With a.qvxdata, b.txt, c.qvxdata the menu shows a and c with presetBase + 0
            // and presetBase + 2, so the command still leads back to the right file.
            preset.command = menu.presetBase + UINT(i);
            // The complete base name drops only the last suffix: "soft.v2.qvxdata" reads
            // "soft.v2". A preset's message stays 0 because its text comes from the file.
            preset.text = QVXMenuTextOfName(info.completeBaseName());
            items.push_back(std::move(preset));
        }
        items.push_back(Cmd(menu.settings));
        return Sub(menu.title, std::move(items));
    }
    SQVXMenuItem OpenWith() const
    {
        std::vector<SQVXMenuItem> items;
        const int count = int(m_in.programs.size());
        for (int i = 0; i < count; ++i) {
            SQVXMenuItem program;
            program.command = ID_QVX_OPENWITH_FIRST + UINT(i);
            program.text = QVXMenuTextOfName(QFileInfo(m_in.programs.at(i)).completeBaseName());
            program.ownerDrawn = true;
            // The item data is the program's index in the input list, the same number that is
            // added to ID_QVX_OPENWITH_FIRST.
            program.itemData = i;
            items.push_back(std::move(program));
        }
        items.push_back(Sep());
        // Cmd() supplies the command's state; the message and text are then replaced together, so
        // that both name the wording used in this sub-menu.
        SQVXMenuItem choose = Cmd(ID_QVX_CHOOSE_PROGRAM);
        choose.message = kMsgFolderPaneChooseProgram;
        choose.text = Text(kMsgFolderPaneChooseProgram);
        choose.ownerDrawn = true;
        // One past the next free index: with 3 programs the items carry 0, 1 and 2 and this one
        // carries 4, so it never equals a program's index.
        choose.itemData = count + 1;
        items.push_back(std::move(choose));
        return Sub(kMsgPageMenuOpenWith, std::move(items));
    }
    SQVXMenuItem Flip(int title, UINT whole, UINT areaBase) const
    {
        std::vector<SQVXMenuItem> items;
        int n = 0;
        for (const SQVXMenuPageArea& area : m_in.pageAreas) {
            SQVXMenuItem item;
            // Disabled areas are listed and numbered too, so the offset from areaBase is the
            // area's index in pageAreas. With the second of three areas disabled, the third still
            // gets areaBase + 2.
            item.command = areaBase + UINT(n++);
            item.text = QVXMenuTextOfName(area.name);
            item.enabled = area.enabled;
            items.push_back(std::move(item));
        }
        // The whole-page flip closes the list, and is the only item when the page has no areas.
        items.push_back(Cmd(whole));
        return Sub(title, std::move(items));
    }
    SQVXMenuItem Rotate() const
    {
        return Sub(kMsgPageMenuRotate,
                   Cmds({ID_QVX_OBJECT_ROTATE_RIGHT, ID_QVX_OBJECT_ROTATE_LEFT, ID_QVX_OBJECT_ROTATE_180}));
    }
    SQVXMenuItem Order() const
    {
        return Sub(kMsgPageMenuOrder,
                   Cmds({ID_QVX_BRING_TO_FRONT, ID_QVX_SEND_TO_BACK, ID_QVX_BRING_FORWARD, ID_QVX_SEND_BACKWARD}));
    }
    SQVXMenuItem Group() const { return Sub(kMsgPageMenuGroup, Cmds({ID_QVX_GROUP, ID_QVX_UNGROUP})); }

    // Message 0 or a missing message callback gives an empty text; the callback is never called
    // with 0.
    QString Text(int message) const { return message && m_in.message ? m_in.message(message) : QString(); }

    const SQVXContextMenuInput& m_in;
};

// Takes the list by value so that its items, with their nested sub-menus, can be moved instead of
// copied.
void Append(std::vector<SQVXMenuItem>& to, std::vector<SQVXMenuItem> items)
{
    for (SQVXMenuItem& item : items)
        to.push_back(std::move(item));
}

} // namespace

QString QVXMenuTextOfName(const QString& name)
{
    // Works on a copy because replace() changes the string in place. Menus read a single "&" as a
    // mnemonic mark, so "R&D" has to become "R&&D" to show its ampersand.
    QString text = name;
    return text.replace(QStringLiteral("&"), QStringLiteral("&&"));
}

SQVXPopupChoice QVXChooseContextPopup(const SQVXPopupChoiceInput& input)
{
    SQVXPopupChoice choice;
    // -1 means undecided. It differs from every popup number, so the last test can tell whether a
    // case below applied.
    choice.popup = -1;
    if (input.selected) {
        switch (input.currentType) {
        case LAYEROBJ_PICTURE: choice.popup = QVXPOPUP_IMAGE; break;
        case LAYEROBJ_TEXT: choice.popup = QVXPOPUP_TEXT; break;
        case LAYEROBJ_LINE: choice.popup = QVXPOPUP_LINE; break;
        case LAYEROBJ_RECTANGLE:
        case LAYEROBJ_ELLIPSE: choice.popup = QVXPOPUP_SHAPE; break;
        default: break;
        }
        // A mixed selection overrides the popup of the current object's type. The current object
        // is tested first: if it takes no effects, the variant is QVXMIXED_NO_EFFECTS even when
        // the selection holds an image.
        if (input.mixed) {
            choice.popup = QVXPOPUP_MIXED;
            if (!input.currentTakesEffects)
                choice.variant = QVXMIXED_NO_EFFECTS;
            else
                choice.variant = input.mixedHasImage ? QVXMIXED_ALL_EFFECTS : QVXMIXED_NO_IMAGE_EFFECTS;
        }
    }
    // What lies under the click outranks the selection, the ruler before a guide line. The variant
    // may stay set from above; the builder reads it only for the mixed popup.
    if (input.onRuler)
        choice.popup = QVXPOPUP_RULER;
    else if (input.guideOrientation == 1)
        choice.popup = QVXPOPUP_GUIDE_HORIZONTAL;
    else if (input.guideOrientation == 0)
        choice.popup = QVXPOPUP_GUIDE_VERTICAL;
    // Reached undecided with nothing selected, or with an unmixed selection whose type has no
    // popup of its own.
    if (choice.popup < 0)
        choice.popup = QVXPOPUP_BLANK;
    return choice;
}

SQVXMenuItem QVXBuildContextMenu(const SQVXContextMenuInput& input)
{
    const CBuilder b(input);
    std::vector<SQVXMenuItem> items;
    // Shared end of the object popups. It brings its own leading separator, so the items before it
    // must not end with one.
    const auto tail = [&] {
        items.push_back(CBuilder::Sep());
        Append(items, b.Cmds({ID_QVX_PAGE_OUTPUT_BOX, ID_QVX_PAGE_SAVE_TEMPLATE, ID_QVX_PAGE_OUTPUT_PAGE_DATA,
                              ID_QVX_PAGE_REPLACE_PAGE_DATA}));
    };
    // Adds its separator only together with its item, so outside test mode no empty section
    // remains. The line and shape popups do not call it.
    const auto explanation = [&] {
        if (input.testMode) {
            items.push_back(CBuilder::Sep());
            items.push_back(b.Cmd(ID_QVX_EXPLANATION_OBJECT));
        }
    };
    switch (input.choice.popup) {
    case QVXPOPUP_IMAGE:
        Append(items,
               b.Cmds({ID_QVX_CUT_OBJECTS, ID_QVX_COPY_OBJECTS, ID_QVX_PASTE_OBJECTS, ID_QVX_PASTE_EFFECTS, 0,
                       ID_QVX_ILLUSTRATION_IMAGE, 0, ID_QVX_LOCK_OBJECT, 0, ID_QVX_FIX_BOX, 0, ID_QVX_CANCEL_STENCIL,
                       ID_QVX_CANCEL_SLOPYBORDER, ID_QVX_CANCEL_ALL_EFFECTS, ID_QVX_RESTORE_IMAGE, 0}));
        // The row above ends with a separator and this block closes with another, so the link list
        // item stands after exactly one separator whether or not the block is added.
        if (input.saveStyle == QVXSAVESTYLE_LINKED) {
            items.push_back(b.OpenWith());
            items.push_back(b.Cmd(ID_QVX_LIST_REFRESH));
            items.push_back(CBuilder::Sep());
        }
        items.push_back(b.Cmd(ID_QVX_PAGE_IMAGE_LINK_LIST));
        items.push_back(CBuilder::Sep());
        items.push_back(b.Rotate());
        items.push_back(b.Order());
        items.push_back(CBuilder::Sep());
        for (int kind = 0; kind < 5; ++kind)
            items.push_back(b.Effect(kind));
        items.push_back(CBuilder::Sep());
        items.push_back(b.Group());
        explanation();
        tail();
        break;
    case QVXPOPUP_TEXT:
        Append(items,
               b.Cmds({ID_QVX_CUT_OBJECTS, ID_QVX_COPY_OBJECTS, ID_QVX_PASTE_OBJECTS, 0, ID_QVX_LOCK_OBJECT, 0}));
        items.push_back(b.Rotate());
        items.push_back(b.Order());
        items.push_back(CBuilder::Sep());
        items.push_back(b.Cmd(ID_QVX_RASTERIZE));
        items.push_back(CBuilder::Sep());
        items.push_back(b.Group());
        explanation();
        tail();
        break;
    case QVXPOPUP_LINE:
        Append(items,
               b.Cmds({ID_QVX_CUT_OBJECTS, ID_QVX_COPY_OBJECTS, ID_QVX_PASTE_OBJECTS, 0, ID_QVX_LOCK_OBJECT, 0}));
        items.push_back(b.Order());
        items.push_back(CBuilder::Sep());
        items.push_back(b.Group());
        tail();
        break;
    case QVXPOPUP_SHAPE:
        Append(items,
               b.Cmds({ID_QVX_CUT_OBJECTS, ID_QVX_COPY_OBJECTS, ID_QVX_PASTE_OBJECTS, 0, ID_QVX_LOCK_OBJECT, 0}));
        items.push_back(b.Rotate());
        items.push_back(b.Order());
        items.push_back(CBuilder::Sep());
        // Shapes get drop shadow, key line and transparency; kinds 2 and 3, colour tone and
        // overlay, are left out.
        for (int kind : {0, 1, 4})
            items.push_back(b.Effect(kind));
        items.push_back(CBuilder::Sep());
        items.push_back(b.Group());
        tail();
        break;
    case QVXPOPUP_MIXED:
        Append(items,
               b.Cmds({ID_QVX_CUT_OBJECTS, ID_QVX_COPY_OBJECTS, ID_QVX_PASTE_OBJECTS, 0, ID_QVX_LOCK_OBJECT, 0}));
        items.push_back(b.Rotate());
        items.push_back(b.Order());
        // The separator belongs to the condition: outside it, a popup without effects would show
        // two separators in a row before the rasterize item.
        if (input.choice.variant != QVXMIXED_NO_EFFECTS) {
            items.push_back(CBuilder::Sep());
            for (int kind = 0; kind < 5; ++kind) {
                if (input.choice.variant == QVXMIXED_NO_IMAGE_EFFECTS && (kind == 2 || kind == 3))
                    continue;
                items.push_back(b.Effect(kind));
            }
        }
        items.push_back(CBuilder::Sep());
        items.push_back(b.Cmd(ID_QVX_RASTERIZE));
        items.push_back(CBuilder::Sep());
        items.push_back(b.Group());
        explanation();
        tail();
        break;
    case QVXPOPUP_RULER:
        items = b.Cmds(
            {ID_QVX_RULER_INCH, ID_QVX_RULER_MM, ID_QVX_RULER_PIXEL, ID_QVX_RULER_PERCENT, 0, ID_QVX_SHOW_GUIDELINES});
        break;
    case QVXPOPUP_GUIDE_HORIZONTAL:
        items = b.Cmds({ID_QVX_GUIDELINE_POSITION_Y, ID_QVX_GUIDELINE_ERASE});
        break;
    case QVXPOPUP_GUIDE_VERTICAL:
        items = b.Cmds({ID_QVX_GUIDELINE_POSITION_X, ID_QVX_GUIDELINE_ERASE});
        break;
    // Serves QVXPOPUP_BLANK and any popup number without a case of its own.
    default:
        items.push_back(b.Cmd(ID_QVX_PASTE_AT_POINT));
        items.push_back(CBuilder::Sep());
        items.push_back(b.Flip(kMsgPageMenuFlipTopBottom, ID_QVX_FLIP_PAGE_VERTICAL, ID_QVX_FLIP_AREA_VERTICAL));
        items.push_back(b.Flip(kMsgPageMenuFlipLeftRight, ID_QVX_FLIP_PAGE_HORIZONTAL, ID_QVX_FLIP_AREA_HORIZONTAL));
        // The leading 0 separates the flip sub-menus from the link list item.
        Append(items, b.Cmds({0, ID_QVX_PAGE_IMAGE_LINK_LIST, 0, ID_QVX_PAGE_OUTPUT_BOX, ID_QVX_PAGE_SAVE_TEMPLATE,
                              ID_QVX_PAGE_OUTPUT_GUIDELINES}));
        items.push_back(b.Sub(kMsgPageMenuJpeg, b.Cmds({ID_QVX_PAGE_OUTPUT_JPEG_HIGH, ID_QVX_PAGE_OUTPUT_JPEG_LOW})));
        Append(items, b.Cmds({ID_QVX_PAGE_OUTPUT_PAGE_DATA, ID_QVX_PAGE_REPLACE_PAGE_DATA}));
        break;
    }
    // The root is only a container: it has no text or message, and its items are the popup's top
    // level.
    SQVXMenuItem root;
    root.kind = SQVXMenuItem::SubMenu;
    root.items = std::move(items);
    return root;
}
