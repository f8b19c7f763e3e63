/*
 * Builds the bar's controls, fills them from values the creator has set, and turns user choices
 * into messages for the dialog. The constructor creates and connects the widgets; OnInitDialogBar
 * later gives them their lists, icons, texts and visibility, so the setters have to be called
 * before it. Each handler first updates the bar's own state and then posts an action, and the
 * dialog can read the details back through the getters. The three toggles share one state,
 * m_toggles, which ShowToggles copies to the buttons. The photo-aware setting decides both which
 * controls are visible and where resizeEvent puts them.
 */
#include "autolayout/CAutoLayoutBoxDlgBar.h"

#include "autolayout/AutoLayoutBoxMessages.h"
#include "autolayout/CQVXAutoLayoutBoxDlg.h"
#include "foundation/AppFolders.h"
#include "foundation/FolderOperations.h"
#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "platform/AppMessage.h"
#include "ui/CIconComboBox.h"
#include "ui/CQVXCheckButton.h"
#include "ui/UiResources.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QPainter>

#include <array>

namespace {

constexpr int kButtonSize = 24;

struct SButtonIcons {
    int control;
    std::array<int, 4> icons;   // normal, pressed, disabled, hover
    std::array<int, 4> checked; // 0 when the button has no checked state
};

// A checked toggle uses its pressed icon as the normal one: IDC_TOGGLEA shows 872 when off and 875
// when on. The disabled and hover icons are the same in both states.
const SButtonIcons kButtonIcons[] = {
    {CAutoLayoutBoxDlgBar::IDC_DELETE, {897, 900, 898, 899}, {0, 0, 0, 0}},
    {CAutoLayoutBoxDlgBar::IDC_MIRRORLR, {884, 887, 885, 886}, {0, 0, 0, 0}},
    {CAutoLayoutBoxDlgBar::IDC_MIRRORTB, {888, 891, 889, 890}, {0, 0, 0, 0}},
    {CAutoLayoutBoxDlgBar::IDC_TOGGLEA, {872, 875, 873, 874}, {875, 875, 873, 874}},
    {CAutoLayoutBoxDlgBar::IDC_TOGGLEB, {876, 879, 877, 878}, {879, 879, 877, 878}},
    {CAutoLayoutBoxDlgBar::IDC_TOGGLEC, {880, 883, 881, 882}, {883, 883, 881, 882}},
};

const std::array<std::pair<int, int>, 10> kTooltips = {{
    {CAutoLayoutBoxDlgBar::IDC_CATEGORY, kMsgAutoLayoutCategory},
    {CAutoLayoutBoxDlgBar::IDC_AREA, kMsgAutoLayoutPageArea},
    {CAutoLayoutBoxDlgBar::IDC_COUNT, kMsgAutoLayoutNumberBoxes},
    {CAutoLayoutBoxDlgBar::IDC_DELETE, kMsgAutoLayoutDeleteBoxesArea},
    {CAutoLayoutBoxDlgBar::IDC_MIRRORLR, kMsgAutoLayoutMirrorLeftAndRight},
    {CAutoLayoutBoxDlgBar::IDC_MIRRORTB, kMsgAutoLayoutMirrorTopAndBottom},
    {CAutoLayoutBoxDlgBar::IDC_TOGGLEA, kMsgAutoLayoutPortrait},
    {CAutoLayoutBoxDlgBar::IDC_TOGGLEB, kMsgAutoLayoutLandscape},
    {CAutoLayoutBoxDlgBar::IDC_TOGGLEC, kMsgAutoLayoutSquare},
    {CAutoLayoutBoxDlgBar::IDC_CLOSE, kMsgAutoLayoutClose},
}};

QString Text(int number)
{
    return GetFoundationMessageText(number);
}

void SetIcons(CQVXIconButton* button, const std::array<int, 4>& ids, int size)
{
    button->m_nIconWidth = size;
    button->m_nIconHeight = size;
    button->m_hIconNormal = LoadUiIcon(UINT(ids[0]), size, size);
    button->m_hIconPressed = LoadUiIcon(UINT(ids[1]), size, size);
    button->m_hIconDisabled = LoadUiIcon(UINT(ids[2]), size, size);
    button->m_hIconHover = LoadUiIcon(UINT(ids[3]), size, size);
}

} // namespace

