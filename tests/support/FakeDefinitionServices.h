#pragma once
// Stands in for the application behind the definition files' services: text
// m_variables, a character set and the chosen m_language and m_office, all set by
// the test. It installs itself for its lifetime. Messages come from
// CFakeFoundationServices.
//
// Like the application, it passes the values of the variables that stand for
// the chosen language and office and for the active book's key through the
// character set before returning them, so such a variable whose value is a
// reference (an office id "#office['A']") resolves on; the value of any other
// variable comes back as set, and a name it does not know gives an empty
// text.
//
// FindFont answers from m_fonts, the face names the test calls installed,
// compared without regard to case.

#include "definitions/CQVXXmlCharaSet.h"
#include "definitions/DefinitionServices.h"
#include "definitions/TextReference.h"
#include "platform/WinTypes.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <algorithm>

class CFakeDefinitionServices : public IDefinitionServices {
public:
    CFakeDefinitionServices() { SetDefinitionServices(this); }
    ~CFakeDefinitionServices() override { SetDefinitionServices(nullptr); }
    CFakeDefinitionServices(const CFakeDefinitionServices&) = delete;
    CFakeDefinitionServices& operator=(const CFakeDefinitionServices&) = delete;

    QString GetTextVariable(const QString& name) const override
    {
        const auto found = m_variables.constFind(name);
        if (found == m_variables.constEnd())
            return QString();
        static const QStringList resolved{QStringLiteral("language"), QStringLiteral("office"),
                                          QStringLiteral("booktype"), QStringLiteral("size"),
                                          QStringLiteral("page"),     QStringLiteral("finish"),
                                          QStringLiteral("colorspace")};
        return resolved.contains(name) ? ResolveTextReference(&m_charset, found.value()) : found.value();
    }

    const CQVXXmlCharaSet* GetCharaSet() const override { return &m_charset; }
    TQVXXmlLanguageContent GetChosenLanguage() const override { return m_language; }
    TQVXXmlOffeceContent GetChosenOffice() const override { return m_office; }

    bool FindFont(const QString& faceName, LOGFONTW* font) const override
    {
        for (const QString& face : m_fonts) {
            if (face.compare(faceName, Qt::CaseInsensitive) != 0)
                continue;
            if (font) {
                *font = LOGFONTW();
                const qsizetype length = std::min<qsizetype>(face.size(), LF_FACESIZE - 1);
                std::copy_n(face.utf16(), length, font->lfFaceName);
            }
            return true;
        }
        return false;
    }

    QHash<QString, QString> m_variables;
    CQVXXmlCharaSet m_charset;
    TQVXXmlLanguageContent m_language;
    TQVXXmlOffeceContent m_office;
    QStringList m_fonts;
};
