/*
 * Turns option-form descriptions into live widgets and reads their values back. CreateControl
 * packs the host and font data into a TControlContext and passes it to the Create function for the
 * control's type; these share the helpers that place a control, choose its font and find its
 * starting text. ReadOptionControlValue later needs the same description along with the widget,
 * because a select's values stay in the description while its drop-down list holds the shown
 * texts.
 */
#include "definitions/widgets/OptionFormControls.h"

#include "definitions/CQVXXmlUIControlInput.h"
#include "definitions/CQVXXmlUIControlLabel.h"
#include "definitions/CQVXXmlUIControlNumber.h"
#include "definitions/CQVXXmlUIControlSelect.h"
#include "definitions/DefinitionServices.h"
#include "definitions/widgets/CQVXXmlComboBox.h"
#include "definitions/widgets/CQVXXmlNumberEdit.h"
#include "definitions/widgets/CQVXXmlSpinEdit.h"
#include "definitions/widgets/CQVXXmlStatic.h"
#include "definitions/widgets/IQVXOptionFormHost.h"
#include "platform/Geometry.h"
#include "platform/Numbers.h"

#include <QFont>
#include <QFontMetrics>

#include <algorithm>

namespace {

// Holds references to CreateControl's arguments, so it must not be kept beyond that call.
struct TControlContext {
    const IQVXOptionFormHost& host;
    const QFont& hostFont;
    const QString& hostFaceName;
    int hostPointSize;
    POINT offset;
};

QRect ShiftedBounds(const CQVXXmlUIControlBase& description, POINT offset)
{
    // Works on a copy, so the description's bounds stay unshifted and can be used again with
    // another offset.
    RECT bounds = description.bounds;
    OffsetRect(bounds, offset.x, offset.y);
    return ToQRect(bounds);
}

// An empty face or a size of 0 or less leaves that part of the base font as it is.
QFont FaceAtSize(const QFont& base, const QString& face, int points)
{
    QFont font = base;
    if (!face.isEmpty())
        font.setFamilies({face});
    if (points > 0)
        font.setPointSize(points);
    return font;
}

// The description's own font when it names an installed face or a size,
// otherwise the host's.
QFont ChooseControlFont(const CQVXXmlUIControlBase& description, const TControlContext& context)
{
    // A face that is found gets the given size, or the host's size when none is given. A face that
    // is not found is dropped: with size 12 the result is the host's face at 12 points, and
    // without a size it is the host's font unchanged.
    const QString name = ResolveDefinitionText(description.fontName);
    const int size = Wtoi(ResolveDefinitionText(description.fontSize));
    if (name.isEmpty() && size == 0)
        return context.hostFont;
    if (!name.isEmpty() && FindDefinitionFont(name, nullptr))
        return FaceAtSize(context.hostFont, name, size != 0 ? size : context.hostPointSize);
    if (size != 0)
        return FaceAtSize(context.hostFont, context.hostFaceName, size);
    return context.hostFont;
}

// The text a field starts with; false when the description gives none.
bool InitialFieldText(const QString& value, const IQVXOptionFormHost& host, QString* text)
{
    if (value.isEmpty())
        return false;
    // For "%width" the host is asked for "width". If it carries nothing under that id, the whole
    // text, percent sign included, goes to ResolveDefinitionText.
    if (value.front() == QLatin1Char('%') && host.FindCarriedValue(value.mid(1), text))
        return true;
    *text = ResolveDefinitionText(value);
    return true;
}

QWidget* CreateLabel(const CQVXXmlUIControlLabel& label, const TControlContext& context)
{
    auto* control = new CQVXXmlStatic(context.host.GetFormWindow());
    control->SetWindowText(ResolveDefinitionText(label.text));
    control->setGeometry(ShiftedBounds(label, context.offset));
    control->horizontalAlignment = label.horizontalAlignment;
    control->verticalAlignment = label.verticalAlignment;
    control->textColor = label.textColor;
    control->backgroundColor = label.backgroundColor;
    control->setFont(ChooseControlFont(label, context));
    return control;
}

QWidget* CreateInput(const CQVXXmlUIControlInput& input, const TControlContext& context)
{
    auto* control = new CQVXXmlEdit(context.host.GetFormWindow(), input.multiLine != 0);
    control->setGeometry(ShiftedBounds(input, context.offset));
    control->SetTextAlignment(input.textAlignment);
    // The lists are passed by address, which is one reason the description has to outlive the
    // control.
    control->SetCharacterLists(&input.allowedChars, &input.deniedChars);
    control->setFont(ChooseControlFont(input, context));
    QString text;
    if (InitialFieldText(input.initialValue, context.host, &text))
        control->SetWindowText(text);
    // A maxLength of 0 means that no limit is set here.
    if (input.maxLength != 0)
        control->SetLimitText(input.maxLength);
    // A fixed field does not receive the description's colours.
    if (input.fixed)
        control->SetFixed();
    else
        control->SetColors(input.textColor, input.backgroundColor);
    return control;
}

// Picks the entry to select at the start. A carried value is compared with the shown texts, not
// with the option values, ignoring case, and the first equal entry wins. If the default is not a
// "%id", nothing is carried or no text is equal, the caller's defaultIndex stands.
int ChosenIndex(const CQVXXmlUIControlSelect& select, const CQVXXmlComboBox& control, int defaultIndex,
                const IQVXOptionFormHost& host)
{
    QString carried;
    if (!select.defaultValue.startsWith(QLatin1Char('%'))
        || !host.FindCarriedValue(select.defaultValue.mid(1), &carried))
        return defaultIndex;
    const QString shown = ResolveDefinitionText(carried);
    for (int i = 0; i < control.count(); ++i) {
        if (control.itemText(i).compare(shown, Qt::CaseInsensitive) == 0)
            return i;
    }
    return defaultIndex;
}

QWidget* CreateSelect(const CQVXXmlUIControlSelect& select, const TControlContext& context)
{
    QWidget* window = context.host.GetFormWindow();
    auto* control = new CQVXXmlComboBox(window, window);
    // The font comes before the size hint and the font metrics below, as both depend on it.
    control->setFont(ChooseControlFont(select, context));

    // The last option whose value matches the default wins; without a match
    // the first option is the default.
    const QString defaultValue = ResolveDefinitionText(select.defaultValue);
    // With the option values a, b, B and the default b, the index moves to 1 and then to 2,
    // because the comparison ignores case and the loop does not stop at a match.
    int defaultIndex = 0;
    for (std::size_t i = 0; i < select.options.size(); ++i) {
        // Each option adds exactly one entry in order, so an entry's index is also its index in
        // select.options. ReadOptionControlValue relies on this.
        control->addItem(ResolveDefinitionText(select.options[i].text));
        if (ResolveDefinitionText(select.options[i].value).compare(defaultValue, Qt::CaseInsensitive) == 0)
            defaultIndex = int(i);
    }
    // An index of -1 means no selection, the one possible state for an empty list.
    control->setCurrentIndex(select.options.empty() ? -1 : ChosenIndex(select, *control, defaultIndex, context.host));

    // The bounds' height is that of the opened list; the closed list keeps
    // the height the style gives it.
    const QRect bounds = ShiftedBounds(select, context.offset);
    const int closedHeight = control->sizeHint().height();
    control->setGeometry(bounds.x(), bounds.y(), bounds.width(), closedHeight);
    const int lineHeight = std::max(1, QFontMetrics(control->font()).height());
    // The rows that fit below the closed field: bounds 120 high, a closed height of 24 and lines
    // of 16 give 96 / 16 = 6. Bounds lower than the closed field would give 0 or less, so at least
    // one row is kept, and the lower limit on lineHeight rules out a division by zero.
    control->setMaxVisibleItems(std::max(1, (bounds.height() - closedHeight) / lineHeight));

    if (select.fixed)
        control->SetFixed();
    else
        control->SetColors(select.textColor, select.backgroundColor);
    return control;
}

QWidget* CreateNumber(const CQVXXmlUIControlNumber& number, const TControlContext& context)
{
    auto* control = new CQVXXmlSpinEdit(context.host.GetFormWindow());
    CQVXXmlNumberEdit* field = control->GetNumberEdit();
    field->SetRange(number.minimum, number.maximum);
    field->SetTextAlignment(number.textAlignment);
    field->SetColors(number.textColor, number.backgroundColor);
    // Set on the spin-edit as a whole, since Qt passes a parent's font down to its child widgets.
    control->setFont(ChooseControlFont(number, context));
    control->setGeometry(ShiftedBounds(number, context.offset));
    QString text;
    if (InitialFieldText(number.initialValue, context.host, &text))
        field->SetWindowText(text);
    return control;
}

} // namespace

