/*
 * Fills the ruler and guide page from a copy of the stored values, keeps dependent controls
 * enabled or disabled with their switches, and returns the choices through ReadResult. Each colour
 * exists twice: the member holds it as picked, and the button shows a version converted for the
 * display, so results come from the members. A pick arrives as a command message through event and
 * OnAppMessage, which updates the member and converts the colour again. OnInitDialog must run
 * before OnRestoreDefaults, since it fills the unit list and looks up the office's default unit.
 */
#include "dialogs/CDialogOptionRuler.h"

#include "dialogs/CQVXLanguageOfficeLists.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/IProofBookFrame.h"
#include "dialogs/TQVXOptionResult.h"
#include "dialogs/effects/CQVXEffectColorButton.h"
#include "dialogs/effects/ColourSwatches.h"
#include "foundation/ProgramMessages.h"
#include "platform/AppMessageNumbers.h"
#include "platform/ProfileFile.h"
#include "ui/ControlIds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// These two ids are given to the buttons in the constructor and compared in OnAppMessage; both
// places must use the same number or a pick is ignored.
constexpr int kGuideColorButton = 1036;
constexpr int kSmartColorButton = 1038;

// The list's items in order, with the unit number each one stands for.
struct TUnitItem {
    int message;
    int unit;
};
// The position here is the list index, and ReadResult hands on that index, not the unit number.
// Unit 1 stands at index 1, unit 2 at index 0 and unit 5 at index 3, so reordering changes what a
// result means.
constexpr TUnitItem kUnits[] = {{kMsgUnitInch, 2}, {kMsgUnitMillimeter, 1}, {kMsgUnitPixel, 3}, {kMsgUnitPercent, 5}};

int Checked(const QCheckBox* box) { return box->isChecked() ? 1 : 0; }

// Red, green and blue from the low bytes of three keys.
COLORREF ProfileColor(const CProfileFile& file, const QString& section, int red, int green, int blue)
{
    // The mask keeps each part within 0 to 255, so it cannot spill into its neighbour when the
    // parts are added: 300 becomes 44.
    const int r = file.GetInt(section, u"COLOR_R", red) & 0xFF;
    const int g = file.GetInt(section, u"COLOR_G", green) & 0xFF;
    const int b = file.GetInt(section, u"COLOR_B", blue) & 0xFF;
    // Red is the lowest byte, as COLORREF expects. 236, 0, 140 gives 236 + 140 * 65536 = 9175276,
    // which is 0x8C00EC.
    return COLORREF(r + g * 256 + b * 65536);
}

} // namespace

