#pragma once
// What the page model needs from the layers above it: the active book, the
// main frame, the active page editor view and the application's settings. The
// application installs its implementation at start-up; tests install a fake.
//
// Every function has the answer of a program with no book open, no window and
// default settings, so that the model also runs where nothing is installed
// (command-line tools, early start-up). The application overrides all of them.
//
// Threads: pages are built on the page-import workers while a project opens
// and render copies are drawn on the output workers. The functions marked
// "any thread" must be safe to call from there; the others are called on the
// GUI thread only.

#include "model/TQVXLayerObjWithIndex.h"
#include "model/TQVXSelChangeInfo.h"
#include "model/TQVXTemplateImageSettings.h"
#include "shared/CKD_LayerSelection.h"
#include "shared/CKD_RectW.h"

#include "platform/WinTypes.h"

#include <QString>

#include <memory>

class CIslInterface;
class CQVXLayerManager;
class CQVX_LayerObject_Text;
struct CKD_DibBuffer;

// The active page editor view as the model sees it (GUI thread only).
class IModelPageView {
public:
    virtual ~IModelPageView() = default;

    // The view's working copy of its page (not owned).
    virtual CQVXLayerManager* GetWorkingPage() const = 0;
    virtual CKD_LayerSelection GetSelection() const = 0;
    virtual bool IsObjectSelected(int index) const { return GetSelection().IsSet(index); }
    // index -1 clears the selection.
    virtual void SelectLayerObject(int index, bool add) = 0;
    // Trackers: the objects' (index = object index), then the groups' (index =
    // object count + group index). False when there is no tracker there; else
    // its style value.
    virtual bool GetTrackerStyle(int index, int* style) const = 0;
    // The part of the page shown in the client area, in page coordinates; empty
    // when the view has no page.
    virtual CKD_RectW GetVisiblePageRect(bool withScrollBars) const = 0;
    // Turns group `groupIndex` of the working copy, members included, about the
    // centre of the group's rectangle.
    virtual void SetGroupAngle(int groupIndex, double degrees) = 0;
    // The image box that shows the drop mark of a dragged box, -1 when none.
    virtual int GetDropMarkIndex() const = 0;
    // While a handle is dragged with the aspect kept: 1 when the vertical change
    // dominates, else 0.
    virtual int GetDominantDirection() const = 0;
};

class IModelServices {
public:
    virtual ~IModelServices() = default;

    // --- The active book: the automatic-layout window's book while that window
    // exists, else the main frame's book.
    virtual bool HasActiveBook() const { return false; }
    // 1 to 4; 3 keeps images where they are. 0 when no book is open.
    virtual int GetActiveSaveStyle() const { return 0; }
    // 1 lets image boxes with lock value 1 receive template images.
    virtual int GetActiveTemplateLock() const { return 0; }
    // The caption that template images carry.
    virtual QString GetActiveCaptionText() const { return {}; }
    // The full path of the active book's own colour-space ICC profile; empty
    // when no book is open. Any thread.
    virtual QString GetColorSpaceProfilePath() const { return {}; }
    // A board picture: with fullSize a new picture for this caller alone,
    // otherwise the book's cached reduced picture. Null when the file is missing
    // or no book is open. Any thread.
    virtual std::shared_ptr<CKD_DibBuffer> GetMountPicture(const QString& path, double width, double height,
                                                           bool fullSize)
    {
        (void)path, (void)width, (void)height, (void)fullSize;
        return nullptr;
    }
    // A decoration picture of the book: kind 1 the sloppy border of that frame
    // path in that colour, kind 2 the mask picture of that path. Any thread.
    virtual std::shared_ptr<CKD_DibBuffer> GetDecorationPicture(const QString& framePath, int kind,
                                                                COLORREF colour)
    {
        (void)framePath, (void)kind, (void)colour;
        return nullptr;
    }

    // --- The application's loading state (any thread): set by the project-open
    // command for the duration of an open.
    virtual bool IsLoadingProject() const { return false; }
    // The save style of the file being opened (1 when the file holds 0).
    virtual int GetLoadingSaveStyle() const { return 1; }

