#pragma once
// The view the photo area shows while it holds no photos: a centred hint
// (message kMsgOrgPrompt) in a rounded box, drops of files and folders from the file
// manager as in the other views, and a double click that browses for a
// folder as the top bar's button does. It has no grid.
#include "organizer/CQVXOrgThumbBaseDlg.h"

#include <QRect>

class CQVXOrgNoSelectDlg : public CQVXOrgThumbBaseDlg {
public:
    using CQVXOrgThumbBaseDlg::CQVXOrgThumbBaseDlg;

    // No grid: the view is only the hint.
    void InitDialog() override {}
    // The hint box of the client area for a text of the width.
    static QRect HintBoxRect(const QRect& client, int textWidth);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
