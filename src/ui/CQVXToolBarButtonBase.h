#pragma once
// A button of a CQVXToolBar as the bar keeps it: command, image index, style
// and state bits (ToolBarStyles.h), text. The bar owns its buttons and shows
// each one as a tool button that asks the button for its size and drawing,
// or, for a button that hosts a control (slider, edit, combo box), as that
// control. Sizes and rectangles are in pixels. GUI thread only.

#include "platform/WinTypes.h"
#include "ui/ToolBarStyles.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

class CQVXToolBar;
class QDataStream;
class QPainter;
class QWidget;

// What one drawing of a button needs.
struct TQVXButtonPaint {
    QWidget* widget = nullptr;  // painted on; its style draws the interior
    QRect rect;
    QImage image;               // the button's image at imageSize; null when none
    QSize imageSize;
    bool horizontal = true;
    bool highlighted = false;
};

class CQVXToolBarButtonBase {
public:
    CQVXToolBarButtonBase() = default;
    CQVXToolBarButtonBase(UINT command, int image, const QString& text = {}, UINT style = TBBS_BUTTON);
    virtual ~CQVXToolBarButtonBase();
    CQVXToolBarButtonBase(const CQVXToolBarButtonBase&) = delete;
    CQVXToolBarButtonBase& operator=(const CQVXToolBarButtonBase&) = delete;

    UINT m_nID = 0;
    int m_iImage = -1;
    UINT m_nStyle = 0;
    QString m_strText;
    bool m_bText = false;   // text shown
    bool m_bImage = true;   // image shown

    bool IsSeparator() const;
    bool IsHidden() const;
    // The bar the button stands on (not owned); null until it is placed.
    CQVXToolBar* GetParentBar() const { return m_bar; }

    // The button's size for the bar's button size.
    virtual QSize OnCalculateSize(QSize defaultSize, bool horizontal) const;
    virtual void OnDraw(QPainter& painter, const TQVXButtonPaint& paint);
    // True when the button handled the click itself.
    virtual bool OnClick() { return false; }
    virtual void OnDblClk() {}
    // The hosted control, or null for a plain button.
    virtual QWidget* GetHwnd() const { return nullptr; }
    // Creates the hosted control on `bar` (which takes it); null for a plain
    // button.
    virtual QWidget* CreateControl(CQVXToolBar* bar);
    virtual void OnChangeOrientation(bool horizontal) {}

    // The archive: little-endian, the button's data then the class's own.
    virtual void Serialize(QDataStream& archive, bool storing);

protected:
    void FillInterior(QPainter& painter, const TQVXButtonPaint& paint) const;
    // Where an image of `size` goes: centred in the part the text leaves free.
    QRect ImageRect(const TQVXButtonPaint& paint, QSize size) const;
    void DrawText(QPainter& painter, const TQVXButtonPaint& paint) const;

private:
    friend class CQVXToolBar;
    CQVXToolBar* m_bar = nullptr;
};
