/*
 * Checks how TQVXXmlUIForm loads an option form and builds a typed control for each label, input,
 * select and number element. The fixture writes a checksummed form into the definition folder and
 * loads it into one form object that lives for the whole test. A successful load appends its
 * controls to those already held, so tests that load repeatedly call DeleteControls in between. A
 * failed load reports an error text and leaves the form as it was.
 */
#include "definitions/CQVXXmlUIControlInput.h"
#include "definitions/CQVXXmlUIControlLabel.h"
#include "definitions/CQVXXmlUIControlNumber.h"
#include "definitions/CQVXXmlUIControlSelect.h"
#include "definitions/TQVXXmlUIForm.h"

#include "support/DefinitionFixtures.h"
#include "support/FakeFoundationServices.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

class OptionFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Messages 5007 and 5008 take the file name and then a reason. The reason can be the text
        // of 40009 or 42400, which gives for example "cannot read ui.xml: parse failed".
        m_messages.m_messages = {
            {5007, QStringLiteral("cannot open %s: %s")},
            {5008, QStringLiteral("cannot read %s: %s")},
            {40009, QStringLiteral("parse failed")},
            {42400, QStringLiteral("missing")},
        };
    }

    // Writes a checksummed option form into the definition folder.
    static void WriteForm(const QString& name, const QByteArray& body)
    {
        WriteFixtureFile(QStringLiteral("defs/") + name,
                         MakeChecksummedXml("<form checksum=\"\">" + body + "</form>\n"));
    }

    // The file is overwritten on each call, but the form is not emptied, so its controls add up
    // over several calls.
    bool LoadForm(const QByteArray& body)
    {
        WriteForm(QStringLiteral("ui.xml"), body);
        return m_form.Load(FixturePath(QStringLiteral("defs/")), QStringLiteral("ui.xml"));
    }

    // A wrong index or control type throws here, since both at() and the reference form of
    // dynamic_cast do so. The test then fails instead of reading fields through a wrong type.
    template <typename T>
    const T& Control(std::size_t index) const
    {
        return dynamic_cast<const T&>(*m_form.controls.at(index));
    }

    CFakeFoundationServices m_messages;
    TQVXXmlUIForm m_form;
};

