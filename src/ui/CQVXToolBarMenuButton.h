#pragma once
// A drop-down menu button that keeps the plain button size: its arrow is
// drawn inside the button instead of widening it. The menu is not owned.

#include "ui/CQVXToolBarButtonBase.h"

#include <QPointer>

class QMenu;

class CQVXToolBarMenuButton : public CQVXToolBarButtonBase {
public:
    CQVXToolBarMenuButton() = default;
    CQVXToolBarMenuButton(UINT command, QMenu* menu, int image);

    QSize OnCalculateSize(QSize defaultSize, bool horizontal) const override;
    void OnDraw(QPainter& painter, const TQVXButtonPaint& paint) override;
    // Drops the menu below the button.
    bool OnClick() override;

private:
    QPointer<QMenu> m_menu;
};
