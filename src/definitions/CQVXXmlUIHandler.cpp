/*
 * Builds the control descriptions of an option form from SAX events. startElement chooses by the
 * number of open ancestors: directly below the root come the area, the font and the controls, and
 * below an input or select its character entries or options. A control joins the list as soon as
 * it is made, and later events work on the last one, so document order is what ties children and
 * text to their control. The helpers turn attribute words into constants and fall back to a
 * default for unknown words, while an element that does not fit gives E_INVALIDARG.
 */
#include "definitions/CQVXXmlUIHandler.h"

#include "definitions/CQVXXmlUIControlInput.h"
#include "definitions/CQVXXmlUIControlLabel.h"
#include "definitions/CQVXXmlUIControlNumber.h"
#include "definitions/CQVXXmlUIControlSelect.h"
#include "definitions/SaxAttributeReading.h"
#include "foundation/Base64AndDigests.h"
#include "foundation/StringFunctions.h"

namespace {

// Attribute keywords ignore letter case, so "right" equals "RIGHT"; element names are compared
// exactly.
bool IsKeyword(const QString& value, const char16_t* keyword)
{
    return value.compare(QStringView(keyword), Qt::CaseInsensitive) == 0;
}

int ReadHorizontalAlignment(const QString& value)
{
    if (IsKeyword(value, u"RIGHT"))
        return OPTION_ALIGN_RIGHT;
    if (IsKeyword(value, u"CENTER"))
        return OPTION_ALIGN_CENTER;
    return OPTION_ALIGN_LEFT;
}

int ReadVerticalAlignment(const QString& value)
{
    if (IsKeyword(value, u"CENTER"))
        return OPTION_VALIGN_CENTER;
    if (IsKeyword(value, u"BOTTOM"))
        return OPTION_VALIGN_BOTTOM;
    return OPTION_VALIGN_TOP;
}

// Only the word TRUE, in any letter case, sets the flag; "1" or "yes" gives 0.
int ReadFlag(const QString& value)
{
    return IsKeyword(value, u"TRUE") ? 1 : 0;
}

int ReadOmitAction(const QString& value)
{
    if (IsKeyword(value, u"CRITICAL"))
        return OPTION_OMIT_CRITICAL;
    if (IsKeyword(value, u"WARNING"))
        return OPTION_OMIT_WARNING;
    return OPTION_OMIT_NONE;
}

// A colour attribute: the leading hexadecimal digits as 0xRRGGBB, turned
// into a COLORREF; an empty background colour is transparent.
COLORREF ReadOptionColor(const QString& text, bool background)
{
    if (text.isEmpty() && background)
        return OPTION_COLOR_TRANSPARENT;
    // "FF8000" splits into red 0xFF, green 0x80 and blue 0x00. RGB puts red in the lowest byte, so
    // the COLORREF is 0x0080FF. Bits above the low 24 are dropped, which keeps a written colour
    // below the transparent range.
    const auto value = std::uint32_t(HexToInt(text));
    return RGB(BYTE(value >> 16), BYTE(value >> 8), BYTE(value));
}

// Null for any other name, which StartControl turns into E_INVALIDARG. A new kind of control needs
// an entry here and a case in StartControl's switch.
std::unique_ptr<CQVXXmlUIControlBase> MakeControl(const QString& name)
{
    if (name == u"label")
        return std::make_unique<CQVXXmlUIControlLabel>();
    if (name == u"input")
        return std::make_unique<CQVXXmlUIControlInput>();
    if (name == u"select")
        return std::make_unique<CQVXXmlUIControlSelect>();
    if (name == u"number")
        return std::make_unique<CQVXXmlUIControlNumber>();
    return nullptr;
}

void ReadLabel(CQVXXmlUIControlLabel& label, const CSAXAttributes& attributes)
{
    label.horizontalAlignment = ReadHorizontalAlignment(SaxAttribute(attributes, u"text-align"));
    label.verticalAlignment = ReadVerticalAlignment(SaxAttribute(attributes, u"text-v-align"));
}

void ReadInput(CQVXXmlUIControlInput& input, const CSAXAttributes& attributes)
{
    input.id = SaxAttribute(attributes, u"id");
    input.name = SaxAttribute(attributes, u"name");
    input.initialValue = SaxAttribute(attributes, u"val");
    input.tabIndex = SaxIntAttribute(attributes, u"tabindex");
    input.maxLength = SaxIntAttribute(attributes, u"maxlength");
    input.multiLine = ReadFlag(SaxAttribute(attributes, u"multiline"));
    input.fixed = ReadFlag(SaxAttribute(attributes, u"fixed"));
    input.textAlignment = ReadHorizontalAlignment(SaxAttribute(attributes, u"text-align"));
    input.omitAction = ReadOmitAction(SaxAttribute(attributes, u"omitaction"));
    input.prefixes = SaxAttribute(attributes, u"prefix");
}

void ReadSelect(CQVXXmlUIControlSelect& select, const CSAXAttributes& attributes)
{
    select.id = SaxAttribute(attributes, u"id");
    select.name = SaxAttribute(attributes, u"name");
    select.defaultValue = SaxAttribute(attributes, u"val");
    select.tabIndex = SaxIntAttribute(attributes, u"tabindex");
    select.omitAction = ReadOmitAction(SaxAttribute(attributes, u"omitaction"));
    select.fixed = ReadFlag(SaxAttribute(attributes, u"fixed"));
}

void ReadNumber(CQVXXmlUIControlNumber& number, const CSAXAttributes& attributes)
{
    number.id = SaxAttribute(attributes, u"id");
    number.name = SaxAttribute(attributes, u"name");
    number.initialValue = SaxAttribute(attributes, u"val");
    number.tabIndex = SaxIntAttribute(attributes, u"tabindex");
    number.maximum = SaxIntAttribute(attributes, u"maxvalue");
    number.minimum = SaxIntAttribute(attributes, u"minvalue");
    number.textAlignment = ReadHorizontalAlignment(SaxAttribute(attributes, u"text-align"));
    number.verticalAlignment = ReadVerticalAlignment(SaxAttribute(attributes, u"text-v-align"));
}

} // namespace

