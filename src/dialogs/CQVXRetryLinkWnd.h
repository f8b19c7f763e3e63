#pragma once
// The file-selection window of the pick of the file that replaces a missing
// linked image (mode 3).
#include "dialogs/CQVXFileSelectWnd.h"

class CQVXRetryLinkWnd : public CQVXFileSelectWnd {
public:
    explicit CQVXRetryLinkWnd(IFileSelectHost* host, QWidget* parent = nullptr) : CQVXFileSelectWnd(host, 3, parent) {}
};
