#pragma once
// What a page window asks of the main frame: activation and closing notices,
// the frame's active page view, whether page windows show as tabs, the
// display settings a window takes when a page is attached, and the book being
// edited. The frame implements it; GUI thread only.

#include "platform/WinTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

class CQVXImageWnd;

// The page-display settings a page window hands its view when a page is attached.
struct TQVXDocumentDisplay {
    int rulerUnit = 1;
    bool showRuler = false;
    bool showGuideLines = true;
    bool absorbGuides = true;
    bool showBleed = false;
    // The application's zoom list: values in percent (-1 fits, 0 asks for
    // another percentage) and their labels.
    QList<int> zoomValues;
    QStringList zoomLabels;
};

// The book being edited (the automatic-layout window's while it exists, else
// the main frame's).
class IQVXDocumentBook {
public:
    virtual ~IQVXDocumentBook() = default;

    virtual int GetPageCount() const = 0;
    virtual int CountLinkedImages() const = 0;
    // Display names of the book type, size, page count and finish, resolved.
    virtual QStringList GetProductNames() const = 0;
    // The work copies written at closing; false when the write failed.
    virtual bool SavePageWorkCopy(int pageIndex) = 0;
    virtual bool SaveMaterialsWorkCopy() = 0;
};

class IQVXDocumentFrame {
public:
    virtual ~IQVXDocumentFrame() = default;

    // WM_QVX_PAGEACTIVATED (sent): kind 546 on activation, 16 at closing.
    virtual void SendPageActivated(WPARAM kind, int pageIndex) = 0;
    virtual CQVXImageWnd* GetActivePageView() const = 0;
    virtual void SetActivePageView(CQVXImageWnd* view) = 0;
    virtual bool IsTabView() const = 0;
    virtual TQVXDocumentDisplay GetDisplaySettings() const = 0;
    // Null while no book is open.
    virtual IQVXDocumentBook* GetCurrentBook() const = 0;
    // A work copy could not be written while the page's window closed; the
    // window closes anyway (the open book still holds the page).
    virtual void OnWorkCopySaveFailed(int pageIndex) = 0;
};