TEST_F(OptionFormTest, ReadsTheFormAndItsControlsInDocumentOrder)
{
    // The form mixes letter case on purpose. Values such as BOTTOM, TRUE and binary are recognised
    // in any case, but names are not: the extra Bounds attribute on the first input must not
    // override its bounds. Loose text under the root is ignored.
    ASSERT_TRUE(LoadForm(R"(
 text under the root
 <area width="400" height="300"/>
 <font name="#uifont" size="%fontsize"/>
 <area/>
 <label bounds="1,2,3,4" text-align="center" text-v-align="BOTTOM" font-name="#f" font-size="12"
        color="ff8000">%name&amp;Co</label>
 <input bounds="5,6,7,8" id="zip" name="#zipname" val="%zip" tabindex="3" maxlength="7" multiline="true"
        fixed="TRUE" text-align="Right" omitaction="critical" prefix="1,2" Bounds="9,9,9,9">
  <allow type="binary" val="0D0A"/>
  <allow type="TEXT" val="#digits"/>
 </input>
 <select bounds="0,0,10,10" id="kind" name="Kind" val="b" tabindex="2" omitaction="WARNING" fixed="yes">
  <option val="A">Apple</option>
  <option val="B" refresh="forms/b.xml"/>
 </select>
 <number bounds="0,0,1,1" id="count" val="5" tabindex="x" maxvalue="10" minvalue="1" text-align="CENTER"
         text-v-align="center"/>
 <input bounds="0,0,1,1"><deny type="Text" val="%"/></input>
)"));
    EXPECT_EQ(m_form.width, 400); // an area without attributes changes nothing
    EXPECT_EQ(m_form.height, 300);
    EXPECT_EQ(m_form.fontName, QStringLiteral("#uifont"));
    EXPECT_EQ(m_form.fontSize, QStringLiteral("%fontsize"));
    ASSERT_EQ(m_form.controls.size(), 5u);

    const auto& label = Control<CQVXXmlUIControlLabel>(0);
    EXPECT_EQ(label.GetControlType(), 1);
    // Bounds are given as left, top, width and height, and stored as edges: 1+3 gives the right
    // edge 4 and 2+4 the bottom edge 6.
    EXPECT_EQ(label.bounds, (RECT{1, 2, 4, 6}));
    // The two directions number their values differently. Horizontally, right is 2 and center is
    // 3; vertically, center is 2 and bottom is 3.
    EXPECT_EQ(label.horizontalAlignment, 3);
    EXPECT_EQ(label.verticalAlignment, 3);
    EXPECT_EQ(label.fontName, QStringLiteral("#f"));
    EXPECT_EQ(label.fontSize, QStringLiteral("12"));
    // The XML writes red first, whereas a COLORREF holds red in its lowest byte, so ff8000 has to
    // become 0x000080FF.
    EXPECT_EQ(label.textColor, RGB(255, 128, 0));
    EXPECT_EQ(label.text, QStringLiteral("%name&Co")); // one text, kept whole around the reference
    EXPECT_EQ(label.GetTabIndex(), 0);
    EXPECT_TRUE(label.GetId().isEmpty());
    // A control without omitaction has 1; critical gives 2 and warning gives 3.
    EXPECT_EQ(label.GetOmitAction(), 1);

    const auto& input = Control<CQVXXmlUIControlInput>(1);
    EXPECT_EQ(input.GetControlType(), 2);
    EXPECT_EQ(input.bounds, (RECT{5, 6, 12, 14}));
    EXPECT_EQ(input.GetId(), QStringLiteral("zip"));
    EXPECT_EQ(input.name, QStringLiteral("#zipname"));
    EXPECT_EQ(input.initialValue, QStringLiteral("%zip"));
    EXPECT_EQ(input.GetTabIndex(), 3);
    EXPECT_EQ(input.maxLength, 7);
    EXPECT_EQ(input.multiLine, 1);
    EXPECT_EQ(input.fixed, 1);
    EXPECT_EQ(input.textAlignment, 2);
    EXPECT_EQ(input.GetOmitAction(), 2);
    EXPECT_EQ(input.prefixes, QStringLiteral("1,2"));
    // Binary values are pairs of hexadecimal digits, so 0D0A becomes CR LF. Text values are kept
    // as written, references included.
    EXPECT_EQ(input.allowedChars, QStringList({QStringLiteral("\r\n"), QStringLiteral("#digits")}));
    EXPECT_TRUE(input.deniedChars.isEmpty());

    const auto& select = Control<CQVXXmlUIControlSelect>(2);
    EXPECT_EQ(select.GetControlType(), 3);
    EXPECT_EQ(select.GetId(), QStringLiteral("kind"));
    // The default keeps its own case, although the option it resembles has the value B.
    EXPECT_EQ(select.defaultValue, QStringLiteral("b"));
    EXPECT_EQ(select.GetTabIndex(), 2);
    EXPECT_EQ(select.GetOmitAction(), 3);
    // Only a form of "true" switches the flag on, so "yes" leaves it 0.
    EXPECT_EQ(select.fixed, 0);
    ASSERT_EQ(select.options.size(), 2u);
    EXPECT_EQ(select.options[0].value, QStringLiteral("A"));
    EXPECT_EQ(select.options[0].text, QStringLiteral("Apple"));
    EXPECT_EQ(select.options[1].refresh, QStringLiteral("forms/b.xml"));
    EXPECT_TRUE(select.options[1].text.isEmpty());

    const auto& number = Control<CQVXXmlUIControlNumber>(3);
    EXPECT_EQ(number.GetControlType(), 4);
    EXPECT_EQ(number.GetId(), QStringLiteral("count"));
    EXPECT_EQ(number.initialValue, QStringLiteral("5"));
    // A tabindex without digits reads as 0, the same as a missing one.
    EXPECT_EQ(number.GetTabIndex(), 0);
    EXPECT_EQ(number.maximum, 10);
    EXPECT_EQ(number.minimum, 1);
    EXPECT_EQ(number.textAlignment, 3);
    EXPECT_EQ(number.verticalAlignment, 2);

    const auto& plain = Control<CQVXXmlUIControlInput>(4);
    EXPECT_EQ(plain.GetTabIndex(), 0);
    EXPECT_TRUE(plain.GetId().isEmpty());
    EXPECT_EQ(plain.deniedChars, QStringList({QStringLiteral("%")}));
}

TEST_F(OptionFormTest, BoundsNeedExactlyFourFields)
{
    struct Case {
        const char* bounds;
        bool loads;
        RECT rect;
    };
    // An empty field counts as 0, so "10,,100,30" has its top at 0 and its bottom at 30. One
    // trailing comma adds no field. Each field is read up to its first unsuitable character: "
    // 7x,-2,5,5" starts at 7 and -2 and ends at 7+5=12 and -2+5=3.
    const Case cases[] = {
        {"10,20,100,30", true, {10, 20, 110, 50}},
        {"10,,100,30", true, {10, 0, 110, 30}},
        {"10,20,100,30,", true, {10, 20, 110, 50}},
        {" 7x,-2,5,5", true, {7, -2, 12, 3}},
        {"10,20,100", false, {}},
        {"10,20,100,30,5", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bounds);
        // Without this, controls[0] would still be the label of an earlier case, because loads
        // append.
        m_form.DeleteControls();
        const bool loaded = LoadForm(QByteArray("<label bounds=\"") + c.bounds + "\"/>");
        EXPECT_EQ(loaded, c.loads) << m_form.errorText.toStdString();
        if (loaded && !m_form.controls.empty()) {
            EXPECT_EQ(m_form.controls[0]->bounds, c.rect);
        }
    }
}

TEST_F(OptionFormTest, ColoursAreHexadecimalRedGreenBlue)
{
    struct Case {
        const char* attributes;
        COLORREF text;
        COLORREF background;
    };
    // Digits are read until the first one that is not hexadecimal. "FFFF00zz" therefore still
    // gives yellow, while a leading # ends the number at once and gives 0. A missing or empty
    // bgcolor gives 0xFF000000, a value that six digits cannot produce, so it stays distinct from
    // a black background.
    const Case cases[] = {
        {R"(color="ff8000")", RGB(255, 128, 0), 0xFF000000},
        {R"(color="#ff8000" bgcolor="000000")", 0, 0},
        {R"(color="" bgcolor="")", 0, 0xFF000000},
        {R"(bgcolor="FFFF00zz")", 0, RGB(255, 255, 0)},
        {R"(bgcolor="#FFFF00")", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        m_form.DeleteControls();
        ASSERT_TRUE(LoadForm(QByteArray("<label bounds=\"0,0,1,1\" ") + c.attributes + "/>"));
        EXPECT_EQ(m_form.controls[0]->textColor, c.text);
        EXPECT_EQ(m_form.controls[0]->backgroundColor, c.background);
    }
}

TEST_F(OptionFormTest, StructuralErrorsStopTheLoad)
{
    // Element and attribute names are case-sensitive, each element accepts only its own children,
    // and allow and deny exclude each other in either order, even with different types. The type
    // of an allow or deny must be present and be TEXT or BINARY.
    const char* const cases[] = {
        R"(<Label bounds="0,0,1,1"/>)",
        R"(<label Bounds="0,0,1,1"/>)",
        R"(<button bounds="0,0,1,1"/>)",
        R"(<input bounds="0,0,1,1"><option/></input>)",
        R"(<label bounds="0,0,1,1"><b/></label>)",
        R"(<area><x/></area>)",
        R"(<select bounds="0,0,1,1"><option><x/></option></select>)",
        R"(<select bounds="0,0,1,1"><allow type="TEXT"/></select>)",
        R"(<input bounds="0,0,1,1"><allow type="TEXT" val="1"/><deny type="TEXT" val="2"/></input>)",
        R"(<input bounds="0,0,1,1"><deny type="BINARY" val="41"/><allow type="TEXT" val="1"/></input>)",
        R"(<input bounds="0,0,1,1"><allow val="1"/></input>)",
        R"(<input bounds="0,0,1,1"><deny type="CHARS" val="1"/></input>)",
    };
    for (const char* body : cases) {
        SCOPED_TRACE(body);
        // The valid label comes before the fault, so the empty list below shows that controls
        // built up to that point are not handed to the form.
        EXPECT_FALSE(LoadForm(QByteArray("<label bounds=\"0,0,1,1\">before</label>") + body));
        EXPECT_EQ(m_form.errorText, QStringLiteral("cannot read ui.xml: parse failed"));
        EXPECT_TRUE(m_form.controls.empty());
    }
}

TEST_F(OptionFormTest, AFailedLoadKeepsTheFormItHeld)
{
    ASSERT_TRUE(LoadForm(R"(<area width="10" height="20"/><font name="kept"/><label bounds="0,0,1,1">kept</label>)"));
    WriteForm(QStringLiteral("malformed.xml"), "<area width=\"99\"/><label bounds=\"0,0,1,1\">");
    // The area, font and label are all valid and come before the unknown element. If the load
    // wrote straight into the form, width 99 or the font "lost" would show in the checks below.
    WriteForm(QStringLiteral("refused.xml"),
              "<area width=\"99\"/><font name=\"lost\"/><label bounds=\"0,0,1,1\"/><x/>");

    struct Case {
        const char* fileName;
        const char* error;
    };
    // The malformed file has to stay last, because the check after the loop looks at the error
    // text of the final case. Only the start of its message is listed here, as the rest comes from
    // the XML parser.
    const Case cases[] = {
        {"absent.xml", "cannot open absent.xml: missing"},
        {"../outside.xml", "cannot open ../outside.xml: missing"},
        {"refused.xml", "cannot read refused.xml: parse failed"},
        {"malformed.xml", "cannot read malformed.xml: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        EXPECT_FALSE(m_form.Load(FixturePath(QStringLiteral("defs/")), QString::fromUtf8(c.fileName)));
        EXPECT_TRUE(m_form.errorText.startsWith(QString::fromUtf8(c.error))) << m_form.errorText.toStdString();
        EXPECT_EQ(m_form.width, 10);
        EXPECT_EQ(m_form.height, 20);
        EXPECT_EQ(m_form.fontName, QStringLiteral("kept"));
        ASSERT_EQ(m_form.controls.size(), 1u);
        EXPECT_EQ(Control<CQVXXmlUIControlLabel>(0).text, QStringLiteral("kept"));
    }
    EXPECT_TRUE(m_form.errorText.contains(QStringLiteral(" Line:"))) << m_form.errorText.toStdString();

    // A load without DeleteControls adds to the form; with it, replaces.
    ASSERT_TRUE(LoadForm(R"(<label bounds="0,0,1,1">second</label>)"));
    // The label "kept" from the first load is still there beside the new one.
    EXPECT_EQ(m_form.controls.size(), 2u);
    m_form.DeleteControls();
    ASSERT_TRUE(LoadForm(R"(<label bounds="0,0,1,1">third</label>)"));
    ASSERT_EQ(m_form.controls.size(), 1u);
    EXPECT_EQ(Control<CQVXXmlUIControlLabel>(0).text, QStringLiteral("third"));
    EXPECT_EQ(m_form.width, 0); // a form without area
    EXPECT_TRUE(m_form.fontName.isEmpty());
}

} // namespace
