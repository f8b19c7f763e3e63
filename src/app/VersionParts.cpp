/*
 * Answers questions about the program's and the system's version by part name, and compares
 * version texts. The program's parts are cut out as text, while the system's parts and the
 * comparison go through SplitVersionNumbers and are handled as numbers, so "2.10" ranks above
 * "2.9".
 */
#include "app/VersionParts.h"

#include "foundation/StringFunctions.h"

#include <QLocale>
#include <QStringList>

#include <sys/utsname.h>

#include <algorithm>
#include <vector>

#ifndef QVX_PROGRAM_VERSION
#error "The build sets the program version (QVX_PROGRAM_VERSION)."
#endif

QString GetProgramVersionPart(const QString& part)
{
    const QString version = QStringLiteral(QVX_PROGRAM_VERSION);
    if (part == u"all")
        return version;
    static const char16_t* const names[] = {u"major", u"minor", u"revision", u"build"};
    const QStringList parts = version.split(u'.');
    for (int i = 0; i < 4; ++i) {
        // A known part that the version text is too short to have gives an empty text, the same as
        // an unknown name.
        if (part == QStringView(names[i]))
            return i < parts.size() ? parts[i] : QString();
    }
    return QString();
}

QString GetSystemVersionPart(const QString& part)
{
    if (part == u"lang")
        return QLocale::languageToString(QLocale::system().language());
    struct utsname name {};
    if (::uname(&name) != 0)
        return QString();
    // "6.1.0-18-amd64": each dotted part counts with its leading digits.
    std::vector<UINT> numbers;
    SplitVersionNumbers(QString::fromLocal8Bit(name.release), numbers);
    // Numbers that the release does not have count as 0, so "6.1" answers "0" for "build".
    auto number = [&numbers](size_t index) { return QString::number(index < numbers.size() ? numbers[index] : 0u); };
    if (part == u"major")
        return number(0);
    if (part == u"minor")
        return number(1);
    if (part == u"build")
        return number(2);
    if (part == u"revision")
        return QStringLiteral("0");
    return QString();
}

bool IsVersionLower(const QString& version, const QString& reference)
{
    std::vector<UINT> mine;
    std::vector<UINT> theirs;
    SplitVersionNumbers(version, mine);
    SplitVersionNumbers(reference, theirs);
    // Extra parts of the longer text are ignored: "2.30" is not lower than "2.30.1", nor the other
    // way round.
    const size_t compared = std::min(mine.size(), theirs.size());
    for (size_t i = 0; i < compared; ++i) {
        if (mine[i] != theirs[i])
            return mine[i] < theirs[i];
    }
    return false;
}
