#pragma once
// The lower pane of the automatic layout window: the page strip between two
// tall arrow buttons that scroll it by whole cells, with a thin grey frame.
// The strip stays hidden until the frame creates it for the working book.
// Pixels, client coordinates.

#include <QWidget>

#include <vector>

class CQVXAutoPageScrollWnd;
class CQVXOrgPositionButton;
class IAutoStripOwner;
struct TQVXBookSpecData;

class CQVXAutoPageWnd : public QWidget {
public:
    static constexpr int kPreviousButtonId = 1359;
    static constexpr int kNextButtonId = 1360;

    explicit CQVXAutoPageWnd(QWidget* parent = nullptr);
    ~CQVXAutoPageWnd() override;

    // Shows the strip for the book and builds its cells (spec not owned).
    void CreatePageStrip(IAutoStripOwner* owner, const TQVXBookSpecData* spec);
    bool IsStripCreated() const { return m_spec != nullptr; }
    void RecalcLayout();
    // The first index becomes the selected cell; the others are shown
    // selected too. None selects nothing.
    void SelectCells(const std::vector<int>& shownIndices);

    CQVXAutoPageScrollWnd* GetStrip() const { return m_strip; }
    CQVXOrgPositionButton* GetPreviousButton() const { return m_previous; }
    CQVXOrgPositionButton* GetNextButton() const { return m_next; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CQVXAutoPageScrollWnd* m_strip;         // a Qt child
    const TQVXBookSpecData* m_spec = nullptr; // not owned
    CQVXOrgPositionButton* m_previous;      // a Qt child
    CQVXOrgPositionButton* m_next;          // a Qt child
};
