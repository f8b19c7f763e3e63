#pragma once
// The two live samples of the automatic layout's options: a photo with its
// key line and the caption at the chosen place, and the caption text alone in
// the chosen face, size and colour. The dialog sets the values; the windows
// never read the dialog.

#include "platform/WinTypes.h"

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QWidget>

// Where the photo sample draws its caption of `caption` size. The reference
// is the photo, or the key-line rectangle (the photo grown by `keyLineWidth`)
// for a caption outside the photo. Outside captions sit just above the top
// row (not above 0) or just below the bottom row (not past `clientBottom`).
QRectF SampleCaptionRect(const QRectF& photo, int keyLineWidth, int relativePosition, int position,
                         const QSizeF& caption, double clientBottom);

class CQVXAutoOptionSampleImageWnd : public QWidget {
public:
    explicit CQVXAutoOptionSampleImageWnd(QWidget* parent = nullptr);

    void SetKeyLineColor(COLORREF colour);
    // Screen pixels.
    void SetKeyLineWidth(int width);
    void SetSampleDpi(int dpi) { m_sampleDpi = dpi; }
    void SetCaptionShown(bool shown);
    void SetPosition(int relativePosition, int position);
    void SetCaption(const QString& text, const QString& fontFace, COLORREF colour);
    void SetBackgroundColor(COLORREF colour);

    // The photo's rectangle, centred in the window.
    QRectF PhotoRect() const;
    // Where the caption is drawn; empty when none is (not shown, no text or
    // no face).
    QRectF CaptionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSizeF CaptionSize() const;

    COLORREF m_keyLineColour = 0;
    int m_keyLineWidth = 0;
    int m_sampleDpi = -1;
    bool m_captionShown = false;
    int m_relativePosition = -1;
    int m_position = -1;
    QString m_caption;
    QString m_fontFace;
    COLORREF m_captionColour = 0;
    COLORREF m_background = 0xFFFFFF;
};

class CQVXAutoOptionSampleTextWnd : public QWidget {
public:
    explicit CQVXAutoOptionSampleTextWnd(QWidget* parent = nullptr);

    void SetCaptionColor(COLORREF colour);
    // Points.
    void SetCaptionSize(int size);
    void SetCaptionText(const QString& text);
    void SetFontFace(const QString& face);
    void SetBackgroundColor(COLORREF colour);

    const QString& CaptionText() const { return m_caption; }
    int CaptionSize() const { return m_size; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    COLORREF m_colour = 0;
    int m_size = -1;
    QString m_caption;
    QString m_fontFace;
    COLORREF m_background = 0;
};
