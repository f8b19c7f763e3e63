#pragma once
// The view-type bar of the book preview: finished image (1090), page list
// (1089), actual size (1091), overlap (1364) and close (1083), all as wide as
// the widest caption (100 to 200 pixels). The two flags are set before the
// bar is laid out; without the page list the overlap view is off too.

#include "dialogs/project/CDialogPreviewBar.h"

#include <QPixmap>

class CQVXIconStretchTextBtn;

class CDialogPreviewTypeControl : public CDialogPreviewBar {
public:
    static constexpr int IDD = 474;
    explicit CDialogPreviewTypeControl(QWidget* parent);

    // Captions from the message table, layout, size and enabled states.
    void Initialize();

    // By command; null for another id.
    CQVXIconStretchTextBtn* GetButton(int commandId) const;
    int GetButtonWidth() const { return m_buttonWidth; }

    int m_nPageListAllowed = 1;
    int m_nOverlapAllowed = 1;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CQVXIconStretchTextBtn* m_buttons[5] = {};
    QPixmap m_groundLeft;
    QPixmap m_groundMiddle;
    QPixmap m_groundRight;
    int m_buttonWidth = 100;
};
