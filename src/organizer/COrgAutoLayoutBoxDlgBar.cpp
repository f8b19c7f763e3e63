/*
 * Builds the row of controls above the layout-box strip and turns clicks into notices posted to
 * the parent widget. OnInitDialogBar creates the controls, fills both lists and connects the
 * signals; until then the control pointers are null. A folder choice or a switch click first
 * changes the bar's own state (currentFolder, m_switches) and then goes through Notify, so whoever
 * handles the notice can read the new state from the bar. The rows of the folder list match
 * m_entries index by index, which is how a chosen row finds its folder.
 */
#include "organizer/COrgAutoLayoutBoxDlgBar.h"

#include "foundation/ProgramMessages.h"
#include "organizer/OrgBarResources.h"
#include "foundation/FoundationServices.h"
#include "organizer/OrganizerWindows.h"

#include "foundation/AppFolders.h"
#include "foundation/FolderOperations.h"
#include "platform/ProfileFile.h"
#include "platform/TextFormat.h"
#include "ui/CIconComboBox.h"
#include "ui/CQVXCheckButton.h"
#include "ui/ControlIds.h"
#include "ui/IconButtons.h"
#include "ui/UiResources.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>

namespace {

constexpr UINT kIconTemplate = 496;
constexpr UINT kIconSubfolder = 497;
constexpr UINT kIconFavorite = 498;

// The list must hold at least four ids, as elements 1 to 3 are read without a check. Switch A's
// {876, 879, 877, 878} gives {879, 879, 877, 878} for the checked state: only the first icon is
// replaced.
CQVXCheckButton* MakeSwitch(QWidget* parent, int id, std::initializer_list<UINT> icons)
{
    auto* button = MakeIconButton<CQVXCheckButton>(parent, id, 24, 24, icons);
    // Checked: the pressed icon also when not pressed.
    const UINT* icon = icons.begin();
    SetCheckedIcons(button, {icon[1], icon[1], icon[2], icon[3]});
    return button;
}

// Trailing slashes are cut first, since the name would otherwise come out empty: "/a/b/" gives
// "b". A path without a slash comes back whole, because the -1 of lastIndexOf plus 1 starts at 0;
// "/" alone gives an empty name.
QString FolderName(const QString& path)
{
    QString name = path;
    while (name.size() > 1 && name.endsWith(QLatin1Char('/')))
        name.chop(1);
    return name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

// Turning one switch on clears the other two. From all off, Flip(0) gives A = 1 with C disabled;
// Flip(1) then gives A = 0 and B = 1 with C still disabled; a second Flip(1) turns everything off
// and enables C again. A and B return the same code, so the receiver has to look at the states to
// tell them apart.
int TOrgBoxSwitches::Flip(int which)
{
    switch (which) {
    case 0:
        a = a ? 0 : 1;
        if (a) {
            b = 0;
            c = 0;
            cEnabled = false;
        } else {
            cEnabled = b == 0;
        }
        return ORGBOXBAR_SWITCH_AB;
    case 1:
        b = b ? 0 : 1;
        if (b) {
            a = 0;
            c = 0;
            cEnabled = false;
        } else {
            cEnabled = a == 0;
        }
        return ORGBOXBAR_SWITCH_AB;
    // Every value other than 0 and 1 acts on C. cEnabled is left alone here: C stays clickable
    // while it is on, so that it can be turned off again.
    default:
        c = c ? 0 : 1;
        if (c) {
            a = 0;
            b = 0;
        }
        return ORGBOXBAR_SWITCH_C;
    }
}

// The first two entries are added whatever the sub-folders are, so the result is never empty.
std::vector<TBoxCategory> BuildOrgBoxFolders(const QStringList& subfolders, const QString& templateFolder,
                                             const QString& templateText, const QString& favoriteText)
{
    // Exactly one slash has to stand before the favourites name, whether or not the given folder
    // ends in one: "/t" and "/t/" both give "/t/".
    const QString base = templateFolder.endsWith(QLatin1Char('/')) ? templateFolder : templateFolder + QLatin1Char('/');
    std::vector<TBoxCategory> entries;
    entries.push_back({templateText, BOXCATEGORY_TEMPLATE, templateFolder});
    entries.push_back({favoriteText, BOXCATEGORY_FAVORITE, base + kFavoriteFolderName});
    for (const QString& folder : subfolders) {
        const QString name = FolderName(folder);
        if (name.compare(kFavoriteFolderName, Qt::CaseInsensitive) == 0)
            continue;
        entries.push_back({name, BOXCATEGORY_SUBFOLDER, folder});
    }
    return entries;
}

COrgAutoLayoutBoxDlgBar::COrgAutoLayoutBoxDlgBar(QWidget* parent) : CDialogBarBase(parent)
{
    RegisterOrgBarResources();
    // A child widget does not fill itself with its palette's window colour unless asked to;
    // without this the grey set below would not show.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xEE, 0xEE, 0xEE));
    setPalette(palette);
}

COrgAutoLayoutBoxDlgBar::~COrgAutoLayoutBoxDlgBar() = default;

QWidget* COrgAutoLayoutBoxDlgBar::GetControl(int control) const
{
    switch (control) {
    case IDC_FOLDER: return m_folder;
    case IDC_COUNT: return m_count;
    case IDC_REMOVE: return m_remove;
    case IDC_MIRROR_LEFTRIGHT: return m_mirrorLeftRight;
    case IDC_MIRROR_UPDOWN: return m_mirrorUpDown;
    case IDC_SWITCH_A: return m_switchA;
    case IDC_SWITCH_B: return m_switchB;
    case IDC_SWITCH_C: return m_switchC;
    case IDC_COUNT_TEXT: return m_countText;
    default: return nullptr;
    }
}

// currentFolder and countSelection have to be set before this runs, as they decide the rows
// selected here. Switch states given earlier are lost, because m_switches goes back to all off;
// SetSwitchStates belongs after this call.
bool COrgAutoLayoutBoxDlgBar::OnInitDialogBar()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(9);
    setFont(font);

    m_folder = new CIconComboBox(this);
    SetDlgCtrlID(m_folder, IDC_FOLDER);
    m_folder->m_iconWidth = 16;
    m_folder->m_iconHeight = 16;
    m_count = new QComboBox(this);
    SetDlgCtrlID(m_count, IDC_COUNT);
    m_remove = MakeIconButton<CQVXIconButton>(this, IDC_REMOVE, 24, 24, {897, 900, 898, 899});
    m_mirrorLeftRight = MakeIconButton<CQVXIconButton>(this, IDC_MIRROR_LEFTRIGHT, 24, 24, {884, 887, 885, 886});
    m_mirrorUpDown = MakeIconButton<CQVXIconButton>(this, IDC_MIRROR_UPDOWN, 24, 24, {888, 891, 889, 890});
    m_switchA = MakeSwitch(this, IDC_SWITCH_A, {876, 879, 877, 878});
    m_switchB = MakeSwitch(this, IDC_SWITCH_B, {955, 958, 956, 957});
    m_switchC = MakeSwitch(this, IDC_SWITCH_C, {880, 883, 881, 882});
    m_countText = new QLabel(this);
    SetDlgCtrlID(m_countText, IDC_COUNT_TEXT);

    FillFolderCombo();
    FillCountCombo();
    m_switches = TOrgBoxSwitches();
    ShowSwitches();
    SetCountText(0, 0);
    m_folder->setEnabled(true);
    // FillCountCombo can leave the list empty, and countSelection can lie beyond its end; the
    // current row is then left as it is.
    if (countSelection >= 0 && countSelection < m_count->count())
        m_count->setCurrentIndex(countSelection);

    const std::pair<QWidget*, int> tips[] = {
        {m_folder, kMsgOrgMirrorLeftAndRight},     {m_count, kMsgOrgMirrorTopAndBottom},    {m_remove, kMsgOrgDelete},
        {m_mirrorLeftRight, kMsgOrgBoxRotateLeft}, {m_mirrorUpDown, kMsgOrgBoxRotateRight}, {m_switchB, kMsgOrgShuffle},
        {m_switchA, kMsgOrgNumberBoxes},           {m_switchC, kMsgOrgThumbnailSize},
    };
    for (const auto& [control, message] : tips)
        control->setToolTip(GetFoundationMessageText(message));

    for (QAbstractButton* button : {static_cast<QAbstractButton*>(m_remove),
                                    static_cast<QAbstractButton*>(m_mirrorLeftRight),
                                    static_cast<QAbstractButton*>(m_mirrorUpDown),
                                    static_cast<QAbstractButton*>(m_switchA), static_cast<QAbstractButton*>(m_switchB),
                                    static_cast<QAbstractButton*>(m_switchC)}) {
        // Reads back the id given at creation, so a button needs its id before this loop connects
        // it.
        const int id = GetDlgCtrlID(button);
        connect(button, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
    }
    // Qt emits activated only for a choice made by the user, so the setCurrentIndex calls above
    // send no notice to the strip.
    connect(m_folder, &QComboBox::activated, this, [this](int index) { OnFolderChosen(index); });
    connect(m_count, &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            Notify(ORGBOXBAR_COUNT);
    });
    return true;
}

// Qt keeps override cursors on a stack, so each set needs its restore: an early return between the
// two would leave the wait cursor showing over the whole program.
void COrgAutoLayoutBoxDlgBar::FillFolderCombo()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Has to come before the selection at the end, which looks currentFolder up among the entries.
    if (currentFolder.isEmpty())
        currentFolder = GetAppFolderPath(APPFOLDER_TEMPLATEAL);
    const QString templateFolder = GetAppFolderPath(APPFOLDER_TEMPLATE);
    m_subfolders.clear();
    ListSubfolders(templateFolder, m_subfolders, true);
    m_entries = BuildOrgBoxFolders(m_subfolders, templateFolder, GetFoundationMessageText(kMsgOrgTemplateFolder),
                                   GetFoundationMessageText(kMsgBoxFavorites));

