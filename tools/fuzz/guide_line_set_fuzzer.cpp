// Saved guide-line set files through the set reader and the folder listing:
// the input is the file; the set is also converted for a page.

#include "FuzzUserRoot.h"

#include "model/CQVXLayoutGuideLine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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
    const QString path = g_root->filePath(QStringLiteral("sets/input.txt"));
    QDir().mkpath(g_root->filePath(QStringLiteral("sets")));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        return 0;
    file.close();
    CQVXLayoutGuideLine set;
    if (set.ReadFile(path))
        (void)set.ConvertedForPage(size % 2 ? 350 : 0);
    CQVXLayoutGuideLineArray sets;
    sets.LoadFolder(g_root->filePath(QStringLiteral("sets")), true);
    return 0;
}
