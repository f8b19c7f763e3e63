#pragma once
// The organizer's list view: every photo once, in the photo area's order.
#include "organizer/CQVXOrgThumbBaseDlg.h"

class CQVXOrgThumbListDlg : public CQVXOrgThumbBaseDlg {
public:
    using CQVXOrgThumbBaseDlg::CQVXOrgThumbBaseDlg;
};
