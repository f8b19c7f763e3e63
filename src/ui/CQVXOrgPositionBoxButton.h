#pragma once
// A position button that steps the organizer's layout-box strip while the
// cursor rests on it: one step per second, back or forward by its direction.
// Its parent window must implement IQVXPositionBoxOwner; the parent's step
// operations restart the repeat on both of its buttons.

#include "ui/CQVXOrgPositionButton.h"

class QTimer;

// What the parent of position-box buttons provides.
class IQVXPositionBoxOwner {
public:
    virtual ~IQVXPositionBoxOwner() = default;
    virtual void OnScrollLeft() = 0;
    virtual void OnScrollRight() = 0;
};

class CQVXOrgPositionBoxButton : public CQVXOrgPositionButton {
public:
    static constexpr UINT TIMER_REPEAT = 1277;
    static constexpr int REPEAT_MS = 1000;

    explicit CQVXOrgPositionBoxButton(QWidget* parent = nullptr);

    // Kills and starts the repeat timer again.
    void RestartRepeatTimer();
    bool IsRepeatTimerActive() const;

    // The timer's handler; ids other than TIMER_REPEAT are not this button's.
    void OnTimer(UINT id);

    // True: steps back (OnScrollLeft); false: steps forward.
    bool m_bDirection = false;

protected:
    void OnHoverStart() override;

private:
    QTimer* m_repeat; // child
};
