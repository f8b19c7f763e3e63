#pragma once
// The page window the frame's edit commands work on: the roles of its page,
// all null while no page window with a page is active. The pointers are
// valid until the active window changes; ask again for each command.
// Implemented by CFrameActivePage; the command groups' tests fake it.

class IFramePageDisplay;
class IFramePageHistory;
class IFramePageSelection;
class IQVXAlignOperations;
class IQVXArrangeOperations;
class IQVXFieldOperations;
class IQVXSelectionEdits;

class IFrameActivePage {
public:
    virtual ~IFrameActivePage() = default;

    virtual IFramePageSelection* GetPageSelection() const = 0;
    virtual IFramePageHistory* GetPageHistory() const = 0;
    virtual IFramePageDisplay* GetPageDisplay() const = 0;
    virtual IQVXAlignOperations* GetAlignOperations() const = 0;
    virtual IQVXArrangeOperations* GetArrangeOperations() const = 0;
    virtual IQVXFieldOperations* GetFieldOperations() const = 0;
    virtual IQVXSelectionEdits* GetSelectionEdits() const = 0;
};
