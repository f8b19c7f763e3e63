/*
 * Paints two small previews from values that setters push in. Each setter stores its value and
 * calls update(), which only queues a repaint, so several setters called in a row normally cost
 * one paint and may come in any order. Nothing derived is kept: the photo and caption rectangles
 * are worked out again from the stored values and the window size whenever they are asked for, so
 * they follow a resize by themselves.
 */
#include "autolayout/CQVXAutoOptionSampleWnd.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace {

// The sample photo: a small landscape drawn in code.
constexpr double kPhotoWidth = 120.0;
constexpr double kPhotoHeight = 90.0;

QColor ColourOf(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The stops at 0.6 and 0.61 lie so close that the blend between them reads as a horizon: on a
// photo 90 high it takes 0.9 of a pixel. Sizes are fractions of `rect`, so the picture scales with
// it.
void DrawSamplePhoto(QPainter& painter, const QRectF& rect)
{
    QLinearGradient sky(rect.topLeft(), QPointF(rect.left(), rect.bottom()));
    sky.setColorAt(0.0, QColor(120, 170, 230));
    sky.setColorAt(0.6, QColor(200, 225, 245));
    sky.setColorAt(0.61, QColor(90, 150, 80));
    sky.setColorAt(1.0, QColor(60, 110, 50));
    painter.fillRect(rect, sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 220, 90));
    painter.drawEllipse(QPointF(rect.left() + rect.width() * 0.75, rect.top() + rect.height() * 0.25),
                        rect.width() * 0.08, rect.width() * 0.08);
}

// Measuring and painting both take their font from here. If they used different ones, the caption
// would no longer fit the rectangle computed for it.
QFont CaptionFont(const QString& face)
{
    QFont font(face.isEmpty() ? QStringLiteral("sans-serif") : face);
    font.setPointSizeF(8.0);
    return font;
}

}  // namespace

// The caption is first aligned inside the reference, then moved out by its own height if it
// belongs outside. For a photo at (40, 30) sized 120 x 90, a key line of 3, a 50 x 12 caption and
// position 4 outside, the reference is (37, 27) sized 126 x 96; x is 37 + 63 - 25 = 75, y is 27 +
// 96 - 12 = 111, and the move makes y 123.
QRectF SampleCaptionRect(const QRectF& photo, int keyLineWidth, int relativePosition, int position,
                         const QSizeF& caption, double clientBottom)
{
    const bool outside = relativePosition == 1;
    QRectF ref = photo;
    if (keyLineWidth != 0 && outside)
        ref = photo.adjusted(-keyLineWidth, -keyLineWidth, keyLineWidth, keyLineWidth);
    const double cw = caption.width();
    const double ch = caption.height();
    const double centreX = ref.x() + ref.width() * 0.5 - cw * 0.5;
    const double rightX = ref.x() + ref.width() - cw;
    const double bottomY = ref.y() + ref.height() - ch;
    double x = 0.0, y = 0.0;
    switch (position) {
    case 0: x = ref.x(); y = ref.y(); break;
    case 1: x = centreX; y = ref.y(); break;
    case 2: x = rightX; y = ref.y(); break;
    case 3: x = ref.x(); y = bottomY; break;
    case 4: x = centreX; y = bottomY; break;
    case 5: x = rightX; y = bottomY; break;
    // Other positions, such as the initial -1, leave the caption at (0, 0), and the range test
    // below keeps them from being moved.
    default: break;
    }
    if (outside && position >= 0 && position <= 5) {
        if (position <= 2) {
            y = std::max(0.0, y - ch);
        } else {
            // Continuing the example, the caption ends at 135. With a client bottom of 130 it is
            // pulled back to y = 118, overlapping the key line rather than leaving the window.
            y += ch;
            if (y + ch > clientBottom)
                y = clientBottom - ch;
        }
    }
    return QRectF(x, y, cw, ch);
}

CQVXAutoOptionSampleImageWnd::CQVXAutoOptionSampleImageWnd(QWidget* parent) : QWidget(parent) {}

void CQVXAutoOptionSampleImageWnd::SetKeyLineColor(COLORREF colour)
{
    m_keyLineColour = colour;
    update();
}