    // Runs from the last row to the first, so that a removal does not shift the rows still to be
    // removed.
    for (int i = m_folder->count() - 1; i >= 0; --i)
        m_folder->RemoveItem(i);
    m_folder->clear();
    // Each pass has to add exactly one row: a missing or extra one would make OnFolderChosen take
    // a neighbour's folder for the rows after it.
    for (const TBoxCategory& entry : m_entries) {
        const UINT iconId = entry.icon == BOXCATEGORY_TEMPLATE   ? kIconTemplate
                            : entry.icon == BOXCATEGORY_FAVORITE ? kIconFavorite
                                                                 : kIconSubfolder;
        const QPixmap icon = LoadUiIcon(iconId, 16, 16);
        // Without its artwork an entry still shows its name.
        if (icon.isNull() || m_folder->AddIconItem(QIcon(icon), entry.text) < 0)
            m_folder->AddTextItem(entry.text);
    }
    m_folder->setCurrentIndex(FindBoxCategory(m_entries, currentFolder));
    QGuiApplication::restoreOverrideCursor();
}

// Without a frame or its project the list stays empty. The box number handed on is 0 both when
// there is no settings path and when the file has no BOX_NUM entry.
void COrgAutoLayoutBoxDlgBar::FillCountCombo()
{
    m_count->clear();
    const IOrgFrame* frame = FindOrgWindow<IOrgFrame>(this);
    if (!frame || !frame->GetOrgProject())
        return;
    const QString system = frame->GetSystemSettingsPath();
    const int boxes = system.isEmpty() ? 0
                                       : GetPrivateProfileInt(u"AUTO_LAYOUT", u"BOX_NUM", 0, system);
    m_count->addItems(BoxCountEntries(GetFoundationMessageText(kMsgOrgAllCounts), boxes));
}

