/*
 * Supplies the application's look as a proxy over the Fusion style: a set of theme colours and
 * image strips, and the methods that paint bars, captions, borders, tabs and combo boxes from it.
 * The theme comes from a built-in resource, read either ahead on a worker through PrepareTheme or
 * on the spot by OnUpdateSystemColors, which runs at construction and again when the palette
 * changes. Drawing code reaches the theme through Style(), which takes over a worker's result at
 * its first use. The methods that return bool answer false when they leave the drawing to the
 * caller, above all while CanDrawImage refuses.
 */
#include "ui/CQVXVisualManager.h"

#include "platform/TakeOverTask.h"
#include "ui/ThemeDrawing.h"

#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyleOption>
#include <QToolBar>

#include <utility>

// Outside any namespace: the registration function is declared where it is called.
static void RegisterThemeResources()
{
    // A function-local static runs its initialiser once even when two threads arrive together.
    // That matters because ReadTheme calls this from the worker as well as from the GUI thread.
    static const bool registered = [] {
        Q_INIT_RESOURCE(ThemeResources);
        return true;
    }();
    (void)registered;
}

namespace {

// The dynamic property by which SetBarKind marks a widget and GetBarKind recognises it; it holds
// the BarKind as an int.
const char kBarKindProperty[] = "qvxBarKind";
const char kStyleResource[] = ":/res/STYLE_XML/QVX_IDX_OFFICE2007_STYLE";

// The newest live instance. Not owning: QApplication owns an installed
// style, the application object owns one made by GetInstance.
QPointer<CQVXVisualManager>& CurrentInstance()
{
    // The QPointer turns null by itself when the instance it names is destroyed, so GetInstance
    // then makes a new one instead of returning a dangling pointer.
    static QPointer<CQVXVisualManager> instance;
    return instance;
}

// The two colours of one ring, in the order in which Draw3dRect takes them.
struct RingColors {
    COLORREF topRight;
    COLORREF bottomLeft;
};

// Outer, then middle one pixel in; then the inner ring placed by the border
// size, and the middle colour once more one pixel outside it.
void DrawBorderRings(QPainter& painter, const QRect& border, const QSize& borderSize, RingColors outer,
                     RingColors middle, RingColors inner)
{
    QRect rect = border;
    Draw3dRect(painter, rect, outer.topRight, outer.bottomLeft);
    rect.adjust(1, 1, -1, -1);
    Draw3dRect(painter, rect, middle.topRight, middle.bottomLeft);
    // At this point rect is one pixel inside border. With a border size of 4, dx is -2 and the
    // inner ring lands 3 pixels in, then the repeated middle ring 2 pixels in. With 3 they land at
    // 2 and 1, the repeat falling on the middle ring already drawn. With 2 they land at 1 and 0,
    // over the first two rings, so the order of the calls decides what stays visible.
    const int dx = 2 - borderSize.width();
    const int dy = 2 - borderSize.height();
    rect.adjust(-dx, -dy, dx, dy);
    Draw3dRect(painter, rect, inner.topRight, inner.bottomLeft);
    rect.adjust(-1, -1, 1, 1);
    Draw3dRect(painter, rect, middle.topRight, middle.bottomLeft);
}

} // namespace

CQVXVisualManager::CQVXVisualManager()
    : QProxyStyle(QStringLiteral("Fusion"))
{
    // The latest instance made replaces an earlier one here, even if that one is still alive.
    CurrentInstance() = this;
    OnUpdateSystemColors();
}

CQVXVisualManager::~CQVXVisualManager() = default;

CQVXVisualManager* CQVXVisualManager::GetInstance()
{
    // An installed style of this class wins over the newest instance. The cast gives null when the
    // application runs another style.
    if (auto* installed = qobject_cast<CQVXVisualManager*>(QApplication::style()))
        return installed;
    // The constructor records the new object in CurrentInstance, so the return below finds it. The
    // application object as parent deletes it at the end.
    if (!CurrentInstance()) {
        auto* made = new CQVXVisualManager;
        made->setParent(QCoreApplication::instance());
    }
    return CurrentInstance();
}

void CQVXVisualManager::SetBarKind(QWidget* bar, BarKind kind)
{
    if (bar)
        bar->setProperty(kBarKindProperty, int(kind));
}

