#pragma once
// An information pane as its file-information and keyword tabs see it: every
// answer is a field, writes are recorded.

#include "autolayout/IInfoTabHost.h"

#include <QList>

#include <utility>

class CFakeInfoTabHost : public IInfoTabHost {
public:
    QString GetCurrentPath() const override { return currentPath; }
    bool IsTabChosen(const QWidget*) const override { return chosen; }
    QStringList GetChosenPaths() const override { return chosenPaths; }
    QStringList GetKnownKeywords() const override { return keywords; }
    void OnKeywordsWritten(const QString& path, bool rowsChanged) override { written.append({path, rowsChanged}); }

    QString currentPath;
    bool chosen = true;
    QStringList chosenPaths;
    QStringList keywords;
    QList<std::pair<QString, bool>> written;
};
