#pragma once
// The organizer's options of its automatic photo placement: caption, key line
// and page background. It edits the one set of values the automatic layout's
// options dialog edits (stored per user beside the automatic layout's
// window values) with the same fields, samples and checks; only the start
// number is read as a plain decimal here. The organizer frame sets the
// sources (its own automatic caption size among them), runs it and, on
// IDOK, applies the public results.

#include "autolayout/CQVXAutoOptionDlg.h"

class CQVXOrgOptionDlg : public CQVXAutoOptionDlg {
public:
    explicit CQVXOrgOptionDlg(IUiServices* ui, QWidget* parent = nullptr);
};
