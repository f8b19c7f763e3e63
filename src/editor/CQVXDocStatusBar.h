#pragma once
// The status bar of a page window: five fixed panes (the book's product, the
// page size, the count of pending linked images, the zoom-slider button and
// the zoom list). Pane 3 shows only an icon and is clicked; pane 4 is the
// theme's combo box, whose text is the pane's text. Enter in the zoom list
// posts WM_QVX_DOCZOOMTEXT to the page window; neither the key nor the click
// is eaten. The text panes give way in a narrow window and shorten their
// texts (CQVXStatusPaneLabel). Pixels.

#include <QStatusBar>

#include <array>

class CDocumentWnd;
class CQVXComboBox;
class CQVXStatusPaneLabel;

class CQVXDocStatusBar : public QStatusBar {
public:
    enum { PANE_PRODUCT = 0, PANE_PAGESIZE = 1, PANE_IMAGECOUNT = 2, PANE_SLIDER = 3, PANE_ZOOM = 4, PANE_COUNT = 5 };
    static constexpr std::array<int, PANE_COUNT> kPaneWidths{370, 140, 150, 0, 90};

    // The owner outlives the bar (it is the bar's parent); tabView removes the size grip.
    CQVXDocStatusBar(CDocumentWnd* owner, bool tabView, QWidget* parent);

    void SetPaneText(int pane, const QString& text);
    QString GetPaneText(int pane) const;
    void SetSliderButtonIcon(const QPixmap& icon);
    const QPixmap& SliderButtonIcon() const { return m_sliderIcon; }
    // A pane (PANE_...) in the bar's coordinates.
    QRect PaneRect(int pane) const;
    QRect SliderPaneRect() const { return PaneRect(PANE_SLIDER); }

    CQVXComboBox* ZoomList() const { return m_zoomList; }
    // The chosen zoom-list item: a zoom for the entry it shows.
    void OnZoomSelChange(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A change of language names the zoom list anew.
    void changeEvent(QEvent* event) override;

private:
    // The zoom list's name for a screen reader.
    void NameZoomList();
    CDocumentWnd* m_owner;  // not owned
    std::array<CQVXStatusPaneLabel*, 4> m_panes{};  // children; pane 4 is the combo
    CQVXComboBox* m_zoomList;          // child
    QPixmap m_sliderIcon;
};
