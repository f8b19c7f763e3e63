#pragma once
// What the Selvaro folder pane needs of the main frame and the application:
// the photo list in use and whether Selvaro mode is on, placing photos on the
// active page, the image preview and the
// stored thumbnail size. The frame hands its implementation to its panes (TPaneRoles); tests
// hand in a fake. Without one there is no photo list and the mode is off.
#include <QStringList>

class CQVXThumbnailWnd;
class TQVXSelvaroPhotoList;

class ISelvaroPaneFrame {
public:
    virtual ~ISelvaroPaneFrame() = default;
    // The application's photo list; null when none. Main thread only.
    virtual const TQVXSelvaroPhotoList* GetSelvaroPhotoList() const = 0;
    virtual bool IsSelvaroMode() const = 0;
    // how is the activation kind (1 double click, 2 Enter).
    virtual void AddSelvaroPhotos(int how, const QStringList& paths) = 0;
    // The modal preview over the list's items; nothing until it exists.
    virtual void ShowImagePreview(CQVXThumbnailWnd* list) = 0;
    virtual void SetStoredSelvaroThumbSize(int size) = 0;
};
