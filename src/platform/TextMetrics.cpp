#include "platform/TextMetrics.h"

#include "platform/CTextMetrics.h"
#include "platform/InstalledFontFamilies.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>

#include <algorithm>
#include <atomic>
#include <iterator>

namespace {

const QString kCjkFamily = QStringLiteral("Noto Sans CJK JP");
const QString kSansFamily = QStringLiteral("DejaVu Sans");
const QString kSerifFamily = QStringLiteral("DejaVu Serif");
const QString kMonoFamily = QStringLiteral("DejaVu Sans Mono");

struct FaceMapping {
    const char16_t* face;
    const QString* family;
};

// Faces the books name, in their English and Japanese spellings.
const FaceMapping kFaceMappings[] = {
    {u"MS UI Gothic", &kCjkFamily},
    // The dialog templates' logical face, which is the UI face on that system.
    {u"MS Shell Dlg", &kCjkFamily},
    {u"MS Shell Dlg 2", &kCjkFamily},
    {u"MS Gothic", &kCjkFamily},
    {u"MS PGothic", &kCjkFamily},
    {u"MS Mincho", &kCjkFamily},
    {u"MS PMincho", &kCjkFamily},
    {u"Meiryo", &kCjkFamily},
    {u"Meiryo UI", &kCjkFamily},
    {u"Yu Gothic", &kCjkFamily},
    {u"Yu Gothic UI", &kCjkFamily},
    {u"Yu Mincho", &kCjkFamily},
    {u"\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF", &kCjkFamily},             // MS Gothic
    {u"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF", &kCjkFamily},       // MS PGothic
    {u"\uFF2D\uFF33 \u660E\u671D", &kCjkFamily},                         // MS Mincho
    {u"\uFF2D\uFF33 \uFF30\u660E\u671D", &kCjkFamily},                   // MS PMincho
    {u"\u30E1\u30A4\u30EA\u30AA", &kCjkFamily},                         // Meiryo
    {u"\u6E38\u30B4\u30B7\u30C3\u30AF", &kCjkFamily},                   // Yu Gothic
    {u"\u6E38\u660E\u671D", &kCjkFamily},                               // Yu Mincho
    {u"Arial", &kSansFamily},
    {u"Tahoma", &kSansFamily},
    {u"Verdana", &kSansFamily},
    {u"Segoe UI", &kSansFamily},
    {u"Calibri", &kSansFamily},
    {u"MS Sans Serif", &kSansFamily},
    {u"Microsoft Sans Serif", &kSansFamily},
    {u"Times New Roman", &kSerifFamily},
    {u"Georgia", &kSerifFamily},
    {u"Century", &kSerifFamily},
    {u"Courier New", &kMonoFamily},
    {u"Consolas", &kMonoFamily},
};

const QString* FindMapping(const QString& face)
{
    for (const FaceMapping& mapping : kFaceMappings) {
        if (face.compare(QStringView(mapping.face), Qt::CaseInsensitive) == 0)
            return mapping.family;
    }
    return nullptr;
}

// Which family a face is drawn in goes through the system's font
// configuration, which costs more than measuring and writing a whole line:
// every text drawn asks it several times per line. The answers hold until the
// application's font database changes.
QMutex faceMutex;
QHash<QString, QString> faceAnswers;
QPointer<QGuiApplication> faceWatched;
std::atomic<int> fontGeneration{0};

// The face itself when it is an installed family, else the installed family
// it names in another spelling or with a style ("DejaVuSans-Bold"); empty
// when it names none.
QString LookUpInstalledFamily(const QString& face)
{
    if (QFontDatabase::hasFamily(face))
        return face;
    return ResolveInstalledFamily(face);
}

QString InstalledFamilyOf(const QString& face)
{
    QGuiApplication* application = qGuiApp;
    if (!application)
        return LookUpInstalledFamily(face);
    int generation = 0;
    {
        QMutexLocker lock(&faceMutex);
        if (faceWatched != application) {
            faceAnswers.clear();
            faceWatched = application;
            QObject::connect(application, &QGuiApplication::fontDatabaseChanged, application, [] {
                QMutexLocker clearing(&faceMutex);
                faceAnswers.clear();
                ++fontGeneration;
            });
        }
        const auto found = faceAnswers.constFind(face);
        if (found != faceAnswers.constEnd())
            return *found;
        generation = fontGeneration.load();
    }
    const QString family = LookUpInstalledFamily(face);
    QMutexLocker lock(&faceMutex);
    // An answer from before a change of the database is not kept.
    if (generation == fontGeneration.load())
        faceAnswers.insert(face, family);
    return family;
}

} // namespace

LOGFONTW GetDefaultGuiFont()
{
    LOGFONTW font;
    font.lfHeight = -12;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = SHIFTJIS_CHARSET;
    SetFaceName(font, QStringLiteral("MS UI Gothic"));
    return font;
}

QString GetFaceName(const LOGFONTW& font)
{
    const WCHAR* end = std::find(std::begin(font.lfFaceName), std::end(font.lfFaceName), WCHAR(0));
    return QString::fromUtf16(font.lfFaceName, end - std::begin(font.lfFaceName));
}

void SetFaceName(LOGFONTW& font, const QString& face)
{
    std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), WCHAR(0));
    // The field keeps room for its terminating zero.
    const qsizetype length = std::min<qsizetype>(face.size(), LF_FACESIZE - 1);
    std::copy_n(reinterpret_cast<const WCHAR*>(face.utf16()), length, font.lfFaceName);
}

QString MapFaceName(const QString& face, BYTE charSet)
{
    if (const QString* family = FindMapping(face))
        return *family;
    if (!face.isEmpty()) {
        const QString family = InstalledFamilyOf(face);
        if (!family.isEmpty())
            return family;
    }
    return charSet == SHIFTJIS_CHARSET ? kCjkFamily : kSansFamily;
}

int FontDatabaseGeneration()
{
    return fontGeneration.load();
}

QStringList MappedFaceNames()
{
    QStringList faces;
    for (const FaceMapping& mapping : kFaceMappings)
        faces.append(QString::fromUtf16(mapping.face));
    return faces;
}

void InstallFaceSubstitutions()
{
    for (const FaceMapping& mapping : kFaceMappings)
        QFont::insertSubstitution(QString::fromUtf16(mapping.face), *mapping.family);
}

const ITextMetrics& DefaultTextMetrics()
{
    static const CTextMetrics metrics;
    return metrics;
}