    // --- Settings (any thread; read at start-up and not changed while pages
    // are built).
    virtual int GetUndoLimit() const { return 100; }
    // While on, description objects are selected and edited like others.
    virtual bool IsTemplateEditing() const { return false; }
    virtual int GetShowTrimArea() const { return 1; }
    virtual int GetShowDescription() const { return 1; }
    // Percent of an image's natural size, for the resolution check.
    virtual int GetCautionUpperLimit() const { return 200; }
    virtual int GetCautionLowerLimit() const { return 10; }
    // The longest side of preview pictures and the off-screen limit of image-box
    // drawing.
    virtual int GetPreviewSizeLimit() const { return 640; }
    // Set by the page editor while a trimming control of an image box is dragged.
    virtual bool IsTrimmingDrag() const { return false; }

    // --- Application files and services.
    virtual QString GetSRGBProfilePath() const { return {}; }
    virtual QString GetMonitorProfilePath() const { return GetSRGBProfilePath(); }
    // The profile embedded in the image, or the sRGB profile when it has none.
    virtual QString GetImageProfilePath(const QString& imagePath) const
    {
        (void)imagePath;
        return GetSRGBProfilePath();
    }
    // A stable copy of the image in the work folder, or the path itself when it
    // already lies there; empty on failure. Any thread.
    virtual QString CopyImageToWorkFolder(const QString& path) { return (void)path, QString(); }
    // The sloppy-border base image (the given file, or the installed one when
    // the path is empty or missing) reduced by the factor. Any thread.
    virtual std::shared_ptr<CKD_DibBuffer> GetBorderBaseImage(int reduction, const QString& path)
    {
        (void)reduction, (void)path;
        return nullptr;
    }
    // The image-kit bridge (not owned); null when the kit did not start.
    virtual CIslInterface* GetImageKit() const { return nullptr; }

    // --- The screen and the keyboard. The screen's pixels per inch are read
    // once on the GUI thread by the application and handed in here, so workers
    // never ask the screen themselves. Any thread.
    virtual double GetScreenPixelsPerInch() const { return 96.0; }
    // GUI thread.
    virtual bool IsShiftKeyDown() const { return false; }

    // --- The user (GUI thread): a message box with the text of a message
    // number, or with a ready text; `type` carries the button and icon flags.
    // Returns the button chosen (1 = OK when nobody can be asked).
    virtual int ShowMessage(int messageNumber, unsigned type)
    {
        (void)messageNumber, (void)type;
        return 1;
    }
    virtual int ShowMessageText(const QString& text, unsigned type)
    {
        (void)text, (void)type;
        return 1;
    }

    // --- The main frame.
    // The active page editor view (not owned); null when no editor is active.
    // GUI thread.
    virtual IModelPageView* GetActivePageView() const { return nullptr; }
    // 0 = the select tool.
    virtual int GetToolMode() const { return 0; }
    virtual void SetToolMode(int mode) { (void)mode; }
    // Posts the view-changed notice: 2 committed change, 3 changed from outside,
    // 4 state replaced from the history. The frame takes the record. Any thread.
    virtual void PostViewChanged(int kind, std::unique_ptr<TQVXSelChangeInfo> info)
    {
        (void)kind, (void)info;
    }
    // Renders the text with the text-render service to a mask file at
    // outputPath for a page of width x height pixels and waits for the answer;
    // the mask's rectangle, empty on failure. Any thread (the caller waits).
    virtual RECT RequestTextRender(const QString& outputPath, int width, int height,
                                   const CQVX_LayerObject_Text& text)
    {
        (void)outputPath, (void)width, (void)height, (void)text;
        return RECT{0, 0, 0, 0};
    }

    // --- The template-image settings (any thread).
    virtual TQVXTemplateImageSettings GetTemplateImageSettings() const { return {}; }
};

// Not owned; the installer keeps it alive until it installs another or null.
void SetModelServices(IModelServices* services);
// The installed services, or the defaults above when none is installed; never null.
IModelServices& GetModelServices();
