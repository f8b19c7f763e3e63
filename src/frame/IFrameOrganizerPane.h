#pragma once
// What the frame's lookups read of the organizer pane: its page list and its
// thumbnail list. Implemented by the pane's owner; tests install a fake. GUI
// thread only.

#include <QString>

class CKD_ThumbnailDataManager;

class IFrameOrganizerPane {
public:
    virtual ~IFrameOrganizerPane() = default;
    // The page's entry in the pane's page list, compared without case; -1
    // when absent.
    virtual int FindPageInCombo(const QString& pageName) const = 0;
    // The pane's thumbnail list; null when the pane has no window. Read it
    // only between LockList and UnlockList (its loader thread writes it).
    virtual CKD_ThumbnailDataManager* GetThumbnailList() const = 0;
    virtual void LockList() = 0;
    virtual void UnlockList() = 0;
};
