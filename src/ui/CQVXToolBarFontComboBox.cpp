/*
 * Offers font faces in a combo box on the toolbar, drawing on one process-wide list that outlives
 * the single button. A counter of live buttons made with arguments decides when the list is read
 * from the font database, AddFont filters and sorts what goes in, and CreateControl copies the
 * result into a new box. Faces added to the list later do not show in a box that already exists.
 */
#include "ui/CQVXToolBarFontComboBox.h"

#include "platform/InstalledFontFamilies.h"

#include "foundation/FoundationServices.h"
#include "ui/CQVXFontComboBox.h"
#include "ui/CQVXToolBar.h"
#include "ui/ToolBarHostedCombo.h"
#include "ui/ToolBarToolTips.h"

#include <QFontDatabase>

#include <algorithm>

namespace {

constexpr int kDefaultWidth = 150;

std::vector<TQVXFontInfo>& SharedFontList()
{
    static std::vector<TQVXFontInfo> list;
    return list;
}

// Font combo buttons made with arguments that are alive.
int& SharedFontListUsers()
{
    static int users = 0;
    return users;
}

// Only the list takes the tooltip, not its edit part.
using CToolBarFontComboBox = TToolBarHostedCombo<CQVXFontComboBox, CQVXToolBarFontComboBox, false>;

} // namespace

CQVXToolBarFontComboBox::CQVXToolBarFontComboBox(UINT command, int image, int, BYTE, DWORD style, int width)
    : CQVXToolBarButtonBase(command, image), m_style(style), m_width(width > 0 ? width : kDefaultWidth),
      m_counted(true)
{
    // With two buttons the count goes 1, 2 and the second reuses the list. Once both are gone it
    // is back at 0, and the next button reads the families afresh.
    if (++SharedFontListUsers() == 1)
        RebuildFontList();
}

CQVXToolBarFontComboBox::~CQVXToolBarFontComboBox()
{
    delete m_combo.data();
    // A default-constructed button did not raise the count, so it must not lower it.
    if (m_counted)
        --SharedFontListUsers();
}

const std::vector<TQVXFontInfo>& CQVXToolBarFontComboBox::GetFontList()
{
    return SharedFontList();
}

void CQVXToolBarFontComboBox::RebuildFontList()
{
    SharedFontList().clear();
    for (const QString& family : QFontDatabase::families()) {
        // The database is asked with the full family name, before the foundry is cut off. What
        // does not scale smoothly is marked raster, which AddFont refuses.
        const int type = QFontDatabase::isSmoothlyScalable(family) ? TRUETYPE_FONTTYPE : RASTER_FONTTYPE;
        AddFont(FamilyWithoutFoundry(family), type);
    }
}

bool CQVXToolBarFontComboBox::AddFont(const QString& faceName, int fontType)
{
    if (fontType & RASTER_FONTTYPE)
        return false;
    std::vector<TQVXFontInfo>& list = SharedFontList();
    const auto same = [&](const TQVXFontInfo& info) { return info.name == faceName; };
    if (std::any_of(list.begin(), list.end(), same))
        return false;
    // With m_vertical false a name such as "@Arial" is refused; with it true, "Arial" is.
    if (faceName.startsWith(u'@') != m_vertical)
        return false;
    // QString compares by UTF-16 code units, case-sensitively.
    const auto before = std::find_if(list.begin(), list.end(),
                                     [&](const TQVXFontInfo& info) { return !(info.name < faceName); });
    // Inserting before the first name that is not less keeps the order: "Courier" goes between
    // "Arial" and "Tahoma".
    list.insert(before, {faceName, fontType});
    m_addedFonts.append(faceName);
    return true;
}

QString CQVXToolBarFontComboBox::GetText() const
{
    return m_combo ? m_combo->currentText() : QString();
}

bool CQVXToolBarFontComboBox::OnUpdateToolTip(QString& text) const
{
    const CQVXToolBar* bar = GetParentBar();
    if (!bar || !bar->IsHorizontal())
        return false;
    const int message = FindFontComboToolTipMessage(m_nID);
    text = message >= 0 ? GetFoundationMessageText(message) : QString();
    return true;
}

QSize CQVXToolBarFontComboBox::OnCalculateSize(QSize defaultSize, bool) const
{
    if (IsHidden())
        return {0, 0};
    return {m_width, defaultSize.height()};
}

QWidget* CQVXToolBarFontComboBox::GetHwnd() const
{
    return m_combo.data();
}

QWidget* CQVXToolBarFontComboBox::CreateControl(CQVXToolBar* bar)
{
    delete m_combo.data();
    auto* combo = new CToolBarFontComboBox(this, bar);
    m_combo = combo;
    // The low two bits hold the box kind. CBS_DROPDOWNLIST (3) contains the bit of CBS_DROPDOWN
    // (2), so both bits are compared and not one.
    if ((m_style & 0x3) == CBS_DROPDOWN) {
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        QObject::connect(combo->lineEdit(), &QLineEdit::editingFinished, combo, [combo] { combo->KeepListedFace(); });
    }
    for (const TQVXFontInfo& info : SharedFontList())
        combo->AddFontItem(info.name);
    combo->setEnabled(!(m_style & WS_DISABLED));
    return combo;
}

CQVXFontComboBox* CQVXToolBarFontComboBox::GetComboBox() const
{
    return m_combo.data();
}
