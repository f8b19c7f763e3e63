#pragma once
// What the box pane needs of the application: the box library (every saved
// layout of the box folder, held by the application) and the box-choice
// options kept in the settings (section BoxState), which the pane writes
// back at every change. The application installs its implementation; tests
// install a fake. Without one the pane lists nothing.
#include <QString>
#include <QStringList>

class CQVXLayoutBoxArray;

// The box-choice options as the settings hold them.
struct TQVXBoxState {
    bool autoRelocation = true;
    bool selectByOptions = true;
    bool orgLinkage = true;
    bool aspectRatio = true;
    bool includeSquare = false;
    friend bool operator==(const TQVXBoxState&, const TQVXBoxState&) = default;
};

class IBoxLibrary {
public:
    virtual ~IBoxLibrary() = default;
    // Both empty the array first and fill it with copies.
    virtual void GetBoxLibrary(CQVXLayoutBoxArray& out) const = 0;
    virtual void GetBoxesInFolder(CQVXLayoutBoxArray& out, const QString& folder) const = 0;
    virtual void AddBoxToLibrary(const QString& path) = 0;
    virtual void RemoveBoxFilesFromLibrary(const QStringList& paths) = 0;
    // Empties the library and loads it again: from its saved index, or by
    // scanning the box folder when rescan is set.
    virtual void ReloadBoxLibrary(bool rescan) = 0;
    virtual TQVXBoxState GetBoxState() const = 0;
    // Kept by the application and stored in the settings at once.
    virtual void SetBoxState(const TQVXBoxState& state) = 0;
    // "MAX_COUNT" of section "BOX" of the system settings file; 0 when unset.
    virtual int GetMaxBoxCount() const = 0;
};

// Not owned; the installer keeps it alive until it installs another or null.
void SetBoxLibrary(IBoxLibrary* library);
IBoxLibrary* GetBoxLibraryService();
