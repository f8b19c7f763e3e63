#pragma once
// The choice of a layout set among the standard and user sets. Until its page
// is built it answers Cancel and keeps the name it was given.

#include "autolayout/CQVXLayoutset.h"
#include "ui/UiServices.h"

#include <QString>

#include <vector>

class QWidget;

class CQVXAutoLayoutSelectDlg {
public:
    CQVXAutoLayoutSelectDlg(const QString& current, const std::vector<CQVXLayoutset>& standardSets,
                            const std::vector<CQVXLayoutset>& userSets, QWidget* parent = nullptr)
        : chosenName(current), m_standard(standardSets), m_user(userSets), m_parent(parent)
    {
    }

    int DoModal() { return IDCANCEL; }

    QString chosenName;

private:
    const std::vector<CQVXLayoutset>& m_standard;
    const std::vector<CQVXLayoutset>& m_user;
    QWidget* m_parent;
};