// Creates and places the controls; texts, list items and values follow in OnInitDialog. The values
// are copied, the frame is only referred to.
CDialogOptionRuler::CDialogOptionRuler(const TQVXOptionDialogValues& values, IProofBookFrame& frame, QWidget* parent)
    : CQVXDialog(parent, Qt::Widget), m_values(values), m_frame(frame)
{
    // A page, not a window of its own (a dialog is a window unless told).
    setWindowFlags(Qt::Widget);
    SetTemplateFont(9, GetDialogFont().family());
    SetTemplateSize(248, 220);
    const auto group = [this](QGroupBox** box, int id, int y, int cy) {
        *box = new QGroupBox(this);
        SetDlgCtrlID(*box, id);
        PlaceControl(*box, 7, y, 234, cy);
    };
    const auto check = [this](QCheckBox** box, int id, int y) {
        *box = new QCheckBox(this);
        SetDlgCtrlID(*box, id);
        PlaceControl(*box, 18, y, 212, 11);
    };
    const auto label = [this](QLabel** text, int id, int y) {
        *text = new QLabel(this);
        SetDlgCtrlID(*text, id);
        // A label is 10 high and the control beside it 14, so 2 further down centres it on that
        // control.
        PlaceControl(*text, 30, y + 2, 110, 10);
    };
    const auto colorButton = [this](CQVXEffectColorButton** button, int id, int y) {
        *button = new CQVXEffectColorButton(this);
        SetDlgCtrlID(*button, id);
        PlaceControl(*button, 144, y, 40, 14);
    };
    group(&m_wndRulerGroup, 1270, 4, 48);
    check(&m_chkShowRuler, 1269, 16);
    label(&m_wndUnitLabel, 1286, 32);
    m_cmbUnit = new QComboBox(this);
    SetDlgCtrlID(m_cmbUnit, 1037);
    PlaceControl(m_cmbUnit, 144, 32, 86, 14);

    group(&m_wndGuideGroup, 1271, 56, 78);
    check(&m_chkShowGuideLine, 1251, 68);
    check(&m_chkAbsorbGuide, 1272, 82);
    label(&m_wndGuideColorLabel, 1280, 96);
    colorButton(&m_btnGuideColor, kGuideColorButton, 96);
    check(&m_chkInversion, 1273, 116);

    group(&m_wndSmartGroup, 1346, 138, 62);
    check(&m_chkShowSmartGuide, 1319, 150);
    label(&m_wndSmartColorLabel, 1345, 164);
    colorButton(&m_btnSmartColor, kSmartColorButton, 164);
    check(&m_chkShowPointer, 1320, 184);

    m_btnDefault = new QPushButton(this);
    // Keeps Enter from pressing this button, which Qt would otherwise treat as auto-default inside
    // a dialog.
    m_btnDefault->setAutoDefault(false);
    SetDlgCtrlID(m_btnDefault, 1291);
    PlaceControl(m_btnDefault, 151, 204, 90, 16);

    // clicked is not emitted by setChecked, so OnInitDialog and OnRestoreDefaults call the three
    // handlers themselves after setting a box.
    connect(m_chkShowRuler, &QCheckBox::clicked, this, [this] { OnShowRulerClicked(); });
    connect(m_chkShowGuideLine, &QCheckBox::clicked, this, [this] { OnShowGuideLineClicked(); });
    connect(m_chkShowSmartGuide, &QCheckBox::clicked, this, [this] { OnShowSmartGuideClicked(); });
    connect(m_btnDefault, &QPushButton::clicked, this, [this] { OnRestoreDefaults(); });
}

bool CDialogOptionRuler::OnInitDialog()
{
    ApplyDialogFont(this, font());
    m_wndRulerGroup->setTitle(GetDialogMessage(kMsgOptionsRulerGroup));
    m_wndGuideGroup->setTitle(GetDialogMessage(kMsgOptionsGuideGroup));
    m_wndSmartGroup->setTitle(GetDialogMessage(kMsgOptionsSmartGroup));
    const std::pair<QAbstractButton*, int> buttons[] = {
        {m_chkShowRuler, kMsgOptionsShowRuler},         {m_chkShowGuideLine, kMsgOptionsShowGuideLine},
        {m_chkAbsorbGuide, kMsgOptionsAbsorbGuide},     {m_chkInversion, kMsgOptionsInversion},
        {m_chkShowSmartGuide, kMsgOptionsShowSmartGuide}, {m_chkShowPointer, kMsgOptionsShowPointer},
        {m_btnDefault, kMsgOptionsRulerRestoreDefaults},
    };
    for (const auto& [button, message] : buttons)
        button->setText(GetDialogMessage(message));
    m_wndUnitLabel->setText(GetDialogMessage(kMsgOptionsUnitLabel));
    m_wndGuideColorLabel->setText(GetDialogMessage(kMsgOptionsGuideColor));
    m_wndSmartColorLabel->setText(GetDialogMessage(kMsgOptionsSmartColor));
    // Appends without clearing, so a second call would double the items and the indexes would no
    // longer match kUnits alone.
    for (const TUnitItem& item : kUnits)
        m_cmbUnit->addItem(GetDialogMessage(item.message));

    const TQVXPageDisplaySetting& display = m_values.display;
    m_chkShowRuler->setChecked(display.showRuler != 0);
    OnShowRulerClicked();
    // A stored unit that the list lacks gives -1, which leaves the list without a selection. The
    // items must already be there for any other index to take effect.
    m_cmbUnit->setCurrentIndex(UnitIndex(display.rulerUnit));

    m_chkShowGuideLine->setChecked(display.showGuideLine != 0);
    OnShowGuideLineClicked();
    m_chkAbsorbGuide->setChecked(display.absorbGuide != 0);
    m_crGuideLine = COLORREF(display.guidelineColor);
    ShowColor(m_btnGuideColor, m_crGuideLine);
    m_chkInversion->setChecked(display.guidelineInversion != 0);

    m_chkShowSmartGuide->setChecked(display.showSmartGuide != 0);
    OnShowSmartGuideClicked();
    m_chkShowPointer->setChecked(display.showPointer != 0);
    m_crSmartGuide = COLORREF(display.smartGuideColor);
    ShowColor(m_btnSmartColor, m_crSmartGuide);

    // Comes last, so the page already shows its stored values when the office list is loaded, and
    // a failure there costs only the default unit.
    ReadDefaultUnit();
    return true;
}

