#pragma once
// The information pane as its file-information and keyword tabs see it. The
// automatic layout's pane and the organizer's pane both play it, so the two
// tabs are one code for both.

#include <QString>
#include <QStringList>

class QWidget;

class IInfoTabHost {
public:
    virtual ~IInfoTabHost() = default;
    // The photo the tabs show and keyword changes are written to; empty when
    // none.
    virtual QString GetCurrentPath() const = 0;
    // Whether the tab is the pane's chosen one (its scroll bar shows only then).
    virtual bool IsTabChosen(const QWidget* tab) const = 0;
    // The photos an added keyword is given to: the shown photo first, then
    // the others chosen with it; empty when none is shown.
    virtual QStringList GetChosenPaths() const = 0;
    // The keywords offered in the keyword input's list, each once, in order.
    virtual QStringList GetKnownKeywords() const = 0;
    // The photo's keywords were written: rows added or deleted (rowsChanged),
    // or a row renamed.
    virtual void OnKeywordsWritten(const QString& path, bool rowsChanged) = 0;
};
