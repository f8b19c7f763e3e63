#include "editor/ContextMenuModel.h"

#include "shared/CKD_LayerObjBase.h"

#include <QFileInfo>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

// The menu's own texts: command -> message number.
const std::pair<UINT, int> kCommandMessages[] = {
    {33381, 1278}, {33380, 1277}, {33382, 1279}, {33386, 1279}, {33383, 1280}, {33742, 1276}, {33483, 1319},
    {32966, 1281}, {33225, 1283}, {33327, 1284}, {32972, 1285}, {33694, 1320}, {33196, 2014}, {33808, 2016},
    {32976, 1293}, {32978, 1294}, {32980, 1295}, {33294, 1298}, {33293, 1299}, {33292, 1300}, {33291, 1301},
    {33013, 1302}, {33014, 1303}, {33015, 1304}, {33016, 1305}, {33019, 1306}, {33020, 1307}, {33017, 1308},
    {33018, 1309}, {33233, 1310}, {33021, 1311}, {33700, 1321}, {33704, 1322}, {33732, 1323}, {33739, 1275},
    {33429, 2005}, {33795, 2011}, {33430, 2010}, {33431, 2012}, {33432, 2006}, {33256, 1317}, {33253, 1317},
    {33372, 1318}, {33683, 1330}, {33685, 1332}, {33780, 2008}, {33781, 2009}, {32845, 1312}, {32846, 1313},
    {32848, 1314}, {32850, 1315}, {33180, 1316},
};

// Sub-menu titles.
enum : int {
    MSG_OPENWITH = 2013,
    MSG_ROTATE = 1286,
    MSG_ORDER = 1287,
    MSG_FLIP_TB = 1329,
    MSG_FLIP_LR = 1331,
    MSG_JPEG = 2007,
    MSG_GROUP = 1321,
};

// The effect sub-menus: title, cancel, settings, first preset command.
struct SEffectMenu {
    int title;
    UINT cancel;
    UINT settings;
    UINT presetBase;
};
const SEffectMenu kEffects[5] = {
    {1288, 33013, 33014, 52000},  // drop shadow
    {1289, 33015, 33016, 52200},  // key line
    {1290, 33019, 33020, 53400},  // colour tone
    {1291, 33017, 33018, 52600},  // overlay
    {1292, 33233, 33021, 52800},  // transparency
};
constexpr int kMaxPresets = 200;

int MessageOf(UINT command)
{
    for (const auto& entry : kCommandMessages) {
        if (entry.first == command)
            return entry.second;
    }
    return 0;
}

class CBuilder {
public:
    explicit CBuilder(const SQVXContextMenuInput& input) : m_in(input) {}

    SQVXMenuItem Cmd(UINT command) const
    {
        SQVXMenuItem item;
        item.command = command;
        item.message = MessageOf(command);
        item.text = Text(item.message);
        TQVXCommandUpdate update = m_in.state ? m_in.state(command) : TQVXCommandUpdate{};
        item.enabled = update.enabled;
        // A disabled item never carries a mark.
        item.checked = update.enabled && update.checked;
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
        const int count = std::min(int(presets.size()), kMaxPresets);
        // Presets stand between the cancel and the settings item; a file of
        // another kind is left out without moving the later ones behind the
        // settings item.
        for (int i = 0; i < count; ++i) {
            const QFileInfo info(presets.at(i));
            if (info.suffix().compare(QStringLiteral("qvxdata"), Qt::CaseInsensitive) != 0)
                continue;
            SQVXMenuItem preset;
            preset.command = menu.presetBase + UINT(i);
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
            program.itemData = i;
            items.push_back(std::move(program));
        }
        items.push_back(Sep());
        SQVXMenuItem choose = Cmd(ID_QVX_CHOOSE_PROGRAM);
        choose.message = 1266;
        choose.text = Text(1266);
        choose.ownerDrawn = true;
        choose.itemData = count + 1;
        items.push_back(std::move(choose));
        return Sub(MSG_OPENWITH, std::move(items));
    }
    SQVXMenuItem Flip(int title, UINT whole, UINT areaBase) const
    {
        std::vector<SQVXMenuItem> items;
        int n = 0;
        for (const SQVXMenuPageArea& area : m_in.pageAreas) {
            SQVXMenuItem item;
            item.command = areaBase + UINT(n++);
            item.text = QVXMenuTextOfName(area.name);
            item.enabled = area.enabled;
            items.push_back(std::move(item));
        }
        items.push_back(Cmd(whole));
        return Sub(title, std::move(items));
    }
    SQVXMenuItem Rotate() const { return Sub(MSG_ROTATE, Cmds({32976, 32978, 32980})); }
    SQVXMenuItem Order() const { return Sub(MSG_ORDER, Cmds({33294, 33293, 33292, 33291})); }
    SQVXMenuItem Group() const { return Sub(MSG_GROUP, Cmds({33700, 33704})); }

    QString Text(int message) const { return message && m_in.message ? m_in.message(message) : QString(); }

    const SQVXContextMenuInput& m_in;
};