void CDialogOptionRuler::ReadDefaultUnit()
{
    // Stays -1 when loading fails or no office has the stored id; OnRestoreDefaults then leaves
    // the unit alone.
    m_nDefaultUnit = -1;
    if (!CQVXLanguageOfficeLists::LoadOffices(&m_office))
        return;
    for (const TQVXXmlOffeceContent& office : m_office.GetOffices())
        if (office.id == m_values.system.office.id) {
            // The first office with the stored id decides; later ones with the same id are not
            // looked at.
            m_nDefaultUnit = office.unit;
            break;
        }
}

// Gives the button both colours: the unconverted one for its picker and the converted one for its
// face. The book's profile path is asked from the frame on each call, while the sRGB and monitor
// profiles come from the copied values.
void CDialogOptionRuler::ShowColor(CQVXEffectColorButton* button, COLORREF colour)
{
    TQVXSwatchProfiles profiles;
    profiles.bookProfile = m_frame.GetColorSpaceProfilePath();
    profiles.srgbProfile = m_values.srgbProfile;
    profiles.monitorProfile = m_values.monitorProfile;
    button->SetPickerColor(colour);
    button->SetColor(DisplayColourOf(colour, profiles));
}

void CDialogOptionRuler::EnableGuideLineControls(bool enable)
{
    // The element type is spelled out because the pointers are of different classes and the
    // compiler could not deduce a common one.
    for (QWidget* control : std::initializer_list<QWidget*>{m_chkAbsorbGuide, m_wndGuideColorLabel, m_btnGuideColor,
                                                             m_chkInversion})
        control->setEnabled(enable);
}

void CDialogOptionRuler::EnableSmartGuideControls(bool enable)
{
    m_btnSmartColor->setEnabled(enable);
    m_chkShowPointer->setEnabled(enable);
}

// Disabling the list does not clear it, so the unit chosen remains and ReadResult still returns
// its index while the ruler is off.
void CDialogOptionRuler::OnShowRulerClicked()
{
    const bool on = m_chkShowRuler->isChecked();
    m_wndUnitLabel->setEnabled(on);
    m_cmbUnit->setEnabled(on);
}

void CDialogOptionRuler::OnShowGuideLineClicked() { EnableGuideLineControls(m_chkShowGuideLine->isChecked()); }

void CDialogOptionRuler::OnShowSmartGuideClicked() { EnableSmartGuideControls(m_chkShowSmartGuide->isChecked()); }

