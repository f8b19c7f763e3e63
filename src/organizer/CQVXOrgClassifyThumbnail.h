#pragma once
// The organizer's classified views: the folder view (groups are folders, or
// Selvaro folders in Selvaro mode) and the keyword view (one copy of a photo
// per keyword). Every group starts a new row under a tag that names it; a
// click on a tag selects its group (or clears it when it was all selected);
// the tag and background menus act on one group. The arithmetic is in
// OrgGroupedLayout.h; the tags drawn in the last paint are remembered for
// the clicks and menus that follow it.

#include "ui/ProgramCommands.h"
#include "organizer/CQVXOrgThumbnailBase.h"
#include "organizer/OrgGroupedLayout.h"

#include <QMenu>

#include <QPointer>
#include <QString>
#include <QStringList>

#include <vector>

class CQVXOrgThumbnailData;

class CQVXOrgClassifyThumbnail : public CQVXOrgThumbnailBase {
public:

    explicit CQVXOrgClassifyThumbnail(IOrgServices* services, QWidget* parent = nullptr);
    ~CQVXOrgClassifyThumbnail() override;

    virtual void ShowTagMenu(POINT point);
    // Regroups the items in the order of the group list, each group sorted.
    virtual void SortWithinGroups(int key, bool ascending);
    // Enters a group (see AddOrgGroupKey).
    virtual void AddGroupKey(const QString& key);
    // The view dialog's announced groups, in their order.
    void SetGroupKeys(const QStringList& keys) { m_groupKeys = keys; }
    const QStringList& GetGroupKeys() const { return m_groupKeys; }
    virtual QString GetGroupKey(const CQVXOrgThumbnailData& record) const;
    // Folder paths group exactly; keywords and Selvaro folders without case.
    virtual Qt::CaseSensitivity GetGroupCase() const;
    bool IsKeywordMode() const { return m_keywordMode; }

    int GetItemRow(int index) const;
    void GetGroupPosition(int index, int& groupCount, int& position) const;
    void GetGroupCounts(int groupOrdinal, int& members, int& selected) const;
    void GetGroupCountsByKey(const QString& key, int& members, int& selected) const;
    int GetRowStartItem(int row) const;
    int GetTotalRows() const;
    int GetFirstRow() const { return m_firstRow; }
    QString FindGroupAtPoint(POINT point, std::vector<int>& indices) const;

    // The tags of the last paint.
    const std::vector<RECT>& GetTagLabels() const { return m_tagLabels; }
    const QStringList& GetTagKeys() const { return m_tagKeys; }
    // The group the open tag or background menu acts on.
    const QString& GetMenuGroup() const { return m_menuGroup; }
    void SetMenuGroup(const QString& group) { m_menuGroup = group; }
    QMenu* GetGroupMenu() const { return m_groupMenu; }

    // A command of the tag and background menus (either view's numbers).
    virtual void OnGroupCommand(UINT command);

    void DrawItems(QPainter& painter) override;
    void RecalcLayout() override;
    void GetItemRect(RECT* out, int index) const override;
    bool SetScrollPosition(int row) override;
    void FillScrollInfo(TKD_ScrollInfo* info) const override;
    void ShowBackgroundMenu(POINT point) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

    // Whether the record belongs to the group in the group commands.
    virtual bool IsInGroup(const CQVXOrgThumbnailData& record, const QString& group) const;
    // The group key of every item, read under the item lock.
    QStringList ItemKeys() const;
    // The layout of the current items (cached until the items change).
    const TOrgGroupedRows& Layout() const;
    void InvalidateLayout() { m_layoutCount = -1; }
    void SelectGroup(const QString& group, bool select);
    void RemoveUnplacedOfGroup(const QString& group);
    void AddMenuCommand(QMenu* menu, UINT command, const QString& text, bool checked = false, bool checkable = false);
    // The menu of one view (tag or background), for the command numbers.
    void ShowGroupMenu(POINT point, bool tagMenu);
    void DrawTag(QPainter& painter, int top, const QString& key);

    bool m_keywordMode = false;
    int m_firstRow = 0;
    std::vector<RECT> m_tagBands;
    std::vector<RECT> m_tagLabels;
    QStringList m_tagKeys;
    QStringList m_groupKeys;
    bool m_tagMenuPending = false;
    QString m_menuGroup;
    QPointer<QMenu> m_groupMenu; // the open tag or background menu
    bool m_settingBar = false;

private:
    mutable TOrgGroupedRows m_layout;
    mutable QStringList m_layoutKeys;
    mutable int m_layoutCount = -1;
    mutable int m_layoutColumns = -1;
};

// The keyword view: the groups are the keywords of the photos (message kMsgOrgNoKeywordGroup
// names the group of photos without one).
class CQVXOrgKeywordThumbnail : public CQVXOrgClassifyThumbnail {
public:
    explicit CQVXOrgKeywordThumbnail(IOrgServices* services, QWidget* parent = nullptr);

    QString GetGroupKey(const CQVXOrgThumbnailData& record) const override;
    Qt::CaseSensitivity GetGroupCase() const override { return Qt::CaseInsensitive; }
    // Removes every copy of each path (without case).
    void RemoveFiles(const QStringList& files) override;
    // Repaints every copy of the path; true when there is one.
    bool ContainsPath(const QString& path) override;

protected:
    bool IsInGroup(const CQVXOrgThumbnailData& record, const QString& group) const override;
};
