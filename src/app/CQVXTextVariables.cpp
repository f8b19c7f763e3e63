/*
 * Answers variable names with text from one mutex-guarded state. The setters replace parts of that
 * state, while a lookup copies what it needs, releases the lock and walks a fixed chain of
 * built-in names that ends at the custom value. Clock and version parts are worked out anew at
 * each request. Values may be stored before the main window flag is set, but lookups stay empty
 * until then.
 */
#include "app/CQVXTextVariables.h"

#include "definitions/TextReference.h"
#include "foundation/StringFunctions.h"

#include <vector>

namespace {

QString VersionPart(const QString& version, size_t index)
{
    std::vector<UINT> numbers;
    SplitVersionNumbers(version, numbers);
    return index < numbers.size() ? QString::number(numbers[index]) : QString();
}

QString WeekdayName(const QDate& date)
{
    static const char* const names[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    const int day = date.dayOfWeek();
    // Qt counts Monday as 1 and Sunday as 7, with 0 for an invalid date, so Wednesday (3) reads
    // names[2]. The names stay English in every locale.
    return day >= 1 && day <= 7 ? QString::fromLatin1(names[day - 1]) : QString();
}

QString ClockPart(const QDateTime& now, const QString& name)
{
    // A failed clock reading shows as "-1" in the numeric parts, which no valid month, day, hour,
    // minute or second can give.
    if (!now.isValid())
        return name == u"week" ? QString() : QStringLiteral("-1");
    const QDate date = now.date();
    const QTime time = now.time();
    if (name == u"year")
        return QString::number(date.year());
    if (name == u"month")
        return QString::number(date.month());
    if (name == u"day")
        return QString::number(date.day());
    if (name == u"week")
        return WeekdayName(date);
    // Runs from 0 to 11: 15 o'clock gives "3", and both midnight and noon give "0". No clock
    // number is padded with zeros.
    if (name == u"hour")
        return QString::number(time.hour() % 12);
    if (name == u"hour24")
        return QString::number(time.hour());
    if (name == u"minute")
        return QString::number(time.minute());
    // Seconds are the fall-through, so callers must admit names through IsClockName first; a name
    // added there without a branch here would answer with the seconds.
    return QString::number(time.second());
}

bool IsClockName(const QString& name)
{
    static const char16_t* const names[] = {u"year", u"month", u"day", u"week",
                                            u"hour", u"hour24", u"minute", u"second"};
    for (const char16_t* known : names) {
        if (name == QStringView(known))
            return true;
    }
    return false;
}

} // namespace

CQVXTextVariables::CQVXTextVariables()
    : m_clock([] { return QDateTime::currentDateTime(); })
{
    // Type -1 keeps "userid" empty and unsettable until a settings record with office type 0 is
    // stored, since both Get and Set test for 0.
    m_setting.office.type = -1;
}

void CQVXTextVariables::SetClock(Clock clock)
{
    std::lock_guard lock(m_mutex);
    m_clock = std::move(clock);
}

void CQVXTextVariables::SetVersionTexts(const SVersionTexts& versions)
{
    std::lock_guard lock(m_mutex);
    m_versions = versions;
}

TQVXSystemSetting CQVXTextVariables::GetSystemSetting() const
{
    std::lock_guard lock(m_mutex);
    return m_setting;
}

void CQVXTextVariables::SetSystemSetting(const TQVXSystemSetting& setting)
{
    std::lock_guard lock(m_mutex);
    m_setting = setting;
}

void CQVXTextVariables::SetMainWindowExists(bool exists)
{
    std::lock_guard lock(m_mutex);
    m_mainWindow = exists;
}

void CQVXTextVariables::SetActiveBook(const std::optional<TQVXBookSpecKey>& book)
{
    std::lock_guard lock(m_mutex);
    m_activeBook = book;
}

void CQVXTextVariables::SetPhotoListVersion(const QString& version)
{
    std::lock_guard lock(m_mutex);
    m_photoListVersion = version;
}

QString CQVXTextVariables::Get(const QString& name, const CQVXXmlCharaSet* charset) const
{
    // Read under the lock, answer outside it: resolving a reference may ask
    // for another variable.
    std::unique_lock lock(m_mutex);
    if (!m_mainWindow)
        return QString();
    const TQVXSystemSetting setting = m_setting;
    const std::optional<TQVXBookSpecKey> book = m_activeBook;
    const SVersionTexts versions = m_versions;
    const QString photoListVersion = m_photoListVersion;
    const Clock clock = m_clock;
    const auto custom = m_custom.constFind(name);
    // The value is copied while the lock is held because another thread's insert could invalidate
    // the iterator afterwards. It is fetched before the name is known to be custom, and used only
    // if no built-in name matches.
    const QString customValue = custom == m_custom.constEnd() ? QString() : custom.value();
    lock.unlock();

    auto bookValue = [&](QString TQVXBookSpecKey::*field) {
        return book ? ResolveTextReference(charset, (*book).*field) : QString();
    };
    // An empty major number marks the whole system version as unknown; without this test the fixed
    // revision "0" would appear beside empty parts.
    const bool systemKnown = !versions.systemMajor.isEmpty();

    if (name == u"language")
        return ResolveTextReference(charset, setting.language.id);
    if (name == u"office")
        return ResolveTextReference(charset, setting.office.id);
    if (name == u"booktype")
        return bookValue(&TQVXBookSpecKey::booktype);
    if (name == u"size")
        return bookValue(&TQVXBookSpecKey::size);
    if (name == u"page")
        return bookValue(&TQVXBookSpecKey::page);
    if (name == u"finish")
        return bookValue(&TQVXBookSpecKey::finish);
    if (name == u"colorspace")
        return bookValue(&TQVXBookSpecKey::colorspace);
    if (name == u"version-major")
        return VersionPart(versions.programVersion, 0);
    if (name == u"version-minor")
        return VersionPart(versions.programVersion, 1);
    if (name == u"version-revision")
        return VersionPart(versions.programVersion, 2);
    if (name == u"version-build")
        return VersionPart(versions.programVersion, 3);
    if (name == u"version-all")
        return versions.programVersion;
    // The service host knows the program's platform by this letter.
    if (name == u"os-type")
        return QStringLiteral("W");
    if (name == u"os-version-major")
        return versions.systemMajor;
    if (name == u"os-version-minor")
        return systemKnown ? versions.systemMinor : QString();
    if (name == u"os-version-revision")
        return systemKnown ? QStringLiteral("0") : QString();
    if (name == u"os-version-build")
        return systemKnown ? versions.systemBuild : QString();
    if (name == u"os-lang")
        return versions.systemLanguage;
    if (name == u"userid")
        return setting.office.type == 0 ? setting.userId : QString();
    if (name == u"username")
        return setting.userName;
    if (name == u"usertel")
        return setting.phoneNumber;
    // The clock copy is called outside the lock, so a replacement clock may use this object. An
    // empty function counts as a failed reading instead of throwing when called.
    if (IsClockName(name))
        return ClockPart(clock ? clock() : QDateTime(), name);
    // These two answer with their own names, so a custom value stored under either is never
    // returned.
    if (name == u"qvxdatafileid" || name == u"qvxpagefileid")
        return name;
    if (name == u"madeby-application")
        return photoListVersion;
    return customValue;
}

void CQVXTextVariables::SetCustom(const QString& name, const QString& value)
{
    std::lock_guard lock(m_mutex);
    m_custom.insert(name, value);
}

bool CQVXTextVariables::Set(const QString& name, const QString& value)
{
    std::lock_guard lock(m_mutex);
    if (name == u"userid") {
        // For any other office type the value is dropped; it does not become a custom variable.
        if (m_setting.office.type == 0)
            m_setting.userId = value;
    } else if (name == u"username") {
        m_setting.userName = value;
    } else if (name == u"usertel") {
        m_setting.phoneNumber = value;
    } else if (name == u"finish") {
        // Without an active book the finish is discarded, and false tells the caller there is
        // nothing to hand on.
        if (!m_activeBook)
            return false;
        m_activeBook->finish = value;
        return true;
    } else {
        m_custom.insert(name, value);
    }
    return false;
}
