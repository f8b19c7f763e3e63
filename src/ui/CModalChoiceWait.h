#pragma once
// Runs a dialog modally as exec() does, but hands control back to the caller
// each time the user makes a choice in it, with the dialog left on screen
// and modal. The caller runs the next window over it and then waits for the
// next choice, so that after a cancel or a failure further on the user is
// back in the window they left, never one closed and opened again. Ending
// the dialog (done(), its close box, Escape) ends the waiting for good.
// GUI thread only; the dialog outlives this object.

#include <QMetaObject>

class QDialog;
class QEventLoop;

class CModalChoiceWait {
public:
    explicit CModalChoiceWait(QDialog& dialog);
    ~CModalChoiceWait();
    CModalChoiceWait(const CModalChoiceWait&) = delete;
    CModalChoiceWait& operator=(const CModalChoiceWait&) = delete;

    // Shows the dialog modally on the first call and runs until Choose() or
    // the dialog's end: true after a choice, false once the dialog has ended
    // (it is hidden then, as after exec()).
    bool Wait();
    // Ends the running Wait() with true; outside a wait it does nothing.
    void Choose();
    bool Ended() const { return m_ended; }

private:
    QDialog& m_dialog;
    QMetaObject::Connection m_finished;
    QEventLoop* m_loop = nullptr;
    bool m_shown = false;
    bool m_chosen = false;
    bool m_ended = false;
};
