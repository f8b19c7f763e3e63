#pragma once
// What the book project needs of the main window and the application: which
// page windows are open, the organizer's state, where folder-change messages
// go, and the application's Selvaro data. Asked on the GUI thread, except
// LoadSelvaroData, which the open worker calls while the GUI thread waits.

#include <QString>

class QObject;

class IProjectFrame {
public:
    virtual ~IProjectFrame() = default;

    // Whether a page window shows the page of that name.
    virtual bool IsPageWindowOpen(const QString& pageName) const = 0;
    // 1 when the organizer was opened for this book.
    virtual int GetOrganizerOpenFlag() const = 0;
    // The object that receives the book's folder-change messages (not owned);
    // null when there is none.
    virtual QObject* GetFolderMessageTarget() const = 0;
    // Loads the file (a UTF-8 JSON photo list) as the application's Selvaro
    // data; false when it does not load.
    virtual bool LoadSelvaroData(const QString& path) = 0;
    // The loading state the page-data readers read (the model's
    // GetLoadingFormatVersion and IsLoadingTemplate answer from it).
    virtual void SetLoadingState(int formatVersion, bool asTemplate) = 0;
    // The save style of the file being read, as the model's
    // GetLoadingSaveStyle answers it (the page-data import sets it).
    virtual void SetLoadingSaveStyle(int saveStyle) = 0;
};

IProjectFrame& GetProjectFrame();
