#pragma once
// The program's visual theme: a proxy over the Fusion style that draws bars,
// toolbar buttons, pane captions, floating frames, tabs, menus and combo
// boxes from the theme's style document and image strips (Qt resources
// ":/res/STYLE_XML/QVX_IDX_OFFICE2007_STYLE" and ":/res/PNG/..."). The
// application installs one instance with QApplication::setStyle before the
// main frame exists; QApplication owns it. Everything else reaches it through
// GetInstance. Without usable style images (document not loaded, or a screen
// of 8 bits per pixel or fewer) every drawing operation leaves the element to
// Fusion. GUI thread only.

#include "platform/WinTypes.h"
#include "ui/ThemeRules.h"
#include "ui/ThemeStyle.h"

#include <QHash>
#include <QIcon>
#include <QPalette>
#include <QProxyStyle>

#include <memory>
#include <optional>
#include <utility>

class QPainter;
class QWidget;

class CQVXVisualManager : public QProxyStyle {
    Q_OBJECT
public:
    CQVXVisualManager();
    ~CQVXVisualManager() override;

    // The installed instance; when none is installed, one made on first use
    // and owned by the application object.
    static CQVXVisualManager* GetInstance();

    // Bars declare their kind when they are built; it picks their button strip.
    static void SetBarKind(QWidget* bar, BarKind kind);
    static BarKind GetBarKind(const QWidget* bar);

    // Reloads the theme from the resources; runs at installation and on
    // palette and theme changes.
    virtual void OnUpdateSystemColors();
    // Reads the theme on a worker: the next reload takes it while the
    // palette is still the one it was read with, and the theme's first use
    // waits for the worker when it is not through yet (or reads it itself
    // when the worker has not begun). For a start that makes its windows
    // soon after.
    static void PrepareTheme();
    virtual void CleanUp();
    // Loads `document` in place of the resource (after CleanUp); false when
    // it is not a usable style document.
    bool LoadStyleDocument(const QString& document);

    bool CanDrawImage() const;
    const ThemeStyle& GetStyle() const { return Style(); }

    // Each returns false when the element is left to Fusion (no usable style
    // images, or an element the theme does not draw); true when the theme
    // handled it, which may mean drawing nothing.
    virtual bool OnFillBarBackground(QPainter& painter, const QWidget* bar, const QRect& client,
                                     const QRect& clip, bool nonClient = false) const;
    virtual bool OnDrawPaneCaption(QPainter& painter, const QWidget* pane, bool active, const QRect& caption,
                                   QColor& textColor) const;
    virtual bool OnFillButtonInterior(QPainter& painter, const QWidget* button, const QRect& rect, bool checked,
                                      bool disabled, bool pressed, bool highlighted) const;
    virtual bool OnEraseTabsArea(QPainter& painter, const QRect& rect, const QWidget* tabs) const;
    virtual int GetDockingTabsBordersSize() const { return 0; }
    virtual bool OnFillMiniFrameCaption(QPainter& painter, const QRect& caption, const QWidget* frame, bool active,
                                        QColor& textColor) const;
    virtual bool OnDrawMiniFrameBorder(QPainter& painter, const QWidget* frame, const QRect& border,
                                       const QSize& borderSize) const;
    virtual bool OnDrawFloatingToolbarBorder(QPainter& painter, const QWidget* toolbar, const QRect& border,
                                             const QSize& borderSize) const;
    // The window manager draws captions and frames and shapes windows.
    virtual bool IsOwnerDrawCaption() const { return false; }

    // Operations of the program's own.
    virtual COLORREF GetToolBarBackgroundColor() const;
    virtual void GetTabFrameColorsEx(const QWidget* tabs, COLORREF& dark, COLORREF& black, COLORREF& highlight,
                                     COLORREF& face, COLORREF& darkShadow, COLORREF& light, COLORREF& faceBrush,
                                     COLORREF& blackBrush, COLORREF& frameBorder) const;
    virtual void OnDrawComboBoxDropButton(QPainter& painter, const QRect& rect, bool disabled, bool dropped,
                                          bool highlighted, const QWidget* combo) const;
    virtual void OnDrawComboBoxBorder(QPainter& painter, const QRect& rect, bool disabled, bool dropped,
                                      bool highlighted, const QWidget* combo) const;

    // QStyle
    void polish(QApplication* application) override;
    void unpolish(QApplication* application) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    // The base style's icons, each made once: every tool bar asks for its
    // extension button's and every pane for its title buttons' as it is
    // made, and the base style reads their pictures from files each time.
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A pane's title shows whether the pane holds the focus: the panes the
    // focus left and entered are painted again.
    static void RepaintPanesOfFocus(QWidget* left, QWidget* entered);
    QMetaObject::Connection m_focusWatch;
    void DrawMenuBarItem(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void DrawMenuItem(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void DrawTabShape(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void DrawDockTitle(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void DrawComboFrame(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
    void DrawDownArrow(QPainter& painter, const QRect& rect, bool disabled) const;

    // The theme, once a worker's read of it is taken.
    const ThemeStyle& Style() const;

    struct SPreparedTheme;
    // The read PrepareTheme started, until a reload takes it.
    static SPreparedTheme& PreparedTheme();
    mutable ThemeStyle m_style;
    // A worker's read of the theme not taken yet.
    mutable std::unique_ptr<SPreparedTheme> m_pending;
    bool m_screenUsable = true;
    // The palette the theme was last read from the resources with; none
    // after a clean-up or a document of the caller's.
    std::optional<QPalette> m_themePalette;
    // By icon and by whether it is laid out right to left.
    mutable QHash<std::pair<int, bool>, QIcon> m_standardIcons;
};
