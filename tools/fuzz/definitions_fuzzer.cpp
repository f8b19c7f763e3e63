// Definition files as the program reads them: every input goes through each
// reader (book spec, order form, option form, office, language,
// book index). Each input gets a valid checksum, so the readers behind the
// check are reached.

#include "definitions/CQVXXmlBookIndex.h"
#include "definitions/CQVXXmlBookSpec.h"
#include "definitions/CQVXXmlLanguage.h"
#include "definitions/CQVXXmlOffice.h"
#include "definitions/CQVXXmlOrderForm.h"
#include "definitions/TQVXXmlUIForm.h"
#include "definitions/XmlChecksum.h"

#include "FuzzUserRoot.h"

#include <QDir>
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
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    StampXmlChecksum(bytes);
    const QString folder = g_root->path();
    const QString path = folder + QStringLiteral("/definition.xml");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return 0;
    file.close();

    CQVXXmlBookSpec spec(QStringLiteral("HC"), QStringLiteral("A4"), QStringLiteral("24"), QStringLiteral("matte"));
    spec.Load(path);
    CQVXXmlOrderForm orderForm;
    orderForm.Load(path);
    TQVXXmlUIForm optionForm;
    optionForm.Load(folder, QStringLiteral("definition.xml"));
    CQVXXmlOffice office;
    office.Load(path);
    CQVXXmlLanguage language;
    language.Load(path);
    CQVXXmlBookIndex index;
    if (index.Load(path) == 0) {
        index.LoadSizes(QStringLiteral("HC"));
        index.LoadPages(QStringLiteral("HC"), QStringLiteral("A4"));
    }
    return 0;
}
