/*
 * Runs the property toolbar of the editor: it builds the controls from a layout table, shows the
 * values of the selected object in them, and reads them back as numbers or as a style to apply.
 * OnCreate must succeed before values can be shown; until then SetMode and SetSelectTool only
 * store their argument. The current mode decides which positions are visible, which geometry
 * values are computed and which style branch runs, so it is set before an object is shown.
 * Controls are looked up by command and cast to their kind, and a missing control is skipped.
 */
#include "editor/CMenuExtention.h"

#include "editor/EditorResources.h"

#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "platform/InstalledFontFamilies.h"
#include "platform/Numbers.h"
#include "platform/ProfileFile.h"
#include "ui/CQVXSliderButton.h"
#include "ui/CQVXToolBarButtonBase.h"
#include "ui/CQVXToolBarColorButton.h"
#include "ui/CQVXToolBarComboBoxButton.h"
#include "ui/CQVXToolBarEditBoxButton.h"
#include "ui/CQVXToolBarFontComboBox.h"
#include "ui/ToolBarStyles.h"

#include "model/CQVX_LayerObject_Ellipse.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/CQVX_LayerObject_Text.h"
#include "shared/NumericUtils.h"
#include "ui/CQVXFontComboBox.h"
#include "platform/FontFallback.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontInfo>
#include <QKeyEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QWidget>

namespace {

// The toolbar's own kinds of control for each kind of the layout table.
int ButtonKindOf(int control)
{
    // Each result is the button kind that OnCreate passes to ReplaceButton. A control not listed
    // here becomes kind 0.
    switch (control) {
    case QVXPROP_LABEL: return 2;
    case QVXPROP_EDIT: return 3;
    case QVXPROP_STRETCH: return 8;
    case QVXPROP_STRETCH_CHECK: return 9;
    case QVXPROP_CHECK: return 1;
    case QVXPROP_FONTCOMBO: return 5;
    case QVXPROP_COMBO: return 4;
    case QVXPROP_COLOR: return 7;
    case QVXPROP_SLIDER: return 6;
    default: return 0;
    }
}

// The font list drops down wider than the combo, so that long faces show.
constexpr int kFontListWidth = 280;

// These edit boxes start disabled in OnCreate, and ShowFieldStates empties and disables the same
// list when there is nothing to show. A new geometry field has to be added here, or it would keep
// the text of the last object.
constexpr unsigned kValueFields[] = {IDC_PROP_X, IDC_PROP_Y, IDC_PROP_HEIGHT, IDC_PROP_WIDTH, IDC_PROP_X2,
                                     IDC_PROP_Y2, IDC_PROP_ANGLE, IDC_PROP_MAGNIFY, IDC_PROP_IMAGE_X,
                                     IDC_PROP_IMAGE_Y, IDC_PROP_IMAGE_WIDTH, IDC_PROP_IMAGE_HEIGHT,
                                     IDC_PROP_IMAGE_ANGLE, IDC_PROP_IMAGE_SCALE};

// ApplyVisibility searches this array and the next with a fixed length of five, so both must keep
// exactly five entries or that search must change with them.
constexpr unsigned kHorizontalSet[] = {IDC_PROP_HORIZONTAL, IDC_PROP_ALIGN_LEFT, IDC_PROP_ALIGN_CENTER,
                                       IDC_PROP_ALIGN_RIGHT, IDC_PROP_JUSTIFY};
// The counterparts for vertical text. In mode 2 only one of the two sets can be visible, chosen by
// m_bVerticalText.
constexpr unsigned kVerticalSet[] = {IDC_PROP_VERTICAL, IDC_PROP_ALIGN_TOP, IDC_PROP_ALIGN_VCENTER,
                                     IDC_PROP_ALIGN_BOTTOM, IDC_PROP_VJUSTIFY};

}  // namespace

CMenuExtention::CMenuExtention(const QString& systemFilePath, QWidget* parent, const QString& languageId)
    : CQVXToolBar(parent)
{
    // An empty path skips loading, and both lists are then read from an empty profile. The lists
    // are only kept here; OnCreate puts them into the combos.
    CProfileFile profile;
    if (!systemFilePath.isEmpty())
        profile.Load(systemFilePath);
    m_fontSizes = ReadToolbarList(profile, QStringLiteral("FONTSIZE"));
    m_lineWidths = ReadToolbarList(profile, QStringLiteral("LINEWIDTH"));
    SetLanguage(languageId);
}

