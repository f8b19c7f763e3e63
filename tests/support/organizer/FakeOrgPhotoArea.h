/*
 * Plays several organizer roles in one widget, so that calls through any of its interfaces end up
 * in the same public members. A test fills the master list with AddPhoto and sets the answers,
 * such as the uses, selection and sort order, then drives the code under test and compares the
 * recorded vectors and counters. Most requests are just recorded; switching the view and locking
 * also change the state that later queries report.
 */
#pragma once
// A stand-in for the organizer's photo area and window base around a view
// dialog: a master list with its lock, the sort order, the current view, the
// placements of each photo, and a record of every request and message.

#include "organizer/IOrgPhotoPool.h"
#include "organizer/IOrgPhotoViews.h"
#include "organizer/IOrgSelectionCommands.h"
#include "organizer/OrganizerWindows.h"

#include "foundation/CQVXOrgThumbnailData.h"

#include <QHash>
#include <QWidget>

#include <vector>

class CFakeOrgPhotoArea : public QWidget,
                          public IOrgPhotoList,
                          public IOrgPhotoViews,
                          public IOrgSelectionCommands,
                          public IOrgPhotoPool,
                          public IOrgWindowBase,
                          public CAppMessageHandler {
public:
    struct TMessage {
        UINT message = 0;
        WPARAM wParam = 0;
        QStringList paths; // the list a removal carried
    };

    const TOrgPhotoList& GetMasterList() const override { return m_master; }
    // The lock is a flag, not a depth: after two locks a single unlock frees the data. The count
    // is not lowered by unlocking, so it tells how often the lock was taken in all.
    void LockFrameData() override
    {
        ++m_lockCount;
        m_locked = true;
    }
    void UnlockFrameData() override { m_locked = false; }
    bool IsFrameDataLocked() const override { return m_locked; }
    int GetSortKey() const override { return m_sortKey; }
    bool IsSortAscending() const override { return m_ascending; }

    int GetCurrentView() const override { return m_view; }
    // As in the photo area, the view switched to becomes the current one;
    // without photos, or for a view it does not have, none is shown.
    void SwitchView(int view) override
    {
        // The request is recorded before the check, so a refused view is in m_switches too, while
        // m_view becomes -1.
        m_switches.push_back(view);
        m_view = m_master.empty() || view < ORGVIEW_LIST || view > ORGVIEW_LARGE ? -1 : view;
    }
    QStringList GetViewSelection() const override { return m_viewSelection; }
    void RotateSelection(double degrees) override { m_rotations.push_back(degrees); }
    void RefreshSelection() override { ++m_refreshes; }
    void ChooseOpenWithProgram() override { ++m_chooses; }
    void AddImageFiles(const QStringList& paths) override { m_added.push_back(paths); }
    void BrowseFolder() override { ++m_browses; }
    void MarkUsedImages(const QStringList& paths) override { m_marked.push_back(paths); }

    void ShowPreviewForFile(const QString& path) override { m_shown.append(path); }
    int CountImageUses(const QString& path) const override { return m_uses.value(path, 0); }
    // All three pointers lead to this object. The cast is needed because the method is const while
    // the area it returns gives access that can change things.
    TOrgPhotoArea GetPhotoArea() const override
    {
        auto* self = const_cast<CFakeOrgPhotoArea*>(this);
        return TOrgPhotoArea{self, self, self};
    }
    IOrgAutoStrip* GetAutoStrip() const override { return m_autoStrip; }
    // Copies of the master records of the paths.
    std::vector<std::shared_ptr<CQVXOrgThumbnailData>> CreatePhotoItems(const QStringList& paths) override
    {
        // The result follows the order of the paths. A path without a master record is skipped, so
        // there can be fewer items than paths; a path given twice yields two separate copies, and
        // of several records with one path the first is taken.
        std::vector<std::shared_ptr<CQVXOrgThumbnailData>> items;
        for (const QString& path : paths) {
            for (const auto& record : m_master) {
                if (record->m_path == path) {
                    auto copy = std::make_shared<CQVXOrgThumbnailData>();
                    copy->CopyFrom(record.get());
                    items.push_back(copy);
                    break;
                }
            }
        }
        return items;
    }
    void SelectAutoPage(int page) override { m_autoSelections.push_back(page); }
    void LayOutAutoPage(int page, bool keep, bool refresh) override { m_layouts.push_back({page, keep, refresh}); }
    void EnableViewFileDrop(bool enable) override { m_viewDrops.push_back(enable); }
    void RedrawPhotoViews() override { ++m_photoViewRedraws; }

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        TMessage record{message, wParam, {}};
        // For this message lParam holds the address of a string list. It is copied into the
        // record, so a test can read the paths after the sender's list is gone; with a zero lParam
        // they stay empty.
        if (message == WM_QVX_REMOVEPOOLIMAGES && lParam)
            record.paths = *reinterpret_cast<const QStringList*>(lParam);
        m_messages.push_back(record);
        return 0;
    }
    int Count(UINT message) const
    {
        int n = 0;
        for (const TMessage& m : m_messages)
            n += m.message == message ? 1 : 0;
        return n;
    }

    // A master record of a path with a picture of the size (none for 0).
    std::shared_ptr<CQVXOrgThumbnailData> AddPhoto(const QString& path, const QStringList& keywords = {})
    {
        auto record = std::make_shared<CQVXOrgThumbnailData>();
        record->m_path = path;
        // For "/photos/a.jpg" the name is "a.jpg" and the folder "/photos". Without a slash the
        // index is -1, so the whole path becomes the name and the folder stays empty, as it does
        // for a file directly under "/".
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        record->m_displayName = path.mid(slash + 1);
        record->m_folder = slash > 0 ? path.left(slash) : QString();
        record->m_keywords = keywords;
        m_master.push_back(record);
        // The caller shares this record with the master list, so changes a test makes to it
        // afterwards show there as well.
        return record;
    }

    TOrgPhotoList m_master;
    bool m_locked = false;
    int m_lockCount = 0;
    int m_sortKey = 0;
    bool m_ascending = true;
    // Starts at 0 even while the master list is empty; the rule that no photos means no view
    // applies only in SwitchView.
    int m_view = 0;
    QStringList m_viewSelection;
    std::vector<int> m_switches;
    std::vector<double> m_rotations;
    int m_refreshes = 0;
    int m_chooses = 0;
    std::vector<QStringList> m_added;
    int m_browses = 0;
    QStringList m_shown;
    QHash<QString, int> m_uses;
    std::vector<TMessage> m_messages;
    std::vector<QStringList> m_marked;
    IOrgAutoStrip* m_autoStrip = nullptr; // not owned
    struct TLayout {
        int page;
        bool keep;
        bool refresh;
        bool operator==(const TLayout&) const = default;
    };
    std::vector<int> m_autoSelections;
    std::vector<TLayout> m_layouts;
    std::vector<bool> m_viewDrops;
    int m_photoViewRedraws = 0;

protected:
    // The message handler sees each event first; QWidget gets only those it does not take.
    bool event(QEvent* event) override { return HandleAppMessageEvent(event, this) || QWidget::event(event); }
};