LRESULT CDialogOptionRuler::OnAppMessage(UINT message, WPARAM wParam, LPARAM)
{
    // A WM_COMMAND message carries the notification code in the high word of wParam and the
    // control id in the low word. Other messages and notifications leave the colours untouched.
    if (message != WM_COMMAND || (wParam >> 16) != BN_CLICKED)
        return 0;
    // A colour was picked: the button holds it as picked.
    const int id = int(wParam & 0xFFFF);
    if (id == kGuideColorButton) {
        // The member must take the colour before ShowColor runs, because ShowColor puts the
        // converted colour into the button. Reading the button later would pass a display colour
        // on as the picked one.
        m_crGuideLine = m_btnGuideColor->GetColor();
        ShowColor(m_btnGuideColor, m_crGuideLine);
    } else if (id == kSmartColorButton) {
        m_crSmartGuide = m_btnSmartColor->GetColor();
        ShowColor(m_btnSmartColor, m_crSmartGuide);
    }
    return 0;
}

bool CDialogOptionRuler::event(QEvent* event)
{
    // An event taken as an application message ends here; the others go on to the base class,
    // which the dialog needs for its normal Qt handling.
    if (HandleAppMessageEvent(event, this))
        return true;
    return CQVXDialog::event(event);
}

// Sets the controls and the two colour members from the system file, except the unit, which comes
// from the office found by ReadDefaultUnit. Nothing reaches the result record until ReadResult is
// called.
void CDialogOptionRuler::OnRestoreDefaults()
{
    CProfileFile file;
    file.Load(m_values.systemFilePath);
    m_chkShowRuler->setChecked(file.GetInt(u"RULER_OPTION", u"SHOW", 1) == 1);
    OnShowRulerClicked();
    // Without a default unit, or with one the list lacks, the index is -1 and the current choice
    // stays. The test is needed because setCurrentIndex(-1) would clear the selection.
    if (const int index = UnitIndex(m_nDefaultUnit); index >= 0)
        m_cmbUnit->setCurrentIndex(index);

    const QString guide = QStringLiteral("GUIDE_LINE_OPTION");
    m_chkShowGuideLine->setChecked(file.GetInt(guide, u"SHOW", 1) == 1);
    OnShowGuideLineClicked();
    m_chkAbsorbGuide->setChecked(file.GetInt(guide, u"ABSORB", 1) == 1);
    // The fallback 0, 0, 255 is pure blue, 255 * 65536 = 16711680.
    m_crGuideLine = ProfileColor(file, guide, 0, 0, 255);
    ShowColor(m_btnGuideColor, m_crGuideLine);
    m_chkInversion->setChecked(file.GetInt(guide, u"TURN_OVER", 1) == 1);

    const QString smart = QStringLiteral("SMART_GUIDE");
    m_chkShowSmartGuide->setChecked(file.GetInt(smart, u"SHOW", 1) == 1);
    // Called after the box is set, so the smart guide controls follow the restored switch and not
    // the state before it.
    OnShowSmartGuideClicked();
    m_chkShowPointer->setChecked(file.GetInt(smart, u"SHOW_POINTER", 1) == 1);
    m_crSmartGuide = ProfileColor(file, smart, 236, 0, 140);
    ShowColor(m_btnSmartColor, m_crSmartGuide);
}

// Switched-off groups are reported too: disabled boxes and colours keep their values, so they are
// there again when the group is switched on.
void CDialogOptionRuler::ReadResult(TQVXOptionResult* result) const
{
    result->showRuler = Checked(m_chkShowRuler);
    result->showGuideLine = Checked(m_chkShowGuideLine);
    result->absorbGuide = Checked(m_chkAbsorbGuide);
    result->guidelineInversion = Checked(m_chkInversion);
    result->showSmartGuide = Checked(m_chkShowSmartGuide);
    result->showPointer = Checked(m_chkShowPointer);
    result->rulerUnitIndex = m_cmbUnit->currentIndex();
    result->guidelineColor = m_crGuideLine;
    result->smartGuideColor = m_crSmartGuide;
}

// Returns -1 for an unknown unit instead of falling back to the first item, so callers can tell a
// missing unit from index 0.
int CDialogOptionRuler::UnitIndex(int unit)
{
    for (int i = 0; i < int(std::size(kUnits)); ++i)
        if (kUnits[i].unit == unit)
            return i;
    return -1;
}
