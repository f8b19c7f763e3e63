#pragma once
// The organizer's windows as the windows inside them see them. The photo
// views, bars and cells do not know the classes of the windows around them;
// each asks the first window up its parent chain that plays the role it needs
// (FindOrgWindow), so every window builds and is tested with a stand-in.
//
// Messages between them carry what they need by value: a path list travels
// inside its event (PostAppMessageRecord), never as an address.

#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

class CProject;
class CQVXLayoutBox;
class CQVXOrgThumbnailData;
class IOrgAutoStrip;
class IOrgPhotoPool;
class IOrgPhotoViews;
class IOrgSelectionCommands;

// To the frame, handed on to the window base: show this photo in the
// information pane unless it is shown; lParam a QString the message owns.
constexpr UINT WM_QVX_FOCUSPOOLIMAGE = WM_APP + 0x2A;
// To a view dialog from its grid (no parameters): remove the grid's selection.
constexpr UINT WM_QVX_ORGREMOVEIMAGES = WM_APP + 0x35;
// To the photo area: remove these photos; lParam a QStringList that the
// message owns.
constexpr UINT WM_QVX_REMOVEPOOLIMAGES = WM_APP + 0x35;
// To a view dialog from its grid: the grid's selection changed.
constexpr UINT WM_QVX_ORGSELCHANGED = WM_APP + 0x39;
// To the photo area from a view dialog: the view's selection changed.
constexpr UINT WM_QVX_ORGSELECTIONCHANGED = WM_APP + 0x39;
// To a view dialog: a double click where no photo has the focus.
constexpr UINT WM_QVX_ORGBLANKDBLCLK = WM_APP + 0x3C;
// To a page strip from its cells: wParam the cell's notification token,
// lParam the code (0 press, 2 double click, 3 right press, 5 right double
// click, 6 mouse move, 7 a drop was handled, 101 the column count changed).
constexpr UINT WM_QVX_CELLNOTIFY = 0x8800;
// To the selected cell from its strip: a key the strip does not use; lParam
// the Qt key code, wParam the keyboard modifiers.
constexpr UINT WM_QVX_CELLKEYDOWN = WM_APP + 0x3F;
// To a page cell from its folder watchers: wParam the change kind (1 to 4),
// lParam the folder's path that the message owns.
constexpr UINT WM_QVX_CELLFOLDERCHANGED = WM_APP + 0x40;

// The photo area's views.
enum EOrgView {
    ORGVIEW_LIST = 0,
    ORGVIEW_KEYWORD = 1,
    ORGVIEW_FOLDER = 2,
    ORGVIEW_LARGE = 3,
};

// The organizer's master photo list: one record per photo, shared by the
// views, which draw every photo's picture from here.
using TOrgPhotoList = std::vector<std::shared_ptr<CQVXOrgThumbnailData>>;

// The photo area's master list as the views read it. The list and the
// records' pictures are read under the master-list lock, which the photo
// area's rotation and refresh take as well.
class IOrgPhotoList {
public:
    virtual ~IOrgPhotoList() = default;
    virtual const TOrgPhotoList& GetMasterList() const = 0;
    virtual void LockFrameData() = 0;
    virtual void UnlockFrameData() = 0;
    virtual bool IsFrameDataLocked() const = 0;
    // The order the views sort by (a key of the organizer's comparison).
    virtual int GetSortKey() const = 0;
    virtual bool IsSortAscending() const = 0;
};

// The photo area's roles as the windows outside it reach them through the
// window base: its views, the commands on their selection and its pool of
// photos. All three are null when the organizer has none; none is owned.
struct TOrgPhotoArea {
    IOrgPhotoViews* views = nullptr;
    IOrgSelectionCommands* selection = nullptr;
    IOrgPhotoPool* pool = nullptr;
};

// The photo area as the enlarged view goes back from it.
class IOrgViewReturn {
public:
    virtual ~IOrgViewReturn() = default;
    // Switches to the view shown before the current one.
    virtual void ReturnToPreviousView() = 0;
};

// What the photo area's bars ask of it beyond its views, selection commands
// and pool.
class IOrgPhotoAreaCommands {
public:
    virtual ~IOrgPhotoAreaCommands() = default;
    // Takes in the image files of a folder (and its sub-folders).
    virtual void AddFolder(const QString& folder, bool includeSubfolders) = 0;
    // Sorts the views by the sort list's entry (0 name, 1 file size, 2
    // shooting date, 3 keywords).
    virtual void SortViews(int entry, bool ascending) = 0;
    virtual void SetShowThumbInfo(bool show) = 0;
    // Shows only the photos that pass the filter, in every view.
    virtual void ApplySearch(const QString& filter) = 0;
    // 0 file name, 1 keyword, 2 both.
    virtual int GetSearchMode() const = 0;
    virtual void SetSearchMode(int mode) = 0;
    // The size scale of the list, keyword and folder views.
    virtual void SetViewGridSize(int size) = 0;
    // The photos of the current view; 0 without one.
    virtual int GetViewItemCount() const = 0;
};