BarKind CQVXVisualManager::GetBarKind(const QWidget* bar)
{
    if (!bar)
        return BarKind::Other;
    // A bar that was never marked has no such property, toInt reports failure and the bar counts
    // as Other. The range check keeps the cast from yielding a value outside Other to MenuBar; a
    // kind added beyond either end would read back as Other until the range is widened too.
    bool ok = false;
    const int kind = bar->property(kBarKindProperty).toInt(&ok);
    if (!ok || kind < int(BarKind::Other) || kind > int(BarKind::MenuBar))
        return BarKind::Other;
    return BarKind(kind);
}

QIcon CQVXVisualManager::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    // Only these five icons are cached; the others go straight to the base style, because their
    // result may depend on the option or the widget.
    switch (icon) {
    case SP_ToolBarHorizontalExtensionButton:
    case SP_ToolBarVerticalExtensionButton:
    case SP_TitleBarCloseButton:
    case SP_TitleBarNormalButton:
    case SP_DockWidgetCloseButton:
        break;
    default:
        return QProxyStyle::standardIcon(icon, option, widget);
    }
    // The base style chooses these by the layout direction alone.
    const bool rightToLeft = (option ? option->direction : QGuiApplication::layoutDirection()) == Qt::RightToLeft;
    // The direction belongs to the key, so a right-to-left widget does not get the icon cached for
    // a left-to-right one. Without an option the application's direction stands in.
    const std::pair<int, bool> key(int(icon), rightToLeft);
    if (const auto found = m_standardIcons.constFind(key); found != m_standardIcons.constEnd())
        return found.value();
    const QIcon made = QProxyStyle::standardIcon(icon, option, widget);
    m_standardIcons.insert(key, made);
    return made;
}

void CQVXVisualManager::CleanUp()
{
    // A theme still pending has to go as well: otherwise the next Style() call would put it over
    // whatever is loaded after this.
    m_pending.reset();
    m_style = DefaultThemeStyle(QGuiApplication::palette());
    m_themePalette.reset();
}

namespace {

// The theme's resource read into `style`.
void ReadTheme(ThemeStyle& style)
{
    // Both ways of reading pass here, on the worker or on the caller's thread. If the resource
    // can't be opened, `style` keeps the values it came with.
    RegisterThemeResources();
    QFile file(QString::fromLatin1(kStyleResource));
    if (file.open(QIODevice::ReadOnly))
        LoadThemeStyle(QString::fromUtf8(file.readAll()), style);
}

} // namespace

// The theme a worker reads, and the palette it starts from (GUI thread only).
struct CQVXVisualManager::SPreparedTheme {
    // Kept so that OnUpdateSystemColors can tell whether the theme still fits the palette in
    // force.
    QPalette palette;
    CTakeOverTask<ThemeStyle> style;
};

CQVXVisualManager::SPreparedTheme& CQVXVisualManager::PreparedTheme()
{
    // The single slot between PrepareTheme, which fills it, and OnUpdateSystemColors, which
    // empties it.
    static SPreparedTheme prepared;
    return prepared;
}

void CQVXVisualManager::PrepareTheme()
{
    SPreparedTheme& prepared = PreparedTheme();
    // While a prepared theme waits, another call does nothing, even if the palette has changed
    // since; the comparison in OnUpdateSystemColors catches that case.
    if (prepared.style.IsValid())
        return;
    RegisterThemeResources();
    prepared.palette = QGuiApplication::palette();
    // The worker gets its own copy of the palette, so it touches neither the shared slot nor the
    // application's palette while the GUI thread goes on.
    prepared.style = CTakeOverTask<ThemeStyle>([palette = prepared.palette] {
        ThemeStyle style = DefaultThemeStyle(palette);
        ReadTheme(style);
        return style;
    });
    prepared.style.StartWorker();
}

