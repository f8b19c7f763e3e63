#pragma once
// What the photo pool view asks of the automatic layout's frame and window
// base. Implemented by the frame side; a fake serves the tests.

#include <QString>
#include <QStringList>

class CKD_ThumbnailDataManager;
class TQVXSelvaroPhotoList;

enum EAutoOpeningMode {
    AUTOOPEN_SELF = 0,      // opened on its own
    AUTOOPEN_ORGANIZER = 1, // opened from the organizer
    AUTOOPEN_FILELIST = 2,  // opened with a list of files
};

class IAutoPoolOwner {
public:
    virtual ~IAutoPoolOwner() = default;
    // One step after a change of the pool (EAutoPoolLayoutStep).
    virtual void RunPoolStep(int step) = 0;
    virtual void ReloadShownImage() = 0;
    // A view activated the photo: it is loaded for the information pane and
    // the enlarged view.
    virtual void ShowPoolImage(const QString& path) = 0;
    // The shown view's choice changed; with none chosen the frame also takes
    // its no-selection notice.
    virtual void LinkPoolSelectionToPages(const QStringList& paths) = 0;
    // The path the information pane shows; empty when none.
    virtual QString GetInfoPanePath() const = 0;
    virtual void ReloadImageIfShown(const QString& path) = 0;
    virtual void ClearInfoPane() = 0;
    virtual int GetOpeningMode() const = 0;
    virtual const TQVXSelvaroPhotoList* GetSelvaroList() const = 0;
    // The working project's organizer photo list (organizer records); null
    // when there is none and create is false, or without a working project.
    virtual CKD_ThumbnailDataManager* GetOrganizerPhotoList(bool create) = 0;
};