// Changes the default face and carries it into the font combo only while the combo still shows the
// old default, so a face the user picked survives a change of language.
void CMenuExtention::SetLanguage(const QString& languageId)
{
    // The application font stands for the system's default GUI font, by the
    // installed family it is drawn in: its own name may be an alias of the
    // font configuration ("Sans Serif"), which no book could find again.
    const QString interfaceFace = FamilyWithoutFoundry(QFontInfo(QApplication::font()).family());
    const QString face = FamilyWithoutFoundry(FamilyForLanguage(interfaceFace, languageId));
    if (face == m_languageFace)
        return;
    auto* font = dynamic_cast<CQVXToolBarFontComboBox*>(FindButtonByCommand(IDC_PROP_FONT));
    CQVXFontComboBox* combo = font ? font->GetComboBox() : nullptr;
    // This has to be worked out before m_languageFace is overwritten, because it compares the
    // combo with the old face. An empty old face counts as showing the default.
    const bool showsOld = combo && (m_languageFace.isEmpty() || combo->currentText() == m_languageFace);
    m_languageFace = face;
    if (showsOld)
        combo->SelectFace(m_languageFace);
}

CMenuExtention::~CMenuExtention() = default;

// Returns 0 on success and -1 when the toolbar cannot be loaded; in that case m_bCreated keeps its
// value and none of the controls are set up.
int CMenuExtention::OnCreate()
{
    InitEditorResources();
    const auto& layout = PropertyToolbarLayout();
    // The three arrays run parallel to the layout table, one entry for each position. A position
    // with icon width 0 gets icon id 0.
    std::vector<UINT> icons;
    std::vector<SIZE> sizes;
    std::vector<DWORD> iconIds;
    for (const TQVXPropertySpec& spec : layout) {
        icons.push_back(UINT(spec.icon));
        sizes.push_back(SIZE{spec.iconWidth, spec.iconHeight});
        iconIds.push_back(spec.iconWidth != 0 ? DWORD(spec.icon) : 0);
    }
    if (!LoadToolBar(kToolBarResource, &icons, nullptr, true, nullptr, nullptr, nullptr, &sizes))
        return -1;
    SetButtonIconIds(iconIds);
    for (int i = 0; i < kPropertyPositionCount; ++i) {
        const TQVXPropertySpec& spec = layout[size_t(i)];
        UINT style = UINT(spec.style);
        if (spec.checked)
            style |= TBBS_CHECKED;
        // The loaded button is swapped for one of the right kind at the same position. Later
        // lookups by command depend on this, since they cast to the concrete button class.
        ReplaceButton(i, TQVXToolBarButtonSpec{spec.command, i, style, ButtonKindOf(spec.control), spec.width});
        if (spec.control == QVXPROP_LABEL)
            SetButtonText(i, GetFoundationMessageText(spec.text));
    }
    // The loop above gives captions to labels only, so the reset button gets its text here.
    SetButtonText(PropertyPositionOf(IDC_PROP_IMAGE_RESET), GetFoundationMessageText(kMsgPropReset));
    // Has to be set before SetMode(0) at the end, which would otherwise return without applying
    // the visibility.
    m_bCreated = true;
    // The toolbar filters the key events of these edit boxes so that eventFilter can move the
    // focus by the mode's own cycle on Tab.
    for (unsigned command : FocusCycle(1))
        if (CQVXToolBarEditBoxButton* edit = EditBox(command))
            if (QWidget* w = edit->GetHwnd())
                w->installEventFilter(this);
    // The second point's fields get the filter separately. If one of them were also in the cycle
    // above, Qt would not call the filter twice.
    for (unsigned command : {IDC_PROP_X2, IDC_PROP_Y2})
        if (CQVXToolBarEditBoxButton* edit = EditBox(command))
            if (QWidget* w = edit->GetHwnd())
                w->installEventFilter(this);
    // No object is shown yet, so the geometry fields take no input until ShowFieldStates enables
    // them one by one.
    for (unsigned command : kValueFields)
        if (CQVXToolBarEditBoxButton* edit = EditBox(command))
            if (QWidget* w = edit->GetHwnd())
                w->setEnabled(false);
    SetButtonState(IDC_PROP_IMAGE_RESET, TBBS_DISABLED, true);
    if (auto* slider = dynamic_cast<CQVXSliderButton*>(FindButtonByCommand(IDC_PROP_KERNING_SLIDER)))
        slider->SetRange(-20, 20);
    if (CQVXToolBarEditBoxButton* kerning = EditBox(IDC_PROP_KERNING))
        kerning->SetContents(QStringLiteral("0"));
    SetComboItems(IDC_PROP_FONTSIZE, m_fontSizes.entries);
    SetComboItems(IDC_PROP_LINEWIDTH, m_lineWidths.entries);
    if (auto* sizes = dynamic_cast<CQVXToolBarComboBoxButton*>(FindButtonByCommand(IDC_PROP_FONTSIZE)))
        sizes->SetText(m_fontSizes.defaultEntry);
    if (auto* widths = dynamic_cast<CQVXToolBarComboBoxButton*>(FindButtonByCommand(IDC_PROP_LINEWIDTH)))
        widths->SetText(m_lineWidths.defaultEntry);
    if (auto* font = dynamic_cast<CQVXToolBarFontComboBox*>(FindButtonByCommand(IDC_PROP_FONT))) {
        if (CQVXFontComboBox* combo = font->GetComboBox()) {
            combo->SelectFace(m_languageFace);
            if (combo->view())
                combo->view()->setMinimumWidth(kFontListWidth);
        }
    }
    // A row picked from a list is chosen at once, as Enter in the edit part is.
    for (UINT command : {IDC_PROP_FONT, IDC_PROP_FONTSIZE, IDC_PROP_LINEWIDTH}) {
        const CQVXToolBarButtonBase* button = FindButtonByCommand(command);
        if (auto* combo = qobject_cast<QComboBox*>(button ? button->GetHwnd() : nullptr))
            connect(combo, &QComboBox::activated, this, [this, command] { SendCommand(command); });
    }
    // The stored setting may predate the buttons, so its check mark is brought in line here.
    SetChecked(IDC_PROP_KEEP_ASPECT, m_nKeepAspect != 0);
    SetMode(0);
    return 0;
}

