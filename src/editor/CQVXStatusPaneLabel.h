#pragma once
// A text pane of a status bar. It asks for its pane width and, placed with a
// stretch, shares the bar with the other panes. A short pane (a size, a
// count) keeps its whole text and grows no wider than its pane width unless
// its text needs it; a long pane (the product) takes whatever width is left
// and is the one that gives way in a narrow bar: it then shows as much of its
// text as fits, ending in an ellipsis, instead of drawing over its
// neighbours. The whole text stays the label's text and its tool tip. A pane
// showing a picture draws as a plain label. Pixels.

#include <QLabel>

class CQVXStatusPaneLabel : public QLabel {
public:
    enum class EKind { Short, Long };

    // A pane width of 0 asks for the width of the content.
    CQVXStatusPaneLabel(int paneWidth, EKind kind, QWidget* parent);

    void SetPaneText(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_paneWidth;
    EKind m_kind;
};
