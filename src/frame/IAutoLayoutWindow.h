#pragma once
// The automatic-layout window as the main frame sees it (made by
// IFrameSideWindows, which says who owns it). GUI thread only.

#include "platform/WinTypes.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CProject;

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
    // Made with its client area over the rectangle (the main window's client
    // area) and shown, the lists copied when any path is given, redrawn;
    // false when it could not be made.
    virtual bool Open(const TAutoLayoutOpening& opening, const QRect& rect) = 0;
    // Command ID_QVX_AUTO_LAYOUT: the layout run.
    virtual void StartLayout() = 0;
    // As WM_CLOSE; false when the window stayed open.
    virtual bool Close() = 0;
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
