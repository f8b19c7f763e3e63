#pragma once
// The pane below the organizer's page strip that holds the automatic-layout
// strip between a previous and a next button, and moves a page's laid-out
// cell when the page moves in the page strip. The strip comes from the
// organizer frame once the book is known.

#include <QWidget>

class CQVXOrgPositionButton;

// The automatic-layout strip as its host handles it.
class IOrgAutoStripWindow {
public:
    virtual ~IOrgAutoStripWindow() = default;
    virtual QWidget* GetStripWidget() const = 0;
    // The strip's own scroll bar takes 13 pixels below it while shown.
    virtual bool IsScrollBarShown() const = 0;
    virtual void RedrawScrollBar() = 0;
    virtual void ScrollPrevious() = 0;
    virtual void ScrollNext() = 0;
    virtual int GetCellCount() const = 0;
    // Moves the cell in both of the strip's cell lists.
    virtual void MoveCell(int from, int to) = 0;
    // Gives the cell at each position the page name of that position.
    virtual void RenameCellsByPosition() = 0;
};

// The previous and next buttons' artwork, shared by both strip hosts.
void SetOrgPositionButtonIcons(CQVXOrgPositionButton& previous, CQVXOrgPositionButton& next);

class CQVXOrgAutoPageWnd : public QWidget {
public:
    static constexpr int kScrollBarHeight = 13;

    explicit CQVXOrgAutoPageWnd(QWidget* parent = nullptr);

    // Installed by the frame once the book is known; null removes it.
    void SetStrip(IOrgAutoStripWindow* strip);
    IOrgAutoStripWindow* GetStrip() const { return m_strip; }
    void LayoutControls();
    // A page moved in the page strip: its laid-out cell moves along while
    // the page names stay with the positions.
    void MovePage(int from, int to);

    CQVXOrgPositionButton* GetPreviousButton() const { return m_previous; }
    CQVXOrgPositionButton* GetNextButton() const { return m_next; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    IOrgAutoStripWindow* m_strip = nullptr;
    CQVXOrgPositionButton* m_previous;
    CQVXOrgPositionButton* m_next;
};
