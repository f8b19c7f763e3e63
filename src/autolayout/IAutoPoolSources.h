#pragma once
// Where the automatic layout's photo pool view takes its photos from: how
// the window was opened, the Selvaro photo list and the working book's
// organizer list. Implemented by the frame side; a fake serves the tests.
// GUI thread.

class CKD_ThumbnailDataManager;
class TQVXSelvaroPhotoList;

enum EAutoOpeningMode {
    AUTOOPEN_SELF = 0,      // opened on its own
    AUTOOPEN_ORGANIZER = 1, // opened from the organizer
    AUTOOPEN_FILELIST = 2,  // opened with a list of files
};

class IAutoPoolSources {
public:
    virtual ~IAutoPoolSources() = default;
    // EAutoOpeningMode.
    virtual int GetOpeningMode() const = 0;
    // Null while no Selvaro list is loaded. Not owned.
    virtual const TQVXSelvaroPhotoList* GetSelvaroList() const = 0;
    // The working project's organizer photo list (organizer records); null
    // when there is none and create is false, or without a working project.
    virtual CKD_ThumbnailDataManager* GetOrganizerPhotoList(bool create) = 0;
};
