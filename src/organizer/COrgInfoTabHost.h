#pragma once
// The organizer's information pane in the role its information and keyword
// tabs ask for: the shown photo's path, whether the tab is chosen, the
// photos chosen with it, the organizer's keywords, and the refresh after a keyword was added or deleted
// (a rename needs none).

#include "autolayout/IInfoTabHost.h"

class IOrgInfoPane;

class COrgInfoTabHost : public IInfoTabHost {
public:
    // `tab` the tab's number in IOrgInfoPane::GetChosenTab; the pane is not owned.
    COrgInfoTabHost(IOrgInfoPane* pane, int tab) : m_pane(pane), m_tab(tab) {}

    QString GetCurrentPath() const override;
    bool IsTabChosen(const QWidget* tab) const override;
    QStringList GetChosenPaths() const override;
    QStringList GetKnownKeywords() const override;
    void OnKeywordsWritten(const QString& path, bool rowsChanged) override;

private:
    IOrgInfoPane* m_pane;
    int m_tab;
};
