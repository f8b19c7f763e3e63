#pragma once
// The text variables: placeholders "%name" in texts of the definition files,
// in web addresses and in file names, answered at the moment they are used.
//
// Every value a variable reads is kept here under one lock that its writers
// take: the settings record, whether the main window exists, the active
// book's product values, the custom variables, the photo list's version text
// and the version texts. Definition readers and web clients ask from worker
// threads; writers run on the main thread. The clock can be replaced (tests).

#include "definitions/TQVXBookSpecKey.h"
#include "definitions/TQVXSystemSetting.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <functional>
#include <mutex>
#include <optional>

class CQVXXmlCharaSet;

class CQVXTextVariables {
public:
    using Clock = std::function<QDateTime()>; // local time; an invalid value is a failed reading

    struct SVersionTexts {
        QString programVersion; // the file version, "2.30.1.0"
        QString systemMajor;    // the system's version numbers, decimal; all empty when unknown
        QString systemMinor;
        QString systemBuild;
        QString systemLanguage; // English name of the system locale's language
    };

    CQVXTextVariables();

    void SetClock(Clock clock);
    void SetVersionTexts(const SVersionTexts& versions);

    TQVXSystemSetting GetSystemSetting() const;
    void SetSystemSetting(const TQVXSystemSetting& setting);

    // Before the main window exists every variable is empty.
    void SetMainWindowExists(bool exists);
    // The product values of the active book: the organizer's or automatic
    // layout's book while that window exists, else the main window's; none
    // without a book.
    void SetActiveBook(const std::optional<TQVXBookSpecKey>& book);
    void SetPhotoListVersion(const QString& version);

    // The variable's text; names are compared with case, built-in names
    // first, then the custom variables; an unknown name gives an empty text.
    // Settings and book values that are references are resolved in `charset`.
    QString Get(const QString& name, const CQVXXmlCharaSet* charset) const;

    // "userid" (only for an office of type 0), "username" and "usertel"
    // change the settings record; "finish" changes the active book's finish
    // while a book is active; any other name sets a custom variable, which
    // never hides a built-in one. True only when the finish changed: the
    // caller hands it on to the book itself.
    bool Set(const QString& name, const QString& value);
    // Always a custom variable, whatever the name: the order form's values
    // never change the settings record or the book.
    void SetCustom(const QString& name, const QString& value);

private:
    mutable std::mutex m_mutex;
    Clock m_clock;
    SVersionTexts m_versions;
    TQVXSystemSetting m_setting;
    bool m_mainWindow = false;
    std::optional<TQVXBookSpecKey> m_activeBook;
    QString m_photoListVersion;
    QHash<QString, QString> m_custom;
};
