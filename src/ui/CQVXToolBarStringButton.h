#pragma once
// A label on a toolbar: its text only, never shown pressed, checked or
// highlighted.

#include "ui/CQVXToolBarButtonBase.h"

class CQVXToolBarStringButton : public CQVXToolBarButtonBase {
public:
    CQVXToolBarStringButton() = default;
    CQVXToolBarStringButton(UINT command, int image, const QString& text, UINT style);

    void OnDraw(QPainter& painter, const TQVXButtonPaint& paint) override;
};