// For an edit box this is the text last recorded by the program, which stays the same while the
// user types; GetFieldText gives the current contents. Other controls have no such record and
// return their current text.
QString CMenuExtention::GetShownText(UINT command) const
{
    const CQVXToolBarEditBoxButton* edit = EditBox(command);
    return edit ? edit->m_shownText : GetFieldText(command);
}

// With shown false an edit box changes its contents but keeps its recorded text, so GetShownText
// still returns the earlier value. The flag has no effect on combos.
void CMenuExtention::SetFieldText(UINT command, const QString& text, bool shown)
{
    CQVXToolBarButtonBase* button = FindButtonByCommand(command);
    if (auto* edit = dynamic_cast<CQVXToolBarEditBoxButton*>(button)) {
        edit->SetContents(text);
        if (shown)
            edit->m_shownText = text;
    } else if (auto* combo = dynamic_cast<CQVXToolBarComboBoxButton*>(button)) {
        combo->SetText(text);
    } else if (auto* font = dynamic_cast<CQVXToolBarFontComboBox*>(button)) {
        if (CQVXFontComboBox* box = font->GetComboBox())
            box->SelectFace(text);
    }
}

// Drops whatever was typed into the font combo and puts back the face of the selected row. Without
// a selected row, index -1, it falls back to the language's default face.
void CMenuExtention::ShowChosenFace()
{
    auto* font = dynamic_cast<CQVXToolBarFontComboBox*>(FindButtonByCommand(IDC_PROP_FONT));
    CQVXFontComboBox* combo = font ? font->GetComboBox() : nullptr;
    if (!combo)
        return;
    if (combo->currentIndex() >= 0)
        combo->setEditText(combo->itemText(combo->currentIndex()));
    else
        combo->SelectFace(m_languageFace);
}

// Returns 0, which is black as a COLORREF, when there is no colour button.
COLORREF CMenuExtention::GetColor() const
{
    const auto* colour = dynamic_cast<const CQVXToolBarColorButton*>(FindButtonByCommand(IDC_PROP_COLOR));
    return colour ? colour->m_color : 0;
}

void CMenuExtention::SetColor(COLORREF value)
{
    if (auto* colour = dynamic_cast<CQVXToolBarColorButton*>(FindButtonByCommand(IDC_PROP_COLOR))) {
        // Only the low 24 bits are kept, so 0xFF123456 is stored as 0x123456.
        colour->m_color = value & 0xFFFFFF;
        UpdateButton(colour);
    }
}

int CMenuExtention::GetKerningPosition() const
{
    const auto* slider = dynamic_cast<const CQVXSliderButton*>(FindButtonByCommand(IDC_PROP_KERNING_SLIDER));
    return slider ? slider->GetPos() : 0;
}

void CMenuExtention::SetKerningPosition(int value)
{
    if (auto* slider = dynamic_cast<CQVXSliderButton*>(FindButtonByCommand(IDC_PROP_KERNING_SLIDER)))
        slider->SetValue(value, false);
}

