#pragma once
// The two picture views of the preview dialogs. CQVXImageWndPreview shows a
// page of the book preview: its keys press the page bar's buttons (WM_COMMAND
// 1036 previous, 1051 next, 1038 first, 1082 last, posted to the parent), and
// the dialog paints its page list or overlap view instead of the picture in
// view modes 1 and 3 and lays the trim mask over the picture otherwise.
// CQVXImageWndPreviewImage shows one image: Enter is swallowed, Escape and
// Space ask to close, the arrows ask for the previous or next image, "+",
// "-" and the wheel zoom between the fitted size and ten times it, and the
// left button is reported to the dialog.
//
// Both draw off-screen and copy the result, with smooth (bilinear) scaling.
#include "shared/widgets/CKD_ImageWndOrg.h"

// What the book preview window asks of its dialog.
class IPreviewWindowOwner {
public:
    virtual ~IPreviewWindowOwner() = default;
    // 1: page list, 3: overlap view; others show the page picture.
    virtual int GetPreviewViewMode() const = 0;
    virtual void DrawPageList(QPainter& painter) = 0;
    virtual void DrawOverlapView(QPainter& painter) = 0;
    // Over the drawn page: the template overlay, and black outside the page.
    virtual void DrawTrimMask(QPainter& painter, POINT pageTopLeft, double zoom) = 0;
};

// Page bar buttons of the book preview.
constexpr int kPreviewCommandPrevious = 1036;
constexpr int kPreviewCommandNext = 1051;
constexpr int kPreviewCommandFirst = 1038;
constexpr int kPreviewCommandLast = 1082;

// The drawing both windows share. The owner may be null (an image preview).
void DrawPreviewImage(CKD_ImageWndOrg& window, QPainter* target, IPreviewWindowOwner* owner, double* fitZoom);

class CQVXImageWndPreview : public CKD_ImageWndOrg {
public:
    explicit CQVXImageWndPreview(QWidget* parent = nullptr);
    // Not owned; null draws only the picture.
    void SetPreviewOwner(IPreviewWindowOwner* owner) { m_previewOwner = owner; }
    void DrawImage(QPainter* painter) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    IPreviewWindowOwner* m_previewOwner = nullptr;
};

class CQVXImageWndPreviewImage : public CKD_ImageWndOrg {
public:
    explicit CQVXImageWndPreviewImage(QWidget* parent = nullptr);
    void ZoomIn() override;
    void ZoomOut() override;
    void DrawImage(QPainter* painter) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The limits follow the fitted zoom while the picture is fitted.
    void UpdateZoomLimits();
    double m_minimumZoom = 0.0;
    double m_maximumZoom = 0.0;
};
