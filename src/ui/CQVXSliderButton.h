#pragma once
// A toolbar button hosting a slider. Range and position are shared by every
// slider button of the same command on any toolbar; a committed change is
// sent to the frame that holds the toolbar as WM_COMMAND with the command.
// The slider window belongs to the toolbar's widget tree; the button
// destroys it when the button goes.

#include "ui/CQVXToolBarButtonBase.h"

#include <QPointer>

class CQVXCustomSliderCtrl;

class CQVXSliderButton : public CQVXToolBarButtonBase {
public:
    CQVXSliderButton() = default;
    // A new slider: range 0 to 100, position 0; width 0 stands for 150.
    CQVXSliderButton(UINT command, int image, DWORD style, int width);
    ~CQVXSliderButton() override;

    void SetRange(int minimum, int maximum);
    void SetValue(int position, bool notify);
    int GetPos() const { return m_position; }
    int GetRangeMin() const { return m_minimum; }
    int GetRangeMax() const { return m_maximum; }
    int GetWidth() const { return m_width; }
    DWORD GetStyle() const { return m_style; }

    // Width along the bar by 25 across it.
    QSize OnCalculateSize(QSize defaultSize, bool horizontal) const override;
    // The slider draws itself.
    void OnDraw(QPainter&, const TQVXButtonPaint&) override {}
    QWidget* GetHwnd() const override;
    QWidget* CreateControl(CQVXToolBar* bar) override;
    void OnChangeOrientation(bool horizontal) override;
    virtual void OnSize(int size);
    // After the button's data: width, style, minimum, maximum, position.
    void Serialize(QDataStream& archive, bool storing) override;

private:
    void SetRangeOnSlider(int minimum, int maximum);
    void SetValueOnSlider(int position);
    // The other slider buttons of this command on every toolbar.
    template <typename Operation> void ForOthers(Operation operation);

    QPointer<CQVXCustomSliderCtrl> m_slider;
    int m_width = 150;
    DWORD m_style = WS_CHILD | WS_VISIBLE | TBS_NOTICKS;
    int m_minimum = 0;
    int m_maximum = 0;
    int m_position = 0;
};