// Shows the values of a rectangle while it is being dragged. They come from the passed rectangle
// and drag angle, with only the rotation taken from the object, which is not changed.
void CMenuExtention::ShowRectValues(const TQVXFieldSpace& space, const CKD_RectW& rect, const CKD_LayerObjBase& object,
                                    double dragAngle, int hitCode)
{
    const TQVXFieldStates fields = RectDragValues(rect, object.GetRotation(), dragAngle, hitCode, m_nMode, space);
    ShowFieldStates(&fields);
}

// The same for a line, computed from its two end points.
void CMenuExtention::ShowLineValues(const TQVXFieldSpace& space, CKD_PointW start, CKD_PointW end,
                                    const CKD_LayerObjBase& object)
{
    const TQVXFieldStates fields = LineDragValues(start, end, object.GetRotation(), m_nMode, space);
    ShowFieldStates(&fields);
}

void CMenuExtention::SetMode(int mode)
{
    // Stored first because SetVerticalText does nothing unless the mode is already 2.
    m_nMode = mode;
    if (!m_bCreated)
        return;
    // Entering mode 2 starts with horizontal text. SetVerticalText applies the visibility itself;
    // the call below then finds nothing left to change.
    if (mode == 2)
        SetVerticalText(false);
    ApplyVisibility();
}

void CMenuExtention::SetSelectTool(bool select)
{
    m_bSelectTool = select;
    if (m_bCreated)
        ApplyVisibility();
}

// Brings the hidden bit of each button in line with the mode, the select tool and the text
// orientation. It must run again whenever one of these changes.
void CMenuExtention::ApplyVisibility()
{
    const bool known = m_nMode >= 0 && m_nMode < kPropertyModeCount;
    for (int i = 0; i < kPropertyPositionCount; ++i) {
        CQVXToolBarButtonBase* button = GetButton(i);
        if (!button)
            continue;
        const unsigned command = button->m_nID;
        const bool shape = command == IDC_PROP_SHAPE_RECT || command == IDC_PROP_SHAPE_ELLIPSE ||
                           command == IDC_PROP_SHAPE_LINE;
        // In a mode outside the table all buttons keep their state, except the three shape buttons
        // while the select tool is active. Those are then judged by the row for mode 0.
        if (!known && !(shape && m_bSelectTool))
            continue;
        bool shown = IsPropertyPositionVisible(i, known ? m_nMode : 0, m_bSelectTool);
        // The orientation can only hide more, never show what the table hides. With vertical text
        // the left alignment button is hidden even if the table shows it for mode 2.
        if (known && m_nMode == 2) {
            const auto inSet = [&](const unsigned* set) {
                return std::find(set, set + 5, command) != set + 5;
            };
            if (inSet(kHorizontalSet))
                shown = shown && !m_bVerticalText;
            else if (inSet(kVerticalSet))
                shown = shown && m_bVerticalText;
        }
        const bool hidden = (button->m_nStyle & TBBS_HIDDEN) != 0;
        // The bit is already right, for example hidden true and shown false, so the button is not
        // updated needlessly.
        if (hidden == !shown)
            continue;
        button->m_nStyle = shown ? (button->m_nStyle & ~TBBS_HIDDEN) : (button->m_nStyle | TBBS_HIDDEN);
        UpdateButton(button);
    }
}

bool CMenuExtention::IsPositionShown(int position) const
{
    const CQVXToolBarButtonBase* button = GetButton(position);
    return button && !(button->m_nStyle & TBBS_HIDDEN);
}

CQVXToolBarEditBoxButton* CMenuExtention::EditBox(UINT command) const
{
    return dynamic_cast<CQVXToolBarEditBoxButton*>(FindButtonByCommand(command));
}

// Sets or clears the given style bits, leaves the others alone and updates the button. An unknown
// command is ignored, which lets callers pass commands without checking them.
void CMenuExtention::SetButtonState(UINT command, UINT bit, bool on)
{
    CQVXToolBarButtonBase* button = FindButtonByCommand(command);
    if (!button)
        return;
    button->m_nStyle = on ? (button->m_nStyle | bit) : (button->m_nStyle & ~bit);
    UpdateButton(button);
}

