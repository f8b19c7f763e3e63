/*
 * Parses small XML files written on the spot and checks which callbacks ParseXmlSax makes, in what
 * order, and what it returns. One handler turns each content callback into a line of text, so a
 * whole parse can be compared as a list of strings; another collects error reports with their line
 * numbers. The same content handler can also break off the parse at a chosen event, by return code
 * or by exception. S_OK stands for a complete parse and S_FALSE for a document that could not be
 * read, while a handler's own code comes back unchanged.
 */
#include "platform/XmlSax.h"

#include "support/TestFiles.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Records every event as one line; returns `stopWith` from the event whose
// line starts with `stopAt`.
class CRecordingHandler : public ISAXContentHandler {
public:
    QStringList events;
    // Matched as a prefix, so "<b" stops at the element b whatever attributes follow. While it is
    // empty, no event stops the parse.
    QString stopAt;
    HRESULT stopWith = S_OK;
    // Has an effect only at the event that stopAt selects; stopWith is then not returned.
    bool throwInstead = false;

    HRESULT startDocument() override { return Record("startDocument"); }
    HRESULT endDocument() override { return Record("endDocument"); }
    HRESULT startElement(const QString& name, const CSAXAttributes& attributes) override
    {
        QStringList pairs;
        for (int i = 0; i < attributes.Count(); ++i)
            pairs << attributes.LocalName(i) + '=' + attributes.Value(i);
        return Record("<" + name + (pairs.isEmpty() ? "" : " " + pairs.join(' ')) + ">");
    }
    HRESULT endElement(const QString& name) override { return Record("</" + name + ">"); }
    HRESULT characters(const QString& text) override { return Record("text:" + text); }

private:
    // The event is stored before the stop check, so the event that ends the parse is itself
    // counted in events.
    HRESULT Record(const QString& event)
    {
        events << event;
        if (!stopAt.isEmpty() && event.startsWith(stopAt)) {
            if (throwInstead)
                throw std::runtime_error("handler failed");
            return stopWith;
        }
        return S_OK;
    }
};

class CRecordingErrors : public ISAXErrorHandler {
public:
    QStringList reports;
    void error(int line, const QString& message) override { reports << QString("error %1: %2").arg(line).arg(message); }
    void fatalError(int line, const QString& message) override
    {
        reports << QString("fatal %1: %2").arg(line).arg(message);
    }
    void ignorableWarning(int line, const QString& message) override
    {
        reports << QString("warning %1: %2").arg(line).arg(message);
    }
};

// References are resolved once and the result is not scanned again: "&amp;#38;" becomes the
// literal text "&#38;", while "&#38;" becomes "&".
const QByteArray kSpec = R"(<?xml version="1.0" encoding="UTF-8"?>
<p:spec xmlns:p="urn:x" z="1" a="x &amp; y &amp;#38;" m="&#x41;&lt;&#38;">
<doc file="w1">one<![CDATA[ <two> ]]>&amp;<!-- c -->three<?pi x?>four</doc><empty/>
</p:spec>
)";

} // namespace

TEST(XmlSax, EventsInDocumentOrderWithMergedText)
{
    CRecordingHandler handler;
    EXPECT_EQ(ParseXmlSax(WriteFixtureFile("spec.xml", kSpec), &handler, nullptr), S_OK);
    // The prefix p and the xmlns declaration do not show up, and attributes keep their written
    // order. CDATA, the comment and the processing instruction do not split the text of doc:
    // "one", " <two> ", "&", "three" and "four" arrive as one string. Line breaks between elements
    // count as text, but the one after the root does not.
    const QStringList expected = {
        "startDocument",
        "<spec z=1 a=x & y &#38; m=A<&>",
        "text:\n",
        "<doc file=w1>",
        "text:one <two> &threefour",
        "</doc>",
        "<empty>",
        "</empty>",
        "text:\n",
        "</spec>",
        "endDocument",
    };
    EXPECT_EQ(handler.events.join('|').toStdString(), expected.join('|').toStdString());
}