QWidget* CreateControl(const CQVXXmlUIControlBase& description, const IQVXOptionFormHost& host,
                       const QFont& hostFont, const QString& hostFaceName, int hostPointSize, POINT offset)
{
    const TControlContext context{host, hostFont, hostFaceName, hostPointSize, offset};
    QWidget* control = nullptr;
    // The casts below are unchecked, so GetControlType must agree with the description's real
    // class.
    switch (description.GetControlType()) {
    case OPTION_CONTROL_LABEL:
        control = CreateLabel(static_cast<const CQVXXmlUIControlLabel&>(description), context);
        break;
    case OPTION_CONTROL_INPUT:
        control = CreateInput(static_cast<const CQVXXmlUIControlInput&>(description), context);
        break;
    case OPTION_CONTROL_SELECT:
        control = CreateSelect(static_cast<const CQVXXmlUIControlSelect&>(description), context);
        break;
    case OPTION_CONTROL_NUMBER:
        control = CreateNumber(static_cast<const CQVXXmlUIControlNumber&>(description), context);
        break;
    default:
        return nullptr;
    }
    // A child added to a window that is already visible stays hidden until it is shown explicitly.
    control->show();
    return control;
}

bool ReadOptionControlValue(const CQVXXmlUIControlBase& description, QWidget* control, QString* value,
                            QString* displayText)
{
    // Both outputs are emptied first, so no path leaves a caller's old text in them.
    value->clear();
    displayText->clear();
    switch (description.GetControlType()) {
    case OPTION_CONTROL_INPUT:
        // A null control or one of another class still gives true, with an empty value.
        if (auto* edit = dynamic_cast<CQVXXmlEdit*>(control))
            *value = edit->GetWindowText();
        return true;
    case OPTION_CONTROL_NUMBER:
        if (auto* spin = dynamic_cast<CQVXXmlSpinEdit*>(control))
            *value = spin->GetNumberEdit()->ReadValue();
        return true;
    case OPTION_CONTROL_SELECT: {
        const auto& select = static_cast<const CQVXXmlUIControlSelect&>(description);
        auto* combo = dynamic_cast<CQVXXmlComboBox*>(control);
        const int index = combo ? combo->currentIndex() : -1;
        // Guards both ends: -1 stands for no selection or no combo box, and the upper check keeps
        // the index within the description's options.
        if (index >= 0 && std::size_t(index) < select.options.size()) {
            *value = ResolveDefinitionText(select.options[std::size_t(index)].value);
            *displayText = combo->itemText(index);
        }
        return true;
    }
    default:
        return false;
    }
}