// A null pointer means nothing is selected: all value fields are emptied and disabled. Otherwise
// only the fields in the map are touched, and a field missing from it keeps its text and state.
void CMenuExtention::ShowFieldStates(const TQVXFieldStates* fields)
{
    if (!fields) {
        for (unsigned command : kValueFields) {
            if (CQVXToolBarEditBoxButton* edit = EditBox(command)) {
                edit->SetContents(QString());
                edit->m_shownText.clear();
                if (QWidget* w = edit->GetHwnd())
                    w->setEnabled(false);
            }
        }
        SetButtonState(IDC_PROP_IMAGE_RESET, TBBS_DISABLED, true);
        return;
    }
    for (const auto& [command, state] : *fields) {
        // The reset button has no text of its own to show, so only the enabled flag of its entry
        // is used.
        if (command == IDC_PROP_IMAGE_RESET) {
            SetButtonState(command, TBBS_DISABLED, !state.enabled);
        } else if (CQVXToolBarEditBoxButton* edit = EditBox(command)) {
            // Contents and recorded text are written together, so that GetShownText matches the
            // field until it is edited.
            edit->SetContents(state.text);
            edit->m_shownText = state.text;
            if (QWidget* w = edit->GetHwnd())
                w->setEnabled(state.enabled);
        }
    }
}

QString CMenuExtention::GetFieldText(UINT command) const
{
    const CQVXToolBarButtonBase* button = FindButtonByCommand(command);
    if (const auto* edit = dynamic_cast<const CQVXToolBarEditBoxButton*>(button))
        return edit->GetContents();
    if (const auto* combo = dynamic_cast<const CQVXToolBarComboBoxButton*>(button))
        return combo->GetText();
    if (const auto* font = dynamic_cast<const CQVXToolBarFontComboBox*>(button))
        return font->GetText();
    return QString();
}

// Answers for edit boxes only; a combo or plain button gives false even when it can be used. Qt
// also reports a widget as disabled while its parent is.
bool CMenuExtention::IsFieldEnabled(UINT command) const
{
    const CQVXToolBarEditBoxButton* edit = EditBox(command);
    const QWidget* w = edit ? edit->GetHwnd() : nullptr;
    return w && w->isEnabled();
}

// A colour button yields its colour value as a number, and other controls have their text parsed.
double CMenuExtention::GetFieldValue(UINT command) const
{
    const CQVXToolBarButtonBase* button = FindButtonByCommand(command);
    if (const auto* colour = dynamic_cast<const CQVXToolBarColorButton*>(button))
        return double(colour->m_color);
    return Wtof(GetFieldText(command));
}

double CMenuExtention::GetImageFieldValue(int which) const
{
    switch (which) {
    case 0: return GetFieldValue(IDC_PROP_IMAGE_X);
    case 1: return GetFieldValue(IDC_PROP_IMAGE_Y);
    case 2:
    case 3: {
        const double v = GetFieldValue(which == 2 ? IDC_PROP_IMAGE_WIDTH : IDC_PROP_IMAGE_HEIGHT);
        // A width or height of zero or less is read as 1, so entering 0 or -5 gives 1.0.
        // GetGeometryFields has no such lower limit.
        return v <= 0.0 ? 1.0 : v;
    }
    case 4: return NormalizeAngle360(GetFieldValue(IDC_PROP_IMAGE_ANGLE));
    default: return 0.0;
    }
}

TQVXGeometryFields CMenuExtention::GetGeometryFields() const
{
    TQVXGeometryFields f;
    f.x = GetFieldValue(IDC_PROP_X);
    f.y = GetFieldValue(IDC_PROP_Y);
    f.x2 = GetFieldValue(IDC_PROP_X2);
    f.y2 = GetFieldValue(IDC_PROP_Y2);
    f.width = GetFieldValue(IDC_PROP_WIDTH);
    f.height = GetFieldValue(IDC_PROP_HEIGHT);
    return f;
}

// Takes a snapshot of the style controls. Without a colour button the style keeps its default
// colour, and foundFont is passed on without being looked at.
TQVXToolbarStyle CMenuExtention::GetToolbarStyle(const LOGFONTW* foundFont) const
{
    TQVXToolbarStyle style;
    if (const auto* colour = dynamic_cast<const CQVXToolBarColorButton*>(FindButtonByCommand(IDC_PROP_COLOR)))
        style.colour = colour->m_color;
    style.fontFace = GetFieldText(IDC_PROP_FONT);
    style.foundFont = foundFont;
    style.fontSizeText = GetFieldText(IDC_PROP_FONTSIZE);
    style.lineWidthText = GetFieldText(IDC_PROP_LINEWIDTH);
    style.kerningText = GetFieldText(IDC_PROP_KERNING);
    style.bold = IsChecked(IDC_PROP_BOLD);
    style.italic = IsChecked(IDC_PROP_ITALIC);
    style.underline = IsChecked(IDC_PROP_UNDERLINE);
    style.vertical = m_bVerticalText != 0;
    // The checks of both orientations are recorded, hidden buttons included; style.vertical tells
    // which set applies.
    for (unsigned c : kHorizontalSet)
        style.checks[c] = IsChecked(c);
    for (unsigned c : kVerticalSet)
        style.checks[c] = IsChecked(c);
    return style;
}

