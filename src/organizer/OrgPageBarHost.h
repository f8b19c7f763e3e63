#pragma once
// What the organizer's page-window bar reads of the organizer frame it sits
// in: how the organizer was opened, its caption options, its window base and
// the main frame behind it. What the bar's buttons set is
// IOrgPageBarRequests. The frame implements both and hands itself to the bar;
// tests use a fake. GUI thread.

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
    // The organizer's caption options, handed to the main frame's conversion.
    virtual TQVXCaptionOption GetCaptionOption() const = 0;
    // The main frame behind the organizer.
    virtual IOrgMainFrame& GetMainFrame() const = 0;
    // Not owned; null before the frame made it.
    virtual CQVXOrgWindowBase* GetOrgWindowBase() const = 0;
};
