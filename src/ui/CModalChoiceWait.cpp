/*
 * Runs a nested event loop per Wait() call, which either Choose() or the dialog's finished signal
 * quits. The flags they set tell Wait() which of the two it was.
 */
#include "ui/CModalChoiceWait.h"

#include <QDialog>
#include <QEventLoop>
#include <QPointer>

CModalChoiceWait::CModalChoiceWait(QDialog& dialog) : m_dialog(dialog)
{
    m_finished = QObject::connect(&dialog, &QDialog::finished, &dialog, [this] {
        m_ended = true;
        if (m_loop)
            m_loop->quit();
    });
}

CModalChoiceWait::~CModalChoiceWait() { QObject::disconnect(m_finished); }

bool CModalChoiceWait::Wait()
{
    if (m_ended)
        return false;
    if (!m_shown) {
        m_shown = true;
        // Modality takes effect only when set before the dialog is shown.
        m_dialog.setAttribute(Qt::WA_ShowModal, true);
        m_dialog.setResult(0);
        m_dialog.show();
    }
    m_chosen = false;
    QEventLoop loop;
    m_loop = &loop;
    // A local guard, because members cannot be read once this object is gone.
    const QPointer<QDialog> alive(&m_dialog);
    loop.exec(QEventLoop::DialogExec);
    // A dialog deleted meanwhile took this object with it.
    if (!alive)
        return false;
    m_loop = nullptr;
    // The end is tested first, so it outweighs a choice made in the same wait.
    if (m_ended) {
        m_dialog.setAttribute(Qt::WA_ShowModal, false);
        return false;
    }
    return m_chosen;
}

void CModalChoiceWait::Choose()
{
    if (!m_loop || m_ended)
        return;
    m_chosen = true;
    m_loop->quit();
}