void CMenuExtention::ApplyStyleToObject(CKD_LayerObjBase& object, int dpi, int pageUnit,
                                        const LOGFONTW* foundFont) const
{
    ApplyToolbarStyle(GetToolbarStyle(foundFont), object, m_nMode, dpi, pageUnit);
}

bool CMenuExtention::IsChecked(UINT command) const
{
    const CQVXToolBarButtonBase* button = FindButtonByCommand(command);
    return button && (button->m_nStyle & TBBS_CHECKED);
}

void CMenuExtention::SetChecked(UINT command, bool checked)
{
    SetButtonState(command, TBBS_CHECKED, checked);
}

// Has an effect only in mode 2 after creation. A real change of orientation first carries the
// alignment over to the other set, then the visibility swaps the two sets.
void CMenuExtention::SetVerticalText(bool vertical)
{
    if (m_nMode != 2 || !m_bCreated)
        return;
    if (int(vertical) != m_bVerticalText) {
        // All checks are collected before any is written, because CopyAlignmentChecks works on the
        // whole map.
        std::map<unsigned, bool> checks;
        for (unsigned c : kHorizontalSet)
            checks[c] = IsChecked(c);
        for (unsigned c : kVerticalSet)
            checks[c] = IsChecked(c);
        CopyAlignmentChecks(checks, vertical);
        // The two orientation buttons are left out, so their own check marks are not changed here.
        for (const auto& [command, checked] : checks)
            if (command != IDC_PROP_HORIZONTAL && command != IDC_PROP_VERTICAL)
                SetChecked(command, checked);
    }
    // Every face is offered in both orientations, so the chosen face stays.
    m_bVerticalText = vertical ? 1 : 0;
    ApplyVisibility();
}

void CMenuExtention::EnableShapeButtons()
{
    for (unsigned c : {IDC_PROP_SHAPE_RECT, IDC_PROP_SHAPE_ELLIPSE, IDC_PROP_SHAPE_LINE})
        SetButtonState(c, TBBS_DISABLED, false);
}

// Returns the next command even when it has no edit box to focus. Zero tells eventFilter that
// there is no next field.
unsigned CMenuExtention::FocusNextField(unsigned focused, bool backwards)
{
    const unsigned next = NextFocusField(m_nMode, focused, backwards);
    if (CQVXToolBarEditBoxButton* edit = EditBox(next))
        if (QWidget* w = edit->GetHwnd())
            w->setFocus(Qt::TabFocusReason);
    return next;
}

void CMenuExtention::EnableControl(UINT command, bool enabled)
{
    CQVXToolBarButtonBase* button = FindButtonByCommand(command);
    if (!button)
        return;
    // A control with a child window is enabled through that widget, while a plain button is
    // enabled through its style bit.
    if (QWidget* w = button->GetHwnd())
        w->setEnabled(enabled);
    else
        SetButtonState(command, TBBS_DISABLED, !enabled);
}

