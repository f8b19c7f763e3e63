// Hostile documents against both XML readers: nothing is fetched, nothing is
// expanded, and size limits do not stop honest large files.

#include "platform/XmlDom.h"
#include "platform/XmlSax.h"

#include "support/TestFiles.h"

#include <QUrl>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace {

// Collects every text and attribute value the SAX reader delivers.
class CTextCollector : public ISAXContentHandler {
public:
    // Attribute values and texts run together in the order they arrive, with no separator; the
    // tests only search this or look at its size.
    QString seen;
    qsizetype longestText = 0;
    HRESULT startDocument() override { return S_OK; }
    HRESULT endDocument() override { return S_OK; }
    HRESULT startElement(const QString&, const CSAXAttributes& attributes) override
    {
        for (int i = 0; i < attributes.Count(); ++i)
            seen += attributes.Value(i);
        return S_OK;
    }
    HRESULT endElement(const QString&) override { return S_OK; }
    HRESULT characters(const QString& text) override
    {
        // A piece of 1000 characters or more is measured but not appended, which spares a second
        // copy of the 12 MiB text.
        longestText = std::max(longestText, text.size());
        if (text.size() < 1000)
            seen += text;
        return S_OK;
    }
};

// What each reader made of a file: the DOM's whole text and XML (when it
// loaded) and everything the SAX reader delivered.
struct Outcome {
    // When this is false, domText stays empty, so checks on its content then say nothing about the
    // DOM.
    bool domLoaded = false;
    QString domText;
    HRESULT saxResult = S_OK;
    QString saxSeen;
};

// Reads the file three times: into a DOM from the path, into a DOM from its bytes, and through the
// SAX reader. Disagreement between the two DOM loads is reported here as a failure; whether a load
// should succeed is left to the caller.
Outcome ReadBothWays(const QString& path)
{
    Outcome outcome;
    CXmlDocument document;
    outcome.domLoaded = document.Load(path);
    if (outcome.domLoaded)
        outcome.domText = document.Root().ToXml() + document.Root().Text();
    // The file's bytes read from memory make the same tree, or none.
    CXmlDocument inMemory;
    EXPECT_EQ(inMemory.LoadBytes(ReadTestFile(path)), outcome.domLoaded);
    if (outcome.domLoaded && inMemory.IsLoaded()) {
        EXPECT_EQ(inMemory.Root().ToXml() + inMemory.Root().Text(), outcome.domText);
    }
    CTextCollector collector;
    outcome.saxResult = ParseXmlSax(path, &collector, nullptr);
    outcome.saxSeen = collector.seen;
    return outcome;
}

// A local listener that counts connections and closes each at once, so a
// reader that does try to fetch fails quickly instead of waiting for a reply.
class CConnectionCounter {
public:
    CConnectionCounter()
    {
        m_socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        // The port in address is zero, so the system picks a free one on the loopback interface.
        // getsockname then writes it back into address, from where Port gets it.
        if (bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(m_socket, 8) != 0
            || getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            ADD_FAILURE() << "cannot listen";
        m_port = ntohs(address.sin_port);
        // Started last, once the socket is listening and the members the thread uses are set.
        m_thread = std::thread([this] {
            pollfd watch{m_socket, POLLIN, 0};
            while (!m_stop) {
                // The wait is at most 20 ms, so the loop soon sees m_stop even when nobody
                // connects.
                if (poll(&watch, 1, 20) > 0) {
                    const int peer = accept(m_socket, nullptr, nullptr);
                    if (peer >= 0) {
                        ++m_connections;
                        close(peer);
                    }
                }
            }
        });
    }
    ~CConnectionCounter()
    {
        // The order matters: the thread must be told to stop before it is joined, and the socket
        // may be closed only when the thread no longer polls it.
        m_stop = true;
        m_thread.join();
        close(m_socket);
    }
    int Port() const { return m_port; }
    int Connections() const { return m_connections; }

private:
    int m_socket = -1;
    int m_port = 0;
    // The stop flag and the count are atomic because the listening thread and the test's thread
    // both use them.
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    std::thread m_thread;
};

// Builds a document whose entities nest nine deep, with use as its root element. lol0 is three
// characters and each level repeats the one before ten times, so lol9 would expand to 3 * 10^9
// characters from a file of a few hundred bytes.
QByteArray EntityBomb(const QByteArray& use)
{
    QByteArray dtd = "<!ENTITY lol0 \"lol\">\n";
    for (int i = 1; i <= 9; ++i) {
        dtd += "<!ENTITY lol" + QByteArray::number(i) + " \"";
        for (int j = 0; j < 10; ++j)
            dtd += "&lol" + QByteArray::number(i - 1) + ";";
        dtd += "\">\n";
    }
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE bomb [\n" + dtd + "]>\n" + use + "\n";
}

} // namespace