void CQVXVisualManager::OnUpdateSystemColors()
{
    // CleanUp comes first because it also forgets the palette recorded on the next line.
    CleanUp();
    m_themePalette = QGuiApplication::palette();
    // Emptying the slot up front means a prepared theme serves one update at most, whether it is
    // used or dropped. Later updates read the resource themselves unless PrepareTheme has run
    // again.
    SPreparedTheme prepared = std::exchange(PreparedTheme(), SPreparedTheme{});
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A missing screen counts as usable; a depth of 8 bits or fewer does not. In that case the
    // default style from CleanUp stays and CanDrawImage refuses.
    m_screenUsable = !screen || screen->depth() > 8;
    if (!m_screenUsable)
        return;
    if (prepared.style.IsValid() && prepared.palette == QGuiApplication::palette()) {
        // Taken at its first use: the start goes on while the worker reads it.
        m_pending = std::make_unique<SPreparedTheme>(std::move(prepared));
        return;
    }
    // The prepared theme, if there was one, started from another palette and its default colours
    // would be stale, so the resource is read here before the call returns.
    prepared = {};
    ReadTheme(m_style);
}

const ThemeStyle& CQVXVisualManager::Style() const
{
    // Until this switch m_style holds only the defaults from CleanUp, so code that reads m_style
    // directly would miss a pending theme. No lock guards the switch. The reference returned names
    // the member itself, whose contents change with the next update.
    if (m_pending) {
        m_style = m_pending->style.Take();
        m_pending.reset();
    }
    return m_style;
}

bool CQVXVisualManager::LoadStyleDocument(const QString& document)
{
    // This leaves no theme palette recorded, so a later polish of the application sees a
    // difference and reads the built-in theme in place of this document.
    CleanUp();
    RegisterThemeResources();
    return LoadThemeStyle(document, m_style);
}

bool CQVXVisualManager::CanDrawImage() const
{
    // Asking Style() takes over a pending theme, so the first drawing method to check this brings
    // the worker's result in.
    return Style().loaded && m_screenUsable;
}

bool CQVXVisualManager::OnFillBarBackground(QPainter& painter, const QWidget* bar, const QRect& client,
                                            const QRect& clip, bool nonClient) const
{
    if (!CanDrawImage() || !bar)
        return false;
    const auto* toolBar = qobject_cast<const QToolBar*>(bar);
    // Tested before the plain toolbar case, because a QToolBar marked as MenuBar would otherwise
    // get the solid toolbar fill.
    if (qobject_cast<const QMenuBar*>(bar) || GetBarKind(bar) == BarKind::MenuBar) {
        QRect rect(QPoint(0, 0), bar->size());
        // The gradient spans the whole bar, and in the client area it is shifted to stay centred
        // on it: with a client height of 20 and a bar height of 24 it starts at -2.
        if (!nonClient)
            rect.translate(0, (client.height() - rect.height()) / 2);
        // A real QMenuBar leaves toolBar null and so counts as horizontal; only a vertical
        // QToolBar gets the other pair of colours.
        const bool dockedHorizontally = !(toolBar && toolBar->orientation() == Qt::Vertical);
        if (dockedHorizontally)
            FillGradient(painter, rect, Style().menuBarGradientDark, Style().menuBarGradientLight, true);
        else
            FillGradient(painter, rect, Style().menuBarGradientVertLight, Style().menuBarGradientVertDark, true);
        return true;
    }
    if (toolBar) {
        FillSolidRect(painter, client, Style().toolbarBarBkgnd);
        return true;
    }
    if (qobject_cast<const QMainWindow*>(bar)) {
        FillGradient(painter, client, Style().dockSiteGradientLight, Style().dockSiteGradientDark,
                     client.height() < client.width());
        return true;
    }
    return false;
}

bool CQVXVisualManager::OnDrawPaneCaption(QPainter& painter, const QWidget* pane, bool active,
                                          const QRect& caption, QColor& textColor) const
{
    if (!CanDrawImage() || !pane)
        return false;
    // The fill reaches two pixels below the caption given. textColor is set only when the method
    // returns true.
    FillSolidRect(painter, caption.adjusted(0, 0, 0, 2), active ? Style().activeCaption : Style().inactiveCaption);
    textColor = ToQColor(active ? Style().captionText : Style().inactiveCaptionText);
    return true;
}