// Without a parent the bar becomes a child of the dialog itself. The dialog is kept in either
// case, because it receives the posted actions.
CAutoLayoutBoxDlgBar::CAutoLayoutBoxDlgBar(QWidget* dialog, QWidget* parent)
    : CDialogBarBase(parent ? parent : dialog), m_dialog(dialog)
{
    RegisterBoxChoiceResources();
    m_category = new CIconComboBox(this);
    m_area = new CQVXComboBox(this);
    m_count = new CQVXComboBox(this);
    m_delete = new CQVXIconButton(this);
    m_mirrorLeftRight = new CQVXIconButton(this);
    m_mirrorTopBottom = new CQVXIconButton(this);
    m_toggleA = new CQVXCheckButton(this);
    m_toggleB = new CQVXCheckButton(this);
    m_toggleC = new CQVXCheckButton(this);
    m_close = new CQVXIconButton(this);
    m_countText = new QLabel(this);
    m_countText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // QComboBox::activated reports user choices only, not setCurrentIndex, and it also fires when
    // the current entry is chosen again.
    connect(m_category, &QComboBox::activated, this, [this](int index) { OnCategoryChosen(index); });
    connect(m_area, &QComboBox::activated, this, [this](int index) { OnAreaChosen(index); });
    connect(m_count, &QComboBox::activated, this, [this](int index) { OnCountChosen(index); });
    for (int id : {int(IDC_DELETE), int(IDC_MIRRORLR), int(IDC_MIRRORTB), int(IDC_TOGGLEA), int(IDC_TOGGLEB),
                   int(IDC_TOGGLEC), int(IDC_CLOSE)}) {
        // The cast is unchecked, so the list above may hold only ids whose control is a button.
        auto* button = static_cast<QAbstractButton*>(GetControl(id));
        connect(button, &QAbstractButton::clicked, this, [this, id] { OnButton(id); });
    }
}

CAutoLayoutBoxDlgBar::~CAutoLayoutBoxDlgBar() = default;

// The single map from control id to widget. The constructor, the icon table and the tooltip table
// use its result without a null check, so an id added to any of them needs a case here too.
QWidget* CAutoLayoutBoxDlgBar::GetControl(int id) const
{
    switch (id) {
    case IDC_CATEGORY: return m_category;
    case IDC_AREA: return m_area;
    case IDC_COUNT: return m_count;
    case IDC_DELETE: return m_delete;
    case IDC_MIRRORLR: return m_mirrorLeftRight;
    case IDC_MIRRORTB: return m_mirrorTopBottom;
    case IDC_TOGGLEA: return m_toggleA;
    case IDC_TOGGLEB: return m_toggleB;
    case IDC_TOGGLEC: return m_toggleC;
    case IDC_CLOSE: return m_close;
    case IDC_COUNTTEXT: return m_countText;
    default: return nullptr;
    }
}

void CAutoLayoutBoxDlgBar::BuildCategories()
{
    // An unset folder becomes the automatic layout's template folder before the list is built, so
    // that the lookup at the end has a folder to find and GetFolder agrees with it.
    if (m_folder.isEmpty())
        m_folder = GetAppFolderPath(APPFOLDER_TEMPLATEAL);
    const QString templateFolder = GetAppFolderPath(APPFOLDER_TEMPLATE);
    QStringList subfolders;
    ListSubfolders(templateFolder, subfolders, true);
    QStringList names;
    for (const QString& path : subfolders)
        names.append(QFileInfo(path).fileName());
    m_categories = BuildBoxCategories(
        names, templateFolder, GetAppFolderPath(APPFOLDER_TEMPLATEAL),
        {Text(kMsgAutoLayoutPageTemplates), Text(kMsgBoxFavorites), Text(kMsgAutoLayoutLayoutTemplates)});
    const std::array<QPixmap, 3> icons = {LoadUiIcon(496, 16, 16), LoadUiIcon(497, 16, 16), LoadUiIcon(498, 16, 16)};
    // While m_filling is set, the choice handlers return at once, so filling a list can neither
    // change the folder nor post an action.
    m_filling = true;
    for (const TBoxCategory& category : m_categories) {
        // The category's icon number indexes the three pixmaps directly and has to stay within 0
        // to 2.
        const QPixmap& icon = icons[size_t(category.icon)];
        // A category whose icon is missing or refused still gets a row, as plain text. Rows and
        // m_categories must match one to one, because OnCategoryChosen uses the row as an index
        // into the vector.
        if (icon.isNull() || m_category->AddIconItem(QIcon(icon), category.text) < 0)
            m_category->AddTextItem(category.text);
    }
    m_category->SetCurSelItem(FindBoxCategory(m_categories, m_folder));
    m_filling = false;
}

