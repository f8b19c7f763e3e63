// qvx-checksum FILE...
// Writes the checksum attribute of each checksummed XML file in place, so that
// a definition file edited by hand verifies again. The root element must
// already carry a checksum attribute (any value, also an empty one) within
// the file's first 1024-byte block.

#include "definitions/XmlChecksum.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>

namespace {

bool StampFile(const QString& path)
{
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "qvx-checksum: cannot read %s\n", qPrintable(path));
        return false;
    }
    QByteArray bytes = input.readAll();
    input.close();
    if (!StampXmlChecksum(bytes)) {
        std::fprintf(stderr, "qvx-checksum: %s has no checksum attribute in its first block\n", qPrintable(path));
        return false;
    }
    // Written beside the old file and renamed over it: a failed write leaves
    // the old file as it was.
    QSaveFile output(path);
    if (!output.open(QIODevice::WriteOnly) || output.write(bytes) != bytes.size() || !output.commit()) {
        std::fprintf(stderr, "qvx-checksum: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList paths = app.arguments().mid(1);
    if (paths.isEmpty()) {
        std::fprintf(stderr, "usage: qvx-checksum FILE...\n");
        return 2;
    }
    bool ok = true;
    for (const QString& path : paths)
        ok = StampFile(path) && ok;
    return ok ? 0 : 1;
}
