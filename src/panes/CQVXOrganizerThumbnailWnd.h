#pragma once
// The list of the organizer-files pane: clones of one page's organizer
// photos, a red cross over photos whose file and work copy are both gone, the
// use-count mark, a four-line tooltip (name, pixel size, shooting date, size
// in KB), the organizer payload for drags onto a page (work-copy paths where
// there are any), and one folder watcher per folder of the photos. A notice
// from a watcher checks the photos of that folder again and hands the list to
// the pane (WM_COMMAND ID_QVX_ORGPANE_STORE_PAGE, sent) so the book keeps it.
//
// Paths, folders and work-copy paths compare exactly.
#include "ui/ProgramCommands.h"
#include "panes/TPaneRoles.h"
#include "ui/CQVXThumbnailWnd.h"

#include "shared/CKD_DirectoryWatcher.h"

#include <QStringList>

#include <memory>
#include <vector>

class CQVXOrgThumbnailData;

constexpr UINT WM_QVX_ORGFOLDERCHANGED = WM_APP + 0x45;

// Tells the organizer list of changes in one folder (kinds 1 to 4), each
// notice carrying a copy of the folder's path.
class CQVXOrgDirectoryWatcher : public CKD_DirectoryWatcher {
public:
    ~CQVXOrgDirectoryWatcher() override;

protected:
    void ReportChanges(int kinds) override;
};

class CQVXOrganizerThumbnailWnd : public CQVXThumbnailWnd {
public:

    // The roles are its pane's.
    explicit CQVXOrganizerThumbnailWnd(TPaneRolesRef roles, QWidget* parent = nullptr);
    ~CQVXOrganizerThumbnailWnd() override;

    // Clones of the items, watchers on their folders; nothing for null.
    void SetOrganizerData(const CKD_ThumbnailDataManager* data);
    // The selected photos in list order: the work copy where there is one.
    void GetSelectedPaths(QStringList& out) const;
    // Checks every photo against its file; nothing unless the book has save
    // style 3 (asked of the pane's frame).
    void Refresh();
    void GetWatchedFolders(QStringList& out) const;
    // Watches every folder not yet watched, outside the Cache folder.
    void WatchFolders(const QStringList& folders);
    void RemoveAllWatchers();
    // A notice of a change in the folder (kinds 1 to 4).
    void OnFolderChanged(int kind, const QString& folder);

    // The four tooltip lines joined by "\r\n"; empty without the item.
    QString GetItemText(int index) const override;
    void DrawItem(QPainter& painter, int index, const POINT* position) override;
    // The organizer payload of GetSelectedPaths, copy only.
    bool DragSelectedFiles(bool leftButton, DROPEFFECT* effect) override;
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The payload a drag of the selection carries.
    QStringList MakeDragPayload() const;

    // The same file time: both valid and less than half a second apart, or
    // both unknown.
    static bool IsSameFileTime(const QDateTime& a, const QDateTime& b);
    // A new item for the path turned by the angle; null when it cannot be made.
    static std::unique_ptr<CQVXOrgThumbnailData> RebuildItem(const QString& path, double angle);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Delete is the pane's delete command.
    bool KeepsKey(int key, Qt::KeyboardModifiers modifiers) const override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    TPaneRolesRef m_roles;
    // The parent pane stores the list into the book.
    void StoreIntoBook();
    bool IsMainBookStyle3() const;
    // Replaces the item at the index by a rebuilt one; the caller holds the lock.
    void RebuildAt(int index);

    std::vector<std::unique_ptr<CQVXOrgDirectoryWatcher>> m_watchers;
};
