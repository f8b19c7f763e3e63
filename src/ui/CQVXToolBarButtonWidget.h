#pragma once
// The tool button that shows one plain button of a CQVXToolBar: it asks the
// button for its size and drawing and hands presses, releases, double clicks
// and tooltip requests to the bar, which decides what they do.

#include <QToolButton>

class CQVXToolBar;
class CQVXToolBarButtonBase;

class CQVXToolBarButtonWidget : public QToolButton {
    Q_OBJECT
public:
    // Neither is owned; the bar deletes this widget before the button.
    CQVXToolBarButtonWidget(CQVXToolBar* bar, CQVXToolBarButtonBase* button);

    CQVXToolBarButtonBase* GetButton() const { return m_button; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override {}

private:
    CQVXToolBar* m_bar;
    CQVXToolBarButtonBase* m_button;
};
