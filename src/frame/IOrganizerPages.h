#pragma once
// The organizer's page strip and photo area as the main frame drives them.
// GUI thread only.

#include "platform/WinTypes.h"

#include <QStringList>

class CKD_ThumbnailDataManager;

class IOrganizerPages {
public:
    virtual ~IOrganizerPages() = default;
    // WM_QVX_ORGAPPLYPAGES to the page strip: its cells are committed into
    // the book (the frame is sent WM_QVX_REFRESHPAGETHUMBS); a nonzero
    // closeAfter then closes the organizer.
    virtual void ApplyPages(WPARAM closeAfter) = 0;
    // The cells' photos get project copies and go to the organizer pane.
    virtual void StoreCellImages() = 0;
    virtual bool HasPageStrip() const = 0;
    virtual void AddImageFiles(const QStringList& paths) = 0;
    // 2 shows the photos by folder.
    virtual void SwitchView(int view) = 0;
    // The photo area's list copied into `list`; false when there is no
    // photo area.
    virtual bool CopyPhotoList(CKD_ThumbnailDataManager& list) const = 0;
    // Before a save: the photo area's list and the chosen layouts go to the
    // book and, when every organizer photo is found, the cells' photos too;
    // the pages keep their objects.
    virtual void StoreForSave() = 0;
};