// The organizer frame around the photo area.
class IOrgFrame {
public:
    virtual ~IOrgFrame() = default;
    // The folder photos were last taken in from.
    virtual QString GetLastPhotoFolder() const = 0;
    virtual void SetLastPhotoFolder(const QString& folder) = 0;
    // The organizer works on the open book and lays its pages out at once.
    virtual bool IsAutoMode() const = 0;
    // A page's photos or the page order changed: the organizer may be saved.
    virtual void SetModified() = 0;
    // Moves the page's automatic-layout result from one position to another;
    // false when the book did not take the move.
    virtual bool MovePage(int from, int to) = 0;
    // The book the organizer works on (not owned); null when none.
    virtual const CProject* GetOrgProject() const = 0;
    // The system settings file of the user's language; empty when none.
    virtual QString GetSystemSettingsPath() const = 0;
};

// The organizer frame's page operations, as the automatic-layout strip and
// the layout-box strip use them. Pages are book page indexes.
class IOrgPageOperations {
public:
    virtual ~IOrgPageOperations() = default;
    // Fills the page's image boxes with its cell's photos; false when the
    // page has no state to fill.
    virtual bool FillPage(int page) = 0;
    // Puts the layout's boxes on the page (area 0: the page's white-base
    // rectangle); false when a box was refused (those added stay).
    virtual bool PlaceLayoutOnPage(int page, CQVXLayoutBox* layout, int area) = 0;
    // Removes the boxes whose centres lie in the rectangle (left, top, right,
    // bottom in page units) and fills the page again.
    virtual void ClearPageArea(int page, const double rect[4]) = 0;
    virtual void RenumberCaptions() = 0;
    // The pages come from page templates: photos only fill the template's
    // boxes and no layout is chosen.
    virtual bool IsTemplateMode() const = 0;
};

// The organizer's information pane as its tabs see it.
class IOrgInfoPane {
public:
    virtual ~IOrgInfoPane() = default;
    // The photo the tabs show; empty when none.
    virtual QString GetCurrentPath() const = 0;
    // The photos a keyword is given to: the shown photo first, then the
    // others chosen with it in the photo area's current view; only the shown
    // one when the choice does not hold it; empty when none is shown.
    virtual QStringList GetChosenPaths() const = 0;
    // The photo's keywords were written: the organizer reads the photo again.
    virtual void RefreshAfterKeywordWrite(const QString& path) = 0;
    // The keywords of the organizer's photos, offered while typing one.
    virtual QStringList GetOrganizerKeywords() const = 0;
    // 0 image, 1 information, 2 keywords.
    virtual int GetChosenTab() const = 0;
};

// The organizer frame's window base (CQVXOrgWindowBase).
class IOrgWindowBase {
public:
    virtual ~IOrgWindowBase() = default;
    // The information pane shows the photo.
    virtual void ShowPreviewForFile(const QString& path) = 0;
    // How often the photo is placed on the organizer's pages.
    virtual int CountImageUses(const QString& path) const = 0;
    virtual TOrgPhotoArea GetPhotoArea() const = 0;
    virtual IOrgAutoStrip* GetAutoStrip() const = 0;
    // Copies of the organizer's records of the paths, in order; paths it
    // holds no record of are left out.
    virtual std::vector<std::shared_ptr<CQVXOrgThumbnailData>> CreatePhotoItems(const QStringList& paths) = 0;
    // Selects the page in the automatic-layout strip; -1 selects none.
    virtual void SelectAutoPage(int page) = 0;
    // Lays the page out again from its cell's photos: keep puts them into the
    // page's current layout; refresh has the automatic-layout pages refreshed.
    virtual void LayOutAutoPage(int page, bool keep, bool refresh) = 0;
    // Whether the current photo view takes dropped files.
    virtual void EnableViewFileDrop(bool enable) = 0;
    // The photo views draw their photos' placements again (the badges that
    // count them on the pages), after the pages' photos changed.
    virtual void RedrawPhotoViews() = 0;
};

// The organizer's automatic-layout strip as the page strip moves it along.
class IOrgAutoStrip {
public:
    virtual ~IOrgAutoStrip() = default;
    // The page's cell asks for a new layout.
    virtual void MarkPageForLayout(int page) = 0;
    // Renders the page again into its cell (automatic mode).
    virtual void RefreshPage(int page) = 0;
    // Places the cells again from the index on (a page cell changed size).
    virtual void LayoutCells(int from) = 0;
    // Scrolls to the page strip's position without scrolling it back.
    virtual void ScrollInStep(int position) = 0;
};

// The first window up the parent chain of `from` (itself excluded) that
// plays the role; null when none. The widget that plays it goes to `window`.
template <class T>
T* FindOrgWindow(const QWidget* from, QWidget** window = nullptr)
{
    for (QWidget* w = from ? from->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (T* found = dynamic_cast<T*>(w)) {
            if (window)
                *window = w;
            return found;
        }
    }
    if (window)
        *window = nullptr;
    return nullptr;
}
