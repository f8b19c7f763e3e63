// Replies of the web service and the update check: the XML the server sends
// back, searched for the check entry of an office and language, and the
// addresses it names.

#include "platform/XmlDom.h"
#include "web/ServiceQuery.h"

#include "FuzzUserRoot.h"

#include <QFile>

#include <cstddef>
#include <cstdint>

namespace {

QTemporaryDir* g_root = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    g_root = StartFuzzUserRoot(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString path = g_root->path() + QStringLiteral("/reply.xml");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return 0;
    file.close();

    CXmlDocument reply;
    if (reply.Load(path)) {
        const CXmlElement root = reply.Root();
        FindServiceCheck(root, QStringLiteral("JP"), QStringLiteral("JA"));
        FindUpdateCheck(root, QStringLiteral("JP"), QStringLiteral("EN"));
    }
    const QString text = QString::fromUtf8(bytes);
    IsServiceAddress(text);
    return 0;
}
