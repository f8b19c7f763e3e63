#pragma once
// The organizer's folder view: the photos grouped by folder, folders in
// natural order; in Selvaro mode one copy per Selvaro folder that lists a
// photo, the folders in the photo list's order.
#include "organizer/CQVXOrgThumbBaseDlg.h"

class CQVXOrgThumbFolderDlg : public CQVXOrgThumbBaseDlg {
public:
    using CQVXOrgThumbBaseDlg::CQVXOrgThumbBaseDlg;

    int SetItems(const TOrgPhotoList& master) override;
    void SortItems(int key, bool ascending) override;

protected:
    CQVXOrgThumbnailBase* NewGrid() override;
};