HRESULT CQVXXmlUIHandler::startDocument()
{
    // The depth decides how an element is read, so names left by a parse that stopped early must
    // not carry over.
    m_openElements.clear();
    return S_OK;
}

HRESULT CQVXXmlUIHandler::startElement(const QString& localName, const CSAXAttributes& attributes)
{
    HRESULT result = S_OK;
    const qsizetype depth = m_openElements.size();
    // The root arrives at depth 0, matches no branch and is accepted under any name.
    if (depth == 1) {
        // An element without attributes changes nothing: the values are taken
        // after each attribute.
        if (localName == u"area") {
            // One attribute is enough for both values to be taken, so an area that gives only a
            // width replaces the height too.
            if (attributes.Count() > 0) {
                areaWidth = SaxIntAttribute(attributes, u"width");
                areaHeight = SaxIntAttribute(attributes, u"height");
            }
        } else if (localName == u"font") {
            if (attributes.Count() > 0) {
                fontName = SaxAttribute(attributes, u"name");
                fontSize = SaxAttribute(attributes, u"size");
            }
        } else {
            result = StartControl(localName, attributes);
        }
    } else if (depth == 2) {
        // Index 0 is the root, so index 1 is the control that is open. Labels and numbers accept
        // no child elements.
        const QString& parent = m_openElements[1];
        if (parent == u"input" && localName == u"allow")
            result = StartCharacterEntry(true, attributes);
        else if (parent == u"input" && localName == u"deny")
            result = StartCharacterEntry(false, attributes);
        else if (parent == u"select" && localName == u"option")
            result = StartOption(attributes);
        else
            result = E_INVALIDARG;
    } else if (depth >= 3) {
        // Options and character entries have no child elements either.
        result = E_INVALIDARG;
    }
    m_openElements.append(localName);
    return result;
}

