#pragma once
// What the organizer's page-window bar asks of the organizer frame it sits
// in. The frame implements it and hands itself to the bar; tests use a fake.

struct TQVXCaptionOption;
class CQVXOrgWindowBase;
class IOrgMainFrame;

class IOrgPageBarHost {
public:
    virtual ~IOrgPageBarHost() = default;
    // The organizer works on the open book and lays its pages out at once.
    virtual bool IsAutoMode() const = 0;
    // The main frame opened the organizer together with a project file.
    virtual bool IsOpenedWithProject() const = 0;
    // The automatic-layout row is in use (1) or switched off (0).
    virtual void SetAutoLayoutSwitch(int value) = 0;
    // While set, closing the organizer asks first.
    virtual void SetConfirmOnClose(int value) = 0;
    // The organizer's caption options, handed to the main frame's conversion.
    virtual TQVXCaptionOption GetCaptionOption() const = 0;
    // The main frame behind the organizer.
    virtual IOrgMainFrame& GetMainFrame() const = 0;
    // Not owned; null before the frame made it.
    virtual CQVXOrgWindowBase* GetOrgWindowBase() const = 0;
    // The photo area's mark that the pages went into the book (the frame's
    // close reads it), and the organizer's converting mark that the main
    // frame's conversion reads and clears.
    virtual void SetPagesApplied() = 0;
    virtual void SetBookConverting() = 0;
    // The organizer's options command: the options dialog, whose values the
    // frame then applies.
    virtual void OnOrganizerOptions() = 0;
};
