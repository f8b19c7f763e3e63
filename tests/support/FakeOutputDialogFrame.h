#pragma once
// The order output dialogs' frame for tests: a given book, a scripted save
// and options dialog, the remembered folder and the user settings as plain
// members.

#include "dialogs/project/IOutputDialogFrame.h"

#include <QList>
#include <QMap>

class CFakeOutputDialogFrame : public IOutputDialogFrame {
public:
    CProject* GetOutputProject() const override { return project; }
    bool IsBookModified() const override { return modified; }
    bool SaveBook() override
    {
        ++saves;
        if (saveWrites)
            modified = false;
        return saveWrites;
    }
    QString GetPdfOutputFolder() const override { return pdfFolder; }
    void SetPdfOutputFolder(const QString& folder) override
    {
        pdfFolder = folder;
        ++folderSets;
    }
    TOrderPageUser GetOrderPageUser() const override { return user; }
    // Answers from the script; Cancel when it is empty.
    bool RunUserOptions() override
    {
        ++optionRuns;
        return !optionAnswers.isEmpty() && optionAnswers.takeFirst();
    }

    void SetTextVariable(const QString& name, const QString& value, const QString& text) override
    {
        variables.insert(name, value);
        variableTexts.insert(name, text);
    }

    CProject* project = nullptr;
    QMap<QString, QString> variables;
    QMap<QString, QString> variableTexts;
    bool modified = false;
    bool saveWrites = true;
    int saves = 0;
    QString pdfFolder;
    int folderSets = 0;
    TOrderPageUser user;
    QList<bool> optionAnswers;
    int optionRuns = 0;
};