void Append(std::vector<SQVXMenuItem>& to, std::vector<SQVXMenuItem> items)
{
    for (SQVXMenuItem& item : items)
        to.push_back(std::move(item));
}

} // namespace

QString QVXMenuTextOfName(const QString& name)
{
    QString text = name;
    return text.replace(QStringLiteral("&"), QStringLiteral("&&"));
}

SQVXPopupChoice QVXChooseContextPopup(const SQVXPopupChoiceInput& input)
{
    SQVXPopupChoice choice;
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
        if (input.mixed) {
            choice.popup = QVXPOPUP_MIXED;
            if (!input.currentTakesEffects)
                choice.variant = QVXMIXED_NO_EFFECTS;
            else
                choice.variant = input.mixedHasImage ? QVXMIXED_ALL_EFFECTS : QVXMIXED_NO_IMAGE_EFFECTS;
        }
    }
    if (input.onRuler)
        choice.popup = QVXPOPUP_RULER;
    else if (input.guideOrientation == 1)
        choice.popup = QVXPOPUP_GUIDE_HORIZONTAL;
    else if (input.guideOrientation == 0)
        choice.popup = QVXPOPUP_GUIDE_VERTICAL;
    if (choice.popup < 0)
        choice.popup = QVXPOPUP_BLANK;
    return choice;
}

SQVXMenuItem QVXBuildContextMenu(const SQVXContextMenuInput& input)
{
    const CBuilder b(input);
    std::vector<SQVXMenuItem> items;
    const auto tail = [&] {
        items.push_back(CBuilder::Sep());
        Append(items, b.Cmds({33429, 33795, 33430, 33431}));
    };
    const auto explanation = [&] {
        if (input.testMode) {
            items.push_back(CBuilder::Sep());
            items.push_back(b.Cmd(33739));
        }
    };
    switch (input.choice.popup) {
    case QVXPOPUP_IMAGE:
        Append(items, b.Cmds({33381, 33380, 33382, 33383, 0, 33742, 0, 33483, 0, 32966, 0, 33225, 33327, 32972,
                              33694, 0}));
        if (input.saveStyle == 3) {
            items.push_back(b.OpenWith());
            items.push_back(b.Cmd(ID_QVX_LIST_REFRESH));
            items.push_back(CBuilder::Sep());
        }
        items.push_back(b.Cmd(33808));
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
        Append(items, b.Cmds({33381, 33380, 33382, 0, 33483, 0}));
        items.push_back(b.Rotate());
        items.push_back(b.Order());
        items.push_back(CBuilder::Sep());
        items.push_back(b.Cmd(33732));
        items.push_back(CBuilder::Sep());
        items.push_back(b.Group());
        explanation();
        tail();
        break;
    case QVXPOPUP_LINE:
        Append(items, b.Cmds({33381, 33380, 33382, 0, 33483, 0}));
        items.push_back(b.Order());
        items.push_back(CBuilder::Sep());
        items.push_back(b.Group());
        tail();
        break;
    case QVXPOPUP_SHAPE:
        Append(items, b.Cmds({33381, 33380, 33382, 0, 33483, 0}));
        items.push_back(b.Rotate());
        items.push_back(b.Order());
        items.push_back(CBuilder::Sep());
        for (int kind : {0, 1, 4})
            items.push_back(b.Effect(kind));
        items.push_back(CBuilder::Sep());
        items.push_back(b.Group());
        tail();
        break;
    case QVXPOPUP_MIXED:
        Append(items, b.Cmds({33381, 33380, 33382, 0, 33483, 0}));
        items.push_back(b.Rotate());
        items.push_back(b.Order());
        if (input.choice.variant != QVXMIXED_NO_EFFECTS) {
            items.push_back(CBuilder::Sep());
            for (int kind = 0; kind < 5; ++kind) {
                if (input.choice.variant == QVXMIXED_NO_IMAGE_EFFECTS && (kind == 2 || kind == 3))
                    continue;
                items.push_back(b.Effect(kind));
            }
        }
        items.push_back(CBuilder::Sep());
        items.push_back(b.Cmd(33732));
        items.push_back(CBuilder::Sep());
        items.push_back(b.Group());
        explanation();
        tail();
        break;
    case QVXPOPUP_RULER:
        items = b.Cmds({32845, 32846, 32848, 32850, 0, 33180});
        break;
    case QVXPOPUP_GUIDE_HORIZONTAL:
        items = b.Cmds({33256, 33372});
        break;
    case QVXPOPUP_GUIDE_VERTICAL:
        items = b.Cmds({33253, 33372});
        break;
    default:
        items.push_back(b.Cmd(33386));
        items.push_back(CBuilder::Sep());
        items.push_back(b.Flip(MSG_FLIP_TB, 33683, 40300));
        items.push_back(b.Flip(MSG_FLIP_LR, 33685, 40400));
        Append(items, b.Cmds({0, 33808, 0, 33429, 33795, 33432}));
        items.push_back(b.Sub(MSG_JPEG, b.Cmds({33780, 33781})));
        Append(items, b.Cmds({33430, 33431}));
        break;
    }
    SQVXMenuItem root;
    root.kind = SQVXMenuItem::SubMenu;
    root.items = std::move(items);
    return root;
}
