#pragma once
// The file-selection window of the organizer's pick of folders and files (mode 2).
#include "dialogs/CQVXFileSelectWnd.h"

class CQVXOrgAutoWnd : public CQVXFileSelectWnd {
public:
    explicit CQVXOrgAutoWnd(IFileSelectHost* host, QWidget* parent = nullptr) : CQVXFileSelectWnd(host, 2, parent) {}
};