void CQVXAutoOptionSampleImageWnd::SetKeyLineWidth(int width)
{
    m_keyLineWidth = width;
    update();
}

void CQVXAutoOptionSampleImageWnd::SetCaptionShown(bool shown)
{
    m_captionShown = shown;
    update();
}

void CQVXAutoOptionSampleImageWnd::SetPosition(int relativePosition, int position)
{
    m_relativePosition = relativePosition;
    m_position = position;
    update();
}

void CQVXAutoOptionSampleImageWnd::SetCaption(const QString& text, const QString& fontFace, COLORREF colour)
{
    m_caption = text;
    m_fontFace = fontFace;
    m_captionColour = colour;
    update();
}

void CQVXAutoOptionSampleImageWnd::SetBackgroundColor(COLORREF colour)
{
    m_background = colour;
    update();
}

QRectF CQVXAutoOptionSampleImageWnd::PhotoRect() const
{
    return QRectF((width() - kPhotoWidth) * 0.5, (height() - kPhotoHeight) * 0.5, kPhotoWidth, kPhotoHeight);
}

QSizeF CQVXAutoOptionSampleImageWnd::CaptionSize() const
{
    const QFontMetricsF metrics(CaptionFont(m_fontFace));
    return QSizeF(metrics.horizontalAdvance(m_caption), metrics.height());
}

QRectF CQVXAutoOptionSampleImageWnd::CaptionRect() const
{
    if (!m_captionShown || m_caption.isEmpty() || m_fontFace.isEmpty())
        return QRectF();
    return SampleCaptionRect(PhotoRect(), m_keyLineWidth, m_relativePosition, m_position, CaptionSize(), height());
}

void CQVXAutoOptionSampleImageWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(rect(), ColourOf(m_background));
    const QRectF photo = PhotoRect();
    const int k = m_keyLineWidth;
    // The key line is a filled rectangle grown by its width, with the photo painted over the
    // middle. Swapping the two calls would hide the photo; a width of 0 leaves nothing visible.
    painter.fillRect(photo.adjusted(-k, -k, k, k), ColourOf(m_keyLineColour));
    DrawSamplePhoto(painter, photo);
    const QRectF caption = CaptionRect();
    if (caption.isEmpty())
        return;
    painter.setFont(CaptionFont(m_fontFace));
    painter.setPen(ColourOf(m_captionColour));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, m_caption);
}

CQVXAutoOptionSampleTextWnd::CQVXAutoOptionSampleTextWnd(QWidget* parent) : QWidget(parent) {}

void CQVXAutoOptionSampleTextWnd::SetCaptionColor(COLORREF colour)
{
    m_colour = colour;
    update();
}

void CQVXAutoOptionSampleTextWnd::SetCaptionSize(int size)
{
    m_size = size;
    update();
}

void CQVXAutoOptionSampleTextWnd::SetCaptionText(const QString& text)
{
    m_caption = text;
    update();
}

void CQVXAutoOptionSampleTextWnd::SetFontFace(const QString& face)
{
    m_fontFace = face;
    update();
}

void CQVXAutoOptionSampleTextWnd::SetBackgroundColor(COLORREF colour)
{
    m_background = colour;
    update();
}

// A size of 12 gives 129.6 tenths, rounded to 130, so the text is set at 13.0 points. Text wider
// than the window gets a negative x and loses both ends equally.
void CQVXAutoOptionSampleTextWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ColourOf(m_background));
    if (m_caption.isEmpty() || m_size <= 0)
        return;
    QFont font(m_fontFace.isEmpty() ? QWidget::font().family() : m_fontFace);
    // Shown 1.08 times its point size, in tenths of a point.
    font.setPointSizeF(std::lround(m_size * 10 * 0.9 * 1.2) / 10.0);
    painter.setFont(font);
    painter.setPen(ColourOf(m_colour & 0xFFFFFF));
    const QFontMetrics metrics(font);
    const int x = (width() - metrics.horizontalAdvance(m_caption)) / 2;
    const int y = (height() - metrics.height()) / 2;
    painter.drawText(QRect(x, y, width(), metrics.height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                     m_caption);
}
