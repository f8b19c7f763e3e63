#pragma once
// The organizer and the automatic layout as the main frame sees them: two
// top-level windows that work on the book while the frame waits. The frame
// makes them through IFrameSideWindows, which the application installs; until
// the windows are part of the program it makes none, and the commands that
// open them do nothing.
//
// Ownership: a window made by the factory belongs to itself. It deletes
// itself when it has closed and then posts its closed message to the frame
// (WM_QVX_ORGANIZERCLOSED, WM_QVX_AUTOLAYOUTCLOSED); the frame forgets the
// window on that message, or at once after it closed the window itself.
// GUI thread only.

#include "autolayout/TQVXCaptionOption.h"
#include "platform/WinTypes.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CKD_ThumbnailDataManager;
class CProject;

// What the organizer is given before it is shown.
struct TOrganizerOpening {
    CProject* book = nullptr; // the frame's book (not owned)
    int bookSupplied = 0;     // a template opened into the organizer
    int templateMode = 0;
    QString lastFolder;
    int organizerUsed = 0;    // the book was last edited in the organizer
    int startFlag = 0;
};

// The organizer's page strip and photo area.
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

class IOrganizerWindow {
public:
    virtual ~IOrganizerWindow() = default;
    // Made over the rectangle (the frame's) and shown; false when it could
    // not be made.
    virtual bool Open(const TOrganizerOpening& opening, const QRect& rect) = 0;
    // As WM_CLOSE: the organizer asks its own questions and may stay open.
    virtual void Close() = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void Activate() = 0;
    virtual int GetStartFlag() const = 0;
    virtual void SetBook(CProject* book) = 0;
    // Flags the organizer and the frame share: 0 converting from the
    // organizer, 1 modified. The caption options of its page bar.
    virtual int GetFlag(int which) const = 0;
    virtual void SetFlag(int which, int value) = 0;
    virtual TQVXCaptionOption GetCaptionOption() const = 0;
    // Message 32900: the Selvaro page match.
    virtual void PostSelvaroMatch() = 0;
    virtual IOrganizerPages& Pages() = 0;
};

constexpr int kOrganizerFlagConverting = 0;
constexpr int kOrganizerFlagModified = 1;

// What the automatic layout is given before its run starts.
struct TAutoLayoutOpening {
    QString lastFolder;
    int startedFromMenu = 0;
    QStringList imagePaths;
    QStringList originalPaths;
    std::vector<DWORD> values;
    std::vector<DWORD> pageImageCounts;
};

class IAutoLayoutWindow {
public:
    virtual ~IAutoLayoutWindow() = default;
    // Made over the rectangle and shown, the lists copied when any path is
    // given, redrawn; false when it could not be made.
    virtual bool Open(const TAutoLayoutOpening& opening, const QRect& rect) = 0;
    // Command 33709: the layout run.
    virtual void StartLayout() = 0;
    // As WM_CLOSE.
    virtual void Close() = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void Activate() = 0;
    // The window's own book (not handed over); null without one.
    virtual CProject* GetBook() const = 0;
    // The result: the window's book, handed to the caller (the window then
    // produced a result and keeps no book).
    virtual std::unique_ptr<CProject> TakeBook() = 0;
    // The product's page-count values and the index chosen.
    virtual QStringList GetPageCountChoices(int* chosen) const = 0;
};

class IFrameSideWindows {
public:
    virtual ~IFrameSideWindows() = default;
    // A new window owned by itself (see above); null while the window is not
    // part of the program.
    virtual IOrganizerWindow* CreateOrganizerWindow() = 0;
    virtual IAutoLayoutWindow* CreateAutoLayoutWindow() = 0;
    // The image paths of the imported Selvaro photo list, folders in order;
    // empty without one.
    virtual QStringList GetSelvaroImagePaths() const = 0;
    // The submission office has a Selvaro value.
    virtual bool IsSelvaroOffice() const = 0;
    // The last organizer and automatic-layout folder.
    virtual QString GetLastOrgAutoFolder() const = 0;
};