TEST(XmlSafety, ExternalEntitiesAreNeverRead)
{
    // Written as a fixture like the documents below, so that the relative name "secret.txt" can
    // lead to it as well as the full URL.
    const QString secret = WriteFixtureFile("secret.txt", "TOP-SECRET");
    const QByteArray url = QUrl::fromLocalFile(secret).toEncoded();
    // The four ways to name an outside file: a general entity by relative name, one by URL, a
    // parameter entity used inside the DTD, and the DTD itself.
    const QByteArray documents[] = {
        "<!DOCTYPE r [<!ENTITY ext SYSTEM \"secret.txt\">]><r>&ext;</r>",
        "<!DOCTYPE r [<!ENTITY ext SYSTEM \"" + url + "\">]><r>x&ext;</r>",
        "<!DOCTYPE r [<!ENTITY % ext SYSTEM \"" + url + "\"> %ext;]><r>x</r>",
        "<!DOCTYPE r SYSTEM \"secret.txt\"><r>&ext;</r>",
    };
    for (const QByteArray& text : documents) {
        SCOPED_TRACE(text.toStdString());
        const Outcome outcome = ReadBothWays(WriteFixtureFile("external.xml", text));
        // A reader may refuse the document or leave the reference out; either is fine as long as
        // the file's content does not appear.
        EXPECT_FALSE(outcome.domText.contains("SECRET"));
        EXPECT_FALSE(outcome.saxSeen.contains("SECRET"));
    }
}

TEST(XmlSafety, NoNetworkAccess)
{
    // Lives through all the reads below, so a late attempt would still find it listening.
    CConnectionCounter server;
    const QByteArray base = "http://127.0.0.1:" + QByteArray::number(server.Port());
    // Besides the DTD and both kinds of entity, the last document asks for a file through
    // XInclude.
    const QByteArray documents[] = {
        "<!DOCTYPE r SYSTEM \"" + base + "/r.dtd\"><r>ok</r>",
        "<!DOCTYPE r [<!ENTITY ext SYSTEM \"" + base + "/e\">]><r>&ext;</r>",
        "<!DOCTYPE r [<!ENTITY % ext SYSTEM \"" + base + "/p\"> %ext;]><r>ok</r>",
        "<r xmlns:xi=\"http://www.w3.org/2001/XInclude\"><xi:include href=\"" + base + "/i\"/></r>",
    };
    // The outcomes are not looked at here, only the connections counted afterwards.
    for (const QByteArray& text : documents) {
        SCOPED_TRACE(text.toStdString());
        ReadBothWays(WriteFixtureFile("network.xml", text));
    }
    EXPECT_EQ(server.Connections(), 0);
    // A document that only names an external DTD is still read.
    const Outcome outcome = ReadBothWays(WriteFixtureFile("named-dtd.xml", documents[0]));
    EXPECT_TRUE(outcome.domLoaded);
    EXPECT_EQ(outcome.saxResult, S_OK);
    EXPECT_EQ(outcome.saxSeen, "ok");
}

TEST(XmlSafety, EntityBombDoesNotExpand)
{
    // The deepest entity is used in the content, then in an attribute, then not at all, where the
    // definitions alone must do no harm.
    const QByteArray uses[] = {"<bomb>&lol9;</bomb>", "<bomb a=\"&lol9;\"/>", "<bomb>x</bomb>"};
    for (const QByteArray& use : uses) {
        SCOPED_TRACE(use.toStdString());
        const Outcome outcome = ReadBothWays(WriteFixtureFile("bomb.xml", EntityBomb(use)));
        // 1000 characters leave ample room for the markup itself, yet even lol3, at 3 * 10^3,
        // would go over.
        EXPECT_LT(outcome.domText.size(), 1000);
        EXPECT_LT(outcome.saxSeen.size(), 1000);
        // The SAX reader must not deliver the replacement text even once.
        EXPECT_FALSE(outcome.saxSeen.contains("lol"));
    }
}

TEST(XmlSafety, LargeEmbeddedDataParses)
{
    const qsizetype size = 12 * 1024 * 1024;
    const QString path = WriteFixtureFile("large.xml", "<page><data>" + QByteArray(size, 'A') + "</data></page>");
    CXmlDocument document;
    ASSERT_TRUE(document.Load(path));
    EXPECT_EQ(document.Root().FirstChild("data").Text().size(), size);
    CTextCollector collector;
    EXPECT_EQ(ParseXmlSax(path, &collector, nullptr), S_OK);
    // The longest single piece equals the whole 12 MiB, so the reader must hand the text over in
    // one characters call rather than in chunks.
    EXPECT_EQ(collector.longestText, size);
}
