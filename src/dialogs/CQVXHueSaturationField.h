#pragma once
// The colour field of the full-colour tab: hue across (0 at the left, 1 at the
// right) and saturation up (1 at the top), drawn at half luminance. It keeps
// a luminance too, which it only stores. Pressing or dragging in it moves the
// choice and sends the parent WM_COMMAND (id, BN_CLICKED).

#include <QImage>
#include <QWidget>

class CQVXHueSaturationField : public QWidget {
public:
    explicit CQVXHueSaturationField(QWidget* parent = nullptr);

    void SetHLS(double hue, double luminance, double saturation, bool redraw = true);
    double GetHue() const { return m_dHue; }
    double GetLuminance() const { return m_dLuminance; }
    double GetSaturation() const { return m_dSaturation; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PickAt(QPoint point);

    double m_dHue = 0.0;
    double m_dLuminance = 0.5;
    double m_dSaturation = 1.0;
    QImage m_field; // the colours at the widget's size
};
