// The automatic-layout strip's host: the strip's place beside the buttons
// with and without its scroll bar, and page moves that keep the names with
// the positions.

#include "organizer/CQVXOrgAutoPageWnd.h"

#include "ui/CQVXOrgPositionButton.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

class CFakeAutoStripWindow : public IOrgAutoStripWindow {
public:
    QWidget* GetStripWidget() const override { return m_widget; }
    bool IsScrollBarShown() const override { return m_barShown; }
    void RedrawScrollBar() override { ++m_barRedraws; }
    void ScrollPrevious() override { ++m_previous; }
    void ScrollNext() override { ++m_next; }
    int GetCellCount() const override { return int(m_cells.size()); }
    // The name travels with the cell here: a move from 0 to 2 turns the names into P1, P2, P0.
    // They read P0, P1, P2 again only after RenameCellsByPosition, so the move test passes only if
    // the host calls it after the move.
    void MoveCell(int from, int to) override
    {
        const QString cell = m_cells.takeAt(from);
        m_cells.insert(to, cell);
        const QString name = m_names.takeAt(from);
        m_names.insert(to, name);
    }
    void RenameCellsByPosition() override { m_names = m_pageNames; }

    QWidget* m_widget = nullptr;
    bool m_barShown = false;
    int m_barRedraws = 0;
    int m_previous = 0;
    int m_next = 0;
    QStringList m_cells{"layout A", "layout B", "layout C"};
    QStringList m_names{"P0", "P1", "P2"};
    QStringList m_pageNames{"P0", "P1", "P2"};
};

} // namespace

TEST(OrgAutoPageHost, StripIsThirteenPixelsShorterWhileItsBarShows)
{
    CQVXOrgAutoPageWnd host;
    host.resize(600, 200);
    CFakeAutoStripWindow strip;
    // Without a strip only the buttons are placed.
    host.LayoutControls();
    EXPECT_EQ(host.GetPreviousButton()->geometry(), QRect(15, 15, 20, 163));
    EXPECT_EQ(host.GetNextButton()->geometry(), QRect(565, 15, 20, 163));

    QWidget window;
    strip.m_widget = &window;
    // The same strip is set twice with its bar state changed in between, so SetStrip has to place
    // it anew even for an unchanged pointer. The strip keeps 6 pixels to either button: 15 + 20 +
    // 6 = 41 on the left, 41 + 518 + 6 = 565 on the right.
    for (bool barShown : {false, true}) {
        SCOPED_TRACE(barShown);
        strip.m_barShown = barShown;
        host.SetStrip(&strip);
        EXPECT_EQ(window.parentWidget(), &host);
        EXPECT_EQ(window.geometry(), QRect(41, 5, 518, barShown ? 175 : 188));
    }
    EXPECT_GE(strip.m_barRedraws, 2);
    host.GetPreviousButton()->click();
    host.GetNextButton()->click();
    host.GetNextButton()->click();
    EXPECT_EQ(strip.m_previous, 1);
    EXPECT_EQ(strip.m_next, 2);
    // SetStrip made the host the parent of this stack widget. Qt deletes children together with
    // their parent, so the widget leaves the host before both go out of scope.
    window.setParent(nullptr);
}

TEST(OrgAutoPageHost, MovePageKeepsNamesWithPositions)
{
    CQVXOrgAutoPageWnd host;
    CFakeAutoStripWindow strip;
    host.SetStrip(&strip);
    host.MovePage(0, 2);
    EXPECT_EQ(strip.m_cells, (QStringList{"layout B", "layout C", "layout A"}));
    EXPECT_EQ(strip.m_names, (QStringList{"P0", "P1", "P2"}));
    // Three cells give positions 0 to 2. The fake checks no range, so the host has to refuse 3
    // before it reaches MoveCell.
    host.MovePage(0, 3); // outside the strip
    EXPECT_EQ(strip.m_cells, (QStringList{"layout B", "layout C", "layout A"}));
}