TEST(XmlSax, LongTextArrivesInOneCall)
{
    QByteArray text;
    // Each round adds 13 bytes that decode to 9 characters, so 260000 bytes of source must arrive
    // as one text of 180000 characters.
    for (int i = 0; i < 20000; ++i)
        text += "abcdefgh&amp;";
    CRecordingHandler handler;
    ASSERT_EQ(ParseXmlSax(WriteFixtureFile("long.xml", "<a>" + text + "</a>"), &handler, nullptr), S_OK);
    ASSERT_EQ(handler.events.size(), 5);
    EXPECT_EQ(handler.events[2].size(), QString("text:").size() + 20000 * 9);
}

TEST(XmlSax, HandlerStopsTheParseWithItsCode)
{
    // An undisturbed parse of the document below gives nine events: startDocument, <a>, <b>,
    // text:x, </b>, <c>, </c>, </a>, endDocument. eventsSeen is the position of the stopping event
    // in that list. Success codes such as 7 stop the parse just as failures do.
    struct Case {
        const char* stopAt;
        HRESULT code;
        bool throwInstead;
        int eventsSeen;
    };
    const Case cases[] = {
        {"startDocument", E_INVALIDARG, false, 1},
        {"<b", E_INVALIDARG, false, 3},
        {"text:x", 7, false, 4},
        {"</b", E_FAIL, false, 5},
        {"endDocument", S_FALSE, false, 9},
        {"<b", E_FAIL, true, 3},
    };
    const QString path = WriteFixtureFile("stop.xml", "<a><b>x</b><c/></a>");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stopAt);
        CRecordingHandler handler;
        handler.stopAt = c.stopAt;
        handler.stopWith = c.code;
        handler.throwInstead = c.throwInstead;
        CRecordingErrors errors;
        // An exception from the handler does not leave ParseXmlSax; it is turned into E_FAIL.
        EXPECT_EQ(ParseXmlSax(path, &handler, &errors), c.throwInstead ? E_FAIL : c.code);
        EXPECT_EQ(handler.events.size(), c.eventsSeen) << handler.events.join('|').toStdString();
        // A stop asked for by the handler is not a fault of the document, so nothing is reported.
        EXPECT_TRUE(errors.reports.isEmpty()) << errors.reports.join('|').toStdString();
    }
}

TEST(XmlSax, ProblemsReachTheErrorHandlerWithTheirLine)
{
    CRecordingHandler handler;
    CRecordingErrors errors;
    // The closing tag of a on the third line meets the still open b, hence "fatal 3".
    const QString path = WriteFixtureFile("broken.xml", "<a>\n<b>\n</a>\n");
    EXPECT_EQ(ParseXmlSax(path, &handler, &errors), S_FALSE);
    ASSERT_FALSE(errors.reports.isEmpty());
    EXPECT_TRUE(errors.reports[0].startsWith("fatal 3: ")) << errors.reports[0].toStdString();
    EXPECT_FALSE(handler.events.contains("endDocument"));

    errors.reports.clear();
    EXPECT_EQ(ParseXmlSax(FixturePath("missing.xml"), &handler, &errors), S_FALSE);
    ASSERT_EQ(errors.reports.size(), 1);
    EXPECT_TRUE(errors.reports[0].startsWith("fatal 0: "));
}

TEST(XmlSax, ParsesWithoutHandlers)
{
    EXPECT_EQ(ParseXmlSax(WriteFixtureFile("spec.xml", kSpec), nullptr, nullptr), S_OK);
    // Leaving out the error handler loses only the report; the return value still tells failure
    // from success.
    EXPECT_EQ(ParseXmlSax(WriteFixtureFile("bad.xml", "<a>"), nullptr, nullptr), S_FALSE);
    EXPECT_EQ(ParseXmlSax(FixturePath("missing.xml"), nullptr, nullptr), S_FALSE);
}
