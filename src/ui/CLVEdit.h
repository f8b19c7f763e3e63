#pragma once
// The in-place editor of a list label that stays where it was put: any later
// move is turned back to the fixed position; its size may change.

#include <QLineEdit>
#include <QPoint>

class CLVEdit : public QLineEdit {
public:
    explicit CLVEdit(QWidget* parent = nullptr);

    void SetFixedPosition(int x, int y);
    QPoint FixedPosition() const { return QPoint(m_x, m_y); }

protected:
    void moveEvent(QMoveEvent* event) override;

private:
    int m_x = 0;
    int m_y = 0;
};
