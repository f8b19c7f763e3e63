#pragma once
// A child window showing one bitmap (a copy it owns), fitted into the window
// or at a chosen zoom with scroll bars. The user pans or zooms with the left
// button, depending on the mouse mode. Every mouse event is reported to an
// owner object as an application message: wParam is the mouse message number
// (512 move, 513/514/515 left down/up/double, 516/517/518 right), lParam
// points to the record, valid while the owner handles the message: a sent
// notification's is the window's own, a posted one's travels in its event. Derived preview windows set the owner, the
// message and the mouse mode and may replace the drawing.
//
// Units: image units are bitmap pixels times the scale; the zoom is client
// pixels per image unit; the offset is the client position of the image's
// top-left corner.

#include "platform/AppMessage.h"
#include "platform/WinTypes.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/CKD_RectW.h"
#include "shared/widgets/CKD_ImageWndMsgData.h"

#include <QAbstractScrollArea>
#include <QSize>
#include <QString>

#include <memory>

class QRectF;

constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
// The private message derived windows answer in OnCustomMessage.
constexpr UINT kImageWndCustomMessage = 2024;

class CKD_ImageWndOrg : public QAbstractScrollArea, public CAppMessageHandler {
public:
    enum MouseMode { MouseNone = 0, MousePan = 1, MouseZoomIn = 2, MouseZoomOut = 4 };

    explicit CKD_ImageWndOrg(QWidget* parent = nullptr);
    ~CKD_ImageWndOrg() override;

    virtual LRESULT OnCustomMessage(WPARAM wParam, LPARAM lParam);
    // 0 black, 1 dark grey, 2 white; other kinds keep the colour.
    virtual void SetBackgroundKind(int kind);
    // A null image keeps the old bitmap; fit false leaves the fit mode as it was.
    virtual void SetImage(const CKD_DibBuffer* image, bool fit, double scale);
    virtual void SetImageAtZoom(const CKD_DibBuffer* image, double zoom, double scale);
    virtual void ClearImage();
    // Exactly -1 fits; any other value is the zoom factor, keeping the image
    // point under the anchor ((-1, -1): the client centre).
    virtual void SetZoom(double zoom, POINT anchor);
    virtual void ZoomIn();
    virtual void ZoomOut();
    virtual void CenterImage();
    virtual void ClientToImage(double* out, const double* point) const;
    virtual void ImageToClient(double* out, const double* point) const;
    virtual void ClientToImageRect(CKD_RectW* out, const CKD_RectW& rect, bool clamp) const;
    virtual void ImageToClientRect(CKD_RectW* out, const CKD_RectW& rect, bool clamp) const;
    virtual void SetThresholdImage(int mode, int low, int high, COLORREF color1, COLORREF color2,
                                   const CKD_DibBuffer* source, double scale);
    // The client area as drawn, or null.
    virtual std::unique_ptr<CKD_DibBuffer> RenderClientToDib();
    virtual void DrawImage(QPainter* painter);
    virtual void UpdateScrollBars();
    virtual void SyncScrollPositions();
    // A negative coordinate leaves that axis; the offset is not clamped.
    virtual void ScrollTo(int x, int y);
    // Keeps a zoomed image larger than the client covering it; a smaller one is
    // centred when `centre` is set.
    virtual void ClampOffset(bool centre);
    virtual void NotifyOwner(UINT code, POINT point, bool post);

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    void SetOwner(QObject* owner, int ownerMessage)
    {
        m_owner = owner;
        m_ownerMessage = ownerMessage;
    }
    void SetMouseMode(int mode) { m_mouseMode = mode; }
    // Drawing converts the bitmap from the source to the target profile when
    // colour management is on and both files exist.
    void SetColorManagement(bool on, const QString& sourceProfile, const QString& targetProfile)
    {
        m_colorManagement = on;
        m_sourceProfilePath = sourceProfile;
        m_targetProfilePath = targetProfile;
        viewport()->update();
    }

    const CKD_DibBuffer& GetImage() const { return m_image; }
    bool HasImage() const { return m_image.header != nullptr; }
    COLORREF GetBackgroundColor() const { return m_backgroundColor; }
    bool IsFitMode() const { return m_fitMode; }
    double GetZoom() const { return m_zoom; }
    double GetScale() const { return m_scale; }
    double GetOffsetX() const { return m_offsetX; }
    double GetOffsetY() const { return m_offsetY; }
    void SetOffset(double x, double y)
    {
        m_offsetX = x;
        m_offsetY = y;
    }
    RECT GetImageRect() const { return m_imageRect; }

protected:
    // Fills the client area with the background colour.
    void FillBackground(QPainter* painter) const;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

    RECT ClientRect() const;
    void SetImageRectFromScale(double scale);
    void ApplyFitZoom();
    // Outside fit mode: the part of the picture (its pixels) in view and where
    // it is drawn in the client, each edge rounded to a whole pixel when asked.
    void GetZoomedDrawRects(QRectF* source, QRectF* target, bool round) const;

    CKD_DibBuffer m_image;
    QObject* m_owner = nullptr;
    int m_mouseMode = MouseNone;
    COLORREF m_backgroundColor = 0xFFFFFF;
    bool m_fitMode = false;
    RECT m_imageRect{};
    double m_scale = 1.0;
    double m_zoom = 1.0;
    double m_offsetX = 0.0;
    double m_offsetY = 0.0;
    int m_ownerMessage = -1;
    CKD_ImageWndMsgData m_sentRecord;
    CKD_ImageWndMsgData m_postedRecord;
    bool m_colorManagement = false;
    QString m_sourceProfilePath;
    QString m_secondPath;  // for derived windows
    QString m_targetProfilePath;

private:
    void EndPan();

    bool m_panning = false;
    POINT m_panPress{};
    POINT m_panLast{};
    bool m_syncingBars = false;
    QSize m_lastSize;
};