// Choosing the current folder again sends nothing, so the strip is not told to change to what it
// already shows.
void COrgAutoLayoutBoxDlgBar::OnFolderChosen(int index)
{
    if (index < 0 || index >= int(m_entries.size()))
        return;
    const QString& folder = m_entries[size_t(index)].folder;
    if (folder == currentFolder)
        return;
    currentFolder = folder;
    Notify(ORGBOXBAR_FOLDER);
}

void COrgAutoLayoutBoxDlgBar::OnCommand(int control)
{
    switch (control) {
    case IDC_MIRROR_LEFTRIGHT: Notify(ORGBOXBAR_MIRROR_LEFTRIGHT); break;
    case IDC_MIRROR_UPDOWN: Notify(ORGBOXBAR_MIRROR_UPDOWN); break;
    case IDC_REMOVE: Notify(ORGBOXBAR_REMOVE); break;
    case IDC_SWITCH_A:
    case IDC_SWITCH_B:
    case IDC_SWITCH_C: {
        const int which = control == IDC_SWITCH_A ? 0 : control == IDC_SWITCH_B ? 1 : 2;
        const int code = m_switches.Flip(which);
        ShowSwitches();
        Notify(code);
        break;
    }
    default: break;
    }
}

void COrgAutoLayoutBoxDlgBar::SetSwitchStates(int a, int b, int c)
{
    m_switches.a = a;
    m_switches.b = b;
    m_switches.c = c;
    // Worked out from a and b instead of being passed in: (0, 0, 1) leaves C on and clickable, (1,
    // 0, 0) disables it.
    m_switches.cEnabled = a == 0 && b == 0;
    if (m_switchA)
        ShowSwitches();
}