// Writes the object's style into the controls of the current mode: 3 fills the colour of a
// rectangle or ellipse, 4 the width and colour of a line, 2 the text controls. An object that does
// not fit the mode changes nothing. The editable flag matters only for text.
void CMenuExtention::ShowStyleValues(const CKD_LayerObjBase& object, int dpi, bool editable)
{
    auto* colour = dynamic_cast<CQVXToolBarColorButton*>(FindButtonByCommand(IDC_PROP_COLOR));
    if (m_nMode == 3) {
        const CKD_LayerObject_Shape* shape = dynamic_cast<const CQVX_LayerObject_Rectangle*>(&object);
        if (!shape)
            shape = dynamic_cast<const CQVX_LayerObject_Ellipse*>(&object);
        if (shape && colour) {
            colour->m_color = shape->fillColor & 0xFFFFFF;
            UpdateButton(colour);
        }
        return;
    }
    if (m_nMode == 4) {
        if (const auto* line = dynamic_cast<const CQVX_LayerObject_Line*>(&object)) {
            // The width is in thousandths of a millimetre and is turned into pixels at 25.4 mm to
            // the inch. A value of 1000 at 300 dpi is 1 / 25.4 * 300 = 11.8, shown as 12.
            const int pixels = RoundToInt(line->widthLength * 0.001 / 25.4 * dpi);
            if (auto* widths = dynamic_cast<CQVXToolBarComboBoxButton*>(FindButtonByCommand(IDC_PROP_LINEWIDTH)))
                widths->SetText(QString::number(pixels));
            if (colour) {
                colour->m_color = line->lineColor & 0xFFFFFF;
                UpdateButton(colour);
            }
        }
        return;
    }
    const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(&object);
    if (m_nMode != 2 || !text)
        return;
    // Comes before the check marks are written: it may copy the old alignment between the sets,
    // and the object's own alignment must overwrite that. It also settles m_bVerticalText, which
    // picks the justify button below.
    SetVerticalText(text->vertical != 0);
    if (colour) {
        colour->m_color = text->textColor & 0xFFFFFF;
        UpdateButton(colour);
    }
    // The face name is read up to its terminating zero, so lfFaceName has to be terminated.
    if (auto* font = dynamic_cast<CQVXToolBarFontComboBox*>(FindButtonByCommand(IDC_PROP_FONT)))
        if (CQVXFontComboBox* combo = font->GetComboBox())
            combo->SelectFace(QString::fromUtf16(reinterpret_cast<const char16_t*>(text->font.lfFaceName)));
    if (auto* sizes = dynamic_cast<CQVXToolBarComboBoxButton*>(FindButtonByCommand(IDC_PROP_FONTSIZE)))
        sizes->SetText(QString::number(RoundToInt(std::abs(text->font.lfHeight) / 9.0)));
    for (unsigned c : {IDC_PROP_COLOR, IDC_PROP_FONT, IDC_PROP_FONTSIZE, IDC_PROP_VERTICAL, IDC_PROP_HORIZONTAL})
        EnableControl(c, editable);
    const bool justified = text->equalSpacing != 0;
    auto* slider = dynamic_cast<CQVXSliderButton*>(FindButtonByCommand(IDC_PROP_KERNING_SLIDER));
    // Justified text leaves the kerning slider and field at their previous values, and both are
    // disabled below.
    if (!justified) {
        if (slider)
            slider->SetValue(text->kerning, false);
        if (CQVXToolBarEditBoxButton* kerning = EditBox(IDC_PROP_KERNING))
            kerning->SetContents(QString::number(text->kerning));
    }
    EnableControl(IDC_PROP_KERNING_SLIDER, editable && !justified);
    EnableControl(IDC_PROP_KERNING, editable && !justified);
    // Only a weight of exactly 700 counts as bold; 600 leaves the button unchecked.
    SetChecked(IDC_PROP_BOLD, text->font.lfWeight == 700);
    SetChecked(IDC_PROP_ITALIC, text->font.lfItalic == 1);
    SetChecked(IDC_PROP_UNDERLINE, text->font.lfUnderline == 1);
    for (unsigned c : {IDC_PROP_BOLD, IDC_PROP_ITALIC, IDC_PROP_UNDERLINE})
        EnableControl(c, editable);
    const unsigned justify = m_bVerticalText ? IDC_PROP_VJUSTIFY : IDC_PROP_JUSTIFY;
    const unsigned alignments[] = {IDC_PROP_ALIGN_LEFT, IDC_PROP_ALIGN_TOP, IDC_PROP_ALIGN_CENTER,
                                   IDC_PROP_ALIGN_VCENTER, IDC_PROP_ALIGN_BOTTOM, IDC_PROP_ALIGN_RIGHT};
    SetChecked(justify, justified);
    // Cleared first so that at most one alignment stays checked in each set; justified text leaves
    // them all clear.
    for (unsigned c : alignments)
        SetChecked(c, false);
    if (!justified) {
        const int a = text->alignment;
        // One number sets the matching button in both sets: 1 checks the two centre buttons, 2
        // right and bottom, and any other value left and top. The hidden set therefore agrees with
        // the visible one.
        SetChecked(a == 1 ? IDC_PROP_ALIGN_CENTER : a == 2 ? IDC_PROP_ALIGN_RIGHT : IDC_PROP_ALIGN_LEFT, true);
        SetChecked(a == 1 ? IDC_PROP_ALIGN_VCENTER : a == 2 ? IDC_PROP_ALIGN_BOTTOM : IDC_PROP_ALIGN_TOP, true);
    }
    for (unsigned c : alignments)
        EnableControl(c, editable);
    EnableControl(IDC_PROP_JUSTIFY, editable);
    EnableControl(IDC_PROP_VJUSTIFY, editable);
}

