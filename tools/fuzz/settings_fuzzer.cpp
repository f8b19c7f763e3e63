// Settings and message tables: profile files (the system settings, the
// user's settings) in every encoding they may come in, and the message
// table's text.

#include "app/CQVXMessageTable.h"
#include "platform/ProfileFile.h"

#include "FuzzUserRoot.h"

#include <QFile>

#include <cstddef>
#include <cstdint>

namespace {

// Set once, before the first input, and shared by all of them: each input overwrites the same file
// below this folder.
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
    const QString path = g_root->path() + QStringLiteral("/settings.qvx");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return 0;
    // QFile buffers its writes, so the file is closed before the loaders open it by path.
    file.close();

    CProfileFile profile;
    if (profile.Load(path)) {
        // Section and key names come from the loaded profile itself, so the lookups ask for
        // entries it lists rather than guessed ones.
        for (const QString& section : profile.SectionNames()) {
            for (const QString& key : profile.KeyNames(section)) {
                profile.GetString(section, key, QString(), 260);
                profile.GetInt(section, key, -1);
            }
        }
        // Set after the loops, so that the text is built from a profile holding both loaded
        // entries and a new one.
        profile.SetString(u"Fuzz", u"Key", QStringLiteral("value"));
        profile.Text();
    }

    // The table reads the same file whether or not the profile accepted it.
    CQVXMessageTable table;
    if (table.Load(path)) {
        QString text;
        for (int number : {0, 1, 30000, 42410, 99999})
            table.GetMessageText(number, text);
    }
    return 0;
}
