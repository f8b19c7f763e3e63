#pragma once
// The organizer window as the main frame sees it (made by IFrameSideWindows,
// which says who owns it). GUI thread only.

#include "autolayout/TQVXCaptionOption.h"
#include "frame/IOrganizerPages.h"

#include <QRect>
#include <QString>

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

// The book and the flags the organizer shares with the frame.
class IOrganizerBookState {
public:
    virtual ~IOrganizerBookState() = default;
    virtual int GetStartFlag() const = 0;
    virtual void SetBook(CProject* book) = 0;
    // Flags the organizer and the frame share: 0 converting from the
    // organizer, 1 modified. The caption options of its page bar.
    virtual int GetFlag(int which) const = 0;
    virtual void SetFlag(int which, int value) = 0;
    virtual TQVXCaptionOption GetCaptionOption() const = 0;
};

class IOrganizerWindow : public IOrganizerBookState {
public:
    // Made with its client area over the rectangle (the main window's client
    // area, so that its title bar stands where the main window's does) and
    // shown; false when it could not be made.
    virtual bool Open(const TOrganizerOpening& opening, const QRect& rect) = 0;
    // As WM_CLOSE: the organizer asks its own questions and may stay open;
    // false when it stayed.
    virtual bool Close() = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void Activate() = 0;
    // Message 32900: the Selvaro page match.
    virtual void PostSelvaroMatch() = 0;
    virtual IOrganizerPages& Pages() = 0;
};

constexpr int kOrganizerFlagConverting = 0;
constexpr int kOrganizerFlagModified = 1;