void CMenuExtention::ShowShapeKind(const CKD_LayerObjBase& object)
{
    unsigned chosen = 0;
    if (dynamic_cast<const CQVX_LayerObject_Rectangle*>(&object))
        chosen = IDC_PROP_SHAPE_RECT;
    else if (dynamic_cast<const CQVX_LayerObject_Ellipse*>(&object))
        chosen = IDC_PROP_SHAPE_ELLIPSE;
    else if (dynamic_cast<const CQVX_LayerObject_Line*>(&object))
        chosen = IDC_PROP_SHAPE_LINE;
    // An object that is none of the three shapes, such as text, leaves the shape buttons as they
    // were.
    if (chosen == 0)
        return;
    for (unsigned c : {IDC_PROP_SHAPE_RECT, IDC_PROP_SHAPE_ELLIPSE, IDC_PROP_SHAPE_LINE})
        SetChecked(c, c == chosen);
}

// The focus may sit on the combo itself or on a child such as its edit part, so both are tested.
bool CMenuExtention::IsComboFocused() const
{
    for (unsigned command : {IDC_PROP_FONT, IDC_PROP_FONTSIZE, IDC_PROP_LINEWIDTH}) {
        const CQVXToolBarButtonBase* button = FindButtonByCommand(command);
        const QWidget* w = button ? button->GetHwnd() : nullptr;
        if (w && (w->hasFocus() || w->isAncestorOf(QApplication::focusWidget())))
            return true;
    }
    return false;
}

// Handles Tab for the edit boxes registered in OnCreate. The watched widget is matched to its
// button to learn the command from which the focus moves on.
bool CMenuExtention::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            for (int i = 0; i < GetCount(); ++i) {
                CQVXToolBarButtonBase* button = GetButton(i);
                if (button && button->GetHwnd() == watched) {
                    // Shift+Tab can arrive as its own key or as Tab with the modifier, and both go
                    // backwards.
                    const bool backwards = key == Qt::Key_Backtab ||
                                           (static_cast<QKeyEvent*>(event)->modifiers() & Qt::ShiftModifier);
                    // Returning true consumes the key, so Qt's own tab order does not move the
                    // focus a second time. With no next field the event goes on to the base class.
                    if (FocusNextField(button->m_nID, backwards) != 0)
                        return true;
                    break;
                }
            }
        }
    }
    return CQVXToolBar::eventFilter(watched, event);
}

// Paints a grey band behind the image fields, from the image label to the reset button, before the
// base class paints the toolbar over it.
void CMenuExtention::paintEvent(QPaintEvent* event)
{
    const int first = PropertyPositionOf(IDC_PROP_IMAGE_LABEL);
    const int last = PropertyPositionOf(IDC_PROP_IMAGE_RESET);
    if (m_bCreated && IsPositionShown(first)) {
        const QWidget* from = GetButtonWidget(first);
        const QWidget* to = GetButtonWidget(last);
        if (from && to) {
            // The painter must be gone before the base class paints, since only one may be active
            // on a widget at a time; the block ends its life in time.
            QPainter painter(this);
            // A QRect built from two points includes both corners, hence the -1. A last button at
            // x 300 with width 40 ends the band at 339.
            painter.fillRect(QRect(QPoint(from->x(), 0), QPoint(to->x() + to->width() - 1, height() - 1)),
                             QColor(180, 180, 180));
        }
    }
    CQVXToolBar::paintEvent(event);
}

void CMenuExtention::keyPressEvent(QKeyEvent* event)
{
    // A Delete key that reaches the toolbar while a list has the focus edits that list's text: the
    // selection, or else the character after the cursor.
    if (event->key() == Qt::Key_Delete && IsComboFocused()) {
        QWidget* focus = QApplication::focusWidget();
        auto* line = qobject_cast<QLineEdit*>(focus);
        // An editable combo keeps the focus itself for its edit.
        if (auto* combo = qobject_cast<QComboBox*>(focus); combo && !line)
            line = combo->lineEdit();
        if (line) {
            line->del();
            event->accept();
            return;
        }
    }
    CQVXToolBar::keyPressEvent(event);
}

// Shows a selected object completely: geometry first, then style, then shape kind. Without an
// object only the geometry fields are cleared, and the style controls keep their last values for
// the next object.
void CMenuExtention::ShowObjectValues(const TQVXFieldSpace& space, const CKD_LayerObjBase* object,
                                      const CQVXLayerManager* page, bool groupWhole, bool editable)
{
    if (!object) {
        ShowFieldStates(nullptr);
        return;
    }
    const TQVXFieldStates fields = GeometryValues(GeometrySourceOf(*object, page, groupWhole), m_nMode, space);
    ShowFieldStates(&fields);
    ShowStyleValues(*object, space.dpi, editable);
    ShowShapeKind(*object);
}