// Reads the folder, area names, box number and photo-aware setting once. Changing the names or the
// number afterwards does not refill the lists.
bool CAutoLayoutBoxDlgBar::OnInitDialogBar()
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xEE, 0xEE, 0xEE));
    setPalette(palette);
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(9);

    BuildCategories();
    m_filling = true;
    m_area->addItems(m_areaNames);
    m_count->addItems(BoxCountEntries(Text(kMsgAutoLayoutAnyNumber), m_boxNumber));
    // With no area names the selection is -1, which GetArea then returns.
    m_area->setCurrentIndex(m_area->count() > 0 ? 0 : -1);
    m_count->setCurrentIndex(0);
    m_filling = false;
    m_count->setVisible(!m_photoAware);

    for (const SButtonIcons& set : kButtonIcons) {
        auto* button = static_cast<CQVXIconButton*>(GetControl(set.control));
        SetIcons(button, set.icons, kButtonSize);
        // Only the toggles pass this cast, so the zero checked ids of the plain buttons are never
        // loaded. The toggles are also the only buttons whose visibility depends on the
        // photo-aware setting.
        if (auto* check = dynamic_cast<CQVXCheckButton*>(button)) {
            check->m_hIconCheckedNormal = LoadUiIcon(UINT(set.checked[0]), kButtonSize, kButtonSize);
            check->m_hIconCheckedPressed = LoadUiIcon(UINT(set.checked[1]), kButtonSize, kButtonSize);
            check->m_hIconCheckedDisabled = LoadUiIcon(UINT(set.checked[2]), kButtonSize, kButtonSize);
            check->m_hIconCheckedHover = LoadUiIcon(UINT(set.checked[3]), kButtonSize, kButtonSize);
            check->setVisible(m_photoAware);
        }
    }
    SetIcons(m_close, {493, 493, 493, 493}, 13);
    ShowToggles();
    SetCountText(0, 0);

    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        child->setFont(font);
    for (const auto& [id, number] : kTooltips)
        GetControl(id)->setToolTip(Text(number));
    return true;
}

// Takes over the dialog's values without posting anything back. B is available only while A is on
// and C is off, and C only while A is on and B is off: (1, 1, 0) leaves B checked and enabled and
// C disabled, while (0, 0, 0) disables both.
void CAutoLayoutBoxDlgBar::SetToggles(int a, int b, int c)
{
    m_toggles.a = a != 0;
    m_toggles.b = b != 0;
    m_toggles.c = c != 0;
    m_toggles.bEnabled = m_toggles.a && !m_toggles.c;
    m_toggles.cEnabled = m_toggles.a && !m_toggles.b;
    ShowToggles();
}

// While A is off, B and C are shown unchecked and disabled whatever their stored values are. Those
// values are not changed here, so the buttons can differ from what GetToggles returns.
void CAutoLayoutBoxDlgBar::ShowToggles()
{
    m_toggleA->SetCheck(m_toggles.a ? 1 : 0);
    m_toggleB->SetCheck(m_toggles.a && m_toggles.b ? 1 : 0);
    m_toggleC->SetCheck(m_toggles.a && m_toggles.c ? 1 : 0);
    m_toggleB->setEnabled(m_toggles.a && m_toggles.bEnabled);
    m_toggleC->setEnabled(m_toggles.a && m_toggles.cEnabled);
}

void CAutoLayoutBoxDlgBar::SetCountText(int a, int b)
{
    QString text = Text(kMsgAutoLayoutBoxes);
    // The message's two integer places take b, then a.
    const int first = text.indexOf(QStringLiteral("%d"));
    if (first >= 0)
        text.replace(first, 2, QString::number(b));
    // The first place is already replaced and digits contain no "%d", so this search finds the
    // second one: SetCountText(3, 12) shows 12 in the first place and 3 in the second. A message
    // without a place is shown without that number.
    const int second = text.indexOf(QStringLiteral("%d"));
    if (second >= 0)
        text.replace(second, 2, QString::number(a));
    m_countText->setText(text);
}

QString CAutoLayoutBoxDlgBar::GetCountText() const
{
    return m_countText->text();
}

int CAutoLayoutBoxDlgBar::GetArea() const
{
    return m_area->currentIndex();
}

