#pragma once
// The organizer's enlarged view (view 3): one photo large, turned by its
// organizer rotation and in display colours, above a strip of small
// thumbnails of every photo. The strip's choice asks the window base for
// the photo; the photo comes back through the photo area
// (WM_QVX_ORGPREVIEWREADY). Holding the button on the photo shows it at
// 100 % and hides the strip until the release; the wheel, Left and Right and
// the strip step from photo to photo; a double click returns to the view the
// user came from.
//
// Ownership: the strip is the base's grid; the large photo is a Qt child.

#include "organizer/CQVXOrgThumbBaseDlg.h"

struct TQVXOrgPreviewImage;
class CQVXOrgImageWnd;
class IModelColourProfiles;
class CQVXOrgLargeThumbnail;

// To the enlarged view from its large photo (the same numbers as the
// automatic layout's enlarged photo uses).
// Sent; wParam 1 the hold at 100 % begins (the strip hides), 0 it ends.
constexpr UINT WM_QVX_ORGHOLDMODE = WM_APP + 0x33;
// Posted; wParam 1 the next photo, 0 the previous one. Also the activation
// code (WM_QVX_THUMBACTIVATE) of the photo a step chose.
constexpr UINT WM_QVX_ORGSTEPIMAGE = WM_APP + 0x3E;
// Posted on a double click: back to the view shown before.
constexpr UINT WM_QVX_ORGRETURNVIEW = WM_APP + 0x4B;
// Posted by the photo area when nothing is selected: the large photo goes.
constexpr UINT WM_QVX_ORGCLEARPREVIEW = WM_APP + 0x3A;

class CQVXOrgThumbLargeDlg : public CQVXOrgThumbBaseDlg {
public:
    // The strip's band at the bottom, and the room the photo leaves it.
    static constexpr int kStripBand = 66;
    static constexpr int kPhotoGap = 65;

    explicit CQVXOrgThumbLargeDlg(IOrgServices* services, QWidget* parent = nullptr);
    ~CQVXOrgThumbLargeDlg() override;

    void InitDialog() override;
    // The photo is converted for the display with these (not owned; without
    // them the last photo stays shown).
    void SetColourProfiles(const IModelColourProfiles* profiles) { m_profiles = profiles; }
    // The strip keeps its fixed cells.

    // Not owned; never null.
    CQVXOrgImageWnd* GetImageWnd() const { return m_imageWnd; }
    // Not owned; null before InitDialog.
    CQVXOrgLargeThumbnail* GetStrip() const;
    bool IsStripHidden() const { return m_stripHidden; }

    // The loaded photo: shown turned and converted; a file gone clears.
    void OnPreviewReady(const TQVXOrgPreviewImage* preview);
    void ClearPhoto();
    void OnStepImage(bool next);
    void OnHoldMode(bool holding);

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    CQVXOrgThumbnailBase* NewGrid() override;
    void resizeEvent(QResizeEvent* event) override;
    // Whether the primary mouse button is down now.
    virtual bool IsPrimaryButtonDown() const;

private:
    void OnLargeActivate(WPARAM kind, LPARAM index);
    void PlaceChildren();
    void ShowStripBars(bool show);

    CQVXOrgImageWnd* m_imageWnd; // a Qt child
    const IModelColourProfiles* m_profiles = nullptr; // not owned
    bool m_stripHidden = false;
};
