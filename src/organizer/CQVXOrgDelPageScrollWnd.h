#pragma once
// The body of the organizer's delete-page dialog: one CQVXOrgDelPageCellWnd
// per page of one kind (its white-base name, without case), side by side,
// each with the page's organizer photos and a delete mark the user toggles
// with a click. It is the page list the page-choice dialog embeds: items in
// strip order, each with its mark and the page's index in the book.
//
// Scroll positions are pixels (range the total width, page the client width
// or the total width when smaller); a line is one pixel. The skinned bar
// stands right below the strip in its parent. Owns its cells.

#include "dialogs/IPageChoiceList.h"
#include "organizer/OrgPageRules.h"

#include "platform/AppMessage.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QStringList>

#include <vector>

class CProject;
class CQVXOrgDelPageCellWnd;
class CScrollBarBase;
class QTimer;

// To the strip itself after a click: wParam the clicked cell's mark.
constexpr UINT WM_QVX_DELPAGECELLCLICKED = WM_APP + 0x42;

class CQVXOrgDelPageScrollWnd : public QAbstractScrollArea, public CAppMessageHandler, public IPageChoiceList {
public:
    static constexpr int kBarHeight = 13;

    explicit CQVXOrgDelPageScrollWnd(QWidget* parent = nullptr);
    ~CQVXOrgDelPageScrollWnd() override;

    // A cell per page of the book whose white base is of the filter kind; the
    // page's stored organizer photos go to its cell.
    void CreateCells(const CProject* project);
    void LayoutCells();
    void DestroyCells();
    void OnHScroll(int code, int thumbPosition);
    void ShowStripScrollBar(bool show);
    void OnCellNotify(WPARAM token, LPARAM code);
    // The hover ends when the cursor has left the strip.
    void OnHoverTimer();

    int GetCellCount() const { return int(m_cells.size()); }
    // Not owned; null outside the cells.
    CQVXOrgDelPageCellWnd* GetCell(int index) const;
    int GetSelectedIndex() const { return m_selected; }
    const TOrgStripScroll& GetScroll() const { return m_scroll; }
    RECT GetContentRect() const { return m_content; }
    QString m_kindFilter;

    // IPageChoiceList
    QWidget* GetWidget() override { return this; }
    void FillPages(const CProject* project, const QString& pageKind) override;
    int GetItemCount() const override { return GetCellCount(); }
    bool IsItemMarked(int item) const override;
    int GetItemPageIndex(int item) const override;
    int GetClickedItem() const override { return m_clicked; }
    void ClearItemMark(int item) override;
    void SetToggleNotice(std::function<void(bool marked)> notice) override { m_notice = std::move(notice); }

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void ScrollTo(int position);
    void PlaceCells();
    void SetHoverCell(int index);
    void CreateBar();

    std::vector<CQVXOrgDelPageCellWnd*> m_cells; // Qt children of the strip
    QStringList m_pageNames;
    RECT m_content{};
    int m_selected = -1;
    int m_clicked = -1;
    int m_hover = -1;
    QPointer<QWidget> m_bar; // the skinned bar, a child of the parent
    bool m_barShown = false;
    TOrgStripScroll m_scroll;
    bool m_settingBar = false;
    std::function<void(bool)> m_notice;
    QTimer* m_hoverTimer = nullptr; // a Qt child
};
