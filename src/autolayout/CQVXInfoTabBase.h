#pragma once
// What the file-information and keyword tabs share: a white form whose
// controls sit on one content widget that scrolls under the tab's own thin
// scroll bar. The bar is a sibling of the tab in the pane, standing in the 13
// pixels right of it; it shows while the content is higher than the tab, and
// is visible only while the tab is the pane's chosen one. Showing it makes
// the tab 13 pixels narrower, hiding it gives them back. The standard bars
// stay off; a middle-button press does nothing. Pixels.

#include <QAbstractScrollArea>

class CScrollBarBase;
class IInfoTabHost;

class CQVXInfoTabBase : public QAbstractScrollArea {
public:
    // `line` pixels per scroll line; the range reaches `extra` pixels past the
    // content.
    CQVXInfoTabBase(QWidget* parent, IInfoTabHost* host, int line, int extra);
    ~CQVXInfoTabBase() override;

    void ShowScrollBar(bool show);
    bool IsScrollBarShown() const { return m_barShown; }
    // The tab's bar (a child of the tab's parent, owned by it).
    CScrollBarBase* GetTabScrollBar() const { return m_bar; }
    // Shows the bar when it is shown and the tab is chosen, else hides it; the
    // pane calls this when it switches tabs.
    void UpdateScrollBarVisibility();

    // SB_ codes, 4 the thumb position and 5 its track.
    void OnVScroll(int code, int position);
    int GetScrollPosition() const;
    // Places the controls for the tab's current size and sets the range.
    void OnSize();

    QWidget* GetContent() const { return m_content; }
    IInfoTabHost* GetHost() const { return m_host; }

protected:
    // Places the controls on the content for the width; returns the height
    // they take.
    virtual int LayoutControls(int width) = 0;

    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    IInfoTabHost* m_host; // not owned

private:
    void PlaceScrollBar();

    QWidget* m_content; // child
    CScrollBarBase* m_bar; // child of the parent
    bool m_barShown = false;
    int m_line;
    int m_extra;
    bool m_sizing = false;
};
