#pragma once
// The automatic layout's product page: the book definition page without a
// page-count list; the book always takes the last page count the catalogue
// lists for the chosen book type and size.

#include "dialogs/project/CDialogProjectCreater.h"

class CAutoProjectCreater : public CDialogProjectCreater {
public:
    CAutoProjectCreater(const QString& dataRoot, const QString& bookIndexPath, QWidget* parent = nullptr)
        : CDialogProjectCreater(dataRoot, bookIndexPath, true, parent)
    {
    }
};
