#pragma once
// The tool button that shows one plain button of a CQVXToolBar: it asks the
// button for its size and drawing and hands presses, releases, double clicks
// and tooltip requests to the bar, which decides what they do. A click never
// takes the keyboard focus from where the user works; moved here by the
// keyboard, the button shows a focus mark and Space presses it. A screen
// reader reads it through CQVXToolBarButtonAccessible.

#include <QToolButton>

class CQVXToolBar;
class CQVXToolBarButtonBase;

class CQVXToolBarButtonWidget : public QToolButton {
    Q_OBJECT
public:
    // Neither is owned; the bar deletes this widget before the button.
    CQVXToolBarButtonWidget(CQVXToolBar* bar, CQVXToolBarButtonBase* button);

    CQVXToolBarButtonBase* GetButton() const { return m_button; }
    CQVXToolBar* GetBar() const { return m_bar; }
    // A click's press and release inside the button, as the keyboard or a
    // screen reader gives it.
    void Press();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override {}
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    CQVXToolBar* m_bar;
    CQVXToolBarButtonBase* m_button;
};
