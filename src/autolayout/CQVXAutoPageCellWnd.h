#pragma once
// One cell of the automatic layout's page strip: the rendered picture of one
// page of the working book with its white-base outline over it, the page's
// label under it and two small buttons in the label band (the layout choice
// and the shuffle of the page's photos). A cell dragged onto another cell of
// the strip moves its page; a layout dragged out of the layout choice may be
// dropped on the cell of the page that choice serves.
//
// The cell carries the index of its page in the book (the strip sets it), so
// requests to the frame name book pages, never places in the strip. Its
// picture is a copy handed over on the GUI thread. The item operations serve
// the organizer's twin; the strip itself puts no items into a cell.
//
// Pixels, client coordinates; rectangles exclude right and bottom.

#include "shared/widgets/CKD_ThumbnailWnd.h"
#include "autolayout/TQVXPageCellColumns.h"

#include <QString>

#include <memory>

class CKD_DibBuffer;
class CQVXAutoPageScrollWnd;
class IAutoStripOwner;
class QMimeData;
struct CPageWhiteBase;

class CQVXAutoPageCellWnd : public TQVXPageCellColumns<CKD_ThumbnailWnd> {
public:
    enum EState { STATE_SELECTED = 1 };
    static constexpr int kButtonWidth = 23;
    static constexpr int kButtonHeight = 15;

    explicit CQVXAutoPageCellWnd(QWidget* parent = nullptr);
    ~CQVXAutoPageCellWnd() override;

    // Readies the cell; imagePath is not used (the picture comes by
    // SetPageImage). whiteBase is not owned and may be null.
    void Setup(const QString& caption, const QString& imagePath, const CPageWhiteBase* whiteBase,
               UINT notifyMessage);
    // A copy of the picture replaces the old one; null keeps the old one.
    void SetPageImage(const CKD_DibBuffer* image);
    // The picture itself replaces the old one; null keeps the old one.
    void TakePageImage(std::unique_ptr<CKD_DibBuffer> image);
    // The cell shows its white base alone until the next picture.
    void ClearPageImage();
    const CKD_DibBuffer* GetPageImage() const { return m_pageImage.get(); }
    // The size the cell wants in a strip of that client height (-1: its own).
    SIZE CalcSize(int height) const;

    bool HitTestLayoutButtonAt(POINT point) const;
    bool HitTestShuffleButtonAt(POINT point) const;
    static RECT LayoutButtonRect(const RECT& client);
    static RECT ShuffleButtonRect(const RECT& client);
    // Off while the window was opened for a list of files.
    bool IsLayoutButtonEnabled() const;
    // The shuffle button: asks for the page's next arrangement.
    void RunShuffleStep();
    // The button texts under the point; empty elsewhere.
    QString ButtonToolTipAt(POINT point) const;

    QString GetCaption() const { return m_caption; }
    void SetCaption(const QString& caption);
    void SetWhiteBase(const CPageWhiteBase* whiteBase);
    const CPageWhiteBase* GetWhiteBase() const { return m_whiteBase; }
    QString GetWhiteBaseName() const { return m_whiteBaseName; }
    int GetBookPage() const { return m_bookPage; }
    void SetBookPage(int page) { m_bookPage = page; }
    int GetArrangement() const { return m_arrangement; }
    POINT GetDropPoint() const { return m_dropPoint; }

    // Reads dropped data as the cell's drop target does and drops it at the
    // point (a copy offered); the effect.
    DROPEFFECT DropData(const QMimeData* data, POINT point);
    // Over the cell as the drop target does; the effect.
    DROPEFFECT DragOverData(const QMimeData* data, POINT point);
    // The payload of a drag of this cell.
    QStringList MakeDragPayload() const;

    int m_state = 0;
    int m_insertIndex = -1;
    int m_dropMark = -1; // -1 none, 0 at the left edge, 1 at the right edge
    RECT m_home{};        // in the strip's unscrolled layout
    bool m_firstShown = false;
    bool m_lastShown = false;

    void DrawItems(QPainter& painter) override;
    void GetItemRect(RECT* out, int index) const override;
    void GetItemImageRect(RECT* out, int index) const override;
    void GetItemTextRect(RECT* out, int index) const override;
    QString GetItemText(int index) const override;
    bool DragSelectedFiles(bool leftButton, DROPEFFECT* effect) override;
    DROPEFFECT OnDragEnterFiles(QWidget* window, QStringList* files, DWORD keyState, POINT point) override;
    void OnDragLeaveFiles(QWidget* window) override;
    DROPEFFECT OnDragOverFiles(QWidget* window, QStringList* files, DWORD keyState, POINT point) override;
    bool OnDropFiles(QWidget* window, QStringList* files, DROPEFFECT effect, POINT point) override;
    DROPEFFECT OnDropExFiles(QWidget* window, QStringList* files, DROPEFFECT defaultEffect, DROPEFFECT allowedEffects,
                             POINT point) override;
    // Arrow keys and Ctrl+A from the strip.
    void OnCellKeyDown(int key, Qt::KeyboardModifiers modifiers);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    CQVXAutoPageScrollWnd* Strip() const;
    IAutoStripOwner* Owner() const;
    void ApplyCellLayout();
    DROPEFFECT OfferPageMove(const QString& caption, POINT point);
    DROPEFFECT DropLayout(const QStringList& items);

    QString m_caption;
    const CPageWhiteBase* m_whiteBase = nullptr; // not owned
    QString m_whiteBaseName;
    COLORREF m_captionColour = 0x333333;
    std::unique_ptr<CKD_DibBuffer> m_pageImage;
    int m_bookPage = -1;
    int m_arrangement = 0;
    bool m_setUp = false;
    int m_dropResult = 0;
    POINT m_dropPoint{};
};