// Uses the buttons without testing them, so it may be called only once they exist; SetSwitchStates
// checks that for itself.
void COrgAutoLayoutBoxDlgBar::ShowSwitches()
{
    m_switchA->SetCheck(m_switches.a);
    m_switchB->SetCheck(m_switches.b);
    m_switchC->SetCheck(m_switches.c);
    m_switchA->setEnabled(true);
    m_switchB->setEnabled(true);
    m_switchC->setEnabled(m_switches.cEnabled);
}

void COrgAutoLayoutBoxDlgBar::SetCountText(int a, int b)
{
    if (m_countText)
        m_countText->setText(FormatText(GetFoundationMessageText(kMsgOrgCountText), {b, a}));
}

// Posted, so the handler runs later from the event loop and not inside the click. A bar without a
// parent drops the notice.
void COrgAutoLayoutBoxDlgBar::Notify(int code)
{
    if (QWidget* strip = parentWidget())
        PostAppMessage(strip, WM_QVX_BOXBARACTION, WPARAM(code), 0);
}

// Can run before OnInitDialogBar has created the controls, hence the null tests. All positions are
// fixed and do not depend on the bar's width.
void COrgAutoLayoutBoxDlgBar::resizeEvent(QResizeEvent* event)
{
    CDialogBarBase::resizeEvent(event);
    if (m_folder)
        m_folder->setGeometry(5, 3, 150, 24);
    if (m_count)
        m_count->setGeometry(160, 3, 65, 24);
    // Buttons 24 wide at steps of 29 leave gaps of 5; the last ends at 375 + 24 = 399, ten short
    // of the count text at 409.
    const std::pair<QWidget*, int> buttons[] = {
        {m_remove, 230}, {m_mirrorLeftRight, 259}, {m_mirrorUpDown, 288},
        {m_switchA, 317}, {m_switchB, 346},        {m_switchC, 375},
    };
    for (const auto& [button, x] : buttons)
        if (button)
            button->setGeometry(x, 3, 24, 24);
    if (m_countText)
        m_countText->setGeometry(409, 3, 166, 24);
}