HRESULT CQVXXmlUIHandler::StartControl(const QString& name, const CSAXAttributes& attributes)
{
    std::unique_ptr<CQVXXmlUIControlBase> made = MakeControl(name);
    if (!made)
        return E_INVALIDARG;
    // The reference stays valid after the move below, since only the pointer changes owner and the
    // object stays where it is.
    CQVXXmlUIControlBase& control = *made;
    controls.push_back(std::move(made));

    QStringList fields;
    if (SplitStringBySeparator(SaxAttribute(attributes, u"bounds"), QStringLiteral(","), fields, true) != 4)
        return E_INVALIDARG;
    const int x = Wtoi(fields[0]);
    const int y = Wtoi(fields[1]);
    // The fields are x, y, width and height: "10,20,100,30" gives left 10, top 20, right 110 and
    // bottom 50.
    control.bounds = RECT{x, y, x + Wtoi(fields[2]), y + Wtoi(fields[3])};
    control.fontName = SaxAttribute(attributes, u"font-name");
    control.fontSize = SaxAttribute(attributes, u"font-size");
    control.textColor = ReadOptionColor(SaxAttribute(attributes, u"color"), false);
    control.backgroundColor = ReadOptionColor(SaxAttribute(attributes, u"bgcolor"), true);

    // The casts rely on each description class returning its own constant from GetControlType.
    switch (control.GetControlType()) {
    case OPTION_CONTROL_LABEL:
        ReadLabel(static_cast<CQVXXmlUIControlLabel&>(control), attributes);
        break;
    case OPTION_CONTROL_INPUT:
        ReadInput(static_cast<CQVXXmlUIControlInput&>(control), attributes);
        break;
    case OPTION_CONTROL_SELECT:
        ReadSelect(static_cast<CQVXXmlUIControlSelect&>(control), attributes);
        break;
    case OPTION_CONTROL_NUMBER:
        ReadNumber(static_cast<CQVXXmlUIControlNumber&>(control), attributes);
        break;
    }
    return S_OK;
}

// Adds an entry to the last control, which must be an input. Once one list has an entry, even an
// empty string, the opposite kind is refused, while more entries of the same kind add up.
HRESULT CQVXXmlUIHandler::StartCharacterEntry(bool allow, const CSAXAttributes& attributes)
{
    auto* input = controls.empty() ? nullptr : dynamic_cast<CQVXXmlUIControlInput*>(controls.back().get());
    if (!input)
        return E_INVALIDARG;
    // One input filters either by what it allows or by what it denies.
    if (!(allow ? input->deniedChars : input->allowedChars).isEmpty())
        return E_INVALIDARG;
    const QString type = SaxAttribute(attributes, u"type");
    QString entry = SaxAttribute(attributes, u"val");
    // A BINARY value is hexadecimal text and is decoded before it is stored; a TEXT value is
    // stored as written. A missing or unknown type is refused and not taken as text.
    if (IsKeyword(type, u"BINARY")) {
        QString decoded;
        DecodeHexText(entry, decoded);
        entry = decoded;
    } else if (!IsKeyword(type, u"TEXT")) {
        return E_INVALIDARG;
    }
    (allow ? input->allowedChars : input->deniedChars).append(entry);
    return S_OK;
}

HRESULT CQVXXmlUIHandler::StartOption(const CSAXAttributes& attributes)
{
    auto* select = controls.empty() ? nullptr : dynamic_cast<CQVXXmlUIControlSelect*>(controls.back().get());
    if (!select)
        return E_INVALIDARG;
    // The text starts empty because it comes as character data after the opening tag; an option
    // without content keeps it empty.
    select->options.push_back({SaxAttribute(attributes, u"val"), SaxAttribute(attributes, u"refresh"), QString()});
    return S_OK;
}

HRESULT CQVXXmlUIHandler::endElement(const QString&)
{
    if (!m_openElements.isEmpty())
        m_openElements.removeLast();
    return S_OK;
}

HRESULT CQVXXmlUIHandler::characters(const QString& text)
{
    // Text ahead of the first control has no description to go to, and back() needs a list with
    // entries.
    if (controls.empty())
        return S_OK;
    // Two open names mean text directly inside a label, three mean text inside an option of a
    // select. The size is tested before the names so that the indexes exist. Other text, such as
    // the white space between controls, is dropped.
    if (m_openElements.size() == 2 && m_openElements[1] == u"label") {
        if (auto* label = dynamic_cast<CQVXXmlUIControlLabel*>(controls.back().get()))
            label->text = text;
    } else if (m_openElements.size() == 3 && m_openElements[1] == u"select" && m_openElements[2] == u"option") {
        auto* select = dynamic_cast<CQVXXmlUIControlSelect*>(controls.back().get());
        if (select && !select->options.empty())
            select->options.back().text = text;
    }
    return S_OK;
}
