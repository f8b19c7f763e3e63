#pragma once
// The organizer's layout-box strip: a frameless balloon run modally over one
// cell of the organizer's automatic-layout strip, listing the library's
// layouts of a folder that fit the page. Moving the mouse over a layout puts
// it on the page at once; leaving the list puts the chosen layout back; a
// click chooses the hovered layout and closes. Escape, the close button and
// closing without a click put back the page the strip kept at opening.
// Delete empties the page area and the chosen layout.
//
// The bar under the list (folder, box count, mirror, delete and the four
// toggles A to D) reports by WM_QVX_BOXBARACTION; its state is read through
// SetBarState. Layouts are the library's (not owned); the strip is the
// creator and outlives the window.

#include "organizer/OrgLayoutChoice.h"

#include "autolayout/AutoLayoutBoxMessages.h"
#include "platform/AppMessage.h"
#include "ui/CQVXOrgPositionBoxButton.h"

#include <QDialog>

#include <array>
#include <vector>

class COrgAutoLayoutBoxDlgBar;
class CQVXIconButton;
class CQVXOrgAutoBoxThumbnailWnd;
class CQVXOrgAutoPageScrollWnd;
class QLabel;

class CQVXOrgAutoLayoutSelectBoxDlg : public QDialog, public CAppMessageHandler, public IQVXPositionBoxOwner {
public:
    static constexpr int kTemplateId = 959;
    // The window's own close request (the value the close message has).
    static constexpr UINT kCloseMessage = 0x0010;
    static constexpr int kBarHeight = 30;

    // Takes what the strip's opening set up: page, folder, chosen layout,
    // rectangle, photo count and the four option values.
    explicit CQVXOrgAutoLayoutSelectBoxDlg(CQVXOrgAutoPageScrollWnd* strip);
    ~CQVXOrgAutoLayoutSelectBoxDlg() override;

    // The window at its rectangle, the layouts collected and listed, the
    // chosen layout selected. False when the window cannot be made.
    bool OnInitDialog();

    // The bar's toggles and box-count choice; the next action reads them.
    void SetBarState(const std::array<int, 4>& options, int countSelection);
    const std::array<int, 4>& GetOptions() const { return m_options; }
    int GetCountSelection() const { return m_countSelection; }
    int GetMirrorState() const { return m_mirror; }
    // The bar's folder; actions 5, 6 and 8 collect its layouts again.
    void SetFolder(const QString& folder) { m_folder = folder; }

    QString GetChosenLayoutPath() const { return m_chosenPath; }
    bool IsClosed() const { return m_closed; }
    int GetPageIndex() const { return m_pageIndex; }
    CQVXOrgAutoBoxThumbnailWnd* GetBoxList() const { return m_list; }
    COrgAutoLayoutBoxDlgBar* GetBar() const { return m_bar; }

    void OnBoxBarAction(int action);
    void OnThumbActivate(int kind, int index);
    // The close step: values back to the strip, the page settled, the
    // window ended.
    void OnClose();
    void OnScrollButton(bool left);

    // IQVXPositionBoxOwner
    void OnScrollLeft() override { OnScrollButton(true); }
    void OnScrollRight() override { OnScrollButton(false); }

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void reject() override;

private:
    void CollectLayouts();
    std::vector<const CQVXLayoutBox*> FittingLayouts() const;
    void FillList(const std::vector<const CQVXLayoutBox*>& layouts, bool showHint);
    void SelectChosenLayout();
    void PlaceControls();
    // The bar's folder and switches (and, when asked, its count choice)
    // become the strip's state.
    void ReadBar(bool withCount);

    CQVXOrgAutoPageScrollWnd* m_strip; // not owned: the creator
    QString m_folder;
    QString m_chosenPath;
    int m_pageIndex = -1;
    RECT m_rect{};
    POINT m_tail{};
    std::array<int, 4> m_options{1, 0, 1, 0};
    int m_photoCount = 0;
    int m_countSelection = 0;
    int m_mirror = 0;
    bool m_chosen = false;
    bool m_closingGuard = false;
    bool m_closed = false;
    std::vector<const CQVXLayoutBox*> m_layouts; // the library's
    CQVXOrgAutoBoxThumbnailWnd* m_list = nullptr; // Qt children
    QLabel* m_label = nullptr;
    CQVXIconButton* m_close = nullptr;
    CQVXOrgPositionBoxButton* m_left = nullptr;
    CQVXOrgPositionBoxButton* m_right = nullptr;
    QWidget* m_barArea = nullptr;
    COrgAutoLayoutBoxDlgBar* m_bar = nullptr; // the same window as m_barArea
};
