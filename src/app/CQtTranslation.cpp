/*
 * Keeps at most one of Qt's base translations installed, removing the old one before the next is
 * loaded into the same translator.
 */
#include "app/CQtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

CQtTranslation::~CQtTranslation()
{
    Remove();
}

bool CQtTranslation::SetLanguage(const QString& languageId)
{
    const QString language = languageId.toLower();
    // The same id in any case repeats the earlier answer without loading, so a new folder counts
    // only from the next change of language.
    if (language == m_language)
        return m_installed;
    Remove();
    // Set after Remove, which clears it, and kept even if loading fails.
    m_language = language;
    // Qt's source texts are English: an English session takes them as they are.
    if (language.isEmpty() || language == u"en" || !QCoreApplication::instance())
        return false;
    const QString folder = m_folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : m_folder;
    const QLocale locale(language);
    if (locale.language() == QLocale::C || !m_translator.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder))
        return false;
    m_installed = QCoreApplication::installTranslator(&m_translator);
    return m_installed;
}

void CQtTranslation::Remove()
{
    if (m_installed && QCoreApplication::instance())
        QCoreApplication::removeTranslator(&m_translator);
    m_installed = false;
    m_language.clear();
}