bool CQVXVisualManager::OnFillButtonInterior(QPainter& painter, const QWidget* button, const QRect& rect,
                                             bool checked, bool disabled, bool pressed, bool highlighted) const
{
    if (!CanDrawImage())
        return false;
    // The parent stands for the bar and its kind selects the image strip. A null button or one
    // without a parent is drawn as on a bar of kind Other; buttons on menu bars and menus are left
    // to the caller.
    const QWidget* bar = button ? button->parentWidget() : nullptr;
    if (bar && (qobject_cast<const QMenuBar*>(bar) || qobject_cast<const QMenu*>(bar)))
        return false;
    // For a state without a frame nothing is painted, yet the answer is still true: the button
    // counts as handled and the bar's background shows through.
    const int frame = ButtonInteriorFrame(checked, disabled, pressed, highlighted);
    if (frame != kNoFrame)
        Style().Image(ButtonStripFor(GetBarKind(bar))).Draw(painter, rect, frame, 255);
    return true;
}

bool CQVXVisualManager::OnEraseTabsArea(QPainter& painter, const QRect& rect, const QWidget* tabs) const
{
    if (!CanDrawImage())
        return false;
    // The frame follows the gradient, which covers the same rectangle and would hide it.
    FillGradient(painter, rect, Style().barsGradientDark, Style().barsGradientLight, true);
    FrameRect(painter, rect, Style().barsGradientLight);
    return true;
}

bool CQVXVisualManager::OnFillMiniFrameCaption(QPainter& painter, const QRect& caption, const QWidget* frame,
                                               bool active, QColor& textColor) const
{
    if (!CanDrawImage())
        return false;
    // A floating toolbar's caption looks the same whether active or not; other frames follow the
    // `active` flag.
    if (qobject_cast<const QToolBar*>(frame)) {
        FillSolidRect(painter, caption, Style().toolbarCaption);
        textColor = ToQColor(Style().captionText);
        return true;
    }
    FillSolidRect(painter, caption, active ? Style().activeCaption : Style().inactiveCaption);
    textColor = ToQColor(active ? Style().captionText : Style().inactiveCaptionText);
    return true;
}

bool CQVXVisualManager::OnDrawMiniFrameBorder(QPainter& painter, const QWidget* frame, const QRect& border,
                                              const QSize& borderSize) const
{
    if (!CanDrawImage())
        return false;
    const ThemeStyle& s = Style();
    DrawBorderRings(painter, border, borderSize, {s.paneOuterTopRight, s.paneOuterBottomLeft},
                    {s.paneMiddleTopRight, s.paneMiddleBottomLeft}, {s.paneInnerTopRight, s.paneInnerBottomLeft});
    return true;
}

bool CQVXVisualManager::OnDrawFloatingToolbarBorder(QPainter& painter, const QWidget* toolbar, const QRect& border,
                                                    const QSize& borderSize) const
{
    if (!CanDrawImage())
        return false;
    const ThemeStyle& s = Style();
    DrawBorderRings(painter, border, borderSize, {s.toolbarOuterTopRight, s.toolbarOuterBottomLeft},
                    {s.toolbarMiddleTopRight, s.toolbarMiddleBottomLeft},
                    {s.toolbarInnerTopRight, s.toolbarInnerBottomLeft});
    return true;
}

COLORREF CQVXVisualManager::GetToolBarBackgroundColor() const
{
    return Style().toolbarBarBkgnd;
}

void CQVXVisualManager::GetTabFrameColorsEx(const QWidget* tabs, COLORREF& dark, COLORREF& black,
                                            COLORREF& highlight, COLORREF& face, COLORREF& darkShadow,
                                            COLORREF& light, COLORREF& faceBrush, COLORREF& blackBrush,
                                            COLORREF& frameBorder) const
{
    // Fills in its results even when CanDrawImage would refuse, taking the theme colours from
    // whatever Style() holds. The highlight and light shades come from the palette of the tabs, or
    // from the application's when there is no widget.
    const QPalette palette = tabs ? tabs->palette() : QGuiApplication::palette();
    dark = ToCOLORREF(palette.color(QPalette::Dark));
    black = Style().barShadow;
    highlight = ToCOLORREF(palette.color(QPalette::Light));
    face = Style().barsBkgnd;
    darkShadow = Style().barDkShadow;
    light = ToCOLORREF(palette.color(QPalette::Light));
    faceBrush = face;
    blackBrush = black;

    dark = Style().barsGradientLight;
    frameBorder = Style().tabBorder;
}

void CQVXVisualManager::OnDrawComboBoxBorder(QPainter& painter, const QRect& rect, bool disabled, bool dropped,
                                             bool highlighted, const QWidget* combo) const
{
    FrameRect(painter, rect, ComboBorderColor(Style(), disabled, dropped, highlighted));
}

