#pragma once
// Qt's own texts in the program's language: the words of the windows Qt
// draws itself (the file window's "Look in:" and "File name:", the buttons of
// its standard dialogs, its context menus). One translator of Qt's base
// module from Qt's translations folder, installed on the application while
// the program's language is one that Qt translates; English, Qt's own
// language, needs none. Installing or removing it tells every window that
// the language changed. GUI thread only; the application outlives it.

#include <QString>
#include <QTranslator>

class CQtTranslation {
public:
    CQtTranslation() = default;
    ~CQtTranslation();
    CQtTranslation(const CQtTranslation&) = delete;
    CQtTranslation& operator=(const CQtTranslation&) = delete;

    // Takes Qt's texts for the program's language id ("EN", "JA"); true when
    // a translation of Qt's is installed for it. A language Qt has no
    // translation of leaves Qt's texts in English.
    bool SetLanguage(const QString& languageId);
    // Where Qt's translations are looked for; Qt's own folder unless set (tests).
    void SetFolder(const QString& folder) { m_folder = folder; }

private:
    void Remove();

    QTranslator m_translator;
    QString m_folder;
    QString m_language;
    bool m_installed = false;
};
