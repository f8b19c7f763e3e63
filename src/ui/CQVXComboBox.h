#pragma once
// A combo box whose closed face is painted in the program's theme: the
// theme's border and drop button, the window colour (button face when
// disabled) inside, and the current text, or for an editable box the current
// item's icon beside the edit part, which shows the text itself. The list, editing and signals stay
// those of QComboBox. The highlighted look follows the cursor only when the
// control repaints.

#include <QComboBox>

class CQVXComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CQVXComboBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void OnPaint();
};