void CQVXVisualManager::OnDrawComboBoxDropButton(QPainter& painter, const QRect& rect, bool disabled, bool dropped,
                                                 bool highlighted, const QWidget* combo) const
{
    // The image strip is preferred; without a valid one the button is built from a frame and a
    // gradient. The strip is drawn one pixel beyond rect at the top, right and bottom, but not at
    // the left.
    const CQVXControlRenderer& strip = Style().Image(ThemeImage::ComboButton);
    if (strip.IsValid()) {
        strip.Draw(painter, rect.adjusted(0, -1, 1, 1), ComboButtonImageFrame(disabled, dropped, highlighted));
    } else {
        const ComboButtonColors colors = ComboDropButtonColors(Style(), disabled, dropped, highlighted);
        QRect fill = rect;
        if (disabled) {
            // The frame lies on rect itself, so the fill gives up a pixel at the top, right and
            // bottom to leave it visible, while the gradient covers its left side. A 16 x 20 rect
            // leaves a fill of 15 x 18. Without a border colour the gradient takes the whole rect.
            if (colors.border != kNoColor) {
                FrameRect(painter, fill, colors.border);
                fill.adjust(0, 1, -1, -1);
            }
        } else {
            // Here the frame lies outside rect except at the left, where it shares the fill's
            // first column. The fill moves in by one pixel to keep that line visible when dropped
            // or highlighted; otherwise the gradient covers it.
            FrameRect(painter, fill.adjusted(0, -1, 1, 1), colors.border);
            if (dropped || highlighted)
                fill.setLeft(fill.left() + 1);
        }
        FillGradient(painter, fill, colors.start, colors.finish, true);
    }
    DrawDownArrow(painter, rect.adjusted(0, 0, 0, -2), disabled);
}

void CQVXVisualManager::DrawDownArrow(QPainter& painter, const QRect& rect, bool disabled) const
{
    const QColor color = disabled ? QColor(128, 128, 128) : QColor(0, 0, 0);
    // Four centred rows of 7, 5, 3 and 1 pixels make the arrow. In a 16 x 18 rect at the origin it
    // starts at x 4, y 7 and its tip is at y 10.
    constexpr int width = 7;
    constexpr int height = 4;
    const int left = rect.x() + (rect.width() - width) / 2;
    const int top = rect.y() + (rect.height() - height) / 2;
    for (int row = 0; row < height; ++row)
        painter.fillRect(QRect(left + row, top + row, width - 2 * row, 1), color);
}

void CQVXVisualManager::polish(QApplication* application)
{
    QProxyStyle::polish(application);
    // Installed as the application's style, the theme just read stays while
    // the palette is still the one it was read with.
    if (m_themePalette != QGuiApplication::palette())
        OnUpdateSystemColors();
    if (application) {
        application->installEventFilter(this);
        // Dropping the earlier connection keeps a repeated polish from repainting the panes twice
        // for one focus change.
        QObject::disconnect(m_focusWatch);
        m_focusWatch = connect(application, &QApplication::focusChanged, this, &CQVXVisualManager::RepaintPanesOfFocus);
    }
}

void CQVXVisualManager::unpolish(QApplication* application)
{
    QObject::disconnect(m_focusWatch);
    if (application)
        application->removeEventFilter(this);
    QProxyStyle::unpolish(application);
}

void CQVXVisualManager::RepaintPanesOfFocus(QWidget* left, QWidget* entered)
{
    // Either widget is null when the focus comes from or goes to nowhere in the application, and
    // its loop then ends at once. The walk goes on past the first pane found, so a pane nested in
    // another repaints both.
    for (QWidget* widget : {left, entered})
        for (QWidget* at = widget; at; at = at->parentWidget())
            if (auto* pane = qobject_cast<QDockWidget*>(at))
                pane->update();
}

bool CQVXVisualManager::eventFilter(QObject* watched, QEvent* event)
{
    // A filter on the application object sees the events of all its objects, so this test keeps a
    // theme change sent to a single widget from reading the theme again. The event itself is
    // passed on.
    if (watched == QCoreApplication::instance()
        && (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::ThemeChange))
        OnUpdateSystemColors();
    return QProxyStyle::eventFilter(watched, event);
}
