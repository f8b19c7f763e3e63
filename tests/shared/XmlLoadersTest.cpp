/*
 * Writes small XML fixture files, loads them by path and checks the code each loader hands back.
 * For both loaders 0 means the whole load went through and 1 means the file was missing or
 * ill-formed; a failure code returned by the reader callback or the content handler is passed on
 * unchanged. The DOM loader parses the file before it calls its reader, so a bad file never
 * reaches the callback. The SAX parser reports elements to its handler instead.
 */
#include "shared/XmlLoaders.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(XmlLoaders, DomResultCodes)
{
    const QString good = WriteFixtureFile("good.xml", "<office><item id='a'/></office>");
    struct Case {
        const char* name;
        QString path;
        HRESULT readResult;
        bool readThrows;
        unsigned int expected;
        bool readCalled;
    };
    // An exception in the reader must not escape the loader: it comes back as 0x80004005, which is
    // E_FAIL. The result 7 tells a passed-on reader code apart from the loader's own 1.
    const Case cases[] = {
        {"missing file", FixturePath("missing.xml"), 0, false, 1u, false},
        {"ill-formed file", WriteFixtureFile("bad.xml", "<office><item></office>"), 0, false, 1u, false},
        {"read succeeds", good, 0, false, 0u, true},
        {"read's own code", good, 7, false, 7u, true},
        {"read throws", good, 0, true, 0x80004005u, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool called = false;
        const unsigned int result = LoadXmlDomFile(c.path, [&](CXmlDocument& document) {
            called = true;
            EXPECT_EQ(document.Root().FirstChild("item").Attribute("id"), QString("a"));
            if (c.readThrows)
                throw std::runtime_error("required element missing");
            return c.readResult;
        });
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(called, c.readCalled);
    }
}

TEST(XmlLoaders, DomReaderMayKeepTheDocument)
{
    CXmlDocument kept;
    EXPECT_EQ(LoadXmlDomFile(WriteFixtureFile("index.xml", "<index><type id='A4'/></index>"),
                             [&](CXmlDocument& document) {
                                 // The reader gets a non-const reference, so it may move the
                                 // document out; the kept copy has to stay readable after the
                                 // loader has returned.
                                 kept = std::move(document);
                                 return S_OK;
                             }),
              0u);
    EXPECT_EQ(kept.Root().FirstChild("type").Attribute("id"), QString("A4"));
}

TEST(XmlLoaders, SaxResultCodes)
{
    class CStopAtSecond : public ISAXContentHandler {
    public:
        HRESULT startDocument() override { return S_OK; }
        HRESULT endDocument() override { return S_OK; }
        HRESULT startElement(const QString& name, const CSAXAttributes&) override
        {
            // E_INVALIDARG is 0x80070057, the value expected for b.xml below.
            return name == "second" ? E_INVALIDARG : S_OK;
        }
        HRESULT endElement(const QString&) override { return S_OK; }
        HRESULT characters(const QString&) override { return S_OK; }
    } stopper;

    // A null content handler is accepted, and a well-formed file still gives 0.
    EXPECT_EQ(ParseXmlFileWithSax(WriteFixtureFile("a.xml", "<a><first/></a>"), nullptr, nullptr), 0u);
    EXPECT_EQ(ParseXmlFileWithSax(WriteFixtureFile("a.xml", "<a><first/></a>"), &stopper, nullptr), 0u);
    EXPECT_EQ(ParseXmlFileWithSax(WriteFixtureFile("b.xml", "<a><second/></a>"), &stopper, nullptr), 0x80070057u);
    EXPECT_EQ(ParseXmlFileWithSax(WriteFixtureFile("c.xml", "<a><first></a>"), &stopper, nullptr), 1u);
    EXPECT_EQ(ParseXmlFileWithSax(FixturePath("missing.xml"), &stopper, nullptr), 1u);
}
