// XML files through both readers: the tree (every element, attribute, text and
// XML text visited) and the streaming reader with a handler that keeps what it
// is given. The readers take paths, so each input goes through one file.

#include "platform/XmlDom.h"
#include "platform/XmlSax.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

// Adds up the lengths of the strings it is handed, so that each one is really touched; the total
// itself is not checked.
class CKeepingHandler : public ISAXContentHandler {
public:
    qsizetype seen = 0;
    HRESULT startDocument() override { return S_OK; }
    HRESULT endDocument() override { return S_OK; }
    HRESULT startElement(const QString& name, const CSAXAttributes& attributes) override
    {
        seen += name.size();
        // Each attribute is also looked up again by its name, a miss counting as zero. For id="ab"
        // that adds 2 + 2, and 2 more when the lookup finds the same value.
        for (int i = 0; i < attributes.Count(); ++i)
            seen += attributes.LocalName(i).size() + attributes.Value(i).size()
                    + attributes.Find(attributes.LocalName(i)).value_or(QString()).size();
        return S_OK;
    }
    HRESULT endElement(const QString& name) override { return name.isEmpty() ? E_FAIL : S_OK; }
    HRESULT characters(const QString& text) override
    {
        seen += text.size();
        return S_OK;
    }
};

class CIgnoringErrors : public ISAXErrorHandler {
public:
    void error(int, const QString&) override {}
    void fatalError(int, const QString&) override {}
    void ignorableWarning(int, const QString&) override {}
};

// Walks the tree depth first, calling the accessors for their own sake. The root is depth 0 and
// elements down to depth 64 are visited; their children below that only get the child lookup,
// which bounds the recursion on deeply nested input.
void Visit(const CXmlElement& element, int depth)
{
    element.Name();
    element.Text();
    element.ToXml();
    element.Attribute("id");
    for (const CXmlElement& child : element.Children()) {
        child.FirstChild("item");
        if (depth < 64)
            Visit(child, depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Made on the first input and kept for the rest of the process, so that later inputs reuse the
    // folder and truncate the same file.
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("input.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();

    CXmlDocument document;
    if (document.Load(path))
        Visit(document.Root(), 0);
    // The streaming reader runs even when the tree could not be loaded, so malformed input reaches
    // both.
    CKeepingHandler handler;
    CIgnoringErrors errors;
    ParseXmlSax(path, &handler, &errors);
    return 0;
}