// The row is itself the answer, so row 0 must remain the entry for any number and row n the count
// n. An empty selection (-1) also counts as any number.
int CAutoLayoutBoxDlgBar::GetCountSelection() const
{
    return std::max(0, m_count->currentIndex());
}

// Only BOXBAR_AREA passes a value. A new folder, count or toggle state has to be read from the
// getters, which is why the handlers change the state before they call this.
void CAutoLayoutBoxDlgBar::Post(int action, int value)
{
    if (m_dialog)
        PostAppMessage(m_dialog, WM_QVX_BOXBARACTION, WPARAM(action), LPARAM(value));
}

void CAutoLayoutBoxDlgBar::OnCategoryChosen(int index)
{
    if (m_filling || index < 0 || index >= int(m_categories.size()))
        return;
    const QString folder = m_categories[size_t(index)].folder;
    // Choosing the current folder again posts nothing. The area and count handlers have no such
    // test and post on every choice.
    if (folder == m_folder)
        return;
    m_folder = folder;
    Post(BOXBAR_FOLDER);
}

void CAutoLayoutBoxDlgBar::OnAreaChosen(int index)
{
    if (m_filling || index < 0)
        return;
    Post(BOXBAR_AREA, index);
}

void CAutoLayoutBoxDlgBar::OnCountChosen(int index)
{
    if (m_filling || index < 0)
        return;
    Post(BOXBAR_COUNT);
}

void CAutoLayoutBoxDlgBar::OnButton(int id)
{
    switch (id) {
    case IDC_MIRRORLR: Post(BOXBAR_MIRRORLEFTRIGHT); return;
    case IDC_MIRRORTB: Post(BOXBAR_MIRRORTOPBOTTOM); return;
    case IDC_DELETE: Post(BOXBAR_DELETE); return;
    case IDC_TOGGLEA:
        m_toggles.ToggleA();
        ShowToggles();
        Post(BOXBAR_TOGGLEA);
        return;
    case IDC_TOGGLEB:
        // The enabled state is tested here as well because OnButton is public and can be called
        // without a click, when a disabled widget would not stop it.
        if (!m_toggles.a || !m_toggles.bEnabled)
            return;
        m_toggles.ToggleB();
        ShowToggles();
        Post(BOXBAR_TOGGLEB);
        return;
    case IDC_TOGGLEC:
        if (!m_toggles.a || !m_toggles.cEnabled)
            return;
        m_toggles.ToggleC();
        ShowToggles();
        Post(BOXBAR_TOGGLEC);
        return;
    case IDC_CLOSE:
        // Closing has a message of its own and carries no action code.
        if (m_dialog)
            PostAppMessage(m_dialog, WM_QVX_BOXCHOICECLOSE);
        return;
    default: return;
    }
}

LRESULT CAutoLayoutBoxDlgBar::OnAppMessage(UINT, WPARAM, LPARAM)
{
    return 0;
}

void CAutoLayoutBoxDlgBar::resizeEvent(QResizeEvent* event)
{
    CDialogBarBase::resizeEvent(event);
    m_category->setGeometry(5, 3, 150, 24);
    m_area->setGeometry(160, 3, 150, 24);
    // c is the right edge of the last visible list: 160 + 150 = 310 without the count list, 315 +
    // 65 = 380 with it. The buttons follow in steps of 29 pixels, their 24 plus a gap of 5.
    int c = 310;
    if (!m_photoAware) {
        m_count->setGeometry(315, 3, 65, 24);
        c = 380;
    }
    m_delete->setGeometry(c + 5, 3, kButtonSize, kButtonSize);
    m_mirrorLeftRight->setGeometry(c + 34, 3, kButtonSize, kButtonSize);
    m_mirrorTopBottom->setGeometry(c + 63, 3, kButtonSize, kButtonSize);
    if (m_photoAware) {
        m_toggleA->setGeometry(c + 92, 3, kButtonSize, kButtonSize);
        m_toggleB->setGeometry(c + 121, 3, kButtonSize, kButtonSize);
        m_toggleC->setGeometry(c + 150, 3, kButtonSize, kButtonSize);
    }
    // The text starts after the last visible button: at 310 + 184 = 494 with the toggles, at 380 +
    // 97 = 477 without them.
    m_countText->setGeometry(c + (m_photoAware ? 184 : 97), 3, 166, 24);
    m_close->setGeometry(width() - 23, 9, 13, 18);
}

void CAutoLayoutBoxDlgBar::paintEvent(QPaintEvent* event)
{
    CDialogBarBase::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xEE, 0xEE, 0xEE));
}
