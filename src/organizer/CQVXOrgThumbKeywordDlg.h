#pragma once
// The organizer's keyword view: one copy of a photo per keyword, grouped by
// keyword in natural order; photos without keywords last, in the group named
// by message 26005. A selection survives a refill by photo and keyword.
#include "organizer/CQVXOrgThumbBaseDlg.h"

class CQVXOrgThumbKeywordDlg : public CQVXOrgThumbBaseDlg {
public:
    using CQVXOrgThumbBaseDlg::CQVXOrgThumbBaseDlg;

    int SetItems(const TOrgPhotoList& master) override;
    void SortItems(int key, bool ascending) override;

protected:
    CQVXOrgThumbnailBase* NewGrid() override;
    QString GroupOf(const CQVXOrgThumbnailData& record) const override;
};
