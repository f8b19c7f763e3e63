#pragma once
// The luminance bar of the full-colour tab: the current hue and saturation
// from white at the top to black at the bottom, with a mark at the current
// luminance. Pressing or dragging in it moves the luminance and sends the
// parent WM_COMMAND (id, BN_CLICKED).

#include <QWidget>

class CQVXLuminanceBar : public QWidget {
public:
    explicit CQVXLuminanceBar(QWidget* parent = nullptr);

    void SetHLS(double hue, double luminance, double saturation, bool redraw = true);
    double GetHue() const { return m_dHue; }
    double GetLuminance() const { return m_dLuminance; }
    double GetSaturation() const { return m_dSaturation; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // The colour band, less the room for the mark at the right.
    QRect BandRect() const;
    void PickAt(QPoint point);

    double m_dHue = 0.0;
    double m_dLuminance = 0.5;
    double m_dSaturation = 1.0;
};
