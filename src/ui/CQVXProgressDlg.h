#pragma once
// The small modeless wait window of a long job that the GUI thread runs
// itself: a caption, one line of text and a bar, no buttons, no cancel. The
// caller creates it, shows it (show() never activates it), drives the bar directly
// and after each step calls Pump, which repaints the window at once. Pump
// runs no general event pass, so no posted message or command runs in the
// middle of the job. The window stays above other windows, never takes the
// focus and never closes itself; the caller deletes it at the end.

#include "ui/CQVXDialog.h"

#include "platform/WinTypes.h"

#include <QPointer>

class QLabel;
class QProgressBar;

class CQVXProgressDlg : public CQVXDialog {
public:
    static constexpr UINT IDD = 314;

    // Without a parent the window is centred on the screen instead.
    explicit CQVXProgressDlg(QWidget* parent = nullptr);

    // Lays the window out from its template, centres it over its parent and
    // keeps it on top; it stays hidden until shown.
    virtual bool Create();

    // Texts from the message table; a number it lacks gives an empty text.
    void SetCaptionById(int message);
    void SetTextById(int message);

    void Pump();

    QProgressBar* m_progress = nullptr; // a child of the window
    QLabel* m_text = nullptr;           // a child of the window

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QPointer<QWidget> m_previousActive; // the last other window that was active while this one was up
};
