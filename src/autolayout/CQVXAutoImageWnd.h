#pragma once
// The enlarged photo of the pool's one-screen view. The photo is fitted into
// the window with a margin and a soft shadow. Pressing on a photo shown below
// 100 % asks the dialog for the whole view (WM_QVX_IMAGEZOOMDRAG 1), shows
// the photo at 100 % under the cursor and pans it while the button is held,
// reporting the shown part (WM_QVX_VIEWAREACHANGED); the release, a lost
// grab or the cursor leaving the window ends the drag and fits the photo
// again. The wheel and the Left and Right keys step through the photos
// (WM_QVX_STEPIMAGE), Space opens the preview (WM_QVX_THUMBACTIVATE 7, -1),
// a double click returns to the previous view. Messages go to the parent.
//
// The dialog hands the photo already turned and converted for the display,
// so painting converts nothing.

#include "shared/widgets/CKD_ImageWndOrg.h"

#include <QPoint>
#include <QString>

#include <memory>

class CQVXAutoImageWnd : public CKD_ImageWndOrg {
public:
    explicit CQVXAutoImageWnd(QWidget* parent = nullptr);

    // The photo (copied) fitted into the window; null shows none.
    void SetShownImage(const CKD_DibBuffer* picture);
    // The same, taking the photo over instead of copying it.
    void TakeShownImage(std::unique_ptr<CKD_DibBuffer> picture);
    void SetPath(const QString& path) { m_path = path; }
    QString GetPath() const { return m_path; }
    // Degrees the shown photo was turned by.
    void SetAngle(double angle) { m_angle = angle; }
    double GetAngle() const { return m_angle; }
    bool IsDragging() const { return m_dragging; }

    void DrawImage(QPainter* painter) override;
    // The window shows no scroll bars.
    void UpdateScrollBars() override {}

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;

    // The file's pixel size with its orientation applied; a seam for tests.
    virtual bool GetFilePixelSize(int* width, int* height) const;

private:
    void FitShown();
    void EndDrag();
    void ReportViewArea();
    void UpdateCursor();

    QString m_path;
    double m_angle = 0.0;
    bool m_mouseTracked = false;
    bool m_dragging = false;
    QPoint m_lastGlobal;
};
