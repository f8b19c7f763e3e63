#pragma once
// A toolbar button with a width of its own whose icon is drawn stretched to
// that width (and the image height). Without an icon the bar's image is drawn
// as for any button. The icon is shared and not owned.

#include "ui/CQVXToolBarButtonBase.h"

#include <memory>

class CQVXToolBarIcon;

class CQVXToolBarStretchButton : public CQVXToolBarButtonBase {
public:
    CQVXToolBarStretchButton() = default;
    CQVXToolBarStretchButton(UINT command, int image, UINT style, int width);

    void SetIcon(std::shared_ptr<const CQVXToolBarIcon> icon) { m_icon = std::move(icon); }
    bool HasIcon() const { return m_icon != nullptr; }
    int GetWidth() const { return m_width; }

    QSize OnCalculateSize(QSize defaultSize, bool horizontal) const override;
    void OnDraw(QPainter& painter, const TQVXButtonPaint& paint) override;
    virtual void OnSize(int size);
    // After the button's data, the width as one 32-bit integer.
    void Serialize(QDataStream& archive, bool storing) override;

private:
    int m_width = -1;
    std::shared_ptr<const CQVXToolBarIcon> m_icon;
};
