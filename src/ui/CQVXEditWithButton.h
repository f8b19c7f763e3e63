#pragma once
// A one-line edit with a browse button at its right end. The button shows
// the owner's icon on white, or the standard "..." button without one; a
// click posts WM_QVX_EDITBROWSE (0, 0) to the parent. The edit owns the icon.

#include <QLineEdit>
#include <QPixmap>

class QAbstractButton;
class QPainter;

class CQVXEditWithButton : public QLineEdit {
public:
    explicit CQVXEditWithButton(QWidget* parent = nullptr);

    void SetBrowseIcon(const QPixmap& icon, int width, int height);
    QAbstractButton* BrowseButton() const { return m_button; }

    virtual void OnBrowse();
    virtual void OnDrawBrowseButton(QPainter& painter, const QRect& rect, bool pressed, bool highlighted);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceButton();

    QPixmap m_hIcon;
    int m_nIconWidth = 0;
    int m_nIconHeight = 0;
    QAbstractButton* m_button; // child
};
