#pragma once
// The two settings the options dialog writes itself, once every check of its
// OK has passed: they take effect before the caller applies the rest of the
// result. Implemented by the application; tests use a fake. GUI thread only.

class IOptionDirectSettings {
public:
    virtual ~IOptionDirectSettings() = default;
    // 1 plain, 2, 3 or 4 as the save-style table stores them; 0 when the
    // list had no selection.
    virtual void SetDefaultSaveStyle(int style) = 0;
    virtual void SetReferenceFolderFlag(int flag) = 0;
};
