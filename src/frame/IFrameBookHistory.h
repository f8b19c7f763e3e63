#pragma once
// The process-wide state the frame's open command keeps with the
// application: the list of recently opened books, the book-loading flag,
// the book named on the command line and the Selvaro photo list handed over.
// Implemented by the application; GUI thread only.

#include <QStringList>

class IFrameBookHistory {
public:
    virtual ~IFrameBookHistory() = default;

    // At most ten full book paths, the oldest first.
    virtual QStringList GetBookHistory() const = 0;
    virtual void SetBookHistory(const QStringList& paths) = 0;
    // 1 while a book is being opened: the page model then takes the save
    // style read from the file.
    virtual void SetBookLoading(int loading) = 0;
    // The book or template path the program was started with (or a second
    // instance handed over); empty without one.
    virtual QString GetCommandLineBookPath() const = 0;
    // The Selvaro photo list a second instance handed over; empty without one.
    virtual QString GetSelvaroHandOverPath() const = 0;
    // Reads the photo list into the program: false when it could not be
    // read completely.
    virtual bool LoadSelvaroData(const QString& path) = 0;
    // Set while the program works with a Selvaro photo list.
    virtual bool IsSelvaroSet() const = 0;
    virtual void SetSelvaroSet(bool set) = 0;
};
