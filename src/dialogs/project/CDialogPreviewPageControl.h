#pragma once
// The page bar of the book preview (170 x 62 pixels): first, previous, next
// and last page (commands 1038, 1036, 1051, 1082) and the caption of the page
// or overlap group on show, white on the black ground. SetPageState enables
// the buttons by the position of what is shown.

#include "dialogs/project/CDialogPreviewBar.h"

#include <QPixmap>

class CQVXIconButton;
class QLabel;

class CDialogPreviewPageControl : public CDialogPreviewBar {
public:
    static constexpr int IDD = 473;
    explicit CDialogPreviewPageControl(QWidget* parent);

    // 0 first of several, 1 in the middle, 2 last of several, 3 the only one;
    // any other state changes only the caption.
    void SetPageState(int state, const QString& caption);

    // By command: 1038, 1036, 1051, 1082; null for another id.
    CQVXIconButton* GetButton(int commandId) const;
    QString GetCaption() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CQVXIconButton* m_buttons[4] = {};
    QLabel* m_caption = nullptr;
    QPixmap m_ground;
};
