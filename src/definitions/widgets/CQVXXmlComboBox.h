#pragma once
// The drop-down list of an option-form select. Each pick by the user posts
// WM_QVX_OPTIONSELCHANGED to the form's window with this list's notice token
// (wParam) and the picked index (lParam); a notice whose list is destroyed
// before it arrives is dropped. Choices made by the program post nothing.
// A fixed list is disabled and keeps the style's disabled look.

#include "platform/AppMessage.h"

#include <QComboBox>

constexpr UINT WM_QVX_OPTIONSELCHANGED = WM_APP + 0x14;

class CQVXXmlComboBox : public QComboBox {
public:
    // `notify` is the window that receives the notices (not owned).
    CQVXXmlComboBox(QWidget* parent, QObject* notify);

    // Tells this list's notices from others': unique in the process, never 0
    // and never reused.
    WPARAM GetNoticeToken() const { return m_noticeToken; }

    void SetColors(COLORREF text, COLORREF background);
    void SetFixed();

private:
    void OnActivated(int index);

    QObject* m_notify; // not owned: the form's window
    WPARAM m_noticeToken;
    bool m_fixed = false;
};
