#pragma once
// Stands in for the application behind the definition files' services: a
// message table, text variables, a character set and the chosen language and
// office, all set by the test. It installs itself for its lifetime.
//
// Like the application, it passes every variable's value through the
// character set before returning it, so a variable whose value is a reference
// (an office id "#office['A']") resolves on; a name it does not know gives an
// empty text.

#include "definitions/CQVXXmlCharaSet.h"
#include "definitions/DefinitionServices.h"
#include "definitions/TextReference.h"

#include <QHash>
#include <QString>

class CFakeDefinitionServices : public CDefinitionServices {
public:
    CFakeDefinitionServices() { InstallDefinitionServices(this); }
    ~CFakeDefinitionServices() override { InstallDefinitionServices(nullptr); }
    CFakeDefinitionServices(const CFakeDefinitionServices&) = delete;
    CFakeDefinitionServices& operator=(const CFakeDefinitionServices&) = delete;

    bool GetMessageText(int number, QString* text) const override
    {
        const auto found = messages.constFind(number);
        if (found == messages.constEnd())
            return false;
        *text = found.value();
        return true;
    }

    QString GetTextVariable(const QString& name) const override
    {
        const auto found = variables.constFind(name);
        return found == variables.constEnd() ? QString() : ResolveTextReference(&charset, found.value());
    }

    const CQVXXmlCharaSet* GetCharaSet() const override { return &charset; }
    TQVXXmlLanguageContent GetChosenLanguage() const override { return language; }
    TQVXXmlOffeceContent GetChosenOffice() const override { return office; }

    QHash<int, QString> messages;
    QHash<QString, QString> variables;
    CQVXXmlCharaSet charset;
    TQVXXmlLanguageContent language;
    TQVXXmlOffeceContent office;
};
